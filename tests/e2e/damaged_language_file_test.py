#!/usr/bin/env python3
"""A damaged language file reads as English on the advanced setup screen
(window 70), end to end.

From the run screen the setup cell opens the Setup tab (window 11), its
Systems tab the Systems hub (63), "Display" the display settings (52) and
"Advanced Setup" window 70, whose Language cell shows the shipped
"./etc/language.txt" (en_US) as English. After a restart with the file
replaced by each damaged text (a code naming no offered language, binary
bytes, an empty file) the cell shows the same pixels, never a blank value.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    damaged_language_file_test.py ORVANE RUNTIME"""
import os
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, skip_without, switch_line,
                            tap_and_wait, text_width)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (136, 74)
DISPLAY_BUTTON = (140, 300)
ADVANCED_CELL = (472, 432)
SETUP_WINDOW, SYSTEMS_WINDOW, DISPLAY_WINDOW, ADVANCED_WINDOW = 11, 63, 52, 70
# The Language button's grey value box.
LANGUAGE_VALUE_BOX = (280, 228, 114, 50)
DAMAGED = {"unoffered": b"zz_ZZ\n", "binary": b"\xff\xfe\x00en_US\x01\n", "empty": b""}


def language_cell(run, png):
    """Window 70 reached by taps; the Language value box's pixels once it shows a value."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
    tap_and_wait(run, ADVANCED_CELL, switch_line(ADVANCED_WINDOW), DISPLAY_WINDOW)
    run.wait_for_screen(png, lambda shot: None if text_width(shot, LANGUAGE_VALUE_BOX, dark) > 30
                        else "the Language cell shows no value", GIVE_UP_S)
    return box_pixels(png, LANGUAGE_VALUE_BOX)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        language_file = os.path.join(session.work, "etc", "language.txt")
        run = session.start(orvane, "shipped", OPTIONS)
        run.wait_for_dashboard()
        english = language_cell(run, os.path.join(shots, "shipped.png"))
        run.stop()
        for name, text in DAMAGED.items():
            with open(language_file, "wb") as damaged:
                damaged.write(text)
            run = session.start(orvane, name, OPTIONS)
            run.wait_for_dashboard()
            if language_cell(run, os.path.join(shots, name + ".png")) != english:
                fail("with the %s language file the Language cell differs from English's" % name)
            run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
