#!/usr/bin/env python3
"""A typed row spacing judged in centimetres, end to end.

From the run screen the setup cell, the Systems tab and the display
settings (52) switch the units to Metric. Back on the Setup tab the Planter
panel opens the planter screen (21); its Row Spacing list's "Other" opens
the keypad. One past the shown upper bound ("609.7") is refused with a
popup that names the bounds in centimetres, and the keypad stays; the
upper bound typed as shown ("609.6") is taken and stored as the bound
itself, 240 inches. After a restart the saved planter file still holds it.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    typed_bound_metric_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import sys

from damaged_language_file_test import DISPLAY_BUTTON, DISPLAY_WINDOW, SETUP_CELL, SETUP_WINDOW, SYSTEMS_TAB, SYSTEMS_WINDOW
from live_seed_metric_scale_test import METRIC_ROW, UNITS_BUTTON, UNITS_LIST
from orvane_planter_rows_test import saved_planter
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, popup_key, read_text,
                            setting_line, skip_without, switch_line, tap_and_wait)
from season_screens import HOME_CELL, PLANTER_PANEL, PLANTER_WINDOW, SPACING_BUTTON

OPTIONS = ["--d_window"]
SPACING_LIST, SPACING_ENTRY = 3, 4
REFUSED, TAKEN = "609.7", "609.6"
REFUSAL = "The row spacing must be between 15.2 and 609.6 cm."
STORED = re.compile(r"^\s*row_spacing: 240$", re.M)
# The spacing list's eighth entry (second row of four): "Other", and a
# point of its dark face to wait for, since the list's expose lays its
# buttons out before they take touches.
OTHER_ROW = (466, 321)
OTHER_FACE = [(420, 300, (20, 20, 20), "the spacing list's \"Other\" button")]


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        config_text = os.path.join(session.work, "config", "config.txt")
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
        tap_and_wait(run, UNITS_BUTTON, setting_line(UNITS_LIST), DISPLAY_WINDOW)
        tap_and_wait(run, METRIC_ROW, setting_line(0), DISPLAY_WINDOW)
        run.wait_for(lambda: re.search(r"^display_units=Metric$", read_text(config_text), re.M), GIVE_UP_S,
                     "the saved configuration text never read display_units=Metric")

        tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), DISPLAY_WINDOW)
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, PLANTER_PANEL, switch_line(PLANTER_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, SPACING_BUTTON, setting_line(SPACING_LIST), PLANTER_WINDOW)
        run.wait_for_screen(os.path.join(shots, "spacing_list.png"), lambda shot: first_mismatch(shot, OTHER_FACE),
                            GIVE_UP_S)
        tap_and_wait(run, OTHER_ROW, setting_line(SPACING_ENTRY), PLANTER_WINDOW)

        after = len(run.text())
        refusal = run.enter_text(REFUSED, PLANTER_WINDOW, then=r"Added popup (\{1, \d+\}): (.+)$")
        if refusal.group(2) != REFUSAL:
            fail("the refusal read %r, not %r" % (refusal.group(2), REFUSAL))
        run.screenshot(os.path.join(shots, "refused.png"))
        run.answer_popup(popup_key(refusal))
        if re.search(setting_line(0), run.text()[after:], re.M):
            fail("the refusal closed the keypad")

        run.enter_text(TAKEN, PLANTER_WINDOW, then=setting_line(0))
        run.wait_for(lambda: STORED.search(saved_planter(session.work, proto_dir)), GIVE_UP_S,
                     "the saved planter file never held the row spacing 240 typed as 609.6 cm")
        run.stop()

        again = session.start(orvane, "restart", OPTIONS)
        again.wait_for_dashboard()
        again.stop()
        if not STORED.search(saved_planter(session.work, proto_dir)):
            fail("after the restart the saved planter file lost the row spacing")
    print("PASS")


if __name__ == "__main__":
    main()
