#!/usr/bin/env python3
"""The AUX sensors the simulation file writer gives the rows asked, listed
on the AUX page (window 89), end to end on the simulator.

The writer records a 16-row planter with a vacuum sensor (AUX type 1)
reading a steady 2.5 V on the row-unit modules of rows 3 and 6
(--aux-rows=2,5): once the shipped planter, whose connectors report the
sensors, and once a planter on kRotor drives, whose row modules do (a
first start saves the working set, the planter file is then put on kRotor
drives). From the run screen the setup cell opens the planter setup (window
11) and its Diagnose tab (88); once the AUX box shows, a tap on it opens
the AUX page. The page's texts in the debug log (--d_window_texts) list
those two rows only, each sensor "Vac" with its vacuum in inches of water,
and no drawing after the first drops a row's reading (each row is read
every cycle). Two taps on the first reading column's header step it from
its first scaled value through the second to the voltage: both rows'
first channel then reads the sensor's 2.5 V, as the connector's byte
(2.480 V) or the row module's 12 bits (2.500 V) give it.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    aux_sensors_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from level_two_pages_test import KROTOR_DRIVES, open_diagnose_tab
from screen_session import (GIVE_UP_S, Session, fail, merge_into_planter_config, pixel, skip_without, switch_line,
                            tap_and_wait)

DIAGNOSE_WINDOW, AUX_WINDOW = 88, 89
# The Diagnose tab's AUX box on these planters, and a pixel of its fill
# clear of its label: green once the rows' sensors report.
AUX_BOX = (477, 126)
AUX_BOX_FILL = (442, 114)
GREEN = (0, 255, 0)
# The header of the first reading column; a tap steps its value mode.
FIRST_READING_HEADER = (172, 130)
TEXTS = re.compile(r"^\d+: Window 89 texts: (.*)$", re.M)
AUX_ROWS = 2
# Each planter: the writer's options, whether its file is put on kRotor
# drives, each vacuum sensor cell's reading scaled and the first
# channels' voltage, and how many channels of each row list the sensor.
PLANTERS = [
    {"name": "connectors", "writer": ["--aux-rows=2,5"], "krotor": False, "scaled": '14.0 " H2O',
     "volts": "2.480 V", "channels": 3},
    {"name": "row modules", "writer": ["--krotor", "--aux-rows=2,5"], "krotor": True, "scaled": '14.1 " H2O',
     "volts": "2.500 V", "channels": 1},
]


def vacuum_cells(run, after):
    """Per drawing of window 89 logged past the offset, the reading of each
    cell typed "Vac", in order."""
    drawings = []
    for texts in TEXTS.findall(run.text()[after:]):
        cells = texts.split(" | ")
        drawings.append([cells[i + 1] for i in range(len(cells) - 1) if cells[i] == "Vac"])
    return drawings


def wait_for_drawing(run, after, wanted, what):
    """Waits until the latest drawing logged past the offset lists wanted."""
    last = []

    def shown():
        drawings = vacuum_cells(run, after)
        last[:] = drawings[-1:]
        return last == [wanted]

    run.wait_for(shown, GIVE_UP_S, lambda: "window 89 does not list %s: its last drawing's vacuum cells %s"
                 % (what, last))


def check_planter(session, orvane, writer, planter):
    shots = os.path.join(session.work, "shots")
    os.makedirs(shots, exist_ok=True)
    subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat")] + planter["writer"], check=True,
                   capture_output=True)
    if planter["krotor"]:
        first = session.start(orvane, "first-start", [])
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)
    run = session.start(orvane, "aux", ["--d_window_texts"])
    open_diagnose_tab(run)
    run.wait_for_screen(os.path.join(shots, "diagnose.png"),
                        lambda png: None if pixel(png, *AUX_BOX_FILL) == GREEN else "no green AUX box", GIVE_UP_S)
    after = tap_and_wait(run, AUX_BOX, switch_line(AUX_WINDOW), DIAGNOSE_WINDOW).end()
    scaled = [planter["scaled"]] * planter["channels"] * AUX_ROWS
    wait_for_drawing(run, after, scaled, "rows 3 and 6 with their vacuum")
    run.screenshot(os.path.join(shots, "aux.png"))
    run.tap_times(*FIRST_READING_HEADER, 2, AUX_WINDOW)
    volts = ([planter["volts"]] + [planter["scaled"]] * (planter["channels"] - 1)) * AUX_ROWS
    wait_for_drawing(run, after, volts, "the first channels' voltage")
    run.screenshot(os.path.join(shots, "aux-voltage.png"))
    # The page is drawn again as its figures change: from the first full
    # list on, no drawing lost a row's reading.
    drawings = vacuum_cells(run, after)
    unsteady = [cells for cells in drawings[drawings.index(scaled):] if cells not in (scaled, volts)]
    if unsteady:
        fail("on the planter of %s window 89 changed its list between drawings: %s"
             % (planter["name"], unsteady[:3]))
    run.stop()


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool")
    for planter in PLANTERS:
        with Session(runtime, 480) as session:
            check_planter(session, orvane, writer, planter)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
