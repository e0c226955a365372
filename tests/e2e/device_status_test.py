#!/usr/bin/env python3
"""Runs the orvane program on the simulator and opens the device status
screen (window 15): the run screen's setup cell opens the planter setup
(window 11), whose Enter cell opens window 15 with the display unit section
first (its title, labels and grey value boxes); Down moves the list on by
one line, so the display unit section leaves the top and the up arrow
lights; Back returns to the planter setup.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import sys

from screen_session import GIVE_UP_S, Session, first_mismatch, light, pixel, skip_without, text_width

SETUP_CELL = (598, 336)
ENTER_CELL = (590, 140)
DOWN_CELL = (590, 330)
BACK_CELL = (590, 432)
VALUE_GREY = (224, 224, 224)
# The list starts at (4, 54); the display unit section's title band, the
# label "Date/Time" (155, 69, 85, 25) and its value boxes: date and time
# (240, 69, 285, 25), partition health (240, 168, 285, 25).
TITLE_BAND = (6, 56, 524, 25)
DATE_LABEL = (159, 123, 85, 25)
DISPLAY_SECTION = [(4 + 250, 54 + 75, VALUE_GREY, "the date and time box"),
                   (4 + 250, 54 + 175, VALUE_GREY, "the partition health box"),
                   (4 + 520, 54 + 190, VALUE_GREY, "the partition health box's right end")]
PARTITION_BOX = (4 + 250, 54 + 175)


def tap_and_wait(orvane, point, line):
    """Taps and waits for the switch line past the log's present end."""
    after = len(orvane.text())
    orvane.tap(*point)
    orvane.wait_for(lambda: line in orvane.text()[after:], GIVE_UP_S, "no %r after the tap at %s" % (line, point))


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = sys.argv[1], sys.argv[2]
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "device-status.png")
        paged = os.path.join(session.work, "device-status-down.png")
        orvane = session.start(orvane_path, "factory", [])
        orvane.wait_for_dashboard()
        tap_and_wait(orvane, SETUP_CELL, "do_switch(11=")
        tap_and_wait(orvane, ENTER_CELL, "do_switch(15=")

        def display_unit_first(png):
            problem = first_mismatch(png, DISPLAY_SECTION)
            if problem:
                return problem
            if text_width(png, TITLE_BAND, light) < 40:
                return "no title in the display unit section's title band"
            if text_width(png, DATE_LABEL, light) < 30:
                return "no Date/Time label"
            return None

        orvane.wait_for_screen(shot, display_unit_first, GIVE_UP_S)
        title_width = text_width(shot, TITLE_BAND, light)

        orvane.tap(*DOWN_CELL)

        def moved_on(png):
            if pixel(png, *PARTITION_BOX) == VALUE_GREY and text_width(png, TITLE_BAND, light) == title_width:
                return "the display unit section still leads the list"
            return None

        orvane.wait_for_screen(paged, moved_on, GIVE_UP_S)
        tap_and_wait(orvane, BACK_CELL, "do_switch(11=")
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
