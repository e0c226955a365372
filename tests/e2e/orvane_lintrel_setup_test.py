#!/usr/bin/env python3
"""The Lintrel setup hub, the module orientation and the liquid control
screen, end to end, on the simulator with a Lintrel module.

A first start saves the working set, whose display settings put the
Lintrel liquid tile in the first cell of the runtime's six-tile layout;
the test gives its planter a Lintrel module whose first drive section
pumps liquid, in manual mode. On the second start a tap on the run
screen's setup cell opens the Setup tab (window 11), its "Systems" tab the
Systems tab (window 63), whose Lintrel picture opens the Lintrel setup hub
(window 26): its title bar shows "Lintrel Setup". Its up cell ("LNM
Direction") opens the module orientation (window 62); "Rear Facing" of the
label-down group stores that position and returns to window 26, and the
saved planter file, decoded with protoc, holds it.

Home returns to the run screen, whose Lintrel liquid tile opens the liquid
control screen (window 108): the simulated Lintrel module reports its
liquid drive found, so the state line leaves "No Liquid" (dark text on
grey) for the drive's manual mode, "Manual" in dark text on green.

The third start, in the same folder, finds the position in the saved
configuration. Each start must exit 0. Exits 77 (skipped) when Xvfb,
ImageMagick, xdotool or protoc is missing.

    orvane_lintrel_setup_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import sys

from orvane_companion_gateway_test import Schemas, saved_planter_config
from lintrel_planter import saved_working_set
from orvane_lintrel_control_test import TILE_POINT, place_first_tile
from orvane_lintrel_liquid_rate_change_test import LIQUID_DRIVE, VARIABLE_RATE
from planter_config_patch import LINTREL_MODULE
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, dark, fail, light, merge_into_planter_config, pixel,
                            replace_in_planter_config, skip_without, switch_line, tap_and_wait, text_width)

LIQUID_TILE = "LNLiquid"
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
LINTREL_PICTURE = (266, 400)
UP_CELL = (590, 240)
HOME = (590, 48)
# "Rear Facing" of the label-down group.
REAR_LABEL_DOWN = (464, 289)
SETUP_WINDOW, SYSTEMS_WINDOW, HUB_WINDOW, ORIENTATION_WINDOW, LIQUID_WINDOW = 11, 63, 26, 62, 108
SAVED_ORIENTATION = "orientation: LNM_ORIENTATION_HORZ_DOWN_REAR"
TITLE_BOX = (2, 2, 536, 46)
# The state line of "Variable Rate" and a point of it clear of its text.
STATE_BOX = (32, 111, 98, 35)
STATE_CORNER = (34, 113)
GREY = (128, 128, 128)
GREEN = (0, 255, 0)



def step(run, point, window, shown):
    """Taps the point of window and waits for the switch to window shown."""
    tap_and_wait(run, point, switch_line(shown), window)


def open_hub(run):
    step(run, SETUP_CELL, DASHBOARD_WINDOW, SETUP_WINDOW)
    step(run, SYSTEMS_TAB, SETUP_WINDOW, SYSTEMS_WINDOW)
    step(run, LINTREL_PICTURE, SYSTEMS_WINDOW, HUB_WINDOW)


def titled(png):
    return None if text_width(png, TITLE_BOX, light) > 0 else "the title bar has no title"


def liquid_found(png):
    colour = pixel(png, *STATE_CORNER)
    if colour == GREY:
        return "the state line still shows the grey of \"No Liquid\""
    if colour != GREEN:
        return "the state line is %s, not the green of \"Manual\"" % (colour,)
    if text_width(png, STATE_BOX, dark) < 40:
        return "the green state line shows no text"
    if text_width(png, TITLE_BOX, light) == 0:
        return "the title bar has no title"
    return None


def orientation_saved(work, schemas):
    return SAVED_ORIENTATION in saved_planter_config(work, schemas)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane_path, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    schemas = Schemas(proto)
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        place_first_tile(os.path.join(session.work, "etc", "config.txt"), LIQUID_TILE)
        config = saved_working_set(session, orvane_path, [])
        replace_in_planter_config(config, VARIABLE_RATE, schemas.encode("veltrin.config.PlanterConfig", LIQUID_DRIVE))
        merge_into_planter_config(config, LINTREL_MODULE)
        if orientation_saved(session.work, schemas):
            fail("the planter file holds the orientation before it was chosen")

        orvane = session.start(orvane_path, "setup", [])
        orvane.wait_for_dashboard()
        open_hub(orvane)
        orvane.wait_for_screen(os.path.join(shots, "hub.png"), titled, GIVE_UP_S)
        step(orvane, UP_CELL, HUB_WINDOW, ORIENTATION_WINDOW)
        orvane.wait_for_screen(os.path.join(shots, "orientation.png"), titled, GIVE_UP_S)
        step(orvane, REAR_LABEL_DOWN, ORIENTATION_WINDOW, HUB_WINDOW)
        orvane.wait_for(lambda: orientation_saved(session.work, schemas), GIVE_UP_S,
                        "the saved planter file holds no %r" % SAVED_ORIENTATION)
        orvane.screenshot(os.path.join(shots, "hub-after.png"))

        step(orvane, HOME, HUB_WINDOW, DASHBOARD_WINDOW)
        step(orvane, TILE_POINT, DASHBOARD_WINDOW, LIQUID_WINDOW)
        orvane.wait_for_screen(os.path.join(shots, "liquid.png"), liquid_found, GIVE_UP_S)
        orvane.stop()

        orvane = session.start(orvane_path, "restart", [])
        orvane.wait_for_dashboard()
        if not orientation_saved(session.work, schemas):
            fail("after the restart the saved planter file holds no %r" % SAVED_ORIENTATION)
        open_hub(orvane)
        orvane.wait_for_screen(os.path.join(shots, "hub-restarted.png"), titled, GIVE_UP_S)
        orvane.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
