#!/usr/bin/env python3
"""Runs the orvane program on an X server of its own and works the run
screen's right column: the hold, map, setup and next cells in their
near-black frames with the "Setup" box; the next cell opens the dashboard
view (window 71) and Back returns; the setup cell opens the planter setup
(window 11); the runtime's six-tile layout "6x4x4" has the map tile in its
corner slot, so the map cell reads "Large\\nMap" (two lines) and opens the
full map view, which the saved configuration text keeps: after a restart in
the same folder the working set's "./config/config.txt" holds it as dashboard_layout, the six-tile
layout as the one without map, and the map cell reads "Home" (one line).
"Home" leads back to the six-tile run screen, which the configuration text
keeps too: after another restart the map cell reads "Large\\nMap" again.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, first_mismatch, light,
                            read_text, skip_without, switch_line, tap_and_wait, text_width)

CELL_FILL = (20, 20, 20)
CELL_FRAMES = [(560, y, CELL_FILL, "the %s cell's frame" % name)
               for y, name in ((150, "hold"), (250, "map"), (340, "setup"), (430, "next"))]
SETUP_BOX = (562, 292, 72, 86)
MAP_BOX = (562, 196, 72, 86)
NEXT_CELL = (598, 432)
SETUP_CELL = (598, 336)
MAP_CELL = (598, 240)
BACK_CELL = (590, 432)
FRAMED_TITLE = [(20, 10, (102, 27, 24), "the title bar of a framed window"),
                (300, 200, CELL_FILL, "its near-black content where the tiles were")]


def text_lines(png, box):
    """The number of bands of rows holding light text in the box."""
    bands = 0
    inside = False
    for row in box_pixels(png, box):
        lit = any(light(*pixel) for pixel in row)
        if lit and not inside:
            bands += 1
        inside = lit
    return bands


def column_problem(lines):
    """What the run screen's column lacks in a PNG, with the map cell's text in that many lines."""

    def problem(png):
        missing = first_mismatch(png, CELL_FRAMES)
        if missing:
            return missing
        if text_width(png, SETUP_BOX, light) == 0:
            return "the setup cell shows no text"
        shown = text_lines(png, MAP_BOX)
        if shown != lines:
            return "the map cell shows %d lines of text, expected %d" % (shown, lines)
        return None

    return problem


def display_setting(config, key):
    for line in read_text(config).splitlines():
        if line.startswith(key + "="):
            return line.split("=", 1)[1]
    return None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = sys.argv[1], sys.argv[2]
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "column.png")
        config = os.path.join(session.work, "config", "config.txt")

        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.wait_for_screen(shot, column_problem(2), GIVE_UP_S)

        tap_and_wait(orvane, NEXT_CELL, switch_line(71), DASHBOARD_WINDOW)
        orvane.wait_for_screen(shot, lambda png: first_mismatch(png, FRAMED_TITLE), GIVE_UP_S)
        tap_and_wait(orvane, BACK_CELL, switch_line(0), 71)
        orvane.wait_for_screen(shot, column_problem(2), GIVE_UP_S)

        tap_and_wait(orvane, SETUP_CELL, switch_line(11), 0)
        tap_and_wait(orvane, BACK_CELL, switch_line(0), 11)
        orvane.wait_for_screen(shot, column_problem(2), GIVE_UP_S)

        orvane.tap(*MAP_CELL, window=0)
        orvane.wait_for(lambda: display_setting(config, "dashboard_layout") == "MediumMap", GIVE_UP_S,
                        "the configuration text never held the full map view")
        orvane.wait_for_screen(shot, column_problem(1), GIVE_UP_S)
        orvane.stop()

        if display_setting(config, "dashboard_layout_without_map") != "6x4x4":
            fail("the layout without map is %r, expected '6x4x4'" %
                 display_setting(config, "dashboard_layout_without_map"))
        orvane = session.start(orvane_path, "restart", [])
        orvane.wait_for_dashboard()
        orvane.wait_for_screen(shot, column_problem(1), GIVE_UP_S)
        orvane.tap(*MAP_CELL, window=0)
        orvane.wait_for(lambda: display_setting(config, "dashboard_layout") == "6x4x4", GIVE_UP_S,
                        lambda: "leaving the full map view stored the layout %r" %
                        display_setting(config, "dashboard_layout"))
        orvane.wait_for_screen(shot, column_problem(2), GIVE_UP_S)
        orvane.stop()

        orvane = session.start(orvane_path, "classic-again", [])
        orvane.wait_for_dashboard()
        orvane.wait_for_screen(shot, column_problem(2), GIVE_UP_S)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
