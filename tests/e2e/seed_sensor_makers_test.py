#!/usr/bin/env python3
"""The seed data page (window 98) names each row's seed sensor maker by the
row's own sensor, end to end on the simulator.

The simulator's option --d_sim_glimora_rows=1,3 gives rows 2 and 4 Glimora
sensors. On the factory planter the rows' seeds come through the
connectors, which report those channels' sensors as Glimora sensors; on a
planter on kRotor drives they come through the row modules, whose device
table records carry the Glimora sensor kind. From the run screen the setup
cell opens the planter setup (window 11), its fourth tab the Diagnose tab
(window 88), whose Seed Data box opens the page. The page's texts come from
the debug log (--d_window_texts): on both planters the Seed Sensor cells of
rows 1 to 5 read "DICKEY-john", "Glimora", "DICKEY-john", "Glimora",
"DICKEY-john".

Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, first_mismatch, merge_into_planter_config,
                            skip_without, switch_line, tap_and_wait)

SETUP_WINDOW, DIAGNOSE_WINDOW, SEED_DATA_WINDOW = 11, 88, 98
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The Diagnose tab's Seed Data box on both planters, and a pixel of its
# fill clear of its label: green once the rows' seed sensors report.
SEED_DATA_BOX = (169, 126)
SEED_DATA_FILL = (135, 115)
GREEN = (0, 255, 0)
GLIMORA_ROWS = ["--d_sim_glimora_rows=1,3"]
# PlanterConfig.planter (3, length 3) . drive_system (21: key 168 as a varint) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = bytes([0x1A, 3, 0xA8, 0x01, 2])
PAGE_LINE = re.compile(r"Window %d texts: (.*)$" % SEED_DATA_WINDOW, re.M)
# A line's source cell, followed by its sensor cell.
SOURCE = re.compile(r"TK \d[AB]$|SRM$")
EXPECTED = ["DICKEY-john", "Glimora", "DICKEY-john", "Glimora", "DICKEY-john"]


def shown_sensors(orvane, after):
    """The Seed Sensor cells of the page's lines in the order shown, from its
    last logged showing past the offset."""
    showings = list(PAGE_LINE.finditer(orvane.text(), after))
    if not showings:
        return []
    cells = showings[-1].group(1).split(" | ")
    return [cells[i + 1] for i, cell in enumerate(cells[:-1]) if SOURCE.match(cell)]


def check_page(session, orvane, what):
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(orvane, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), SETUP_WINDOW)
    diagram = os.path.join(session.work, "diagnose.png")
    orvane.wait_for_screen(diagram, lambda png: first_mismatch(png, [SEED_DATA_FILL + (GREEN, "the Seed Data box")]),
                           GIVE_UP_S)
    opened = tap_and_wait(orvane, SEED_DATA_BOX, switch_line(SEED_DATA_WINDOW), DIAGNOSE_WINDOW).end()
    orvane.wait_for(lambda: shown_sensors(orvane, opened)[:len(EXPECTED)] == EXPECTED, GIVE_UP_S,
                    lambda: "%s: the page's Seed Sensor cells read %s" % (what, shown_sensors(orvane, opened)))
    orvane.stop()


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    with Session(runtime, 480) as session:
        check_page(session, session.start(orvane_path, "connectors", ["--d_window_texts"] + GLIMORA_ROWS), "connectors")
    with Session(runtime, 480) as session:
        simfile = os.path.join(session.work, "simdata", "sim_data.dat")
        subprocess.run([simfile_writer, simfile, "--krotor"], check=True, capture_output=True)
        first = session.start(orvane_path, "first-start", [])
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)
        check_page(session, session.start(orvane_path, "row-modules", ["--d_window_texts"] + GLIMORA_ROWS), "row modules")
    print("PASS")


if __name__ == "__main__":
    main()
