#!/usr/bin/env python3
"""Reads back the Lintrel test log written by simulated runs.

Usage: lintrel_test_log_test.py WRITER

WRITER writes ./data/Orvane_LintrelTests.csv into a temporary folder, one
section of each kind. Read as a spreadsheet reads it (Python's csv module),
each title is one cell, every row's first cell is its key ending in "=",
and the cells after it are the field's values: two readings per module
reading, six per drive motor, 54 per section or row, four subtest values
separated by "/" per motor of the stability figures, "Yes"/"No" flags,
"%f" numbers and ISO 8601 dates.
"""

import csv
import os
import re
import subprocess
import sys
import tempfile

import sanitizer_settings  # noqa: F401 (the writer gets the tests' sanitizer settings)

TITLES = {
    "[Lintrel Health Check Voltage / Current Test]": "power",
    "[Lintrel Health Check Motor Stability Test]": "stability",
    "[Lintrel Health Check Setup / Wiring Test]": "wiring",
    "[Lintrel Health Check Orientation Test]": "orientation",
}
ROW_COUNTS = {"power": 40, "stability": 9, "wiring": 10 + 2 * 6 + 2 * 54, "orientation": 7}
READINGS = ("battery_a_voltage", "battery_a_current", "battery_b_voltage", "battery_b_current",
            "protected_12v_voltage", "controller_12v_voltage", "aux_harness_ground_voltage")
FLOAT = re.compile(r"^-?\d+\.\d{6}$")
INT = re.compile(r"^-?\d+$")
FLAG = re.compile(r"^(Yes|No)$")
DATE = re.compile(r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$")


def expect(condition, message):
    if not condition:
        raise AssertionError(message)


def check_values(key, values, count, pattern):
    expect(len(values) == count, "%s: %d values, %d expected" % (key, len(values), count))
    for value in values:
        expect(pattern.match(value), "%s: %r" % (key, value))


def check_power(key, values):
    stage_readings = ["%s_%s" % (stage, reading) for stage in ("no_load", "full_load", "sensor_output")
                      for reading in READINGS]
    if key in stage_readings:
        check_values(key, values, 2, FLOAT)
    elif key.endswith("_test_passed"):
        check_values(key, values, 1, FLAG)
    elif key == "drive_motor_tested":
        check_values(key, values, 6, FLAG)
    elif key.startswith("drive_motor_"):
        check_values(key, values, 6, FLOAT)
    elif key == "swath_section_tested":
        check_values(key, values, 54, FLAG)
    elif key == "swath_section_clutch_count":
        check_values(key, values, 54, INT)
    elif key.startswith("swath_section_"):
        check_values(key, values, 54, FLOAT)
    elif key in ("lnm_count",):
        check_values(key, values, 1, INT)
    elif key == "lnm_hardware_id":
        check_values(key, values, 2, INT)
        expect(values == ["1", "2"], "lnm_hardware_id: %r" % values)
    elif key == "swath_control_style":
        expect(values == ["Row Clutches"], "%s: %r" % (key, values))
    elif key == "swath_clutch_type":
        expect(values == ["Electric Clutches"], "%s: %r" % (key, values))


def check_stability(key, values):
    if key in ("stability", "average_error", "absolute_error"):
        expect(len(values) == 6, "%s: %d motors" % (key, len(values)))
        for value in values:
            subtests = value.split("/")
            expect(len(subtests) == 4, "%s: %r" % (key, value))
            for subtest in subtests:
                expect(FLOAT.match(subtest), "%s: %r" % (key, value))
    elif key in ("drive_motor_tested", "drive_motor_stalled"):
        check_values(key, values, 6, FLAG)
    elif key == "test_passed":
        check_values(key, values, 1, FLAG)
    elif key == "drive_motor_count":
        expect(values == ["2"], "%s: %r" % (key, values))


def check_wiring(key, values):
    indexed = re.match(r"^(drive_motor|swath_section)_rows_(expected|detected)_(\d+)$", key)
    if indexed:
        limit = 6 if indexed.group(1) == "drive_motor" else 54
        expect(1 <= int(indexed.group(3)) <= limit, "%s: index" % key)
        check_values(key, values, 54, FLAG)
    elif key == "autoload_row_failed":
        check_values(key, values, 54, INT)
    elif key.startswith("drive_motor_section_"):
        check_values(key, values, 6, FLAG)
    elif key.startswith("swath_section_section_"):
        check_values(key, values, 54, FLAG)
    elif key.endswith("_test_passed"):
        check_values(key, values, 1, FLAG)
    elif key == "swath_section_count":
        expect(values == ["4"], "%s: %r" % (key, values))


def check_orientation(key, values):
    if key.endswith("_accel"):
        check_values(key, values, 1, FLOAT)
    elif key == "early_start_set":
        check_values(key, values, 1, FLAG)
    elif key == "lnm_orientation":
        check_values(key, values, 1, INT)


CHECKS = {"power": check_power, "stability": check_stability, "wiring": check_wiring,
          "orientation": check_orientation}


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder], check=True)
        with open(os.path.join(folder, "data", "Orvane_LintrelTests.csv"), newline="") as log:
            rows = list(csv.reader(log))
    kind = None
    counts = {}
    for cells in rows:
        if cells and cells[0].startswith("[Lintrel Health Check"):
            expect(len(cells) == 1, "title in %d cells: %r" % (len(cells), cells))
            kind = TITLES[cells[0]]
            expect(kind not in counts, "a second %s section" % kind)
            counts[kind] = 0
            continue
        expect(kind is not None, "a row before any title: %r" % cells)
        key = cells[0]
        expect(key.endswith("=") and len(key) > 1, "first cell %r" % key)
        key = key[:-1]
        values = cells[1:]
        counts[kind] += 1
        if key == "test_state":
            expect(values == ["Complete"], "test_state: %r" % values)
        elif key == "test_date":
            expect(len(values) == 1 and DATE.match(values[0]), "test_date: %r" % values)
        else:
            CHECKS[kind](key, values)
    expect(counts == ROW_COUNTS, "rows per section %r" % counts)
    print("lintrel test log: %d lines in %d sections read back" % (len(rows), len(counts)))


if __name__ == "__main__":
    main()
