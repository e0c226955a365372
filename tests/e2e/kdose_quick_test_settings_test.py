#!/usr/bin/env python3
"""The kDose health-check hub (window 144), quick test (window 146) and
quick-test settings (window 147), end to end, on the simulator with its
cab strip.

A first start saves the working set; the test gives it a kDose HD system
with one product of 16 rows. From the run screen the setup cell, the
"Systems" tab, the health-checks picture (window 43) and the product's
cell open window 144; its "Quick Test" tile opens window 146. With the
strip's Master Plant cell off, "Press to Test" posts "The Master Plant
switch needs to be ON (up)." (the debug log names the popup) and no start
command (PROC_CMD_START_KDOSE_QUICK_TEST, 48) reaches the log. Five Down
presses open window 147; its "Min Rate\\nFlow" cell opens the keypad, 2.5
is typed and Return stores it. After a restart the saved configuration
holds target_rate_minimum 2.5 and window 147 reached the same way shows
the cell as right after the edit ("2.50"). Exits 77 (skipped) when Xvfb,
ImageMagick, xdotool or protoc is missing.

    kdose_quick_test_settings_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from kdose_planter import KDOSE_HUB, kdose_fertility, open_check_settings, open_kdose_hub
from planter_start import start_patched
from screen_session import (GIVE_UP_S, KEYPAD_SHOWN, Session, box_pixels, decoded_planter_config, fail, light,
                            popup_key, setting_line, skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--sim", "--virtual_incab", "--d_kdose_health_check"]
QUICK_TEST_WINDOW, SETTINGS_WINDOW = 146, 147
TYPED_MINIMUM = "2.5"
# Window 144's "Quick Test" tile: content (186, 20), 166 x 190.
QUICK_TEST_TILE = (1 + 186 + 83, 51 + 20 + 95)
# Window 146's "Press to Test": content (50, 200), 440 x 92.
PRESS_TO_TEST = (1 + 50 + 220, 51 + 200 + 46)
MASTER_PLANT = (81, 526)
# Window 147's "Min Rate\nFlow" cell (content 0, 0, 133 x 106) and its value line.
MIN_RATE_CELL = (1, 51, 133, 106)
MIN_RATE_VALUE = (MIN_RATE_CELL[0] + 6, MIN_RATE_CELL[1] + 40, 121, 60)
MASTER_POPUP = r"Popup: Added popup \{[0-9]+, [0-9]+\}: The Master Plant switch needs to be ON \(up\)\."
START_COMMAND = "PROC_CMD_START_KDOSE_QUICK_TEST"


def open_quick_test(run):
    run.wait_for_dashboard()
    open_kdose_hub(run)
    tap_and_wait(run, QUICK_TEST_TILE, switch_line(QUICK_TEST_WINDOW), KDOSE_HUB)


def saved_minimum(work, proto):
    match = re.search(r"\n    target_rate_minimum: ([0-9.]+)\n", decoded_planter_config(work, proto))
    return float(match.group(1)) if match else None


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_patched(session, orvane, "edit", OPTIONS, kdose_fertility())
        open_quick_test(run)
        run.screenshot(os.path.join(shots, "quick_test.png"))
        run.tap(*MASTER_PLANT, window=QUICK_TEST_WINDOW)
        after = len(run.text())
        refused = popup_key(tap_and_wait(run, PRESS_TO_TEST, MASTER_POPUP, QUICK_TEST_WINDOW))
        run.screenshot(os.path.join(shots, "master_popup.png"))
        if START_COMMAND in run.text()[after:]:
            fail("the quick test was started with the Master Plant switch off")
        run.answer_popup(refused)
        open_check_settings(run, QUICK_TEST_WINDOW, SETTINGS_WINDOW)
        before = os.path.join(shots, "settings_before.png")
        run.wait_for_screen(before, lambda png: None if text_width(png, MIN_RATE_VALUE, light) > 0
                            else "no minimum rate value", GIVE_UP_S)
        run.tap(MIN_RATE_CELL[0] + 60, MIN_RATE_CELL[1] + 30, window=SETTINGS_WINDOW, then=KEYPAD_SHOWN)
        run.wait_for_screen(os.path.join(shots, "keypad.png"),
                            lambda png: None if box_pixels(png, MIN_RATE_VALUE) != box_pixels(before, MIN_RATE_VALUE)
                            else "the keypad did not open", GIVE_UP_S)
        run.enter_text(TYPED_MINIMUM, SETTINGS_WINDOW, then=setting_line(0))
        edited = os.path.join(shots, "settings_after.png")

        def shows_new_value(png):
            if text_width(png, MIN_RATE_VALUE, light) == 0:
                return "no minimum rate value"
            if box_pixels(png, MIN_RATE_VALUE) == box_pixels(before, MIN_RATE_VALUE):
                return "the cell still shows the first minimum"
            return None

        run.wait_for_screen(edited, shows_new_value, GIVE_UP_S)
        run.wait_for(lambda: saved_minimum(session.work, proto) == float(TYPED_MINIMUM), GIVE_UP_S,
                     "the saved configuration never held target_rate_minimum %s" % TYPED_MINIMUM)
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        if saved_minimum(session.work, proto) != float(TYPED_MINIMUM):
            fail("the restart lost the minimum rate: %s" % saved_minimum(session.work, proto))
        open_quick_test(run)
        open_check_settings(run, QUICK_TEST_WINDOW, SETTINGS_WINDOW)
        run.wait_for_screen(os.path.join(shots, "settings_restarted.png"),
                            lambda png: None if box_pixels(png, MIN_RATE_VALUE) == box_pixels(edited, MIN_RATE_VALUE)
                            else "the minimum rate cell differs from the one right after the edit", GIVE_UP_S)
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
