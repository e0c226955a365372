#!/usr/bin/env python3
"""The motor-drive access code compared as text on the advanced setup
screen (window 70), end to end.

A first start saves the working set; its configuration text then gets the
access code "09427". Started again, from the run screen the setup cell
opens the Setup tab (window 11), its Systems tab the Systems hub (63),
"Display" the display settings (52) and "Advanced Setup" window 70.
"Simulated GPS Data" opens its list (item 7), whose "Motor Drive" cell asks
for the access code (item 9): "9427", the same number without its leading
zero, is refused with "The password entered is incorrect. Please try
again."; erased, "09427" is taken: the list shows again with the cell's
value box yellow (the drive allowed). Exits 77
(skipped) when Xvfb, ImageMagick or xdotool is missing.

    access_code_text_test.py ORVANE RUNTIME"""
import os
import re
import sys

from crop_setup_test import yellow
from damaged_language_file_test import (ADVANCED_CELL, ADVANCED_WINDOW, DISPLAY_BUTTON, DISPLAY_WINDOW, SETUP_CELL,
                                        SETUP_WINDOW, SYSTEMS_TAB, SYSTEMS_WINDOW)
from data_export_import_test import screenshot_popup
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, popup_key, read_text, setting_line,
                            pixel, skip_without, switch_line, tap_and_wait, write_config_text)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SIMULATED_GPS_BUTTON = (472, 150)
MOTOR_DRIVE_CELL = (590, 336)
SIMULATED_GPS_LIST, ACCESS_CODE_PAD = 7, 9
# The Motor Drive cell's value box, yellow once the drive is allowed.
MOTOR_DRIVE_ON = (560, 356)
CODE = "09427"
CODE_KEY = re.compile(r"^motor_drive_access_code=.*$", re.M)
REFUSAL = r"Added popup (\{\d+, \d+\}): The password entered is incorrect\. Please try again\."


def store_code(work):
    config = os.path.join(work, "config", "config.txt")
    text = read_text(config)
    if not CODE_KEY.search(text):
        fail("the configuration text holds no motor_drive_access_code")
    write_config_text(os.path.dirname(config), CODE_KEY.sub("motor_drive_access_code=" + CODE, text).encode())


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        run.stop()
        store_code(session.work)

        run = session.start(orvane, "coded", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
        tap_and_wait(run, ADVANCED_CELL, switch_line(ADVANCED_WINDOW), DISPLAY_WINDOW)
        tap_and_wait(run, SIMULATED_GPS_BUTTON, setting_line(SIMULATED_GPS_LIST), ADVANCED_WINDOW)
        # Past the line the tap brought: what the new screen logs at once counts.
        after = tap_and_wait(run, MOTOR_DRIVE_CELL, setting_line(ACCESS_CODE_PAD), ADVANCED_WINDOW).end()
        key = popup_key(run.enter_text(CODE.lstrip("0"), ADVANCED_WINDOW, then=REFUSAL))
        screenshot_popup(run, os.path.join(shots, "refused.png"), key)
        run.answer_popup(key)
        if re.search(setting_line(SIMULATED_GPS_LIST), run.text()[after:], re.M):
            fail("the code without its leading zero was taken")
        run.enter_text(CODE, ADVANCED_WINDOW, then=setting_line(SIMULATED_GPS_LIST))
        run.wait_for_screen(os.path.join(shots, "taken.png"),
                            lambda png: None if yellow(*pixel(png, *MOTOR_DRIVE_ON)) else "the motor drive is not on",
                            GIVE_UP_S)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
