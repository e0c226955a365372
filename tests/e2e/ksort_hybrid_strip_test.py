#!/usr/bin/env python3
"""On a kPrism Select planter whose first five rows plant from tank 1 and the
others from tank 2, the level-two population, singulation and SRI pages
show each row's tank colour in the strip along its bars, end to end on the
simulator.

The simulation file writer records a 16-row planter on kRotor drives. A
first start saves the working set; the planter file is then given the
kPrism Select drive, the Lintrel module the rate control needs and two
seeding drive motors: the first over rows 1 to 5 with its manual
population of 32000 on tank 1, the second over rows 6 to 16 with it on
tank 2. Once the run screen's singulation tile shows a figure, the tile
opens the singulation page (window 161), its up arrow the population page (window 160) and two taps
of the down arrow the SRI page (window 163). On each the strip above the
first panel's bars shows rows 1 to 5 in tank 1's orange and rows 6 to 8 in
tank 2's blue, and the strip below the second panel's bars rows 9 to 16 in
blue. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    ksort_hybrid_strip_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import sys

from ksort_tank_colours_test import KSORT_DRIVES, VARIABLE_RATE
from live_seedlings_test import SINGULATION_FIGURE
from orvane_companion_gateway_test import Schemas
from planter_config_patch import LINTREL_MODULE
from planter_start import merged, record_simulation, replaced, start_patched
from screen_session import DASHBOARD_WINDOW, GIVE_UP_S, Session, first_mismatch, skip_without, switch_line
from setup_hubs import leave_row_alarm_jumps

POPULATION_WINDOW, SINGULATION_WINDOW, SRI_WINDOW = 160, 161, 163
SINGULATION_TILE = (292, 60)
UP_ARROW = (590, 240)
DOWN_ARROW = (590, 336)
ROWS = 16
FIRST_TANK_ROWS = 5


def seeding_drive(tank):
    """A kRotor seeding drive motor with its manual population on the tank (0 or 1) alone."""
    tanks = ["tank { default_population: 0 }", "tank { default_population: 0 }"]
    tanks[tank] = "tank { default_population: 32000 manual_population: 32000 }"
    return ("planting_drive_section { state: VR_DRIVE_STATE_SEEDING brand: VR_DRIVE_BRAND_KROTOR "
            "rows: ACTIVE_ROWS_CUSTOM %s }" % " ".join(tanks))


SEEDING_DRIVES = ("variable_rate { vr_manual_mode: VR_MANUAL_MODE_MULTIPLE %s %s%s%s }" %
                  (seeding_drive(0), seeding_drive(1), " planting_drive_section { }" * 4,
                   "".join(" row_section: %d" % (0 if row < FIRST_TANK_ROWS else 1) for row in range(ROWS))))
ORANGE = (225, 108, 10)
BLUE = (0, 112, 192)
# Each panel's strip: 460 wide from x 61, the first panel's from y 62 above
# its bars, the second's from y 433 below them; 8 rows a panel. A pixel of
# each row's cell clear of its row number.
STRIP_X, STRIP_W, FIRST_STRIP_Y, SECOND_STRIP_Y, PANEL_ROWS = 61, 460, 62, 433, 8


def strip_cells():
    cells = []
    for row in range(ROWS):
        slot = row % PANEL_ROWS
        y = FIRST_STRIP_Y if row < PANEL_ROWS else SECOND_STRIP_Y
        colour = ORANGE if row < FIRST_TANK_ROWS else BLUE
        cells.append((STRIP_X + slot * STRIP_W // PANEL_ROWS + 8, y + 4, colour, "row %d's tank colour" % (row + 1)))
    return cells


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    orvane_path, runtime, proto_dir, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    with Session(runtime, 480) as session:
        record_simulation(session, writer, "--krotor", "--duration=600")
        seeding = Schemas(proto_dir).encode("veltrin.config.PlanterConfig", SEEDING_DRIVES)
        orvane = start_patched(session, orvane_path, "ksort", ["--d_tile_texts"],
                               merged(KSORT_DRIVES + LINTREL_MODULE), replaced(VARIABLE_RATE, seeding))
        # The rows' alarms on the moving simulated planter open the row details by themselves.
        leave_row_alarm_jumps(orvane)
        orvane.wait_for_dashboard()
        orvane.wait_for(lambda: orvane.settle() >= 0 and SINGULATION_FIGURE.search(orvane.text()), 2 * GIVE_UP_S,
                        "the singulation tile shows no figure")
        pages = [(SINGULATION_TILE, SINGULATION_WINDOW, DASHBOARD_WINDOW, "singulation"),
                 (UP_ARROW, POPULATION_WINDOW, SINGULATION_WINDOW, "population"),
                 (DOWN_ARROW, SINGULATION_WINDOW, POPULATION_WINDOW, None),
                 (DOWN_ARROW, SRI_WINDOW, SINGULATION_WINDOW, "sri")]
        for point, window, shown, name in pages:
            orvane.tap_and_wait(point, switch_line(window), shown)
            if name is not None:
                orvane.wait_for_screen(os.path.join(session.work, name + ".png"),
                                       lambda png: first_mismatch(png, strip_cells()), GIVE_UP_S)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
