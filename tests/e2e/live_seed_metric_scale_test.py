#!/usr/bin/env python3
"""The live-seed scale of the row details window in both unit systems, end
to end on the simulator (the runtime's shipped simulation file).

Once the run screen's singulation tile shows a figure, a tap on the bottom
strip opens the singulation details page (window 161) and a tap on row 3's
bar there the row details window (window 5), whose logged texts
(--d_window_texts) list its live-seed scale's labels in feet, "-0 ft" to
"-20 ft".
The run screen's setup cell, the "Systems" tab (63) and its Display button
open the display settings (52), whose Units list takes "Metric"; the saved
configuration text then reads display_units=Metric. After a restart the
same taps show the same ticks labelled in metres, "-0.0 m" to "-6.1 m",
and none in feet. The
program must exit 0 each time. Exits 77 (skipped) when Xvfb, ImageMagick
or xdotool is missing.

    live_seed_metric_scale_test.py ORVANE RUNTIME"""
import os
import re
import sys

from damaged_language_file_test import DISPLAY_BUTTON, DISPLAY_WINDOW, SETUP_CELL, SETUP_WINDOW, SYSTEMS_TAB, SYSTEMS_WINDOW
from live_seedlings_test import ROW_3_BAR, ROW_DETAILS_WINDOW, SINGULATION_CHART, SINGULATION_FIGURE, SINGULATION_WINDOW
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, read_text, setting_line, skip_without,
                            switch_line, tap_and_wait)

OPTIONS = ["--d_tile_texts", "--d_window_texts"]
HOME = (590, 48)
# The display settings' Units button (item 10) and the list's Metric row.
UNITS_BUTTON, UNITS_LIST = (472, 240), 10
METRIC_ROW = (356, 286)
SCALE_LABEL = {"ft": re.compile(r" \| -\d+(\.\d)? ft(?= \||$)"), "m": re.compile(r" \| -\d+\.\d m(?= \||$)")}
# The labels of the 20-foot strip, right to left, in each unit.
SCALE = {"ft": " | -0 ft | -5 ft | -10 ft | -15 ft | -20 ft", "m": " | -0.0 m | -1.5 m | -3.0 m | -4.6 m | -6.1 m"}


def row_details_texts(run, unit):
    """From the run screen to window 5; its logged texts once its scale's labels are in the unit."""
    run.wait_for_dashboard()
    run.wait_for(lambda: SINGULATION_FIGURE.search(run.text()), GIVE_UP_S, "the singulation tile shows no figure")
    tap_and_wait(run, SINGULATION_CHART, switch_line(SINGULATION_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, ROW_3_BAR, switch_line(ROW_DETAILS_WINDOW), SINGULATION_WINDOW)
    texts = re.compile(r"^\d+: Window %d texts: (.*)$" % ROW_DETAILS_WINDOW, re.M)
    found = []

    def labelled():
        found[:] = [line for line in texts.findall(run.text()) if SCALE_LABEL[unit].search(line)]
        return bool(found) and found[-1].endswith(SCALE[unit])

    run.wait_for(labelled, GIVE_UP_S, "window 5 never listed the live-seed labels%s" % SCALE[unit])
    tap_and_wait(run, HOME, switch_line(DASHBOARD_WINDOW), ROW_DETAILS_WINDOW)
    return found[-1]


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        config_text = os.path.join(session.work, "config", "config.txt")
        run = session.start(orvane, "english", OPTIONS)
        english = row_details_texts(run, "ft")
        if SCALE_LABEL["m"].search(english):
            fail("in English units the scale shows metres: %s" % english)
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
        tap_and_wait(run, UNITS_BUTTON, setting_line(UNITS_LIST), DISPLAY_WINDOW)
        run.screenshot(os.path.join(shots, "units.png"))
        run.tap(*METRIC_ROW, window=DISPLAY_WINDOW)
        run.wait_for(lambda: re.search(r"^display_units=Metric$", read_text(config_text), re.M), GIVE_UP_S,
                     "the saved configuration text never read display_units=Metric")
        run.stop()

        restarted = session.start(orvane, "metric", OPTIONS)
        metric = row_details_texts(restarted, "m")
        if SCALE_LABEL["ft"].search(metric):
            fail("in metric units the scale still shows feet: %s" % metric)
        restarted.stop()
    print("window 5 in English units: %s\nwindow 5 in metric units: %s" % (english, metric))
    print("PASS")


if __name__ == "__main__":
    main()
