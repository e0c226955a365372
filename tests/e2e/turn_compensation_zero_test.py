#!/usr/bin/env python3
"""The gyro zeroed from its screen on the simulated head module, end to end.

The simulation file writer puts the planter on kRotor drives; a first start
saves the working set and the test gives its planter kRotor drives, so that
the simulator builds the head module, whose gyro reports the turns it is
told of, not yet zeroed. On the second start the run screen's setup cell,
the Systems tab (63) and its Calibration picture open the calibration hub
(17), whose Turn Compensation cell reads yellow ("Not Zeroed"); the cell
opens the gyro zeroing screen (152), whose "Press to Zero" asks the head
module for its zero. The screen's popup tells the offset the module found
(50.00 %) and its OK closes it, the saved planter file holds it, and back
on the hub the cell reads green ("On"). After a restart the display hands
the kept zero to the module and the hub's cell reads green again. Each run
must exit 0. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    turn_compensation_zero_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_FOLDER"""
import os
import re
import subprocess
import sys

from planter_config_patch import KROTOR_DRIVES
from screen_session import (GIVE_UP_S, Session, box_pixels, decoded_planter_config, decoded_section,
                            merge_into_planter_config, skip_without, switch_line, tap_and_wait)
from setup_hubs import BACK, CALIBRATION_HUB_WINDOW, open_calibration_hub, press_to_zero, shows_bright_green

OPTIONS = ["--d_popups"]
TURN_COMPENSATION_CELL = (337, 130)
GYRO_WINDOW = 152
POPUP_ANSWERED = r"Popup: User pressed button 1"
# The Turn Compensation cell's value box on the hub, in screen coordinates.
TURN_VALUE_BOX = (285, 152, 100, 12)


def yellow(pixel):
    r, g, b = pixel
    return r > 200 and g > 200 and b < 80


def value_yellow(png):
    return any(yellow(pixel) for row in box_pixels(png, TURN_VALUE_BOX) for pixel in row)


def value_green(png):
    return shows_bright_green(png, TURN_VALUE_BOX)


def saved_zero(work, proto_dir):
    found = re.search(r"zero_offset: ([0-9.]+)", decoded_section(decoded_planter_config(work, proto_dir), "gyro"))
    return float(found.group(1)) if found else None


def main():
    orvane, runtime, writer, proto_dir = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor"], check=True)
        first = session.start(orvane, "first", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)

        run = session.start(orvane, "zero", OPTIONS)
        run.wait_for_dashboard()
        open_calibration_hub(run)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"), lambda png: None if value_yellow(png) else
                            "the Turn Compensation cell never read yellow before the zero", GIVE_UP_S)
        tap_and_wait(run, TURN_COMPENSATION_CELL, switch_line(GYRO_WINDOW), CALIBRATION_HUB_WINDOW)
        zeroed = press_to_zero(run, GYRO_WINDOW)
        run.wait_for(lambda: saved_zero(session.work, proto_dir) == 50.0, GIVE_UP_S,
                     "the saved planter file never held the zero offset of 50 %")
        run.wait_for_popup(zeroed, os.path.join(shots, "zeroed.png"))
        run.answer_popup(zeroed, 1, then=POPUP_ANSWERED)
        tap_and_wait(run, BACK, switch_line(CALIBRATION_HUB_WINDOW), GYRO_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hub-after.png"), lambda png: None if value_green(png) else
                            "the Turn Compensation cell never read green after the zero", GIVE_UP_S)
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_calibration_hub(restarted)
        # The hub shows the module's gyro once the module reports it zeroed.
        restarted.wait_for_screen(os.path.join(shots, "hub-restarted.png"), lambda png: None if value_green(png) else
                                  "after the restart the Turn Compensation cell never read green", GIVE_UP_S)
        restarted.stop()
    print("PASS")


if __name__ == "__main__":
    main()
