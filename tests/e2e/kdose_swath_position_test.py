#!/usr/bin/env python3
"""The kDose product swath setup (window 192) and application position
(window 191) screens, end to end.

A first start saves the working set; the test gives it a kDose HD product
of 8 modules in dual-ends mode on an 8-row planter. From the run screen the setup cell, the
"Systems" tab and the kDose picture open the hub (183), its product button
window 186 and its "Swath Section\nSetup" cell window 192: the first page
holds five section rows ("1-2", "3", "4", "5", "6"), the first row's text
wider than the others', and Down shows the sixth, "7-8", as wide as the
first. Back to 186, its "Application\nPosition" cell opens 191 with B
(behind) highlighted yellow and its keypad whole, down to its bottom row
("0", "." and "C"); a tap on the keypad's 4 shows 4 in the typed-distance
box and Enter stores -4 inches, back on 186. After a restart the saved
configuration holds application_position -4 and window 191 reached the
same way shows B highlighted and a typed-distance box that differs from
the first visit's "0.0". The program must exit 0. Exits 77 (skipped)
when Xvfb, ImageMagick, xdotool or protoc is missing.

    kdose_swath_position_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from kdose_planter import PRODUCT_BUTTON, PRODUCT_WINDOW, kdose_fertility, open_product_setup
from planter_config_patch import protobuf_field
from planter_start import merged, start_patched
from screen_session import (GIVE_UP_S, Session, box_pixels, decoded_planter_config, fail, first_mismatch, light,
                            skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
MODULES = 8
# swath_control_style (7) = SWATH_CONTROL_STYLE_DUAL_ENDS (2).
DUAL_ENDS = protobuf_field(7, 0, 2)
# PlanterConfig.planter (3): num_rows (4) = 8, one module a row.
EIGHT_ROWS = protobuf_field(3, 2, protobuf_field(4, 0, MODULES))
# Window 186's cells: "Application\nPosition" (index 3) and "Swath Section\nSetup" (index 4), 133 x 106.
POSITION_CELL = (1 + 405 + 60, 51 + 50)
SWATH_CELL = (1 + 60, 51 + 107 + 50)
BACK_CELL = (590, 430)
DOWN_CELL = (590, 330)
# Window 192's rows boxes: content (380, 155 + 55 r), 140 x 40.
ROWS_BOX = [(1 + 380 + 3, 51 + 155 + 55 * r + 3, 134, 34) for r in range(5)]
ENTER_CELL = (590, 140)
# Window 191's B button (content (404, 257), 108 x 86), the box of the
# typed distance (content (269, 364), 108 x 43) and the keypad's keys: four
# rows of 76 pixels from y 175, three keys 76 apart from x 48.
B_LABEL = (1 + 404 + 5, 51 + 257 + 3, 98, 80)
TYPED_BOX = (1 + 269 + 3, 51 + 364 + 3, 102, 37)
KEY_FOUR = (48, 175 + 76 + 38)
BOTTOM_KEYS = [(48 + 76 * k, 175 + 3 * 76 + 38 - 20) for k in range(3)]
KEY_FACE = (64, 64, 64)


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def open_product(run):
    open_product_setup(run, (PRODUCT_BUTTON, PRODUCT_WINDOW))


def widths(png):
    return [text_width(png, box, light) for box in ROWS_BOX]


def first_page_problem(png):
    w = widths(png)
    if min(w) == 0:
        return "a section row shows no rows: %s" % w
    if not all(w[0] > w[r] for r in range(1, 5)):
        return "\"1-2\" is not wider than the single rows: %s" % w
    return None


def saved_position(work, proto):
    match = re.search(r"\n    application_position: (-?[0-9.]+)\n", decoded_planter_config(work, proto))
    return float(match.group(1)) if match else None


def position_problem(png):
    if text_width(png, B_LABEL, yellow) == 0:
        return "B is not highlighted"
    return first_mismatch(png, [point + (KEY_FACE, "the keypad's bottom row") for point in BOTTOM_KEYS])


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_patched(session, orvane, "edit", OPTIONS, kdose_fertility(MODULES, DUAL_ENDS), merged(EIGHT_ROWS))
        run.wait_for_dashboard()
        open_product(run)
        tap_and_wait(run, SWATH_CELL, switch_line(192), 186)
        first_page = os.path.join(shots, "swath_first_page.png")
        run.wait_for_screen(first_page, first_page_problem, GIVE_UP_S)
        run.tap(*DOWN_CELL, window=192)

        def second_page_problem(png):
            w = widths(png)
            if w[0] == 0 or any(w[1:]):
                return "the second page is not one row: %s" % w
            if abs(w[0] - widths(first_page)[0]) > 3:
                return "\"7-8\" is not as wide as \"1-2\": %s" % w
            return None

        run.wait_for_screen(os.path.join(shots, "swath_second_page.png"), second_page_problem, GIVE_UP_S)
        tap_and_wait(run, BACK_CELL, switch_line(186), 192)
        tap_and_wait(run, POSITION_CELL, switch_line(191), 186)
        before = os.path.join(shots, "position_before.png")
        run.wait_for_screen(before, position_problem, GIVE_UP_S)
        run.tap(*KEY_FOUR, window=191)
        run.wait_for_screen(os.path.join(shots, "position_typed.png"),
                            lambda png: None if box_pixels(png, TYPED_BOX) != box_pixels(before, TYPED_BOX)
                            else "the typed-distance box does not show the tapped 4", GIVE_UP_S)
        tap_and_wait(run, ENTER_CELL, switch_line(186), 191)
        run.wait_for(lambda: saved_position(session.work, proto) == -4.0, GIVE_UP_S,
                     "the saved configuration never held application_position -4")
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        if saved_position(session.work, proto) != -4.0:
            fail("the restart lost the application position: %s" % saved_position(session.work, proto))
        open_product(run)
        tap_and_wait(run, POSITION_CELL, switch_line(191), 186)

        def restarted_problem(png):
            problem = position_problem(png)
            if problem:
                return problem
            if box_pixels(png, TYPED_BOX) == box_pixels(before, TYPED_BOX):
                return "the typed-distance box shows the first visit's distance"
            return None

        run.wait_for_screen(os.path.join(shots, "position_restarted.png"), restarted_problem, GIVE_UP_S)
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
