#!/usr/bin/env python3
"""A Nimbrel module serial number typed twice on window 181 reaches the
module and is shown again after a restart, end to end.

A first start saves the working set and the test makes its planter expect a
Nimbrel module, so that the simulator builds one; the simulated module
keeps the serial number it is given in its own file, as a real module keeps
it in its memory. Once the display reports the module present
(--d_system_info), the setup cell opens the Setup tab (window 11) and its
Enter the device status screen (window 15); three Down presses bring the
Nimbrel section to the bottom left, where its serial box shows the module's
default serial. The third press on that box opens window 181; the serial
typed twice on its keypad is sent, the module's read-back is logged ("NBM
serial number updated") and window 15 returns. After a restart in the same
folder the box shows the typed serial, pixel for pixel as before the
restart, and not the default. The program must exit 0 each time. Exits 77
(skipped) when Xvfb, ImageMagick or xdotool is missing.

    nimbrel_serial_test.py ORVANE RUNTIME"""
import os
import sys

from planter_config_patch import NIMBREL_EXPECTED
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, merge_into_planter_config,
                            pixel, read_text, skip_without, switch_line, tap_and_wait, wait_for_log)

OPTIONS = ["--comm_port_gps=/dev/null", "--disable_popups", "--d_system_info"]
PRESENT = r"system_info_data Periph NBM state \d+ -> 1"
SETUP_CELL = (598, 336)
ENTER_CELL = (590, 140)
DOWN_CELL = (590, 336)
# Down presses from the top of window 15 that bring the Nimbrel section to
# the bottom left of the list, below the cab control module and CAN buses.
NIMBREL_DOWNS = 3
# The Nimbrel section's serial value box there, and a point of the cell
# around it that counts the presses.
SERIAL_BOX = (16, 388, 92, 24)
SERIAL_CELL = (60, 400)
SERIAL_PRESSES = 3
SETUP_WINDOW, DEVICE_STATUS_WINDOW, SERIAL_WINDOW = 11, 15, 181
BOX_GREY = (224, 224, 224)
PANEL_GREEN = (9, 100, 33)
TYPED_SERIAL = "9854321"
DEFAULT_SERIAL_SHOWN = "the module's default serial"
SIM_SERIAL_FILE = os.path.join("simdata", "nbm_sim_serial.txt")


def serial_box_problem(png):
    """What keeps the screenshot from showing a serial in the Nimbrel
    section's serial box: the box spans x 16 to 107, wider than the boxes
    of the sections above it."""
    x, y, w, h = SERIAL_BOX
    for at, colour, what in (((x + 4, y + 12), BOX_GREY, "the serial box's left end"),
                             ((x + w - 8, y + 12), BOX_GREY, "the serial box's right end"),
                             ((x - 4, y + 12), PANEL_GREEN, "the panel left of the serial box"),
                             ((x + w + 4, y + 12), PANEL_GREEN, "the panel right of the serial box")):
        got = pixel(png, *at)
        if got != colour:
            return "pixel %s (%s) is %s, expected %s" % (at, what, got, colour)
    if not any(dark(*colour) for row in box_pixels(png, (x + 2, y + 2, w - 4, h - 4)) for colour in row):
        return "the serial box shows no serial"
    return None


def nimbrel_serial_shown(run, png):
    """Opens window 15 from the run screen, brings the Nimbrel section into
    view and returns the pixels of its serial box once it shows a serial."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, ENTER_CELL, switch_line(DEVICE_STATUS_WINDOW), SETUP_WINDOW)
    run.tap_times(*DOWN_CELL, NIMBREL_DOWNS, DEVICE_STATUS_WINDOW)
    run.wait_for_screen(png, serial_box_problem, GIVE_UP_S)
    return box_pixels(png, SERIAL_BOX)


def serial_box_matching(run, png, wanted, unwanted):
    """Waits until the serial box shows the wanted pixels (any but the
    unwanted ones when wanted is None); returns them."""

    def problem(shot):
        missing = serial_box_problem(shot)
        if missing:
            return missing
        shown = box_pixels(shot, SERIAL_BOX)
        if shown == unwanted:
            return "the serial box shows %s" % DEFAULT_SERIAL_SHOWN
        if wanted is None or shown == wanted:
            return None
        return "the serial box shows another serial than the one typed"

    run.wait_for_screen(png, problem, GIVE_UP_S)
    return box_pixels(png, SERIAL_BOX)


def type_serial(run, item_line):
    return run.enter_text(TYPED_SERIAL, SERIAL_WINDOW, then=item_line)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first-start", OPTIONS)
        run.wait_for_dashboard()
        run.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), NIMBREL_EXPECTED)

        run = session.start(orvane, "entry", OPTIONS)
        run.wait_for_dashboard()
        wait_for_log(run, PRESENT, 0, GIVE_UP_S)
        default = nimbrel_serial_shown(run, os.path.join(shots, "default.png"))
        after = len(run.text())
        run.tap_times(*SERIAL_CELL, SERIAL_PRESSES, DEVICE_STATUS_WINDOW, switch_line(SERIAL_WINDOW))
        type_serial(run, r"Active Setting 4$")
        type_serial(run, switch_line(DEVICE_STATUS_WINDOW))
        wait_for_log(run, r"NBM serial number updated$", after, GIVE_UP_S)
        sim_file = os.path.join(session.work, SIM_SERIAL_FILE)
        if read_text(sim_file) != TYPED_SERIAL + "\n":
            fail("the simulated module's file holds %r" % read_text(sim_file))
        run.tap_times(*DOWN_CELL, NIMBREL_DOWNS, DEVICE_STATUS_WINDOW)
        typed = serial_box_matching(run, os.path.join(shots, "typed.png"), None, default)
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        wait_for_log(run, PRESENT, 0, GIVE_UP_S)
        nimbrel_serial_shown(run, os.path.join(shots, "restart.png"))
        serial_box_matching(run, os.path.join(shots, "restart.png"), typed, default)
        run.stop()
    print("PASS: serial %s shown again after the restart" % TYPED_SERIAL)


if __name__ == "__main__":
    main()
