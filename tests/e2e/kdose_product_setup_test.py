#!/usr/bin/env python3
"""The kDose setup hub (window 183) and the kDose HD product setup screen
(window 186), end to end.

A first start saves the working set; the test gives it a kDose HD system
with one product of 16 rows and a 150-gallon tank. From the run screen the
setup cell opens the Setup tab (window 11), its "Systems" tab window 63 and
the kDose picture button the hub: the screenshot shows one product button,
at content x 136 (screen x 137) and 269 wide, and a title. A tap on the
button opens window 186 for product 0; its Tank Volume cell opens the
keypad, 300 is typed and Return stores it. After a restart the saved
configuration holds tank_volume 300, and window 186 reached the same way
shows the tank volume cell as it was right after the edit, not as before
it. The program must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick,
xdotool or protoc is missing.

    kdose_product_setup_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from kdose_planter import ROWS, kdose_fertility, open_product_setup
from planter_config_patch import float_field
from planter_start import start_patched
from screen_session import (GIVE_UP_S, KEYPAD_SHOWN, Session, box_pixels, decoded_planter_config, fail, light, pixel,
                            setting_line, skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
FIRST_TANK = 150.0
TYPED_TANK = "300"
# The hub's one product button: content x 136, y 0, 269 x 107.
PRODUCT_BUTTON = (137, 51, 269, 107)
TITLE_BOX = (4, 4, 630, 40)
# Window 186's Tank Volume cell (the grid's sixth: column 1, row 1) and its value line.
TANK_CELL = (1 + 135, 51 + 107, 133, 106)
TANK_VALUE = (TANK_CELL[0] + 6, TANK_CELL[1] + 40, 121, 60)
PANEL_SAMPLE_Y = PRODUCT_BUTTON[1] + 4


def hub_problem(png):
    """What the hub's screenshot lacks: the one button's face from x 137 to
    405, content background beside it, a title."""
    x, y, w, h = PRODUCT_BUTTON
    face = pixel(png, x + 3, PANEL_SAMPLE_Y)
    if pixel(png, x + w - 4, PANEL_SAMPLE_Y) != face:
        return "the button's face does not reach x %d" % (x + w - 4)
    if text_width(png, (x + 5, y + 3, w - 10, 28), lambda r, g, b: r + g + b > 500 or r + g + b < 150) == 0:
        return "the button shows no label"
    if text_width(png, TITLE_BOX, light) == 0:
        return "the title bar shows no title"
    return None


def saved_tank_volume(work, proto):
    match = re.search(r"\n    tank_volume: ([0-9.]+)\n", decoded_planter_config(work, proto))
    return float(match.group(1)) if match else None


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_patched(session, orvane, "edit", OPTIONS, kdose_fertility(ROWS, float_field(17, FIRST_TANK)))
        run.wait_for_dashboard()
        open_product_setup(run)
        run.wait_for_screen(os.path.join(shots, "hub.png"), hub_problem, GIVE_UP_S)
        tap_and_wait(run, (PRODUCT_BUTTON[0] + 60, PRODUCT_BUTTON[1] + 50), switch_line(186), 183)
        before = os.path.join(shots, "product_before.png")
        run.wait_for_screen(before, lambda png: None if text_width(png, TANK_VALUE, light) > 0 else "no tank value",
                            GIVE_UP_S)
        run.tap(TANK_CELL[0] + 60, TANK_CELL[1] + 30, window=186, then=KEYPAD_SHOWN)
        run.wait_for_screen(os.path.join(shots, "keypad.png"),
                            lambda png: None if box_pixels(png, TANK_VALUE) != box_pixels(before, TANK_VALUE)
                            else "the keypad did not open", GIVE_UP_S)
        run.enter_text(TYPED_TANK, 186, then=setting_line(0))
        after = os.path.join(shots, "product_after.png")

        def edited(png):
            if text_width(png, TANK_VALUE, light) == 0:
                return "no tank value"
            if box_pixels(png, TANK_VALUE) == box_pixels(before, TANK_VALUE):
                return "the tank value still shows the first volume"
            return None

        run.wait_for_screen(after, edited, GIVE_UP_S)
        run.wait_for(lambda: saved_tank_volume(session.work, proto) == float(TYPED_TANK), GIVE_UP_S,
                     "the saved configuration never held tank_volume %s" % TYPED_TANK)
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        if saved_tank_volume(session.work, proto) != float(TYPED_TANK):
            fail("the restart lost the tank volume: %s" % saved_tank_volume(session.work, proto))
        open_product_setup(run)
        tap_and_wait(run, (PRODUCT_BUTTON[0] + 60, PRODUCT_BUTTON[1] + 50), switch_line(186), 183)
        run.wait_for_screen(os.path.join(shots, "product_restarted.png"),
                            lambda png: None if box_pixels(png, TANK_VALUE) == box_pixels(after, TANK_VALUE)
                            else "the tank volume cell differs from the one right after the edit", GIVE_UP_S)
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
