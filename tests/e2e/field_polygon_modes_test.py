#!/usr/bin/env python3
"""The polygon modes of the field setup screen (window 49) end to end: the
boundary file list offers "Standard" and "All Exterior" processing, the mode
in force labelled yellow; "All Exterior" is saved and in force again after a
restart.

From the run screen the setup cell opens the Setup tab (window 11), its
Field panel the field list of window 49, the listed field its main view and
"Boundary File" the boundary file list (item 15). There "Standard" is
yellow; "All Exterior" tapped becomes yellow instead and the working set's
"./config/config.txt" holds boundary_poly_processing_mode=All Exterior, the
prescriptions' mode untouched. After a stop and a restart the text still
holds it and the list shows "All Exterior" yellow. Exits 77 (skipped) when
Xvfb, ImageMagick or xdotool is missing.

    field_polygon_modes_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, popup_frame, read_text,
                            setting_line, skip_without, switch_line, tap_and_wait)

OPTIONS = []
SETUP_WINDOW, FIELD_WINDOW = 11, 49
BOUNDARY_LIST = 15
SETUP_CELL = (598, 336)
FIELD_PANEL = (406, 169)
FIRST_LISTED_FIELD = (270, 333)
BOUNDARY_BUTTON = (450, 445)
# The two mode buttons below the list: inside their borders.
STANDARD_BOX = (6, 421, 258, 54)
EXTERIOR_BOX = (275, 421, 258, 54)
EXTERIOR_BUTTON = (405, 448)
BOUNDARY_SAVED = re.compile(r"^boundary_poly_processing_mode=All Exterior$", re.M)
PRESCRIPTION_EXTERIOR = re.compile(r"^rx_poly_processing_mode=All Exterior$", re.M)


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def white(r, g, b):
    return r > 200 and g > 200 and b > 200


def ink(png, box, is_ink):
    return sum(1 for row in box_pixels(png, box) for pixel in row if is_ink(*pixel))


def in_force(png):
    """"standard", "exterior", or None while neither label alone is yellow."""
    standard, exterior = ink(png, STANDARD_BOX, yellow), ink(png, EXTERIOR_BOX, yellow)
    if standard and not exterior and ink(png, EXTERIOR_BOX, white):
        return "standard"
    if exterior and not standard and ink(png, STANDARD_BOX, white):
        return "exterior"
    return None


def open_boundary_list(run, shots, name):
    """Setup tab, Field panel, the listed field, "Boundary File"."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "_fields.png"),
                        lambda shot: None if popup_frame(shot) is None else "a popup covers the list", GIVE_UP_S)
    tap_and_wait(run, FIRST_LISTED_FIELD, setting_line(0), FIELD_WINDOW)
    tap_and_wait(run, BOUNDARY_BUTTON, setting_line(BOUNDARY_LIST), FIELD_WINDOW)


def wait_for_mode(run, png, mode):
    run.wait_for_screen(png, lambda shot: None if in_force(shot) == mode else
                        "the boundary list shows %s in force, not %s" % (in_force(shot), mode), GIVE_UP_S)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        config = os.path.join(session.work, "config", "config.txt")
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        open_boundary_list(run, shots, "first")
        wait_for_mode(run, os.path.join(shots, "standard.png"), "standard")
        run.tap(*EXTERIOR_BUTTON, window=FIELD_WINDOW)
        run.wait_for(lambda: BOUNDARY_SAVED.search(read_text(config)), GIVE_UP_S,
                     "the configuration text never held the boundary's All Exterior mode")
        wait_for_mode(run, os.path.join(shots, "exterior.png"), "exterior")
        if PRESCRIPTION_EXTERIOR.search(read_text(config)):
            fail("the boundary list's mode changed the prescriptions' mode too")
        run.stop()

        again = session.start(orvane, "second", OPTIONS)
        again.wait_for_dashboard()
        if not BOUNDARY_SAVED.search(read_text(config)):
            fail("the restart lost the boundary's All Exterior mode")
        open_boundary_list(again, shots, "second")
        wait_for_mode(again, os.path.join(shots, "restarted.png"), "exterior")
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
