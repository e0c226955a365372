#!/usr/bin/env python3
"""A failed row in the Lintrel setup / wiring check, run by taps from the
run screen, end to end: the failure as the screen shows it and as it is
stored.

The simulation file writer records the factory planter (16 rows sensed by
two Tessik Connectors) whose row FAILED_ROW (from 0) plants no seed, its
records reporting it failed; its simulated connector then counts no seed
on that row, not even those its drive meters on the lifted planter. The
planter is given Lintrel drives and air row clutches as for the passing
checks (lintrel_drive_checks_test.py). While it plants, the failed row
makes the display open that row's details (window 5) by itself, and again
once the check ends; Back leaves them, as an operator would. Taps on the setup cell, "Systems", the
Health checks picture and the "Lintrel\nHealth Checks" cell open the hub
(121); its setup / wiring tile opens window 123, the cab strip's Lift
Switch cell lifts the planter, its Autoload cell holds the auto-load
switches and "Press to Continue" runs the check; while it runs, a step
that expected the failed row and saw no seed on it frames that row red and
no other. The check ends in its results (window 124): "Health Check Failed"
in yellow, the seeds present of the failed
row's clutch section and of the drive motor yellow, the other sections'
not. The debug log's marks of each step have the failed row expected and
not seen (every other row expected only where seen); the stored test log
section is complete and not passed, and once the program has stopped
system_log.txt holds "Wiring: Failed" and no "Wiring: Passed".
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    lintrel_wiring_check_failed_row_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from lintrel_drive_checks_test import OPTIONS
from lintrel_planter import (AUTOLOAD, HYDRAULIC_DRIVES, LIFT_SWITCH, LINTREL_HUB_WINDOW, LNM_ACTIVE,
                             PRESS_TO_CONTINUE, ROWS, framed, open_lintrel_hub, row_frames, seeding_lintrel_planter,
                             stored_events, stored_section)
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, pixel, skip_without, switch_line,
                            tap_and_wait, wait_for_log)
from setup_hubs import leave_row_alarm_jumps

FAILED_ROW = 2
WIRING_TILE = (93, 165)
WIRING_WINDOW, RESULTS_WINDOW = 123, 124
ROW_DETAILS = r"Window: do_switch\(5=RowDetails, %d," % FAILED_ROW
TITLE = "[Lintrel Health Check Setup / Wiring Test]"
# Each step's marks: per row "expected" then "seen", 1 or 0.
MARKS = re.compile(r"LNM Wiring Test (Clutch|Motor) (\d+) Seeds: ((?: [01][01]){%d})" % ROWS)
RUN_S = 300
YELLOW = (255, 255, 0)
# The results' "Health Check Failed" line and the "Seed Present" cells of
# the drive motor and of clutch sections 1 to 9, one a line.
FAILED_TITLE = (100, 70, 300, 28)
MOTOR_CELL = (380, 160)
SECTION_CELLS = [(380, 193 + 33 * k) for k in range(9)]


def marks_problem(text):
    """What the steps' marks lack: the failed row expected and unseen in
    some step, every other row seen wherever it was expected."""
    steps = MARKS.findall(text)
    if not steps:
        return "no wiring step logged its seeds"
    failed_unseen = False
    for kind, index, marks in steps:
        cells = marks.split()
        for row, cell in enumerate(cells):
            if row == FAILED_ROW:
                failed_unseen = failed_unseen or cell == "10"
                if cell == "11":
                    return "%s %s saw seeds on the failed row" % (kind, index)
            elif cell == "10":
                return "%s %s did not see row %d" % (kind, index, row + 1)
    return None if failed_unseen else "no step expected the failed row"


def failed_row_framed(run):
    def problem(png):
        if run.current_window() == RESULTS_WINDOW:
            fail("the check ended before its screen framed row %d red" % (FAILED_ROW + 1))
        if run.current_window() != WIRING_WINDOW:
            return "window %s shows" % run.current_window()
        red = framed(row_frames(png), "red")
        return None if red == [FAILED_ROW] else "the rows framed red are %s" % red
    return problem


def results_problem(run):
    def problem(png):
        if run.current_window() != RESULTS_WINDOW:
            return "window %s shows, not the results" % run.current_window()
        if not any(point == YELLOW for line in box_pixels(png, FAILED_TITLE) for point in line):
            return "no yellow \"Health Check Failed\" line"
        cells = [pixel(png, *cell) for cell in [MOTOR_CELL] + SECTION_CELLS]
        yellow = [k for k, cell in enumerate(cells) if cell == YELLOW]
        if yellow != [0, FAILED_ROW + 1]:
            return "the yellow seed cells are %s (0 the motor), not the motor and section %d" % (yellow, FAILED_ROW + 1)
        return None
    return problem


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600",
                        "--fail-row=%d" % FAILED_ROW], check=True)
        seeding_lintrel_planter(session, orvane, proto, OPTIONS, HYDRAULIC_DRIVES)

        run = session.start(orvane, "check", OPTIONS)
        run.wait_for_dashboard()
        wait_for_log(run, LNM_ACTIVE, 0, GIVE_UP_S)
        leave_row_alarm_jumps(run)
        wait_for_log(run, ROW_DETAILS, 0, GIVE_UP_S * 2)
        run.settle(DASHBOARD_WINDOW)
        open_lintrel_hub(run)
        tap_and_wait(run, WIRING_TILE, switch_line(WIRING_WINDOW), LINTREL_HUB_WINDOW)
        run.tap(*LIFT_SWITCH, window=WIRING_WINDOW)
        run.tap(*AUTOLOAD, window=WIRING_WINDOW)
        after = len(run.text())
        run.tap(*PRESS_TO_CONTINUE, window=WIRING_WINDOW)
        run.wait_for_screen(os.path.join(shots, "failed-row.png"), failed_row_framed(run), RUN_S)
        run.wait_for_line(r"Window: do_switch\(%d=" % RESULTS_WINDOW, after, RUN_S)
        run.wait_for_screen(os.path.join(shots, "%d.png" % RESULTS_WINDOW), results_problem(run), GIVE_UP_S)
        problem = marks_problem(run.text()[after:])
        if problem:
            fail(problem)
        stored_section(run, session.work, TITLE, "No")
        run.stop()
        if "Wiring: Passed" in stored_events(session.work, ["Wiring: Failed"]):
            fail("system_log.txt holds a passed wiring check too")
    print("PASS: the failed row %d shows and is stored as failed in the Lintrel wiring check" % (FAILED_ROW + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
