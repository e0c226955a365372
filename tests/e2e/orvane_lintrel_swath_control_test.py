#!/usr/bin/env python3
"""The clutch arrows and the control plan of the Lintrel/kRotor control
screen, end to end, on the simulator with a Lintrel module.

A first start saves the working set, whose display settings put the
Lintrel tile in the runtime's layout; the test gives its 16-row planter a
Lintrel module, which the simulator then presents, and four swath sections
of row clutches. On the second start the Lintrel tile opens window 77,
whose swath mode box reads "Enabled" (green) once the module reports its
sections.

A tap on "Control\\nPlan" opens the control plan editor in the detail
column and turns the button's title into the yellow "Save Control\\nPlan";
a tap on "Field Boundary" greys that toggle, and a tap on the title saves
the plan: the editor closes, the plan list greys "Field Boundary" and the
saved planter file, decoded with protoc, holds
control_plan_field_boundary: false.

A tap on the left clutch arrow logs "Lintrel Control Button 0 pressed" and
the first "SetFromLeft" step, and the data processing thread takes the
swath command that switches swath control to manual: the swath mode box
turns yellow and the manual section control button replaces the plan.

The third start, in the same folder, finds the changed flag in the saved
configuration and window 77's plan list greys "Field Boundary" again.
Each start must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool
or protoc is missing.

    orvane_lintrel_swath_control_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import sys

from lintrel_planter import saved_working_set
from orvane_companion_gateway_test import Schemas, saved_planter_config
from orvane_lintrel_control_test import CONTROL_WINDOW, TILE_POINT, place_lintrel_tile
from planter_config_patch import LINTREL_MODULE
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, light, merge_into_planter_config, pixel,
                            replace_in_planter_config, skip_without, switch_line, tap_and_wait, text_width,
                            wait_for_log)

ROWS = 16
SECTIONS = 4
# The number of PlanterConfig.swath_control.
SWATH_CONTROL = 6
SWATH = ("swath_control { control_style: CONTROL_ROW_CLUTCHES clutch_type: CLUTCH_TYPE_AIR section_count: %d%s }" %
         (SECTIONS, "".join(" row_swath_section: %d" % (row * SECTIONS // ROWS) for row in range(ROWS))))
CHANGED_FLAG = "control_plan_field_boundary: false"

CONTROL_PLAN_BUTTON = (453, 200)
FIELD_BOUNDARY_TOGGLE = (270, 146)
LEFT_ARROW = (85, 342)
BUTTON_LINE = r"Lintrel Control Button 0 pressed, state=\d+, index=-?\d+$"
STEP_LINE = r"Lintrel Control SetFromLeft: index=0, value=[01]$"

# A point of the swath mode box clear of its text.
MODE_BOX = (409, 116)
ENABLED_GREEN = (0, 255, 0)
MANUAL_YELLOW = (255, 255, 0)
# Boxes (x, y, w, h) of texts: the plan button's title, the detail column's
# first two toggles' labels and the plan list's first two lines.
PLAN_TITLE = (403, 162, 103, 40)
FIELD_TOGGLE_LABEL = (180, 138, 184, 20)
INNER_TOGGLE_LABEL = (180, 202, 184, 20)
FIELD_LIST_LINE = (403, 207, 103, 14)
INNER_LIST_LINE = (403, 222, 103, 14)
HEADLANDS_LIST_LINE = (403, 252, 103, 14)


def grey(r, g, b):
    """The grey of a text that is off."""
    return 100 <= r <= 160 and abs(r - g) < 6 and abs(g - b) < 6


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def mode_is(colour, what):
    def problem(png):
        got = pixel(png, *MODE_BOX)
        return None if got == colour else "the swath mode box is %s, not %s (%s)" % (got, colour, what)
    return problem


def greyed(png, box):
    """Whether the box shows a text, all grey."""
    return text_width(png, box, light) == 0 and text_width(png, box, grey) > 0


def editor_open(png):
    if text_width(png, PLAN_TITLE, yellow) == 0:
        return "the plan button's title is not the yellow \"Save Control Plan\""
    if text_width(png, FIELD_TOGGLE_LABEL, light) == 0 or text_width(png, INNER_TOGGLE_LABEL, light) == 0:
        return "the detail column shows no white field and inner boundary toggles"
    return None


def field_toggled(png):
    if not greyed(png, FIELD_TOGGLE_LABEL):
        return "the field boundary toggle is not grey"
    if text_width(png, INNER_TOGGLE_LABEL, light) == 0:
        return "the inner boundary toggle is not white"
    return None


def plan_listed(png):
    """The plan list shows the saved plan: field boundary off, inner boundary on."""
    if text_width(png, PLAN_TITLE, yellow) != 0 or text_width(png, PLAN_TITLE, light) == 0:
        return "the plan button's title is not the white \"Control Plan\""
    if not greyed(png, FIELD_LIST_LINE):
        return "the plan list's \"Field Boundary\" is not grey"
    if text_width(png, INNER_LIST_LINE, light) == 0:
        return "the plan list's \"Inner Boundary\" is not white"
    return None


def manual(png):
    problem = mode_is(MANUAL_YELLOW, "Manual")(png)
    if problem:
        return problem
    # Its three lines end above the plan list's last one.
    if text_width(png, PLAN_TITLE, light) == 0 or text_width(png, HEADLANDS_LIST_LINE, light) != 0:
        return "the manual section control button does not stand in place of the plan"
    return None


def top_level_swath_control(work, schemas):
    text = "\n" + saved_planter_config(work, schemas)
    start = text.find("\nswath_control {\n")
    return "" if start < 0 else text[start + 1:text.find("\n}\n", start) + 1]


def open_control_screen(orvane, shots, name):
    tap_and_wait(orvane, TILE_POINT, switch_line(CONTROL_WINDOW), DASHBOARD_WINDOW)
    orvane.wait_for_screen(os.path.join(shots, name), mode_is(ENABLED_GREEN, "Enabled"), GIVE_UP_S)


def save_control_plan(orvane, shots, work, schemas):
    orvane.tap(*CONTROL_PLAN_BUTTON, window=CONTROL_WINDOW)
    orvane.wait_for_screen(os.path.join(shots, "editor.png"), editor_open, GIVE_UP_S)
    orvane.tap(*FIELD_BOUNDARY_TOGGLE, window=CONTROL_WINDOW)
    orvane.wait_for_screen(os.path.join(shots, "toggled.png"), field_toggled, GIVE_UP_S)
    if CHANGED_FLAG in top_level_swath_control(work, schemas):
        fail("the toggle changed the saved plan before it was saved")
    orvane.tap(*CONTROL_PLAN_BUTTON, window=CONTROL_WINDOW)
    orvane.wait_for_screen(os.path.join(shots, "saved.png"), plan_listed, GIVE_UP_S)
    orvane.wait_for(lambda: CHANGED_FLAG in top_level_swath_control(work, schemas), GIVE_UP_S,
                    "the saved planter file's swath control holds no %r" % CHANGED_FLAG)


def press_left_arrow(orvane, shots):
    pressed = tap_and_wait(orvane, LEFT_ARROW, BUTTON_LINE, CONTROL_WINDOW)
    wait_for_log(orvane, STEP_LINE, pressed.end(), GIVE_UP_S)
    orvane.wait_for_screen(os.path.join(shots, "manual.png"), manual, GIVE_UP_S)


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
        place_lintrel_tile(os.path.join(session.work, "etc", "config.txt"))
        config = saved_working_set(session, orvane_path, [])
        replace_in_planter_config(config, SWATH_CONTROL, schemas.encode("veltrin.config.PlanterConfig", SWATH))
        merge_into_planter_config(config, LINTREL_MODULE)

        orvane = session.start(orvane_path, "control", [])
        orvane.wait_for_dashboard()
        open_control_screen(orvane, shots, "enabled.png")
        save_control_plan(orvane, shots, session.work, schemas)
        press_left_arrow(orvane, shots)
        orvane.stop()

        if CHANGED_FLAG not in top_level_swath_control(session.work, schemas):
            fail("after the second run the saved swath control is %r" % top_level_swath_control(session.work, schemas))
        orvane = session.start(orvane_path, "restart", [])
        orvane.wait_for_dashboard()
        if CHANGED_FLAG not in top_level_swath_control(session.work, schemas):
            fail("after the restart the saved swath control is %r" % top_level_swath_control(session.work, schemas))
        open_control_screen(orvane, shots, "restarted.png")
        orvane.wait_for_screen(os.path.join(shots, "restarted-plan.png"), plan_listed, GIVE_UP_S)
        orvane.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
