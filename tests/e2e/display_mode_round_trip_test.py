#!/usr/bin/env python3
"""Sidedress and back to Planting on the display settings (window 52)
leaves the simulation running.

The simulator plants from the start: the run screen's population tile
shows its chart. Setup, the Systems tab, Display, then "Display Mode" and
"Sidedress Mode" (demo mode on; its notices of the Tessik Connector and
the radar are answered), "Display Mode" and "Planting Mode" (demo mode off
again): the simulation mode stays on, and back on the run screen
the population tile shows its chart again within a minute. Exits 77
(skipped) when Xvfb, ImageMagick or xdotool is missing.

    display_mode_round_trip_test.py ORVANE RUNTIME"""
import os
import sys

from screen_session import (GIVE_UP_S, Session, fail, pixel, setting_line, skip_without, switch_line, tap_and_wait,
                            wait_for_log)
from season_screens import (DASHBOARD_WINDOW, HOME_CELL, SETUP_CELL, SETUP_WINDOW, SYSTEMS_WINDOW, UP_CELL,
                            answer_popup)

OPTIONS = ["--d_popups"]
SYSTEMS_TAB = (136, 74)
DISPLAY_BUTTON = (140, 300)
DISPLAY_WINDOW = 52
DISPLAY_MODE_CELL = UP_CELL
# The "Change Mode" list's buttons.
PLANTING_MODE = (183, 240)
SIDEDRESS_MODE = (356, 240)
# The red end of the population tile's chart, shown while planting.
POPULATION_CHART = (12, 97)
CHART_GIVE_UP_S = 60
SIMULATION_OFF_LINE = "COMM: set simulation mode = 0"


def chart_shown(png):
    r, g, b = pixel(png, *POPULATION_CHART)
    return r > 180 and g < 110 and b < 110


def wait_for_chart(run, png, what):
    run.wait_for_screen(png, lambda shot: None if chart_shown(shot) else what, CHART_GIVE_UP_S)


def choose_mode(run, button, demo):
    """"Display Mode", then the mode's button: the data processing thread switches demo mode."""
    tap_and_wait(run, DISPLAY_MODE_CELL, setting_line(1), DISPLAY_WINDOW)
    tap_and_wait(run, button, r"Changing demo mode to %d$" % demo, DISPLAY_WINDOW)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        wait_for_chart(run, os.path.join(shots, "planting.png"), "the population tile never showed its chart")
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        # Past the line the tap brought: what the new screen logs at once counts.
        after = tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW).end()
        choose_mode(run, SIDEDRESS_MODE, 1)
        # Sidedress mode's notices, answered as they show.
        for notice, ok_button in ((r"The system has detected a Tessik Connector", 0), (r"Event #784", 1)):
            wait_for_log(run, r"Popup: Showing popup .*%s" % notice, after, GIVE_UP_S)
            answer_popup(run, os.path.join(shots, "notice.png"), r"Popup: User pressed button", ok_button)
        after = len(run.text())
        choose_mode(run, PLANTING_MODE, 0)
        wait_for_log(run, r"COMM: set simulation mode = 1$", after, GIVE_UP_S)
        tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), DISPLAY_WINDOW)
        wait_for_chart(run, os.path.join(shots, "planting_again.png"),
                       "the population tile showed no chart again after Sidedress and Planting")
        if SIMULATION_OFF_LINE in run.text():
            fail("the round trip switched the simulation off")
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
