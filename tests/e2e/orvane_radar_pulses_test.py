#!/usr/bin/env python3
"""The Systems tab, the calibration hub and a hand-typed radar calibration,
end to end, kept over a restart.

First run, from the factory configuration: a tap on the run screen's setup
cell opens the Setup tab (window 11), a tap on its second tab the Systems
tab (window 63), whose screenshot shows the picture buttons on their dark
red panels. A tap on Display opens the display settings (window 52); Back
returns to the Systems tab, whose Calibration picture opens the calibration
hub (window 17) with the radar cell yellow (uncalibrated). Its radar cell
opens the radar calibration (window 46); "Manual Value Entry" opens the
keypad (item 3), where 41.25 is typed and entered. The saved binary planter
file, decoded with protoc, then holds that pulses per foot with cal_status
CAL_STATUS_CUSTOM.

Second run, in the same folder: the calibration hub's radar cell is green,
and after the run the planter file still holds the value. Each run must
exit 0. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    orvane_radar_pulses_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, decoded_planter_config, decoded_section, fail,
                            first_mismatch, setting_line, skip_without, switch_line, tap_and_wait)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
DISPLAY_PICTURE = (140, 300)
CALIBRATION_PICTURE = (456, 200)
RADAR_CELL = (473, 130)
BACK = (590, 430)
DOWN = (590, 330)
SETUP_WINDOW, SYSTEMS_WINDOW, DISPLAY_WINDOW, HUB_WINDOW, RADAR_WINDOW = 11, 63, 52, 17, 46
KEYPAD_ITEM = 3
TYPED = "41.25"

PANEL_RED = (102, 27, 24)
PICTURE_PLATE = (46, 46, 51)
SYSTEMS_PAGE = [
    (70, 450, PANEL_RED, "the Setup panel's dark red"),
    (395, 115, PANEL_RED, "the Calibration panel's dark red"),
    (101, 169, PICTURE_PLATE, "the GPS picture"),
    (101, 269, PICTURE_PLATE, "the Display picture"),
    (414, 169, PICTURE_PLATE, "the Calibration picture"),
]
# A point of the radar cell's value box, left of its text.
RADAR_VALUE = (417, 164)
YELLOW = (255, 255, 0)
GREEN = (0, 255, 0)


def radar_section(work, proto_dir):
    """The radar section of the decoded binary planter file, or ''."""
    return decoded_section(decoded_planter_config(work, proto_dir), "radar")


def holds_typed_value(section):
    return ("pulses_per_foot: %s" % TYPED) in section and "cal_status: CAL_STATUS_CUSTOM" in section


def open_hub(run, shots, name, radar_colour):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "-systems.png"), lambda shot: first_mismatch(shot, SYSTEMS_PAGE),
                        GIVE_UP_S)
    tap_and_wait(run, DISPLAY_PICTURE, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
    tap_and_wait(run, BACK, switch_line(SYSTEMS_WINDOW), DISPLAY_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "-back.png"), lambda shot: first_mismatch(shot, SYSTEMS_PAGE),
                        GIVE_UP_S)
    tap_and_wait(run, CALIBRATION_PICTURE, switch_line(HUB_WINDOW), SYSTEMS_WINDOW)
    expected = [RADAR_VALUE + (radar_colour, "the radar cell's status")]
    run.wait_for_screen(os.path.join(shots, name + "-hub.png"), lambda shot: first_mismatch(shot, expected),
                        GIVE_UP_S)


def type_pulses(session, orvane, shots, proto_dir):
    run = session.start(orvane, "type", OPTIONS)
    run.wait_for_dashboard()
    open_hub(run, shots, "first", YELLOW)
    tap_and_wait(run, RADAR_CELL, switch_line(RADAR_WINDOW), HUB_WINDOW)
    tap_and_wait(run, DOWN, setting_line(KEYPAD_ITEM), RADAR_WINDOW)
    run.enter_text(TYPED, RADAR_WINDOW, holds=lambda: holds_typed_value(radar_section(session.work, proto_dir)))
    run.stop()


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        type_pulses(session, orvane, shots, proto_dir)

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        open_hub(run, shots, "restarted", GREEN)
        run.stop()
        section = radar_section(session.work, proto_dir)
        if not holds_typed_value(section):
            fail("after the restart the saved radar section holds %r" % section)
    print("PASS")


if __name__ == "__main__":
    main()
