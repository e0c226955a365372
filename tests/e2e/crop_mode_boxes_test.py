#!/usr/bin/env python3
"""The crops tab's multi-section Mode boxes label the Down cell, end to end.

From the run screen the setup cell opens the Setup tab (window 11) and its
"Crops" tab the crops tab (window 32). "Seeds per\\nDisk" opens the seed
disk list (item 6), whose Down cell shows the white down arrow. The fifth
consecutive Down unlocks the multi-section mode and opens the section list
(item 11), which on a fresh working set asks to set up rate sections; No
goes back to item 6, still unlocked: the Down cell then shows the grey
"Mode" caption and the grey mode value box, and no white arrow half
covered by them. Exits 77
(skipped) when Xvfb, ImageMagick or xdotool is missing.

    crop_mode_boxes_test.py ORVANE RUNTIME"""
import os
import sys

from crop_setup_test import CROPS_WINDOW, open_crops_tab
from screen_session import GIVE_UP_S, Session, box_pixels, popup_key, setting_line, skip_without, wait_for_log

OPTIONS = ["--d_window"]
SEEDS_BUTTON = (67, 195)
DOWN = (590, 336)
# Inside the Down cell's frame.
DOWN_CELL = (545, 293, 90, 86)
CAPTION = (551, 301, 80, 42)
VALUE_BOX = (551, 346, 80, 32)
WHITE = (255, 255, 255)


def count(png, box, wanted):
    return sum(1 for row in box_pixels(png, box) for colour in row if wanted(colour))


def grey_box(colour):
    return all(abs(part - 224) <= 2 for part in colour)


def arrow_problem(png):
    return None if count(png, DOWN_CELL, lambda c: c == WHITE) > 100 else "no down arrow in the Down cell"


def mode_boxes_problem(png):
    arrow = count(png, DOWN_CELL, lambda c: c == WHITE)
    if arrow:
        return "%d white arrow pixels in the Down cell" % arrow
    if count(png, CAPTION, grey_box) < 20:
        return "no grey Mode caption"
    if count(png, VALUE_BOX, grey_box) < VALUE_BOX[2] * VALUE_BOX[3] // 2:
        return "no grey mode value box"
    return None


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        open_crops_tab(run)
        run.tap_and_wait(SEEDS_BUTTON, setting_line(6), CROPS_WINDOW)
        run.wait_for_screen(os.path.join(shots, "locked.png"), arrow_problem, GIVE_UP_S)
        # The fresh working set has no seeding rate sections: the section
        # list asks to set them up, and No goes back to item 6, unlocked.
        after = run.tap_times(*DOWN, 5, CROPS_WINDOW, then=setting_line(11)).end()
        question = wait_for_log(run, r"Added popup (\{\d+, \d+\}): No rate sections", after, GIVE_UP_S)
        after = len(run.text())
        run.answer_popup(popup_key(question), button=2)
        wait_for_log(run, setting_line(6), after, GIVE_UP_S)
        run.wait_for_screen(os.path.join(shots, "unlocked.png"), mode_boxes_problem, GIVE_UP_S)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
