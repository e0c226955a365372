#!/usr/bin/env python3
"""The singulation alert limit typed on the limit adjustments screen
(window 27), end to end: a value whose follow-up alarm would leave its
limits is refused naming the alert's own bounds, the lowest one is stored.

From the run screen the setup cell opens the Setup tab (window 11), its
"Crops" tab window 32 and "Limit Adjustments" window 27. "Singulation Limit"
opens its list (item 6), "Other" its keypad (item 7). 40 typed with Return
is refused: the popup says the limit must be between 50 and 100 %, the
range that is kept, and nothing is stored. After OK the keypad, erased,
takes 50, which the saved planter file holds after a restart too. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    singulation_alert_bounds_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import sys

from crop_setup_test import CROPS_WINDOW, open_crops_tab
from data_export_import_test import screenshot_popup
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, fail, popup_key, setting_line, skip_without,
                            switch_line, tap_and_wait)

OPTIONS = ["--d_window"]
LIMITS_WINDOW = 27
LIMITS_BUTTON = (202, 389)
SINGULATION_BUTTON = (337, 144)
OTHER_ROW = (270, 330)
REFUSAL = r"Added popup (\{\d+, \d+\}): The singulation limit must be between 50 and 100 %\."
REFUSED, STORED = "40", 50


def stored_limit(work, proto_dir):
    """The active crop's saved singulation alert limit, or None."""
    found = re.search(r"\bsingulation_alert_limit: ([\d.]+)", decoded_planter_config(work, proto_dir))
    return float(found.group(1)) if found else None


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        open_crops_tab(run)
        tap_and_wait(run, LIMITS_BUTTON, switch_line(LIMITS_WINDOW), CROPS_WINDOW)
        tap_and_wait(run, SINGULATION_BUTTON, setting_line(6), LIMITS_WINDOW)
        tap_and_wait(run, OTHER_ROW, setting_line(7), LIMITS_WINDOW)
        before = stored_limit(session.work, proto_dir)
        key = popup_key(run.enter_text(REFUSED, LIMITS_WINDOW, then=REFUSAL))
        screenshot_popup(run, os.path.join(shots, "refused.png"), key)
        run.answer_popup(key)
        if stored_limit(session.work, proto_dir) != before:
            fail("the refused limit changed the saved one from %r" % before)
        run.enter_text(str(STORED), LIMITS_WINDOW, then=setting_line(0))
        run.wait_for(lambda: stored_limit(session.work, proto_dir) == STORED, GIVE_UP_S,
                     lambda: "the saved limit is %r, not %d" % (stored_limit(session.work, proto_dir), STORED))
        run.stop()

        again = session.start(orvane, "restart", OPTIONS)
        again.wait_for_dashboard()
        again.stop()
        if stored_limit(session.work, proto_dir) != STORED:
            fail("after the restart the saved limit is %r" % stored_limit(session.work, proto_dir))
    print("PASS")


if __name__ == "__main__":
    main()
