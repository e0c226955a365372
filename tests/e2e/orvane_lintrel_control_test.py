#!/usr/bin/env python3
"""The Lintrel/kRotor control screen reached from its dashboard tile, end to
end, on the simulator.

The working set's display settings put the Lintrel tile in the first cell
of the runtime's six-tile layout. A tap on it opens window 77, and the
screenshot shows the screen's section panels: the white outlines of the
detail column and of the clutch strip's two ends at their rectangles, over
the screen's panel, and the title bar. Home returns to the dashboard and
the program must exit 0.

The plain simulator has no Lintrel module, so its swath mode stays "not
present"; orvane_lintrel_swath_control_test.py gives the planter one and
presses the clutch arrows and the control plan.

Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    orvane_lintrel_control_test.py ORVANE RUNTIME"""
import os
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, light, read_text, skip_without,
                            switch_line, tap_and_wait, text_width)

LAYOUT_KEY = "dashboard_layout_6x4x4="
FIRST_TILE = "Population"
LINTREL_TILE = "Lintrel"
TILE_POINT = (95, 60)
HOME = (590, 48)
CONTROL_WINDOW = 77
WHITE = (255, 255, 255)
TITLE_BOX = (2, 2, 536, 46)

OUTLINES = [
    (171, 200, WHITE, "the detail column's left outline"),
    (370, 200, WHITE, "the detail column's right outline"),
    (100, 281, WHITE, "the top of the left clutch end's outline"),
    (371, 330, WHITE, "the left of the right clutch end's outline"),
    (1, 330, WHITE, "the left of the left clutch end's outline"),
]


def place_first_tile(config, tile):
    """Puts tile first in the working set's six-tile run screen layout."""
    lines = read_text(config).splitlines()
    for i, line in enumerate(lines):
        if line.startswith(LAYOUT_KEY):
            tiles = line[len(LAYOUT_KEY):].split(", ")
            if tiles[0] != FIRST_TILE:
                fail("the six-tile layout begins with %r, not %r" % (tiles[0], FIRST_TILE))
            lines[i] = LAYOUT_KEY + ", ".join([tile] + tiles[1:])
            break
    else:
        fail("the working set's display settings have no six-tile layout")
    with open(config, "w") as out:
        out.write("\n".join(lines) + "\n")


def place_lintrel_tile(config):
    place_first_tile(config, LINTREL_TILE)


def control_problem(png):
    problem = first_mismatch(png, OUTLINES)
    if problem:
        return problem
    if text_width(png, TITLE_BOX, light) == 0:
        return "the title bar has no title"
    return None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = sys.argv[1], sys.argv[2]
    with Session(runtime, 480) as session:
        place_lintrel_tile(os.path.join(session.work, "etc", "config.txt"))
        shot = os.path.join(session.work, "control.png")
        orvane = session.start(orvane_path, "control", [])
        orvane.wait_for_dashboard()

        tap_and_wait(orvane, TILE_POINT, switch_line(CONTROL_WINDOW), DASHBOARD_WINDOW)
        orvane.wait_for_screen(shot, control_problem, GIVE_UP_S)
        tap_and_wait(orvane, HOME, switch_line(DASHBOARD_WINDOW), CONTROL_WINDOW)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
