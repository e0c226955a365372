#!/usr/bin/env python3
"""Reads back the Kalvorn module tests' CSV logs written by simulated runs.

Usage: kalvorn_test_logs_test.py WRITER

WRITER writes the logs into a temporary folder. Each log is a block of a
title line (one cell), the documented column titles and one line per module:
its label (a row number, "lift" or "SRM#n"), its answer count, the values of
the voltage/current test and its word, never more cells than the column
titles.
"""

import csv
import os
import re
import subprocess
import sys
import tempfile

LOGS = [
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


def check_log(folder, log):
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


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([writer, folder], check=True, timeout=120)
        for log in LOGS:
            check_log(folder, log)
            print("ok", log["file"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
