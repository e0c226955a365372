#!/usr/bin/env python3
"""The Lintrel module's position set by taps from the run screen, end to
end, stored and shown again after a restart.

A first start saves the working set; the planter is then given hydraulic
drives and a Lintrel module. Taps on the run screen's setup cell (window
11), the "Systems" tab (63) and the Calibration picture (17) show the "LNM
Position\\nCalibration" cell, which opens window 62: no position is chosen
(every position's label white) and the up cell reads "LNM Orientation
Health Check" in white. A tap on the "Right Facing" position of the module
lying horizontal, label down, leads back to the hub and the planter file
holds it. After a restart window 62 shows that position's label in yellow
and the others white. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool
or protoc is missing.

    lnm_position_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from lintrel_checks_from_hub_test import HYDRAULIC_DRIVES
from planter_config_patch import LINTREL_MODULE
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, decoded_planter_config, fail, light,
                            merge_into_planter_config, skip_without, switch_line, tap_and_wait, text_width)
from setup_hubs import open_calibration_hub

OPTIONS = ["--sim"]
CALIBRATION_WINDOW, POSITION_WINDOW = 17, 62
POSITION_CELL = (202, 336)
HOME_CELL = (590, 48)
# The label boxes of the twelve positions on the screen, in the order of the
# stored orientations 1 to 12 (horizontal label up, horizontal label down,
# then standing).
POSITION_BOXES = [(x + 10, y + 10, 85, 60) for y in (165, 249) for x in (20, 145)] + \
                 [(x + 10, y + 10, 85, 60) for y in (165, 249) for x in (286, 411)] + \
                 [(x + 10, 383, 85, 60) for x in (28, 153, 278, 403)]
CHOSEN = 6
UP_LABEL = (548, 200, 86, 80)
ORIENTATION = re.compile(r"\n  orientation: (\w+)")


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def stored_orientation(work, proto):
    found = ORIENTATION.search(decoded_planter_config(work, proto)[decoded_planter_config(work, proto)
                                                                  .find("\nlintrel {"):])
    return found.group(1) if found else None


def positions_problem(chosen):
    """A screen problem: the chosen position (1 to 12, 0 none) not the only yellow label."""
    def problem(png):
        for number, box in enumerate(POSITION_BOXES, start=1):
            wanted, other = (yellow, light) if number == chosen else (light, yellow)
            if text_width(png, box, wanted) < 10 or text_width(png, box, other) > 0:
                return "position %d's label is not drawn in %s alone" % (number, wanted.__name__)
        if text_width(png, UP_LABEL, light) < 20:
            return "the up cell's label is not white"
        return None
    return problem


def open_position_screen(run, shots, name, chosen):
    open_calibration_hub(run)
    tap_and_wait(run, POSITION_CELL, switch_line(POSITION_WINDOW), CALIBRATION_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + ".png"), positions_problem(chosen), GIVE_UP_S)


def main():
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), HYDRAULIC_DRIVES + LINTREL_MODULE)

        run = session.start(orvane, "position", OPTIONS)
        run.wait_for_dashboard()
        open_position_screen(run, shots, "none", 0)
        x, y, w, h = POSITION_BOXES[CHOSEN - 1]
        tap_and_wait(run, (x + w // 2, y + h // 2), switch_line(CALIBRATION_WINDOW), POSITION_WINDOW)
        run.wait_for(lambda: stored_orientation(session.work, proto) == "LNM_ORIENTATION_HORZ_DOWN_RIGHT",
                     GIVE_UP_S, lambda: "the planter file holds the orientation %s"
                     % stored_orientation(session.work, proto))
        tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), CALIBRATION_WINDOW)
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_position_screen(restarted, shots, "restarted", CHOSEN)
        restarted.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
