#!/usr/bin/env python3
"""The meter test stand (--cxultra) on the simulator, end to end.

With --cxultra the simulator builds no planter module, only the stand's row
module, which the stand's driver brings up: its supply reads 13.5 V, its two
meter drives report ready and its Vellox belt stands. From the stand's run
screen the setup cell opens the stand's setup (window 59) and its Diagnose
tab the stand diagram (window 88), whose texts in the debug log
(--d_window_texts) show the stand's figures: the row module's 13.5 volts,
and no vacuum, finger position revolutions, motor speed or seed counts (no
stand controller answers in the simulation); the kRotor and Vellox boxes
are green. The module box opens the seed sensors' page at its fifth press.
The stand stays in the test-stand mode all along: the data processing
thread never turns back to planting mode, and the run screen is still the
stand's after 15 s of the module's reports.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    test_stand_simulated_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, skip_without,
                            switch_line, tap_and_wait)

OPTIONS = ["--cxultra=1", "--sim", "--d_window_texts", "--d_cxultra", "--d_srm", "--d_reset"]
STAND_SETUP_WINDOW, DIAGNOSE_WINDOW, SEED_SENSOR_WINDOW = 59, 88, 85
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The stand's run screen has its Start Test cell at the bottom left, black.
START_TEST_CELL_BOX = (4, 400, 60, 60)
# The stand diagram's figures in the order it draws them.
STAND_FIGURES = ["0.0 in", "0 revs", "0 RPM", "0 seeds", "0 seeds", "13.5 volts"]
# The lower parts of the kRotor box beside the SRM box and of the Vellox box
# below it (the diagram sits below the tabs): green while the drives and the
# belt report.
DEVICE_BOXES_INSIDE = {"kRotor": (165, 345, 70, 10), "Vellox": (165, 408, 70, 10)}
# The module box of the diagram opens the seed sensors' page at its fifth press.
MODULE_BOX = (265, 100)
PLANTING_MODE = re.compile(r"TK reset triggered due to changing to CX mode")
STAND_RUNNING = re.compile(r"CXUltraSrm: driver state transition: \S+ -> CXULTRA_SRM_STATE_RUNNING")
# The row module reports its status every 100 ms: 150 reports span 15 s of
# the program's time, well past the planter's report that used to end the mode.
SRM_STATUS = "CXUltraSrm: SRM Status: 135V"
STATUS_REPORTS = 150


def last_texts(run, window):
    lines = re.findall(r"^\d+: Window %d texts: (.*)$" % window, run.text(), re.M)
    return lines[-1].split(" | ") if lines else None


def stand_run_screen(png):
    cell = box_pixels(png, START_TEST_CELL_BOX)
    return None if all(dark(*p) for row in cell for p in row[:8]) else "the run screen is not the test stand's"


def green(r, g, b):
    return g > 200 and r < 100 and b < 100


def devices_green(png):
    grey = [name for name, box in DEVICE_BOXES_INSIDE.items()
            if not all(green(*p) for row in box_pixels(png, box) for p in row)]
    return "the %s boxes are not green" % grey if grey else None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session(runtime, 480) as session:
        run = session.start(orvane_path, "test-stand", OPTIONS)
        shot = os.path.join(session.work, "stand.png")
        run.wait_for_dashboard()
        run.wait_for_screen(shot, stand_run_screen, GIVE_UP_S)
        run.wait_for(lambda: STAND_RUNNING.search(run.text()), GIVE_UP_S, "the stand's row module never runs")
        run.wait_for(lambda: run.text().count(SRM_STATUS) >= STATUS_REPORTS, GIVE_UP_S,
                     "fewer than %d status reports of the stand's row module at 13.5 V" % STATUS_REPORTS)
        run.wait_for_screen(shot, stand_run_screen, GIVE_UP_S)
        if PLANTING_MODE.search(run.text()):
            fail("the stand turned back to planting mode")
        tap_and_wait(run, SETUP_CELL, switch_line(STAND_SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), STAND_SETUP_WINDOW)
        last = ["no texts of window 88 logged"]

        def figures_shown():
            texts = last_texts(run, DIAGNOSE_WINDOW)
            last[0] = "window 88 shows %r" % (texts,)
            return texts is not None and texts[-len(STAND_FIGURES):] == STAND_FIGURES

        run.wait_for(figures_shown, GIVE_UP_S, lambda: last[0])
        run.wait_for_screen(shot, devices_green, GIVE_UP_S)
        run.screenshot(os.path.join(os.environ.get("STAND_SHOTS", session.work), "stand-diagram.png"))
        run.tap_times(*MODULE_BOX, 5, DIAGNOSE_WINDOW, then=switch_line(SEED_SENSOR_WINDOW))
        if PLANTING_MODE.search(run.text()):
            fail("the stand turned back to planting mode")
        run.stop()
        print("PASS")


if __name__ == "__main__":
    main()
