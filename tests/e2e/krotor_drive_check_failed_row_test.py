#!/usr/bin/env python3
"""A failed row in the kRotor no-load drive check, run by taps from the run
screen, end to end: the failure as the screen shows it and as it is stored.

The simulation file writer records a 16-row planter on kRotor drives whose
row FAILED_ROW (from 0) plants no seed, its drive standing with a motor
fault; its simulated row module answers the check's requests that the
drive stands. The planter file is made a kRotor planter as for the passing
checks (krotor_checks_from_hub_test.py). The failed row makes the display
open row details (window 5) by itself; Back leaves them, as an operator
would. Taps on the setup cell, "Systems", the Health checks picture and the
drives cell open the kRotor hub (139); its no-load tile opens window 140,
"Press to Continue" starts the check and the cab strip's Autoload cell holds
the auto-load switches until its end. The result table then shows the
failed row's Pass/Fail cell yellow and the other rows' green; the stored
CSV log has every row but the failed one at the check's speeds and the
failed one at 0; system_log.txt holds the check's failed event (1069) with
every row reporting, and no passed event (1068).
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    krotor_drive_check_failed_row_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from krotor_checks_from_hub_test import AUTOLOAD, DRIVES_CELL, PASS_CELLS, PRESS_TO_CONTINUE, RADAR_EVENT, RUN_S, TILES
from krotor_planter import ROWS, start_krotor_planter
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, pixel, read_text, skip_without, switch_line,
                            tap_and_wait, wait_for_log)
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

FAILED_ROW = 2
OPTIONS = ["--sim", "--virtual_incab", "--d_krotor_health_check"]
ROW_DETAILS_WINDOW, HUB_WINDOW, CHECK_WINDOW = 5, 139, 140
TEST = "KRotorVoltageCurrentTest"
WAITING = r"%s _update_state state changed from \w+ to WAITING_FOR_AUTOLOAD"
DONE = r"%s _update_state state changed from ACTIVE to COMPLETE"
CSV_NAME = "Orvane_kRotor_Voltage_Current_No_Load_Test.csv"
SPEEDS = [("30,DATA_1", "30.0"), ("80,DATA_2", "80.0")]
GREEN, YELLOW = (0, 255, 0), (255, 255, 0)
PASSED_EVENT, FAILED_EVENT = 1068, 1069


def cells_show_failed_row(png):
    cells = [pixel(png, x, y) for x, y in PASS_CELLS]
    expected = [YELLOW if row == FAILED_ROW else GREEN for row in range(len(PASS_CELLS))]
    return None if cells == expected else "the first rows' Pass/Fail cells are %s, not %s" % (cells, expected)


def csv_problem(path):
    """What the stored log lacks: each data stage's speed maximum line with
    every row at the target but the failed row at 0."""
    if not os.path.exists(path):
        return "no %s" % os.path.basename(path)
    text = read_text(path)
    for stage, target in SPEEDS:
        lines = [line.split(",") for line in text.splitlines() if ",%s,speed,maximum," % stage in line]
        expected = [("0.0" if row == FAILED_ROW else target) for row in range(ROWS)]
        if not lines or any(cells[cells.index("maximum") + 1:][:ROWS] != expected for cells in lines):
            return "the %s speed lines of %s are %s" % (stage, os.path.basename(path), lines[:3])
    return None


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_krotor_planter(session, orvane, writer, proto, "check", OPTIONS, ["--fail-row=%d" % FAILED_ROW])
        run.wait_for_dashboard()
        run.answer_popup(RADAR_EVENT, 1)
        run.answer_window(ROW_DETAILS_WINDOW, BACK)
        wait_for_log(run, switch_line(ROW_DETAILS_WINDOW), 0, GIVE_UP_S * 2)
        run.settle(DASHBOARD_WINDOW)
        open_health_checks_hub(run)
        tap_and_wait(run, DRIVES_CELL, switch_line(HUB_WINDOW), HEALTH_CHECKS_HUB_WINDOW)
        after = tap_and_wait(run, TILES[0][0], switch_line(CHECK_WINDOW), HUB_WINDOW).end()
        run.tap(*PRESS_TO_CONTINUE, window=CHECK_WINDOW)
        wait_for_log(run, WAITING % TEST, after, GIVE_UP_S)
        run.tap(*AUTOLOAD, window=CHECK_WINDOW)
        wait_for_log(run, DONE % TEST, after, RUN_S)
        run.tap(*AUTOLOAD, window=CHECK_WINDOW)
        run.wait_for_screen(os.path.join(shots, "result.png"), cells_show_failed_row, GIVE_UP_S)
        data = os.path.join(session.work, "data", CSV_NAME)
        run.wait_for(lambda: csv_problem(data) is None, GIVE_UP_S, lambda: csv_problem(data))
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        failed = re.findall(r"^%d\t.* - (\d+) of (\d+) SRMs reporting" % FAILED_EVENT, events, re.M)
        if failed != [(str(ROWS), str(ROWS))] or re.search(r"^%d\t" % PASSED_EVENT, events, re.M):
            fail("system_log.txt holds not one failed no-load check event with every row reporting, "
                 "and no passed one; it ends:\n%s" % events[-1500:])
    print("PASS: the failed row %d shows and is stored as failed in the kRotor no-load check" % (FAILED_ROW + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
