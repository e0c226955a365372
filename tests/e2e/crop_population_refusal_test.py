#!/usr/bin/env python3
"""A refused Default Population on the crops tab (window 32) keeps its
keypad, end to end.

From the run screen the setup cell opens the Setup tab (window 11) and its
"Crops" tab the crops tab. "Default Population" opens its keypad; a value
far past the limit typed with Return is refused with a popup, which OK
closes, and the keypad stays with the refused value: erased and a value
typed next, without tapping the button again, it is stored (the saved planter file holds it) and closes the
keypad. After a restart the saved file still holds it. Exits 77 (skipped)
when Xvfb, ImageMagick, xdotool or protoc is missing.

    crop_population_refusal_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import sys

from crop_setup_test import CROPS_WINDOW, open_crops_tab
from data_export_import_test import screenshot_popup
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, fail, popup_key,
                            skip_without)

OPTIONS = ["--d_window"]
POPULATION_BUTTON = (202, 195)
POPULATION_ENTRY = r"Active Setting 8$"
CLOSED = r"Active Setting 0$"
REFUSED = "9999999999"
STORED = 31000


def population_saved(work, proto_dir):
    return re.search(r"\bdefault_population: %d\b" % STORED, decoded_planter_config(work, proto_dir)) is not None


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        open_crops_tab(run)
        # Past the line the tap brought: what the new screen logs at once counts.
        after = run.tap_and_wait(POPULATION_BUTTON, POPULATION_ENTRY, CROPS_WINDOW).end()
        key = popup_key(run.enter_text(REFUSED, CROPS_WINDOW, then=r"Added popup (\{1, \d+\}): .+"))
        screenshot_popup(run, os.path.join(shots, "refused.png"), key)
        run.answer_popup(key)
        if re.search(CLOSED, run.text()[after:], re.M):
            fail("the refusal closed the keypad")
        run.screenshot(os.path.join(shots, "keypad_kept.png"))
        run.enter_text(str(STORED), CROPS_WINDOW, then=CLOSED)
        run.wait_for(lambda: population_saved(session.work, proto_dir), GIVE_UP_S,
                     "the saved planter file never held the population typed after the refusal")
        run.stop()

        again = session.start(orvane, "restart", OPTIONS)
        again.wait_for_dashboard()
        again.stop()
        if not population_saved(session.work, proto_dir):
            fail("after the restart the saved planter file lost the population")
    print("PASS")


if __name__ == "__main__":
    main()
