#!/usr/bin/env python3
"""The gyro zeroing screen's typed offset at and past its shown bounds,
end to end, kept over a restart.

First start: only to make the working set, into which kRotor drives are
merged (the calibration hub offers the gyro only with electric drives).
Second start: the run screen's setup cell, the Systems tab, the calibration
hub and its Turn Compensation cell reach window 152; "Manual Value Entry"
opens the keypad, where each entry of the table is typed: one past a bound
is refused with the bound in percent ("0.00 and 100.00 %") and stores
nothing, the upper bound typed as shown is stored. Third start: the saved
offset is still the bound and the keypad opens again. Each run must exit
0; exits 77 when Xvfb, ImageMagick, xdotool or protoc is missing.

    gyro_offset_bounds_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from planter_config_patch import KROTOR_DRIVES
from screen_session import (Session, decoded_planter_config, decoded_section, fail,
                            merge_into_planter_config, popup_key, setting_line, skip_without, switch_line,
                            tap_and_wait)
from setup_hubs import CALIBRATION_HUB_WINDOW, open_calibration_hub

OPTIONS = ["--d_popups"]
GYRO_WINDOW = 152
TURN_COMPENSATION_CELL = (337, 130)
MANUAL_ENTRY = (590, 330)
MANUAL_ENTRY_ITEM = 2
REFUSAL = r"Popup: Added popup .*The gyro zero offset must be between 0\.00 and 100\.00 %\."
# (typed, stored afterwards: None when refused)
ENTRIES = [("100.01", None), ("-0.01", None), ("150", None), ("100.00", 100.0)]


def saved_zero(work, proto_dir):
    found = re.search(r"zero_offset: ([-0-9.e]+)", decoded_section(decoded_planter_config(work, proto_dir), "gyro"))
    return float(found.group(1)) if found else None


def open_keypad(run):
    open_calibration_hub(run)
    tap_and_wait(run, TURN_COMPENSATION_CELL, switch_line(GYRO_WINDOW), CALIBRATION_HUB_WINDOW)
    tap_and_wait(run, MANUAL_ENTRY, setting_line(MANUAL_ENTRY_ITEM), GYRO_WINDOW)


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        first = session.start(orvane, "first", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)
        before = saved_zero(session.work, proto_dir)

        run = session.start(orvane, "entry", OPTIONS)
        run.wait_for_dashboard()
        open_keypad(run)
        for typed, stored in ENTRIES:
            if stored is None:
                run.answer_popup(popup_key(run.enter_text(typed, GYRO_WINDOW, then=REFUSAL)))
                if saved_zero(session.work, proto_dir) != before:
                    fail("the refused %s changed the saved offset to %r" % (typed, saved_zero(session.work, proto_dir)))
            else:
                run.enter_text(typed, GYRO_WINDOW, holds=lambda: saved_zero(session.work, proto_dir) == stored)
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_keypad(restarted)
        restarted.stop()
        if saved_zero(session.work, proto_dir) != 100.0:
            fail("after the restart the saved offset is %r" % saved_zero(session.work, proto_dir))
    print("PASS")


if __name__ == "__main__":
    main()
