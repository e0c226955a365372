#!/usr/bin/env python3
"""The kRotor voltage/current test (No Load) on the simulator, end to end.
The simulation file writer puts the planter on kRotor drives; a first start
saves the working set and the test gives its planter kRotor drives, so that
the simulator builds a row module per row. The second start runs with
--d_start_test_command=27, which posts the test's start command (type 0, No
Load) once the module network is up, and with the forced finish of the
kRotor checks, which stands in for the operator's auto-load switches. The
simulated row modules answer the test's high-speed data requests, so every
module's answers must reach the display, the test must go from ACTIVE to
COMPLETE, write its result file (a title, the column titles for the
planter's 16 rows and period lines with the rows' 13.5 V supply) and log
its result event (passed or failed) with every row reporting.

Exits 77 (skipped) when Xvfb is missing."""
import os
import re
import subprocess
import sys

from screen_session import Session, fail, merge_into_planter_config, read_text, skip_without, wait_for_log

ROWS = 16
START_COMMAND = 27
# PlanterConfig.planter (3, length 3) . drive_system (21: key 168 as a varint) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = bytes([0x1A, 3, 0xA8, 0x01, 2])
OPTIONS = ["--d_krotor_health_check", "--d_health_check_forced_finish",
           "--d_start_test_command=%d" % START_COMMAND]
RESULT = "Orvane_kRotor_Voltage_Current_No_Load_Test.csv"
ACTIVE = r"KRotorVoltageCurrentTest _update_state state changed from WAITING_FOR_AUTOLOAD to ACTIVE"
COMPLETE = r"KRotorVoltageCurrentTest _update_state state changed from ACTIVE to COMPLETE"
# One pass is 29 s of stages.
RUN_S = 120
RESULT_EVENTS = ("1068", "1069")
# A simulated module's answer: 13.5 V average supply.
ANSWER = re.compile(r"PeriphSrm received SRM=(\d+) PGN_SRM_DU_HighSpeedData data_len=8 dev= 9h f1t=1\. "
                    r"f1va=210h=528\. f1vb=21ch=540\.")


def main():
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor",
                        "--duration=600"], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)

        orvane = session.start(orvane_path, "test", OPTIONS)
        active = wait_for_log(orvane, ACTIVE, 0, 120).end()
        wait_for_log(orvane, COMPLETE, active, RUN_S)
        orvane.stop()
        answering = {int(module) for module in ANSWER.findall(orvane.text())}
        if answering != set(range(1, ROWS + 1)):
            fail("high-speed answers came from modules %s, not 1 to %d" % (sorted(answering), ROWS))
        result = read_text(os.path.join(session.work, "data", RESULT))
        lines = result.splitlines()
        if len(lines) < 3 or not lines[0].startswith("[kRotor Voltage Current No Load Health Check "):
            fail("the result file starts %r" % lines[:2])
        columns = lines[1].split(",")
        if columns[-1] != "Row %d" % ROWS or "Row %d" % (ROWS + 1) in columns:
            fail("the result file's columns are %s" % columns)
        if not any(",13.5" in line for line in lines[2:]):
            fail("no period line holds the rows' 13.5 V:\n%s" % result[:3000])
        events = [line for line in read_text(os.path.join(session.work, "system_log.txt")).splitlines()
                  if line.split("\t")[0] in RESULT_EVENTS]
        if len(events) != 1 or "%d of %d SRMs reporting" % (ROWS, ROWS) not in events[0]:
            fail("the result event lines: %s" % events)
    print("PASS: %d lines in %s, event %s with every row reporting" % (len(lines), RESULT, events[0].split("\t")[0]))


main()
