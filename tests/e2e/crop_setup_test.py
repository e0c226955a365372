#!/usr/bin/env python3
"""The crops tab (window 32) and the crop economics (window 33) end to end.

From the run screen the setup cell opens the Setup tab (window 11) and its
"Crops" tab the crops tab, whose crop line reads "Corn (Active)" in
yellow. "Economic\\nAdjustments" opens the crop economics; "Ears per\\nBushel"
opens its keypad, where "150" typed with Return is stored: the saved
planter file holds it. After a stop and a start, the same taps show window
33 with the new value in button 0's value box.

Back on window 32, Enter ("Change\\nCrop") opens the crop list; "Add Crop"
finds no hybrid catalogue and opens the crop name keyboard, where "Milo"
typed with Return adds the crop and makes it active. Enter again and the
"Milo" row keep it active. After a restart the saved planter file holds
Milo as the active crop and the crop line shows it in yellow. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    crop_setup_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, decoded_planter_config, fail, skip_without,
                            switch_line, tap_and_wait, text_width)

OPTIONS = ["--d_window"]
SETUP_CELL = (598, 336)
CROPS_TAB = (224, 73)
ECONOMICS_BUTTON = (67, 389)
EARS_BUTTON = (67, 144)
ENTER = (590, 140)
BACK = (590, 430)
# "Add Crop" after the two crops of a fresh working set (Corn, Soybeans).
ADD_CROP_ROW = (443, 286)
# Milo in the list of three crops and "Add Crop", sorted by name.
MILO_ROW = (356, 241)
CROP_LINE = (2, 103, 538, 40)
EARS_VALUE_BOX = (8, 148, 118, 33)
SETUP_WINDOW, CROPS_WINDOW, ECONOMICS_WINDOW = 11, 32, 33


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 90


def light(r, g, b):
    return r > 200 and g > 200 and b > 200


def open_crops_tab(run):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, CROPS_TAB, switch_line(CROPS_WINDOW), SETUP_WINDOW)


def crop_line_problem(png):
    return None if text_width(png, CROP_LINE, yellow) > 40 else "no yellow crop line"


def ears_saved(work, proto_dir):
    return re.search(r"ears_per_bushel: 150\b", decoded_planter_config(work, proto_dir)) is not None


def milo_active(work, proto_dir):
    decoded = decoded_planter_config(work, proto_dir)
    return re.search(r'name: "Milo"', decoded) is not None and re.search(
        r'crop \{(?:(?!\ncrop \{).)*?active: true(?:(?!\ncrop \{).)*?name: "Milo"|crop \{(?:(?!\ncrop \{).)*?name: "Milo"'
        r'(?:(?!\ncrop \{).)*?active: true', decoded, re.S) is not None


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        open_crops_tab(run)
        corn = os.path.join(shots, "crops_corn.png")
        run.wait_for_screen(corn, crop_line_problem, GIVE_UP_S)
        corn_width = text_width(corn, CROP_LINE, yellow)
        tap_and_wait(run, ECONOMICS_BUTTON, switch_line(ECONOMICS_WINDOW), CROPS_WINDOW)
        run.screenshot(os.path.join(shots, "economics.png"))
        tap_and_wait(run, EARS_BUTTON, r"Active Setting 5$", ECONOMICS_WINDOW)
        run.screenshot(os.path.join(shots, "ears_keypad.png"))
        run.enter_text("150", ECONOMICS_WINDOW, holds=lambda: ears_saved(session.work, proto_dir))
        run.stop()

        run = session.start(orvane, "second", OPTIONS)
        run.wait_for_dashboard()
        open_crops_tab(run)
        tap_and_wait(run, ECONOMICS_BUTTON, switch_line(ECONOMICS_WINDOW), CROPS_WINDOW)
        shown = os.path.join(shots, "economics_again.png")
        run.wait_for_screen(shown, lambda png: None if text_width(png, EARS_VALUE_BOX, lambda r, g, b: r < 60 and g < 60
                                                                                      and b < 60) > 20
                            else "no value in the ears box", GIVE_UP_S)
        if not ears_saved(session.work, proto_dir):
            fail("after the restart the saved planter file lost the 150 ears per bushel")
        tap_and_wait(run, BACK, switch_line(CROPS_WINDOW), ECONOMICS_WINDOW)
        tap_and_wait(run, ENTER, r"Active Setting 1$", CROPS_WINDOW)
        run.screenshot(os.path.join(shots, "crop_list.png"))
        tap_and_wait(run, ADD_CROP_ROW, r"Active Setting 3$", CROPS_WINDOW)
        run.enter_text("Milo", CROPS_WINDOW, holds=lambda: milo_active(session.work, proto_dir))
        # The crop list is built from the configuration the screen holds:
        # its crop line names Milo once that holds the new crop.
        run.wait_for_screen(os.path.join(shots, "crops_milo_added.png"),
                            lambda png: None if text_width(png, CROP_LINE, yellow) != corn_width
                            else "the crop line still names Corn", GIVE_UP_S)
        tap_and_wait(run, ENTER, r"Active Setting 1$", CROPS_WINDOW)
        run.screenshot(os.path.join(shots, "crop_list_milo.png"))
        tap_and_wait(run, MILO_ROW, r"Active Setting 0$", CROPS_WINDOW)
        run.stop()

        run = session.start(orvane, "third", OPTIONS)
        run.wait_for_dashboard()
        if not milo_active(session.work, proto_dir):
            fail("after the restart Milo is not the active crop")
        open_crops_tab(run)
        milo = os.path.join(shots, "crops_milo.png")
        run.wait_for_screen(milo, crop_line_problem, GIVE_UP_S)
        if text_width(milo, CROP_LINE, yellow) == corn_width:
            fail("the crop line did not change from Corn")
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
