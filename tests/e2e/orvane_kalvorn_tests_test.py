#!/usr/bin/env python3
"""Runs the orvane program in simulation mode with the Kalvorn tests' debug
options and the detailed log, in a working folder prepared from runtime/,
until 10 of its once-a-second cab heartbeats follow the tests' first
records. No screen or peer starts a test, so each of the
four Kalvorn tests posts its idle record to the GUI exactly once, the GUI
logs it with "test_state=0 percent_complete=0", the Vellox test's records
read "state=IDLE", and no test writes a CSV log under ./data. The program must end with status 0 on SIGTERM. It starts
an X server of its own (Xvfb), and exits 77 (skipped) when Xvfb is missing."""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from screen_session import fail, read_text, wait_for_heartbeats, wait_until
from under_xvfb import ensure_under_xvfb

QUIET_HEARTBEATS = 10
GIVE_UP_S = 60

KALVORN_LINES = [
    "KalvornAirPurgeTest GuiData received GUI_DATA_IN_KALVORN_AIR_PURGE_TEST",
    "KalvornAppliedForceTest GuiData received GUI_DATA_IN_KALVORN_APPLIED_FORCE_TEST",
    "KalvornVoltageCurrentTest GuiData received GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST",
    "KalvornAdvancedAppliedForcePurgeTest GuiData received GUI_DATA_IN_KALVORN_ADVANCED_APPLIED_FORCE_TEST",
]
IDLE_RECORD = "test_state=0 percent_complete=0"
VELLOX_LINE = "VelloxVoltageCurrentTest GuiData rec GUI_DATA_IN_VELLOX_VOLTAGE_CURRENT_TEST"
TEST_LOGS = ["Orvane_Kalvorn_*.csv", "Orvane_Vellox_*.csv", "Orvane_System_*.csv"]


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    ensure_under_xvfb()
    work = tempfile.mkdtemp()
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        os.chdir(work)
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--sim", "--d_logfile=" + log, "--d_flush_log", "--d_detailed_log",
                                    "--d_kv_air_purge_test", "--d_kv_applied_force_test",
                                    "--d_kv_voltage_current_test"])
        first_records = KALVORN_LINES + [VELLOX_LINE]
        wait_until(lambda: all(line in read_text(log) for line in first_records), GIVE_UP_S,
                   lambda: "missing records: %s" % [line for line in first_records if line not in read_text(log)], program)
        wait_for_heartbeats(lambda: read_text(log), len(read_text(log)), QUIET_HEARTBEATS, GIVE_UP_S, program)
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        text = read_text(log)
        for wanted in KALVORN_LINES:
            seen = [line for line in text.splitlines() if wanted in line]
            if len(seen) != 1 or not seen[0].endswith(IDLE_RECORD):
                fail("%r logged %d times: %s\n%s" % (wanted, len(seen), seen, text[-4000:]))
        vellox = [line for line in text.splitlines() if VELLOX_LINE in line]
        if not vellox or not all(" state=IDLE " in line for line in vellox):
            fail("the Vellox records: %s\n%s" % (vellox, text[-4000:]))
        written = [path for pattern in TEST_LOGS for path in glob.glob(os.path.join(work, "data", pattern))]
        if written:
            fail("test logs written without a test: %s" % written)
        if status != 0:
            fail("orvane exited with status %d: %s" % (status, text[-4000:]))
        print("each Kalvorn test posted its idle record once, the Vellox test its idle state; no test log written")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
