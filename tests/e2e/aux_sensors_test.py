#!/usr/bin/env python3
"""The AUX sensors the simulation file writer gives the rows asked, listed
on the AUX page (window 89), end to end on the simulator.

The writer records the shipped 16-row planter with a vacuum sensor (AUX
type 1) reading a steady 2.5 V on the row-unit modules of rows 3 and 6
(--aux-rows=2,5). From the run screen the setup cell opens the planter
setup (window 11) and its Diagnose tab (88); once the AUX box shows, a tap
on it opens the AUX page. The page's texts in the debug log
(--d_window_texts) list those two rows only, each channel "Vac" with the
sensor's vacuum, 14.0 inches of water, and no drawing after the first
drops a row's reading (each row is read every cycle). Two taps on the first reading
column's header step it from its first scaled value through the second to
the voltage: both rows' first channel then reads the sensor's 2.5 V as
its byte gives it, 2.480 V.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    aux_sensors_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from level_two_pages_test import open_diagnose_tab
from screen_session import GIVE_UP_S, Session, fail, pixel, skip_without, switch_line, tap_and_wait, wait_until

DIAGNOSE_WINDOW, AUX_WINDOW = 88, 89
# The Diagnose tab's AUX box on this planter, and a pixel of its fill
# clear of its label: green once the rows' sensors report.
AUX_BOX = (477, 126)
AUX_BOX_FILL = (442, 114)
GREEN = (0, 255, 0)
# The header of the first reading column; a tap steps its value mode.
FIRST_READING_HEADER = (172, 130)
TEXTS = re.compile(r"^\d+: Window 89 texts: (.*)$", re.M)
VACUUM = ["Vac", '14.0 " H2O']
ROWS = 2
SCALED = ["AUX Level 2 Diagnostic Diagram"] + VACUUM * 3 * ROWS
VOLTAGE = ["AUX Level 2 Diagnostic Diagram"] + (["Vac", "2.480 V"] + VACUUM * 2) * ROWS


def listed(run, after):
    """The cells of each drawing of window 89 logged past the offset, up to
    its bottom boxes."""
    drawings = []
    for texts in TEXTS.findall(run.text()[after:]):
        cells = texts.split(" | ")
        ends = [i for i, cell in enumerate(cells) if cell.startswith("Section Plant")]
        drawings.append(cells[:ends[0]] if ends else cells)
    return drawings


def wait_for_drawing(run, after, wanted, what):
    """Waits until the latest drawing logged past the offset lists wanted."""
    last = []

    def shown():
        drawings = listed(run, after)
        last[:] = drawings[-1:]
        return last == [wanted]

    wait_until(shown, GIVE_UP_S, lambda: "window 89 does not list %s: its last drawing %s" % (what, last), run.program)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--aux-rows=2,5"], check=True,
                       capture_output=True)
        run = session.start(orvane, "aux", ["--d_window_texts"])
        open_diagnose_tab(run)
        run.wait_for_screen(os.path.join(shots, "diagnose.png"),
                            lambda png: None if pixel(png, *AUX_BOX_FILL) == GREEN else "no green AUX box", GIVE_UP_S)
        after = tap_and_wait(run, AUX_BOX, switch_line(AUX_WINDOW), DIAGNOSE_WINDOW).end()
        wait_for_drawing(run, after, SCALED, "rows 3 and 6 with their vacuum")
        run.screenshot(os.path.join(shots, "aux.png"))
        run.tap_times(*FIRST_READING_HEADER, 2, AUX_WINDOW)
        wait_for_drawing(run, after, VOLTAGE, "the first channels' voltage")
        run.screenshot(os.path.join(shots, "aux-voltage.png"))
        # The page is drawn again as its figures change: from the first full
        # list on, no drawing lost a row's reading.
        drawings = listed(run, after)
        since = drawings[drawings.index(SCALED):]
        unsteady = [cells for cells in since if cells not in (SCALED, VOLTAGE)]
        if unsteady:
            fail("window 89 changed its list between drawings: %s" % unsteady[:3])
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
