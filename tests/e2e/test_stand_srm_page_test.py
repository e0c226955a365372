#!/usr/bin/env python3
"""The SRM page of the meter test stand (--cxultra) on the simulator, end
to end.

The stand's row-module driver brings its module up as the planter's module
0 on row 0 and reports what the module has; the connector driver, which
finds no connector on the stand, resets its connectors a few times before
it settles. Once both happened, from the stand's run screen the setup cell
opens the stand's setup (window 59), its Diagnose tab the stand diagram
(window 88), and the diagram's SRM box the SRM page (window 101): the page
lists one line, row 1, whose Seed Sensor cell reads "CXUltra" (its texts in
the debug log, --d_window_texts) and whose location label is drawn.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    test_stand_srm_page_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import GIVE_UP_S, Session, box_pixels, dark, skip_without, switch_line, tap_and_wait
from test_stand_simulated_test import STAND_RUNNING, last_texts, stand_run_window

OPTIONS = ["--cxultra=1", "--sim", "--d_window_texts", "--d_cxultra"]
STAND_SETUP_WINDOW, DIAGNOSE_WINDOW, SRM_PAGE_WINDOW = 59, 88, 101
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The stand diagram's SRM box, below the tabs; the diagram's texts carry
# its supply once the stand's module reports.
SRM_BOX = (70, 342)
SRM_VOLTS = "13.5 volts"
CONNECTORS_SETTLED = re.compile(r"tessik_conn TK: TessikConnector subsystem moving to running state")
# The SRM page's title and the one line's six values: supply, the two bus
# error shares, the good ride, the speed source and the seed sensor.
SRM_LINE_VALUES = 6
SEED_SENSOR_VALUE = 5
# The location label box of the page's first line, inside its frame.
FIRST_LABEL_BOX = (24, 163, 28, 16)
GREEN = (0, 255, 0)


def one_stand_line(texts):
    """Whether window 101's texts are its title and one line of values
    whose Seed Sensor value names the stand."""
    return (texts is not None and len(texts) == 1 + SRM_LINE_VALUES and
            texts[1 + SEED_SENSOR_VALUE] == "CXUltra")


def first_label_drawn(png):
    """None when the first line's label box is green with one narrow glyph
    in it (the "1" of row 1), else what it shows."""
    pixels = box_pixels(png, FIRST_LABEL_BOX)
    if sum(1 for row in pixels for p in row if p == GREEN) < len(pixels) * len(pixels[0]) // 2:
        return "the first line's label box is not drawn green"
    ink = [x for x in range(FIRST_LABEL_BOX[2]) if any(dark(*row[x]) for row in pixels)]
    if not ink or ink[-1] - ink[0] > 11:
        return "the first line's label box holds ink over %r" % (ink,)
    return None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session(runtime, 480) as session:
        run = session.start(orvane_path, "test-stand", OPTIONS)
        shot = os.path.join(session.work, "stand.png")
        stand = stand_run_window(run, shot)
        run.wait_for(lambda: STAND_RUNNING.search(run.text()), GIVE_UP_S, "the stand's row module never runs")
        run.wait_for(lambda: CONNECTORS_SETTLED.search(run.text()), GIVE_UP_S,
                     "the connector driver never settled")
        tap_and_wait(run, SETUP_CELL, switch_line(STAND_SETUP_WINDOW), stand)
        tap_and_wait(run, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), STAND_SETUP_WINDOW)
        run.wait_for(lambda: SRM_VOLTS in (last_texts(run, DIAGNOSE_WINDOW) or []), GIVE_UP_S,
                     lambda: "window 88 shows %r" % (last_texts(run, DIAGNOSE_WINDOW),))
        tap_and_wait(run, SRM_BOX, switch_line(SRM_PAGE_WINDOW), DIAGNOSE_WINDOW)
        run.wait_for(lambda: one_stand_line(last_texts(run, SRM_PAGE_WINDOW)), GIVE_UP_S,
                     lambda: "window 101 shows %r" % (last_texts(run, SRM_PAGE_WINDOW),))
        run.wait_for_screen(os.path.join(session.work, "srm.png"), first_label_drawn, GIVE_UP_S)
        run.stop()
        print("PASS")


if __name__ == "__main__":
    main()
