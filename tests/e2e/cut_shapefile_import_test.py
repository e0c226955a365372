#!/usr/bin/env python3
"""A shapefile cut short on the drive, imported by taps.

The USB folder "./usb" holds two shapefiles that ogr2ogr writes from
GeoJSON, "Zones" and "Cut", whose ".shp" is then cut to 150 bytes. The Data
tab's import names the one refused ("These shapefiles could not be read and
were not imported: Cut.shp") and counts the other ("Successfully imported 1
Shapefiles."); "./mapping" holds "Zones" but no member of "Cut", and SIGTERM
ends the program with status 0.

    cut_shapefile_import_test.py ORVANE RUNTIME

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or ogr2ogr is missing."""
import os
import sys

import season_screens as screens
from season_test import rectangle, write_polygons
from screen_session import GIVE_UP_S, Session, fail, skip_without, switch_line, tap_and_wait, wait_for_log

OPTIONS = ["--d_popups"]
REFUSED = r"Added popup.*These shapefiles could not be read and were not imported: Cut\.shp"
COUNTED = r"Added popup.*Successfully imported 1 Shapefiles\."


def write_drive(usb):
    os.makedirs(usb, exist_ok=True)
    for name in ("Zones", "Cut"):
        write_polygons(usb, name, [({"RATE": 32000}, rectangle(-100.0, -100.0, 100.0, 100.0))])
    with open(os.path.join(usb, "Cut.shp"), "r+b") as shapes:
        shapes.truncate(150)


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool", "ogr2ogr")
    with Session(runtime, 480) as session:
        work = session.work
        run, shots = screens.start_on_setup_tab(session, orvane, "import", OPTIONS, write_drive)
        tap_and_wait(run, screens.DATA_TAB, switch_line(screens.DATA_WINDOW), screens.SETUP_WINDOW)
        # Past the line the tap brought: what the new screen logs at once counts.
        after = tap_and_wait(run, screens.IMPORT_TILE, switch_line(screens.IMPORT_WINDOW), screens.DATA_WINDOW).end()
        run.tap(*screens.IMPORT_BOUNDARY_TILE, window=screens.IMPORT_WINDOW)
        wait_for_log(run, REFUSED, after, GIVE_UP_S)
        wait_for_log(run, COUNTED, after, GIVE_UP_S)
        for shot in ("refused.png", "counted.png"):
            screens.answer_popup(run, os.path.join(shots, shot), r"Popup: .*")
        mapping = sorted(os.listdir(os.path.join(work, "mapping")))
        if not {"Zones.shp", "Zones.shx", "Zones.dbf"} <= set(mapping):
            fail("the readable shapefile was not imported: %r" % mapping)
        if any(name.startswith("Cut.") for name in mapping):
            fail("the cut shapefile was imported: %r" % mapping)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
