#!/usr/bin/env python3
"""The Lintrel setup hub, the module orientation and the liquid control
screen, end to end, on the simulator with a Lintrel module.

The simulation file writer records the 16-row planter with a liquid flow
sensor on the first row's row-unit module and a pressure sensor on the
second's. A first start saves the working set, whose display settings put
the Lintrel liquid tile in the first cell of the runtime's six-tile
layout; the test gives its planter a Lintrel module whose first drive
section pumps liquid, in manual mode at a saved 5 gal/acre, and a flow
meter calibration. The starts plant with the simulated fixes
(--allow_lintrel_with_sim_gps), so the simulated module pumps what its
drive is commanded.

On the second start, before any edit, the Lintrel liquid tile opens the
liquid control screen (window 108): the simulated module reports its
liquid drive found, so the state line leaves "No Liquid" (dark text on
grey) for the drive's manual mode, "Manual" in dark text on green, and
its figures show the rate the flow sensor measures, within 10 % of the
commanded 5 gal/acre, and the line pressure the pressure sensor reads,
near what that flow builds through the rows' orifices. Enter ("Disable
Liquid") switches the liquid off: the state line turns to "Switch Off",
white on red; Enter again ("Enable Liquid") brings "Manual" back.

A tap on the run screen's setup cell opens the Setup tab (window 11), its
"Systems" tab the Systems tab (window 63), whose Lintrel picture opens the
Lintrel setup hub (window 26): its title bar shows "Lintrel Setup". Its up
cell ("LNM Direction") opens the module orientation (window 62); "Rear
Facing" of the label-down group stores that position and returns to window
26, and the saved planter file, decoded with protoc, holds it. Home
returns to the run screen, whose tile opens window 108 again in "Manual".

The third start, in the same folder, finds the position in the saved
configuration; window 108 opened from the tile shows "Manual" with the
figures again, and Enter switches the liquid off. Each start must exit 0.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    orvane_lintrel_setup_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_FOLDER"""
import os
import re
import sys

from orvane_companion_gateway_test import Schemas, saved_planter_config
from lintrel_planter import liquid_lintrel_planter
from orvane_lintrel_control_test import TILE_POINT, place_first_tile
from orvane_lintrel_liquid_rate_change_test import FIRST_RATE, FLOW_METER, ROWS
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, dark, fail, light, pixel, skip_without, switch_line,
                            tap_and_wait, text_width)

LIQUID_TILE = "LNLiquid"
OPTIONS = ["--d_window_texts", "--allow_lintrel_with_sim_gps"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
LINTREL_PICTURE = (266, 400)
UP_CELL = (590, 240)
HOME = (590, 48)
ENTER = (590, 140)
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
RED = (255, 0, 0)
# The rate and pressure figures of window 108's texts in the debug log.
FIGURES = re.compile(r"^\d+: Window 108 texts: .*\| Gal / Acre \| ([-\d.]+) \| PSI \| ([-\d.]+)$", re.M)
RATE_TOLERANCE = 0.10
# The line pressure of the commanded rate at the recording's 5 mph over the
# 40 ft of 16 30-inch rows, each through an orifice passing 0.05 gal/min at
# 1 psi (the pressure rises with the square of the flow): about 6.4 psi.
ROW_GPM = FIRST_RATE * 40.0 * 5.0 / 0.6818182 / 43560.0 * 60.0 / ROWS
LINE_PSI = (ROW_GPM / 0.05) ** 2
PRESSURE_TOLERANCE = 0.25



def step(run, point, window, shown):
    """Taps the point of window and waits for the switch to window shown."""
    tap_and_wait(run, point, switch_line(shown), window)


def open_hub(run):
    step(run, SETUP_CELL, DASHBOARD_WINDOW, SETUP_WINDOW)
    step(run, SYSTEMS_TAB, SETUP_WINDOW, SYSTEMS_WINDOW)
    step(run, LINTREL_PICTURE, SYSTEMS_WINDOW, HUB_WINDOW)


def titled(png):
    return None if text_width(png, TITLE_BOX, light) > 0 else "the title bar has no title"


def state_line(png, colour, text_ink, name):
    """None when the state line shows the colour of name with text on it."""
    shown = pixel(png, *STATE_CORNER)
    if shown != colour:
        return "the state line is %s, not the %s of \"%s\"" % (shown, colour, name)
    if text_width(png, STATE_BOX, text_ink) < 40:
        return "the state line of \"%s\" shows no text" % name
    if text_width(png, TITLE_BOX, light) == 0:
        return "the title bar has no title"
    return None


def liquid_found(png):
    if pixel(png, *STATE_CORNER) == GREY:
        return "the state line still shows the grey of \"No Liquid\""
    return state_line(png, GREEN, dark, "Manual")


def switched_off(png):
    return state_line(png, RED, light, "Switch Off")


def figures_problem(run):
    """None once window 108's last figures show the commanded rate and the
    line pressure; else what they show."""
    figures = FIGURES.findall(run.text())
    if not figures:
        return "window 108 logged no figures"
    rate, psi = figures[-1]
    if "-" in rate or abs(float(rate) - FIRST_RATE) > RATE_TOLERANCE * FIRST_RATE:
        return "Gal / Acre shows %s, not %g within %d %%" % (rate, FIRST_RATE, RATE_TOLERANCE * 100)
    if "-" in psi or abs(float(psi) - LINE_PSI) > PRESSURE_TOLERANCE * LINE_PSI + 0.5:
        return "PSI shows %s, not the line pressure of about %.1f" % (psi, LINE_PSI)
    return None


def check_liquid_screen(run, shots, name, switch_off):
    """Opens window 108 from the run screen's tile: "Manual" with the
    figures; with switch_off Enter then switches the liquid off, else
    the screen stays as it is. Home returns to the run screen."""
    step(run, TILE_POINT, DASHBOARD_WINDOW, LIQUID_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + ".png"), liquid_found, GIVE_UP_S)
    run.wait_for(lambda: figures_problem(run) is None, GIVE_UP_S, lambda: "window 108: %s" % figures_problem(run))
    if switch_off:
        run.tap(*ENTER, LIQUID_WINDOW)
        run.wait_for_screen(os.path.join(shots, name + "-off.png"), switched_off, GIVE_UP_S)
        run.tap(*ENTER, LIQUID_WINDOW)
        run.wait_for_screen(os.path.join(shots, name + "-on.png"), liquid_found, GIVE_UP_S)
    step(run, HOME, LIQUID_WINDOW, DASHBOARD_WINDOW)


def orientation_saved(work, schemas):
    return SAVED_ORIENTATION in saved_planter_config(work, schemas)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane_path, runtime, simfile_writer, proto = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    schemas = Schemas(proto)
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        place_first_tile(os.path.join(session.work, "etc", "config.txt"), LIQUID_TILE)
        liquid_lintrel_planter(session, orvane_path, simfile_writer, proto,
                               ["--flow-sensor-row=0", "--pressure-sensor-row=1", "--duration=600"],
                               schemas.encode("veltrin.config.PlanterConfig", FLOW_METER))
        if orientation_saved(session.work, schemas):
            fail("the planter file holds the orientation before it was chosen")

        orvane = session.start(orvane_path, "setup", OPTIONS)
        orvane.wait_for_dashboard()
        check_liquid_screen(orvane, shots, "liquid-first", True)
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

        orvane = session.start(orvane_path, "restart", OPTIONS)
        orvane.wait_for_dashboard()
        if not orientation_saved(session.work, schemas):
            fail("after the restart the saved planter file holds no %r" % SAVED_ORIENTATION)
        check_liquid_screen(orvane, shots, "liquid-restarted", True)
        open_hub(orvane)
        orvane.wait_for_screen(os.path.join(shots, "hub-restarted.png"), titled, GIVE_UP_S)
        orvane.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
