#!/usr/bin/env python3
"""One failed row on the simulator (a simulation file written with
--fail-row=2), end to end: the display jumps once to the details of
that row (window 5 with the row as its parameter); Home then returns
to the run screen and it stays there, Setup opens the setup tabs
(window 11) and they stay shown for 20 s of the program's own clock
(cab heartbeats in the detailed debug log), longer than data
processing's 15 s between jumps; Back returns to the run screen, which
stays too. The program exits 0.

Exits 77 (skipped) when Xvfb or xdotool is missing.

    orvane_failed_row_jump_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, skip_without, switch_line, tap_and_wait,
                            wait_for_heartbeats, wait_for_log)

FAILED_ROW = 2
HOME = (590, 48)
BACK = (590, 430)
SETUP_CELL = (598, 336)
ROW_DETAILS_WINDOW, SETUP_WINDOW = 5, 11
ROW_DETAILS = r"Window: do_switch\(5=RowDetails, %d," % FAILED_ROW
ANY_SWITCH = re.compile(r"Window: do_switch\((\d+)=")
STAY_HEARTBEATS = 20


def stays(run, window, heartbeats):
    """Waits for heartbeats of program time and fails when the window was left meanwhile."""
    after = len(run.text())
    wait_for_heartbeats(run.text, after, heartbeats, GIVE_UP_S, run)
    left = [int(match.group(1)) for match in ANY_SWITCH.finditer(run.text(), after)]
    if left:
        fail("window %d was left for window %s without a tap" % (window, left))


def main():
    orvane, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "xdotool")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600",
                        "--fail-row=%d" % FAILED_ROW], check=True)
        run = session.start(orvane, "debug", ["--d_detailed_log"])
        run.wait_for_dashboard()
        wait_for_log(run, ROW_DETAILS, 0, GIVE_UP_S * 2)

        tap_and_wait(run, HOME, switch_line(DASHBOARD_WINDOW), ROW_DETAILS_WINDOW)
        stays(run, DASHBOARD_WINDOW, 3)
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        stays(run, SETUP_WINDOW, STAY_HEARTBEATS)
        tap_and_wait(run, BACK, switch_line(DASHBOARD_WINDOW), SETUP_WINDOW)
        stays(run, DASHBOARD_WINDOW, 3)
        jumps = len(re.findall(ROW_DETAILS, run.text()))
        if jumps != 1:
            fail("the failed row opened its details %d times" % jumps)
        run.stop()
    print("PASS: row %d's failure opened its details once; Home, Setup and Back stay where they lead" % FAILED_ROW)


if __name__ == "__main__":
    main()
