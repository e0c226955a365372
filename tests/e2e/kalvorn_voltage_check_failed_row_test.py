#!/usr/bin/env python3
"""A failed row module in the Kalvorn voltage/current check, run by taps
from the run screen, end to end: the failure as the screen shows it and as
it is stored.

The simulation file writer records the factory planter whose row module of
row FAILED_ROW (from 0) reports its Kalvorn solenoid missing (event 905);
the planter file is given Kalvorn down force as for the passing checks
(kalvorn_checks_from_hub_test.py), so the simulated row modules are Kalvorn
modules, and the one without its solenoid runs no test. The display's
notices (Kalvorn control disabled, the missing solenoid) are answered as an
operator would. Taps on the setup cell, "Systems", the Health checks
picture and the Kalvorn cell open the Kalvorn hub (119), whose
voltage/current tile opens window 120; the cab strip's Autoload cell holds
the auto-load switches and "Press to Continue" runs the check to its end.
The result screen then shows "Test Failed - Results:" in yellow and the
failed row's line in red ("no resp"), no other row's; ./data's Orvane_Kalvorn_Voltage_Current_Tests.csv has that
row failed and every other row passed, and system_log.txt holds the failed
event (967) with every row but one reporting, and no passed event (966).
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    kalvorn_voltage_check_failed_row_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from kalvorn_checks_from_hub_test import (AUTOLOAD, CHECKS, DATA_CSV, KALVORN_CELL, KALVORN_DOWN_FORCE, KALVORN_HUB,
                                          OPTIONS, PRESS_TO_CONTINUE, RUN_S, to_run_screen_past_notice)
from planter_start import merged, record_simulation, start_patched
from screen_session import (GIVE_UP_S, Session, fail, read_text, skip_without, switch_line, tap_and_wait, wait_for_log)
from setup_hubs import HEALTH_CHECKS_HUB_WINDOW, YELLOW, colour_count, open_health_checks_hub

FAILED_ROW = 2
ROWS = 16
SOLENOID_MISSING = 905
CHECK = CHECKS[0]
TITLE = "[Kalvorn Voltage Current Health Check]"
PASSED_EVENT, FAILED_EVENT = 966, 967
RED = (255, 0, 0)
# The result screen's "Test Failed" line and its lines: the lift module's, then rows 1 to 16.
FAILED_TITLE = (130, 60, 280, 26)
RESULT_LINES = [(0, round(132 + 20.5 * k), 538, 16) for k in range(ROWS + 1)]


def results_problem(png):
    if colour_count(png, FAILED_TITLE, YELLOW) < 200:
        return "no yellow \"Test Failed\" line"
    red = [k for k, box in enumerate(RESULT_LINES) if colour_count(png, box, RED) > 50]
    return None if red == [FAILED_ROW + 1] else "the red result lines are %s (0 the lift module's)" % red


def csv_problem(path):
    """What the stored block lacks: every row's line, passed but the failed row's."""
    text = read_text(path) if os.path.exists(path) else ""
    if TITLE not in text:
        return "no block in %s" % os.path.basename(path)
    block = text[text.index(TITLE):]
    verdicts = dict(re.findall(r"^(\d+),[^\n]*,(pass|fail)$", block, re.M))
    expected = {str(row + 1): "fail" if row == FAILED_ROW else "pass" for row in range(ROWS)}
    return None if verdicts == expected else "the stored rows' verdicts are %s" % verdicts


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        record_simulation(session, writer, "--duration=600", "--srm-event=%d,%d" % (FAILED_ROW, SOLENOID_MISSING))
        run = start_patched(session, orvane, "check", OPTIONS, merged(KALVORN_DOWN_FORCE))
        to_run_screen_past_notice(run)
        open_health_checks_hub(run)
        run.tap(*AUTOLOAD, window=HEALTH_CHECKS_HUB_WINDOW)
        tap_and_wait(run, KALVORN_CELL, switch_line(KALVORN_HUB), HEALTH_CHECKS_HUB_WINDOW)
        after = tap_and_wait(run, CHECK["tap"], switch_line(CHECK["window"]), KALVORN_HUB).end()
        run.tap(*PRESS_TO_CONTINUE, window=CHECK["window"])
        wait_for_log(run, CHECK["done"], after, RUN_S)
        run.wait_for_screen(os.path.join(shots, "result.png"), results_problem, GIVE_UP_S)
        data = os.path.join(session.work, "data", DATA_CSV % "Voltage_Current")
        run.wait_for(lambda: csv_problem(data) is None, GIVE_UP_S, lambda: csv_problem(data))
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        failed = re.findall(r"^%d\t.* (\d+) of (\d+) SRMs reporting" % FAILED_EVENT, events, re.M)
        if len(failed) != 1 or int(failed[0][0]) != int(failed[0][1]) - 1 or \
                re.search(r"^%d\t" % PASSED_EVENT, events, re.M):
            fail("system_log.txt holds not one failed voltage check event with one module silent, and no passed "
                 "one; it ends:\n%s" % events[-1500:])
    print("PASS: the row %d module without its solenoid shows and is stored as failed in the Kalvorn voltage check"
          % (FAILED_ROW + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
