#!/usr/bin/env python3
"""The gyro zeroing screen, end to end, kept over a restart, and the
screenshot tour's pictures.

First start, from the factory configuration on the simulator: only to make
the working set, into which kRotor drives are then merged (the calibration
hub offers the gyro only on a planter with electric drives).

Second start: a tap on the run screen's setup cell opens the Setup tab
(window 11), its second tab the Systems tab (63), the Calibration picture
the calibration hub (17), its "Turn Compensation" cell the gyro zeroing
screen (152), whose zero offset box shows a value (dark text in its light
inside). "Manual Value Entry" opens the keypad (item 2), where 12.34
is typed and entered; the saved binary planter file, decoded with protoc,
then holds that zero offset. The screenshot tour, which the simulator's
module bus asks for 5 s after it is ready, leaves 640 x 480 PNG pictures of
the built setup screens under log/screenshots/.

Third start, in the same folder: the gyro zeroing screen is reached again
and its zero offset box shows what it showed right after the entry (the
same pixels), not what it showed before. Each run must exit 0. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    gyro_zeroing_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import struct
import sys

from planter_config_patch import KROTOR_DRIVES
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, decoded_planter_config, decoded_section,
                            dark, fail, merge_into_planter_config, setting_line, skip_without, switch_line,
                            tap_and_wait, text_width)

OPTIONS = ["--sim"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
CALIBRATION_PICTURE = (456, 200)
TURN_COMPENSATION_CELL = (337, 130)
DOWN = (590, 330)
SETUP_WINDOW, SYSTEMS_WINDOW, HUB_WINDOW, GYRO_WINDOW = 11, 63, 17, 152
KEYPAD_ITEM = 2
TYPED = "12.34"
# The zero offset value box of window 152, in screen coordinates, and its
# inside within its border, where its value is dark text.
ZERO_OFFSET_BOX = (206, 296, 125, 50)
ZERO_OFFSET_TEXT = (210, 300, 117, 42)
TOUR_PICTURES = ["log/screenshots/setup/planter-setup.png", "log/screenshots/setup/calibration.png"]


def gyro_section(work, proto_dir):
    return decoded_section(decoded_planter_config(work, proto_dir), "gyro")


def png_size(path):
    """(width, height) of a PNG file, or None."""
    try:
        with open(path, "rb") as picture:
            header = picture.read(24)
    except OSError:
        return None
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def offset_shown(png):
    """None once the zero offset box shows a value: dark text narrower than the box."""
    width = text_width(png, ZERO_OFFSET_TEXT, dark)
    return None if 20 <= width <= 100 else "the zero offset box shows no value (dark text %d px wide)" % width


def open_gyro_screen(run, shots, name):
    """From the run screen to window 152 once its zero offset box shows a
    value; returns the box's pixels."""
    shown = DASHBOARD_WINDOW
    for tap, window in ((SETUP_CELL, SETUP_WINDOW), (SYSTEMS_TAB, SYSTEMS_WINDOW), (CALIBRATION_PICTURE, HUB_WINDOW),
                        (TURN_COMPENSATION_CELL, GYRO_WINDOW)):
        tap_and_wait(run, tap, switch_line(window), shown)
        shown = window
    shot = os.path.join(shots, name + ".png")
    run.wait_for_screen(shot, offset_shown, GIVE_UP_S)
    return box_pixels(shot, ZERO_OFFSET_BOX)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)

        run = session.start(orvane, "entry", OPTIONS, tour=True)
        run.wait_for_dashboard()
        before = open_gyro_screen(run, shots, "before")
        tap_and_wait(run, DOWN, setting_line(KEYPAD_ITEM), GYRO_WINDOW)
        run.enter_text(TYPED, GYRO_WINDOW, holds=lambda: ("zero_offset: %s" % TYPED) in gyro_section(session.work,
                                                                                                  proto_dir))
        entered_shot = os.path.join(shots, "entered.png")
        run.wait_for_screen(entered_shot, lambda png: "the box still shows the old offset"
                            if box_pixels(png, ZERO_OFFSET_BOX) == before else None, GIVE_UP_S)
        entered = box_pixels(entered_shot, ZERO_OFFSET_BOX)
        pictures = [os.path.join(session.work, name) for name in TOUR_PICTURES]
        run.wait_for(lambda: all(png_size(path) == (640, 480) for path in pictures), GIVE_UP_S,
                     "the screenshot tour left no 640 x 480 pictures of the setup screens")
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        shown = open_gyro_screen(restarted, shots, "restarted")
        restarted.stop()
        if shown != entered:
            fail("after the restart the zero offset box does not show the entered offset")
        if ("zero_offset: %s" % TYPED) not in gyro_section(session.work, proto_dir):
            fail("after the restart the saved gyro section holds %r" % gyro_section(session.work, proto_dir))
    print("PASS")


if __name__ == "__main__":
    main()
