#!/usr/bin/env python3
"""Runs the orvane program on an X server of its own until the splash screen
has handed over to the dashboard, then saves the screen as a PNG and checks
the run screen's pixels: the six-tile layout of the runtime's settings with
its planting-figure tiles (population, singulation, spacing, down force,
skips and multiples, ride quality), field tiles (date and time, speed),
status tiles (acres per hour, gyro) green in their bevelled frames and the
near-black planter flip action tile, the map in its
near-black frame showing the mapping thread's image (plantable ground
everywhere, as no field map is loaded), on black where a cell has no tile
yet, and the selected field's name in the bottom strip. It does so after
the first start, which saves the working set, and again after a restart in
the same folder, which loads it: the name is the same both times. With
--incab the window is 640x576 and the simulated cab-switch strip is
checked below the screen. After the restart a tap on the date and time tile
opens the Date/Time setup screen, which must repaint the whole screen: no
run-screen tile is left where the tiles were, and its title bar and window
title are shown.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, FIELD_NAME_BOX, GIVE_UP_S, Session, fail, first_mismatch, light, pixel,
                            skip_without, tap_and_wait, text_width)

GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
RUN_SCREEN_PIXELS = [
    # Down force in the six-tile cell 0, 256, 196 x 128.
    (187, 375, GREEN, "the down force tile's corner"),
    (3, 300, GREEN, "its frame band"),
    (1, 300, (0, 230, 0), "its highlight edge"),
    (192, 300, (0, 128, 0), "its shadow edge"),
    (0, 300, BLACK, "between the frames"),
    # Ride quality in the small cell 392, 192, 83 x 96.
    (465, 280, GREEN, "the ride quality tile's corner"),
    (394, 240, GREEN, "its frame band"),
    # The strip's singulation gauge tile, dark red.
    (300, 430, (102, 27, 24), "the bottom strip"),
    # The population, singulation and spacing tiles' corners in the cells
    # 0, 0 / 196, 0 / 196, 128, and the skips and multiples tile.
    (187, 119, GREEN, "the population tile's corner"),
    (383, 119, GREEN, "the singulation tile's corner"),
    (383, 247, GREEN, "the spacing tile's corner"),
    (465, 88, GREEN, "the skips and multiples tile's corner"),
    # Field, status and action tiles in the small cells at x 475 and the corner.
    (550, 88, GREEN, "the acres per hour tile's corner"),
    (550, 180, (20, 20, 20), "the planter flip tile's near-black body"),
    (550, 280, GREEN, "the date and time tile's corner"),
    (550, 370, GREEN, "the gyro tile's corner"),
    (600, 80, GREEN, "the speed tile in the corner cell"),
    # The map in the six-tile cell 196, 256, 196 x 128, away from the tractor in its middle.
    (215, 360, (173, 255, 173), "the map's plantable ground (RGB 5-6-5 0xAFF5)"),
    (380, 270, (173, 255, 173), "the map's top-right corner"),
    (199, 300, (20, 20, 20), "the map's frame band"),
    # The right column's map cell.
    (600, 200, (20, 20, 20), "the map cell's near-black frame"),
]
INCAB_PIXELS = [
    (161, 520, (9, 100, 33), "the in-cab strip between its cells, dark green"),
    (8, 487, GREEN, "Master Plant on"),
]
STARTS = ("first-start", "restart")

# The date and time tile, in the small cell 475, 192, 83 x 96, opens window 171.
DATE_TIME_TILE = (516, 240)
DATE_TIME_LINE = "Window: do_switch(171=DateTime"
DATE_TIME_TITLE = "Trelix Date/Time Setup"
# Where the run screen's tiles showed their green corners and bands.
FORMER_TILE_PIXELS = [
    (187, 119, "where the population tile's corner was"),
    (383, 247, "where the spacing tile's corner was"),
    (3, 300, "where the down force tile's frame band was"),
    (550, 280, "where the date and time tile's corner was"),
    (465, 280, "where the ride quality tile's corner was"),
]
TITLE_BAR = [(100, 20, (102, 27, 24), "the title bar")]


def check_run_screen(orvane, shot, expected):
    """Waits for the run screen's pixels and the field name in the bottom
    strip; returns the width of the name drawn."""
    def problem(png):
        mismatch = first_mismatch(png, expected)
        if mismatch is None and text_width(png, FIELD_NAME_BOX, light) == 0:
            return "the bottom strip names no field"
        return mismatch

    orvane.wait_for_screen(shot, problem, GIVE_UP_S)
    return text_width(shot, FIELD_NAME_BOX, light)


def repaint_problem(png):
    """What shows that the Date/Time screen did not repaint the whole screen, or None."""
    for x, y, what in FORMER_TILE_PIXELS:
        if pixel(png, x, y) == GREEN:
            return "pixel (%d, %d) (%s) is still the run screen's green" % (x, y, what)
    return first_mismatch(png, TITLE_BAR)


def check_date_time_screen(orvane, shot):
    """Taps the date and time tile and waits for the Date/Time screen painted whole."""
    tap_and_wait(orvane, DATE_TIME_TILE, re.escape(DATE_TIME_LINE), DASHBOARD_WINDOW)
    orvane.wait_for_screen(shot, repaint_problem, GIVE_UP_S)
    titled = subprocess.run(["xdotool", "search", "--name", "^%s$" % DATE_TIME_TITLE], env=orvane.env,
                            capture_output=True).returncode == 0
    if not titled:
        fail("no window is titled %r" % DATE_TIME_TITLE)


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    incab = "--incab" in sys.argv[3:]
    skip_without("Xvfb", "import", "convert", "xdotool")
    options = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"] + (["--virtual_incab"] if incab else [])
    expected = RUN_SCREEN_PIXELS + (INCAB_PIXELS if incab else [])
    with Session(runtime, 576 if incab else 480) as session:
        # The first start saves the working set; the restart loads it.
        name_widths = []
        for start in STARTS:
            orvane = session.start(orvane_path, start, options)
            orvane.wait_for_dashboard()
            name_widths.append(check_run_screen(orvane, os.path.join(session.work, start + ".png"), expected))
            if start == STARTS[-1]:
                check_date_time_screen(orvane, os.path.join(session.work, "date_time.png"))
            orvane.stop()
        if name_widths[0] != name_widths[1]:
            fail("the field name is %d pixels wide after the first start and %d after the restart" %
                 tuple(name_widths))
    print("PASS")


if __name__ == "__main__":
    main()
