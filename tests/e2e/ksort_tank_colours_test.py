#!/usr/bin/env python3
"""On a kPrism Select planter whose rows plant from tank 2 alone, the rows'
actual population shows in tank 2's colours and each tank's commanded
population in its own Cmd box, end to end on the simulator.

The simulation file writer records a 16-row planter on kRotor drives. A
first start saves the working set; the planter file is then given the
kPrism Select drive, the Lintrel module the rate control needs and one
seeding drive motor over every row whose manual population is 32000 on
tank 2 and none on tank 1. From the run screen the setup cell opens the
planter setup (window 11), its fourth tab the Diagnose tab (window 88):
its Seed Data box opens the seed data page (window 98), whose first row's
"Pop Actual" box is filled in tank 2's blue while its "Pop Cmd" box stays
green; Back and the kPrism Select box open the drive page (window 105),
whose first location's Actual box is blue too, and whose logged texts
(--d_window_texts) give the location's upper line (tank 2) the Cmd text
"32000" and its lower line (tank 1) "0", and, no hybrid being assigned,
the Tank texts of the tanks' names, "Blue" and "Orange". Exits 77 (skipped) when Xvfb,
ImageMagick, xdotool or protoc is missing.

    ksort_tank_colours_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from orvane_companion_gateway_test import Schemas
from planter_config_patch import LINTREL_MODULE, protobuf_field
from planter_start import merged, record_simulation, replaced, start_patched
from screen_session import DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, skip_without, switch_line
from setup_hubs import leave_row_alarm_jumps

SETUP_WINDOW, DIAGNOSE_WINDOW, SEED_DATA_WINDOW, DRIVE_WINDOW = 11, 88, 98, 105
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
BACK = (590, 440)
# The Diagnose tab's Seed Data and kPrism Select boxes, and a pixel of
# each one's fill clear of its label: green once the modules report.
SEED_DATA_BOX = (168, 125)
SEED_DATA_FILL = (135, 115)
DRIVE_BOX = (374, 207)
DRIVE_FILL = (340, 200)
# PlanterConfig.planter (3) . drive_system (21) = DRIVE_SYSTEM_KSORT (3).
KSORT_DRIVES = protobuf_field(3, 2, protobuf_field(21, 0, 3))
VARIABLE_RATE = 5
ROWS = 16
SEEDING_DRIVE = ("variable_rate { planting_drive_section { state: VR_DRIVE_STATE_SEEDING "
                 "brand: VR_DRIVE_BRAND_KROTOR rows: ACTIVE_ROWS_ALL tank { } "
                 "tank { default_population: 32000 manual_population: 32000 } }%s%s }"
                 % (" planting_drive_section { }" * 5, " row_section: 0" * ROWS))
GREEN = (0, 255, 0)
TANK_2_BLUE = (0, 112, 192)
# The seed data page's first row: a pixel of its Pop Actual and of its Pop
# Cmd box, left of their texts.
POP_ACTUAL_FILL = (203, 164)
POP_CMD_FILL = (270, 164)
# The drive page's first location: a pixel of its Actual box, left of its text.
DRIVE_ACTUAL_FILL = (68, 178)
DRIVE_TEXTS = re.compile(r"Window %d texts: [^|]*\| (.*)$" % DRIVE_WINDOW, re.M)
# The drive page's lines: Actual, Tank, Cmd, two RPM, Stability, Volts,
# Amps and Duty boxes each.
LINE_CELLS = 9
TANK_CELL, CMD_CELL = 1, 2


def first_location_cells(orvane, after, cell):
    """The texts of the cell in the first location's upper and lower lines
    in the drive page's last logged texts past the offset, or None."""
    showings = list(DRIVE_TEXTS.finditer(orvane.text(), after))
    if not showings:
        return None
    cells = showings[-1].group(1).split(" | ")
    if len(cells) < 2 * LINE_CELLS:
        return None
    return cells[cell].strip(), cells[LINE_CELLS + cell].strip()


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    orvane_path, runtime, proto_dir, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    with Session(runtime, 480) as session:
        record_simulation(session, writer, "--krotor", "--duration=600")
        seeding = Schemas(proto_dir).encode("veltrin.config.PlanterConfig", SEEDING_DRIVE)
        orvane = start_patched(session, orvane_path, "ksort", ["--d_window_texts"],
                               merged(KSORT_DRIVES + LINTREL_MODULE), replaced(VARIABLE_RATE, seeding))
        # The rows' alarms on the moving simulated planter open the row details by themselves.
        leave_row_alarm_jumps(orvane)
        orvane.wait_for_dashboard()
        orvane.tap_and_wait(SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        orvane.tap_and_wait(DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), SETUP_WINDOW)
        diagram = os.path.join(session.work, "diagnose.png")
        orvane.wait_for_screen(diagram, lambda png: first_mismatch(png, [SEED_DATA_FILL + (GREEN, "the Seed Data box"),
                                                                         DRIVE_FILL + (GREEN, "the kPrism Select box")]),
                               GIVE_UP_S)
        orvane.tap_and_wait(SEED_DATA_BOX, switch_line(SEED_DATA_WINDOW), DIAGNOSE_WINDOW)
        orvane.wait_for_screen(os.path.join(session.work, "seed_data.png"), lambda png: first_mismatch(png, [
            POP_ACTUAL_FILL + (TANK_2_BLUE, "the first row's Pop Actual in tank 2's colour"),
            POP_CMD_FILL + (GREEN, "the first row's Pop Cmd in its state's colour")]), GIVE_UP_S)
        orvane.tap_and_wait(BACK, switch_line(DIAGNOSE_WINDOW), SEED_DATA_WINDOW)
        opened = orvane.tap_and_wait(DRIVE_BOX, switch_line(DRIVE_WINDOW), DIAGNOSE_WINDOW).end()
        orvane.wait_for_screen(os.path.join(session.work, "drive.png"), lambda png: first_mismatch(png, [
            DRIVE_ACTUAL_FILL + (TANK_2_BLUE, "the first location's Actual in tank 2's colour")]), GIVE_UP_S)
        orvane.wait_for(lambda: first_location_cells(orvane, opened, CMD_CELL) == ("32000", "0"), GIVE_UP_S,
                        lambda: "the first location's Cmd texts read %s, not 32000 on tank 2 and 0 on tank 1" %
                        (first_location_cells(orvane, opened, CMD_CELL),))
        tanks = first_location_cells(orvane, opened, TANK_CELL)
        if tanks != ("Blue", "Orange"):
            fail("the first location's Tank texts read %s, not the tanks' names Blue and Orange" % (tanks,))
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
