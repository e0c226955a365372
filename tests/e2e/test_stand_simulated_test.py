#!/usr/bin/env python3
"""The meter test stand (--cxultra) on the simulator, end to end.

With --cxultra the simulator builds no planter module, only the stand's row
module and the stand's controller. The stand's driver brings the row module
up: its supply reads 13.5 V, its two meter drives report ready and turn the
meter as the stand commands, its Vellox belt stands. The controller answers
on the row bus with the meter's speed and the seeds its sensors count. From
the stand's run screen the setup cell opens the stand's setup (window 59)
and its Diagnose tab the stand diagram (window 88), whose texts in the
debug log (--d_window_texts) show the stand's figures: no vacuum (the
blower stays off for a finger meter), the finger position revolutions, the
meter's speed, the middle and bottom seed counts rising together and the
row module's 13.5 volts; the kRotor and Vellox boxes are green.
"Reset\nCounts" (Up) starts the counts again from zero. The module box
opens the seed sensors' page at its fifth press. Then a whole test: window
59's Test Length list takes 100 seeds (saved in the configuration text),
the run screen's Start Test runs the test to its end, and the test run log
tile opens window 12, which lists test 1 (its logged row: a singulation of
100 % without skips or doubles); the stand's test log holds it
with its 100 well-spaced seeds. The stand stays in the test-stand mode all
along: the data processing thread never turns back to planting mode, and
the run screen is still the stand's after 15 s of the module's reports.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    test_stand_simulated_test.py ORVANE RUNTIME"""
import os
import re
import sqlite3
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, read_text, setting_line,
                            skip_without, switch_line, tap_and_wait)

OPTIONS = ["--cxultra=1", "--sim", "--d_window_texts", "--d_cxultra", "--d_srm", "--d_reset"]
STAND_SETUP_WINDOW, DIAGNOSE_WINDOW, SEED_SENSOR_WINDOW = 59, 88, 85
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The stand's run screen has its Start Test cell at the bottom left, black.
START_TEST_CELL_BOX = (4, 400, 60, 60)
# The stand diagram's figures in the order it draws them: vacuum, finger
# position revolutions, meter speed, middle and bottom seeds, module supply.
STAND_FIGURES = re.compile(r"0\.0 in \| (\d+) revs \| (\d+) RPM \| (\d+) seeds \| (\d+) seeds \| 13\.5 volts$")
RESET_COUNTS_CELL = (590, 240)
HOME_CELL = (590, 48)
# Window 59's Test Length cell and its list of seeds per test (item 17).
TEST_LENGTH_CELL, SEEDS_PER_TEST_LIST = (471, 335), 17
SHORTEST_TEST_ROW, SHORTEST_TEST = (96, 197), 100
START_TEST_CELL = (40, 430)
TEST_LOG_TILE, TEST_LOG_WINDOW = (96, 290), 12
TEST_COMPLETE = r"Transitioning to completed state$"
# Seeds counted before the reset: some seconds of the meter's turning.
COUNTED_SEEDS = 60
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


def stand_figures(run):
    """The revolutions, speed and the two seed counts of window 88's last texts, or None."""
    texts = last_texts(run, DIAGNOSE_WINDOW)
    found = STAND_FIGURES.search(" | ".join(texts)) if texts else None
    return tuple(int(n) for n in found.groups()) if found else None


def stand_run_screen(png):
    cell = box_pixels(png, START_TEST_CELL_BOX)
    return None if all(dark(*p) for row in cell for p in row[:8]) else "the run screen is not the test stand's"


def stand_run_window(run, shot):
    """Waits until the run screen is the stand's and returns its window: 0
    when the stand's mode was known as the run screen showed, else 1, the
    stand's run screen it switched to once the mode came."""
    run.wait_for_dashboard()
    run.wait_for_screen(shot, stand_run_screen, GIVE_UP_S)
    return run.current_window()


def green(r, g, b):
    return g > 200 and r < 100 and b < 100


def devices_green(png):
    grey = [name for name, box in DEVICE_BOXES_INSIDE.items()
            if not all(green(*p) for row in box_pixels(png, box) for p in row)]
    return "the %s boxes are not green" % grey if grey else None


# Window 12's row of test 1 of well-spaced seeds: number, date, singulation,
# skips and doubles.
RUN_ONE_ROW = re.compile(r"^1; [A-Z][a-z]{2} \d\d \d{4}\\n\d\d:\d\d:\d\d; 100%; 0; 0; ")


def logged_run_one(texts):
    """Whether window 12's texts are its title and the one row of test 1."""
    return bool(texts) and len(texts) == 2 and texts[0] == "Calvex Ultra Test Log" and bool(RUN_ONE_ROW.match(texts[1]))


def run_whole_test(run, work):
    """From the run screen: window 59 sets the shortest test length, the run
    screen's Start Test runs a test to its end and the test run log opens
    window 12, which lists it; the test log holds it with its seeds."""
    config_text = os.path.join(work, "config", "config.txt")
    tap_and_wait(run, SETUP_CELL, switch_line(STAND_SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, TEST_LENGTH_CELL, setting_line(SEEDS_PER_TEST_LIST), STAND_SETUP_WINDOW)
    run.tap(*SHORTEST_TEST_ROW, STAND_SETUP_WINDOW)
    run.wait_for(lambda: re.search(r"^calvex_ultra_seeds_per_test=%d$" % SHORTEST_TEST, read_text(config_text), re.M),
                 GIVE_UP_S, "the saved configuration never held a test length of %d" % SHORTEST_TEST)
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), STAND_SETUP_WINDOW)
    tap_and_wait(run, START_TEST_CELL, TEST_COMPLETE, DASHBOARD_WINDOW)
    tap_and_wait(run, TEST_LOG_TILE, switch_line(TEST_LOG_WINDOW), DASHBOARD_WINDOW)
    run.wait_for(lambda: logged_run_one(last_texts(run, TEST_LOG_WINDOW)), GIVE_UP_S,
                 lambda: "window 12 shows %r" % (last_texts(run, TEST_LOG_WINDOW),))
    with sqlite3.connect(os.path.join(work, "data", "calvex_ultra_data.db")) as log:
        stored = log.execute("SELECT test_number, seeds_per_test, opportunity_count, seed_count, skips_count, "
                             "doubles_count FROM test_log").fetchall()
    if [tuple(int(v) for v in row) for row in stored] != [(1, SHORTEST_TEST, SHORTEST_TEST, SHORTEST_TEST, 0, 0)]:
        fail("the test log holds %r, not test 1 of %d well-spaced seeds" % (stored, SHORTEST_TEST))


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session(runtime, 480) as session:
        run = session.start(orvane_path, "test-stand", OPTIONS)
        shot = os.path.join(session.work, "stand.png")
        stand = stand_run_window(run, shot)
        run.wait_for(lambda: STAND_RUNNING.search(run.text()), GIVE_UP_S, "the stand's row module never runs")
        run.wait_for(lambda: run.text().count(SRM_STATUS) >= STATUS_REPORTS, GIVE_UP_S,
                     "fewer than %d status reports of the stand's row module at 13.5 V" % STATUS_REPORTS)
        run.wait_for_screen(shot, stand_run_screen, GIVE_UP_S)
        if PLANTING_MODE.search(run.text()):
            fail("the stand turned back to planting mode")
        tap_and_wait(run, SETUP_CELL, switch_line(STAND_SETUP_WINDOW), stand)
        tap_and_wait(run, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), STAND_SETUP_WINDOW)
        shown = lambda: "window 88 shows %r" % (last_texts(run, DIAGNOSE_WINDOW),)

        def counted(at_least):
            figures = stand_figures(run)
            return figures if figures and figures[1] > 0 and figures[2] >= at_least else None

        revolutions, _, middle, bottom = run.wait_for(lambda: counted(COUNTED_SEEDS), GIVE_UP_S, shown)
        if bottom != middle or revolutions <= 0:
            fail("the stand's sensors disagree or the finger never turned: %r" % (stand_figures(run),))
        run.wait_for(lambda: counted(middle + 1), GIVE_UP_S, lambda: "the seed counts stopped rising: " + shown())
        run.wait_for_screen(shot, devices_green, GIVE_UP_S)
        before = stand_figures(run)[2]
        run.tap(*RESET_COUNTS_CELL, DIAGNOSE_WINDOW)
        run.wait_for(lambda: (stand_figures(run) or before)[2] < before // 2, GIVE_UP_S,
                     lambda: "Reset Counts left the counts at %d: %s" % (before, shown()))
        after = stand_figures(run)[2]
        run.wait_for(lambda: counted(after + 1), GIVE_UP_S, lambda: "the counts stopped after the reset: " + shown())
        run.screenshot(os.path.join(os.environ.get("STAND_SHOTS", session.work), "stand-diagram.png"))
        run.tap_times(*MODULE_BOX, 5, DIAGNOSE_WINDOW, then=switch_line(SEED_SENSOR_WINDOW))
        tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), SEED_SENSOR_WINDOW)
        run_whole_test(run, session.work)
        if PLANTING_MODE.search(run.text()):
            fail("the stand turned back to planting mode")
        run.stop()
        print("PASS")


if __name__ == "__main__":
    main()
