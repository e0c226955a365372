#!/usr/bin/env python3
"""Reads back the kRotor, Kalvorn, Vellox, insecticide calibration and system
health checks' CSV logs written by simulated runs.

Usage: health_check_logs_test.py WRITER

WRITER writes the logs into a temporary folder. Each log must open in a
spreadsheet as written: the title is one cell, the column titles are the
documented ones. In a kRotor log every data line carries its prefix cells
and its block's word plus one cell per row and never more cells than the
column titles, and every number parses with its value type's decimals. A
Kalvorn log is a block of a title, its column titles and one line per
module: its label (a row number, "lift" or "SRM#n"), its answer count, the
voltage/current test's values and its word, as many cells as the titles.
The Vellox log's lines carry the seconds, the test speed in mph and in feet
per second, the stage, the value type and the block's word, then one cell
per tested row, never more than the titles. The insecticide
calibration's log of rows 5 and 10 has the columns "Row 1" to "Row 10" and
every "responses" line as many cells as the column titles. The system
voltage/current log has a PDM column before the rows; its Kalvorn lines
carry no tank and put the PDM module under that column, its Vellox and
kRotor lines leave it empty, and no line has more cells than the titles.
"""

import csv
import os
import re
import subprocess
import sys
import tempfile

import sanitizer_settings  # noqa: F401 (the writer gets the tests' sanitizer settings)

ROWS = 4
WORDS = ("readings", "minimum", "average", "maximum")
DECIMALS = {"voltage": 2, "current": 2, "duty_cycle": 0, "speed": 1}
ROW_TITLES = ["Row %d" % row for row in range(1, ROWS + 1)]

LOGS = [
    {
        "file": "Orvane_kRotor_Voltage_Current_No_Load_Test.csv",
        "title": re.compile(r"^\[kRotor Voltage Current No Load Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]$"),
        "columns": ["Seconds After Test Start", "Tank Number", "Speed in RPS", "Test Stage", "Value Type",
                    "Min/Max/Average"],
        "keys": lambda cells: cells[1] in ("1", "2") and cells[2] in ("30", "80"),
        "tanks": {"1", "2"},
    },
    {
        "file": "Orvane_kRotor_Voltage_Current_Full_Load_Test.csv",
        "title": re.compile(r"^\[kRotor Voltage Current Full Load Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]$"),
        "columns": ["Seconds After Test Start", "Tank Number", "Speed in RPS", "Test Stage", "Value Type",
                    "Min/Max/Average"],
        "keys": lambda cells: cells[1] == "1" and cells[2] in ("30", "80"),
        "tanks": {"1"},
    },
    {
        "file": "Orvane_kRotor_Insecticide_Voltage_Current_Test.csv",
        "title": re.compile(r"^\[kRotor Insecticide Voltage Current Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]$"),
        "columns": ["Seconds After Test Start", "Speed in RPM", "Test Stage", "Value Type", "Min/Max/Average"],
        "keys": lambda cells: cells[1] in ("9.6", "63.8"),
        "tanks": None,
    },
]

STAGES = {"SETTLE_1", "DATA_1", "PRE_SPEED_2", "SETTLE_2", "DATA_2", "PRE_SPEED_3"}


def number_with_decimals(text, decimals):
    pattern = r"^-?\d+$" if decimals == 0 else r"^-?\d+\.\d{%d}$" % decimals
    if not re.match(pattern, text):
        raise AssertionError("%r does not have %d decimals" % (text, decimals))
    float(text)


def check_log(folder, log):
    path = os.path.join(folder, "data", log["file"])
    with open(path, newline="") as handle:
        lines = list(csv.reader(handle))
    title, columns, data = lines[0], lines[1], lines[2:]
    assert len(title) == 1 and log["title"].match(title[0]), (log["file"], title)
    assert columns == log["columns"] + ROW_TITLES, (log["file"], columns)
    assert data, log["file"]
    prefix = len(log["columns"])
    value_types = set()
    tanks = set()
    statistics = 0
    for line in data:
        assert prefix <= len(line) <= len(columns), (log["file"], line)
        assert len(line) == prefix + ROWS, (log["file"], line)
        number_with_decimals(line[0], 6)
        assert log["keys"](line), (log["file"], line)
        if log["tanks"] is not None:
            tanks.add(line[1])
        assert line[prefix - 3] in STAGES, (log["file"], line)
        value_type, word = line[prefix - 2], line[prefix - 1]
        assert value_type in DECIMALS and word in WORDS, (log["file"], line)
        value_types.add(value_type)
        for cell in line[prefix:]:
            if word == "readings":
                number_with_decimals(cell, 0)
            elif cell:
                number_with_decimals(cell, DECIMALS[value_type])
                statistics += 1
    assert value_types == set(DECIMALS), (log["file"], value_types)
    assert log["tanks"] is None or tanks == log["tanks"], (log["file"], tanks)
    assert statistics > 0, log["file"]


KALVORN_LOGS = [
    {
        "file": "Orvane_Kalvorn_Applied_Force_Tests.csv",
        "title": "[Kalvorn Applied Force Health Check]",
        "columns": ["row", "results_recieved", "status"],
        "words": {"responded", "disabled", "unresponsive"},
    },
    {
        "file": "Orvane_Kalvorn_Advanced_Applied_Force_Tests.csv",
        "title": "[Kalvorn Advanced Applied Force Health Check]",
        "columns": ["row", "results_recieved", "status"],
        "words": {"responded", "disabled", "unresponsive"},
    },
    {
        "file": "Orvane_Kalvorn_Voltage_Current_Tests.csv",
        "title": "[Kalvorn Voltage Current Health Check]",
        "columns": ["row", "results_recieved", "voltage_idle", "voltage_active", "voltage_drop", "success"],
        "words": {"pass", "disabled", "fail"},
    },
]

LABEL = re.compile(r"^(\d+|lift|SRM#\d+)$")
VOLTS = re.compile(r"^\d+\.\d\d$")


def check_kalvorn_log(folder, log):
    path = os.path.join(folder, "data", log["file"])
    with open(path, newline="") as handle:
        lines = list(csv.reader(handle))
    assert lines[0] == [log["title"]], (log["file"], lines[0])
    assert lines[1] == log["columns"], (log["file"], lines[1])
    data = lines[2:]
    assert data, log["file"]
    words = []
    for line in data:
        assert len(line) == len(log["columns"]), (log["file"], line)
        assert LABEL.match(line[0]) and re.match(r"^\d+$", line[1]), (log["file"], line)
        assert line[-1] in log["words"], (log["file"], line)
        words.append(line[-1])
        for cell in line[2:-1]:
            assert cell == "" if line[1] == "0" else VOLTS.match(cell), (log["file"], line)
    assert data[0][0] == "lift", (log["file"], data[0])
    assert words.count(words[1]) == 4 and words[1] in ("responded", "pass"), (log["file"], words)
    assert words[-1] in ("unresponsive", "fail"), (log["file"], words)


VELLOX_LOG = "Orvane_Vellox_Voltage_Current_Test.csv"
VELLOX_TITLE = re.compile(r"^\[Vellox Voltage Current Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]$")
VELLOX_COLUMNS = ["Seconds After Test Start", "Test Speed In MPH", "Test Speed In FPS", "Test Stage", "Value Type",
                  "Min/Max/Average"]
VELLOX_STAGES = {"WARMUP", "PRE_DATA_1", "DATA_1", "POST_DATA_1", "PRE_DATA_2", "DATA_2", "POST_DATA_2"}
VELLOX_DECIMALS = {"voltage": 2, "current": 2, "duty_cycle": 0, "speed": 2}


def read_titled_log(folder, name, title_pattern, expected_columns):
    """The data lines of a log whose title is one cell matching the pattern
    and whose column titles are the expected ones."""
    with open(os.path.join(folder, "data", name), newline="") as handle:
        lines = list(csv.reader(handle))
    title, columns, data = lines[0], lines[1], lines[2:]
    assert len(title) == 1 and title_pattern.match(title[0]), (name, title)
    assert columns == expected_columns, (name, columns)
    assert data, name
    return data


def check_vellox_log(folder):
    columns = VELLOX_COLUMNS + ROW_TITLES
    data = read_titled_log(folder, VELLOX_LOG, VELLOX_TITLE, columns)
    stages = set()
    for line in data:
        assert len(line) == len(columns), line
        number_with_decimals(line[0], 6)
        assert line[1] in ("0.5", "10.0"), line
        number_with_decimals(line[2], 1)
        assert line[3] in VELLOX_STAGES, line
        stages.add(line[3])
        assert line[4] in VELLOX_DECIMALS and line[5] in WORDS, line
        for cell in line[6:]:
            number_with_decimals(cell, 0 if line[5] == "readings" else VELLOX_DECIMALS[line[4]])
    assert stages == VELLOX_STAGES, stages


CALIBRATION_FILE = "Orvane_kRotor_Insecticide_Calibration_Test.csv"
CALIBRATION_TITLE = re.compile(r"^\[kRotor Insecticide Calibration Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]$")
CALIBRATION_COLUMNS = ["Seconds After Test Start", "Speed in RPM", "Value Type", "Min/Max/Average"] + \
    ["Row %d" % row for row in range(1, 11)]


def check_calibration_log(folder):
    columns = CALIBRATION_COLUMNS
    data = read_titled_log(folder, CALIBRATION_FILE, CALIBRATION_TITLE, columns)
    assert len(data) == 45, len(data)  # one line a second, the last at the end of the 45 s
    for line in data:
        assert len(line) == len(columns), line
        number_with_decimals(line[0], 6)
        assert line[1:4] == ["100.0", "", "responses"], line
        for cell in line[4:]:
            number_with_decimals(cell, 0)
        assert int(line[8]) > 0 and int(line[13]) > 0 and int(line[4]) == 0, line


SYSTEM_LOG = "Orvane_System_Voltage_Current_Test.csv"
SYSTEM_TITLE = re.compile(r"^\[System Voltage Current Health Check \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]$")
SYSTEM_COLUMNS = ["Seconds After Test Start", "Tank Number", "Test Stage", "Device Type", "Value Type",
                  "Min/Max/Average", "PDM"]
SYSTEM_STAGES = {"PRE_SPEED", "SETTLE", "DATA", "POST_DATA"}
SYSTEM_WORDS = {"Kalvorn": ("readings", "active", "idle"), "Vellox": WORDS, "kRotor": WORDS}


def check_system_log(folder):
    columns = SYSTEM_COLUMNS + ROW_TITLES
    data = read_titled_log(folder, SYSTEM_LOG, SYSTEM_TITLE, columns)
    devices = set()
    tanks = set()
    for line in data:
        assert 6 < len(line) <= len(columns), line
        number_with_decimals(line[0], 6)
        assert line[2] in SYSTEM_STAGES and line[4] == "voltage", line
        device, word = line[3], line[5]
        assert device in SYSTEM_WORDS and word in SYSTEM_WORDS[device], line
        devices.add(device)
        if device == "Kalvorn":
            assert line[1] == "", line
            if word != "readings":
                number_with_decimals(line[6], 2)  # the PDM module
        else:
            assert line[1] in ("1", "2") and line[6] == "", line
            tanks.add(line[1])
        for cell in line[6 if device == "Kalvorn" else 7:]:
            if word == "readings":
                number_with_decimals(cell, 0)
            elif cell:
                number_with_decimals(cell, 2)
    assert devices == set(SYSTEM_WORDS), devices
    assert tanks == {"1", "2"}, tanks


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder], check=True, timeout=120)
        for log in LOGS:
            check_log(folder, log)
            print("ok", log["file"])
        for log in KALVORN_LOGS:
            check_kalvorn_log(folder, log)
            print("ok", log["file"])
        check_vellox_log(folder)
        print("ok", VELLOX_LOG)
        check_calibration_log(folder)
        print("ok", CALIBRATION_FILE)
        check_system_log(folder)
        print("ok", SYSTEM_LOG)
    return 0


if __name__ == "__main__":
    sys.exit(main())
