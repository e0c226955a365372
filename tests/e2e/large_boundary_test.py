#!/usr/bin/env python3
"""A boundary larger than a tile file holds, by taps on the simulator's
display.

The USB folder "./usb" holds a two-zone boundary shapefile of 3.3 by 4.4 km
that ogr2ogr writes from GeoJSON: at zoom 20 it covers about 18,000 tiles,
where a tile file holds 5449. The Data tab's import brings it into
"./mapping"; on the active field's screen (window 49) "Boundary File" picks
it. The mapping thread refuses it at once: the popup "Error loading boundary
map. The boundary is larger than the map can hold (about 1,100 acres)."
shows, the saved field does not keep the boundary, SIGTERM ends the
program with status 0 and the next start reaches the run screen.

    large_boundary_test.py ORVANE RUNTIME PROTO_DIR

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool, protoc or ogr2ogr is missing."""
import os
import subprocess
import sys

import season_screens as screens
from season_test import rectangle, write_polygons
from screen_session import GIVE_UP_S, Session, fail, setting_line, skip_without, tap_and_wait, wait_for_log

OPTIONS = ["--d_popups", "--d_mapping_gui"]
BOUNDARY = "Big"
# Each zone 1.65 km wide and 4.4 km tall, side by side.
ZONE_WIDTH_M = 1650.0
HEIGHT_M = 4400.0
# Window 49's "Boundary File" button, the file list's first file (below
# "None") and the result of the map's build.
BOUNDARY_BUTTON = (449, 455)
FIRST_FILE_ROW = (100, 142)
BOUNDARY_FILES_ITEM = 15
BOUNDARY_ATTRIBUTE_ITEM = 16
REFUSED_POPUP = (r"Added popup.*: Error loading boundary map\. The boundary is larger than the map can hold "
                 r"\(about 1,100 acres\)\.")


def saved_boundaries(work, proto_dir):
    """The boundary names of the saved client/farm/field configuration."""
    path = os.path.join(work, "config", "cff_config.dat")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as binary:
        tree = subprocess.run(["protoc", "--decode=veltrin.protobuf.ClientFarmFieldConfig", "-I", proto_dir,
                               "ClientFarmFieldConfig.proto"], stdin=binary, capture_output=True).stdout.decode()
    return [line.split('"')[1] for line in tree.splitlines() if line.strip().startswith("boundary_name:")]


def write_drive(usb):
    os.makedirs(usb, exist_ok=True)
    write_polygons(usb, BOUNDARY, [
        ({"zone": 1}, rectangle(-ZONE_WIDTH_M, -HEIGHT_M / 2, 0.0, HEIGHT_M / 2)),
        ({"zone": 2}, rectangle(0.0, -HEIGHT_M / 2, ZONE_WIDTH_M, HEIGHT_M / 2))])


def assign_boundary(run, shots):
    """Window 49: "Boundary File", the file's row and Enter, then Enter on
    its attribute list ("None")."""
    tap_and_wait(run, BOUNDARY_BUTTON, setting_line(BOUNDARY_FILES_ITEM), screens.FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "boundary_files.png"), lambda png: None, GIVE_UP_S)
    run.tap(*FIRST_FILE_ROW, window=screens.FIELD_WINDOW)
    tap_and_wait(run, screens.ENTER_CELL, setting_line(BOUNDARY_ATTRIBUTE_ITEM), screens.FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "boundary_attributes.png"), lambda png: None, GIVE_UP_S)
    tap_and_wait(run, screens.ENTER_CELL, setting_line(0), screens.FIELD_WINDOW)


def import_and_assign(run, shots):
    """From the Setup tab: the drive's boundary imported, then assigned to
    the active field on window 49. Returns the log's length before the
    assignment."""
    screens.import_prescriptions_and_boundaries(run, shots, 1)
    screens.go_home(run, screens.IMPORT_WINDOW)
    screens.open_setup_tab(run)
    screens.open_active_field(run, shots)
    after = len(run.text())
    assign_boundary(run, shots)
    return after


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc", "ogr2ogr")
    with Session(runtime, 480) as session:
        work = session.work
        run, shots = screens.start_on_setup_tab(session, orvane, "first", OPTIONS, write_drive)
        after = import_and_assign(run, shots)
        wait_for_log(run, REFUSED_POPUP, after, GIVE_UP_S)
        screens.answer_popup(run, os.path.join(shots, "refused.png"), r"Popup: .*")
        run.wait_for(lambda: "M/" + BOUNDARY not in saved_boundaries(work, proto_dir), GIVE_UP_S,
                     lambda: "the saved field keeps the boundary: %r" % saved_boundaries(work, proto_dir))
        run.stop()

        run = session.start(orvane, "second", OPTIONS)
        run.wait_for_dashboard()
        run.stop()
        if "Error loading boundary map" in run.text():
            fail("the refused boundary was loaded again at the next start")
    print("PASS")


if __name__ == "__main__":
    main()
