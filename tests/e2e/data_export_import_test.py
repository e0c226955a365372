#!/usr/bin/env python3
"""The Data tab's export and import screens end to end, with "./usb" a
folder standing for the drive.

From the run screen the setup cell opens the Setup tab, its "Data" tab the
Data tab hub (window 64) and "Export" the export screen (66). "Planting
Config" opens the drive list behind "Please insert a USB key."; "Browse"
lists the drive, which is tapped and accepted, and the planter name is
kept as "Default": the drive then holds "Trelix Orvane/
Orvane_PlantingConfig.cfg". The test changes the row layout in that file;
the Data tab, "Import" (65), "Planting Config", the drive, "Default" and
"Yes" load it, and the screenshot shows the success text. After a restart
the saved working set holds the new row layout, and Web Setup's display
sharing tile with "Enabled" starts the sharing server on the port the
program is given (--sharing_port, a free one): a TCP connect to it succeeds.

Between them the drive gets a boundary shapefile "Field0_B01" of the
selected field (written by ogr2ogr): Import's "Prescription/Boundary"
brings it into "./mapping" and makes it the field's boundary; Export's
"Prescription and Boundary" copies "./mapping" to the drive's "mapping"
folder, where ogrinfo opens the shapefile, and "Swath Coverage Map" with
"Yes" writes the field's planted coverage into "SendToTrelix". After the
restart the field setup screen's "Boundary File" button shows a name where
it showed none before the import. Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool, ogr2ogr or ogrinfo is missing.

    data_export_import_test.py ORVANE RUNTIME"""
import glob
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import zipfile

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, free_port, popup_frame,
                            popup_key, read_text, skip_without, switch_line, tap_and_wait, text_width)

SETUP_WINDOW = 11
FIELD_WINDOW = 49
DATA_WINDOW = 64
IMPORT_WINDOW = 65
EXPORT_WINDOW = 66
WEB_SETUP_WINDOW = 69
SETUP_CELL = (598, 336)
DATA_TAB = (402, 73)
EXPORT_TILE = (135, 160)
IMPORT_TILE = (405, 160)
EXPORT_PLANTING_TILE = (135, 144)
IMPORT_PLANTING_TILE = (135, 160)
# The first row of the drive table, below the title and the header row.
FIRST_DRIVE_ROW = (200, 187)
WEB_SETUP_TILE = (135, 288)
SHARING_TILE = (135, 160)
# "Enabled", the first button of the choice grid.
ENABLED_ROW = (183, 285)
EXPORTED = os.path.join("usb", "Trelix Orvane", "Orvane_PlantingConfig.cfg")
NEW_LAYOUT = "DB24"
IMPORT_BOUNDARY_TILE = (405, 288)
EXPORT_SWATH_TILE = (135, 336)
EXPORT_MAPPING_TILE = (135, 432)
FIELD_PANEL = (406, 169)
# The one button of the field list of a fresh working set.
FIRST_LISTED_FIELD = (270, 333)
# Inside the value box under the "Boundary File" label of the field's main
# view, within its border.
BOUNDARY_VALUE_BOX = (370, 447, 158, 17)
HOME_CELL = (590, 48)
SWATH_QUESTION_YES = (194, 330)
# The swath tile's description box left of a popup of the default size.
SWATH_DESCRIPTION_LEFT = (4, 336, 100, 30)
BOUNDARY = "Field0_B01"


def key_and_wait(run, key, pattern, window):
    """Presses the key on window and waits for the line matching the pattern; returns its match."""
    return run.keys(key, window=window, then=pattern)


def screenshot_popup(run, png, key):
    """Waits until the screen shows the popup key; keeps the screenshot."""
    run.wait_for_screen(png, lambda shot: None if popup_frame(shot) and run.shown_popup() == key
                        else "popup %s is not on the screen" % (key,), GIVE_UP_S)


def pick_the_drive(run, insert, window):
    """Browse on the insert popup, then the listed drive, accepted."""
    run.answer_popup(popup_key(insert), 1, r"Closing popup .* with button -1")
    run.tap(*FIRST_DRIVE_ROW, window=window)
    run.keys("Return", window=window)


def sharing_accepts(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


def enable_sharing(run, shots, port):
    """Data tab, Web Setup, the sharing tile and "Enabled": the sharing
    server takes connections on the port."""
    if sharing_accepts(port):
        fail("port %d takes connections before sharing is enabled" % port)
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, WEB_SETUP_TILE, switch_line(WEB_SETUP_WINDOW), DATA_WINDOW)
    run.tap(*SHARING_TILE, window=WEB_SETUP_WINDOW)
    run.wait_for_screen(os.path.join(shots, "sharing_list.png"), lambda png: None, GIVE_UP_S)
    run.tap(*ENABLED_ROW, window=WEB_SETUP_WINDOW)
    run.wait_for(lambda: sharing_accepts(port), GIVE_UP_S, "port %d never took a connection" % port)
    run.wait_for_screen(os.path.join(shots, "sharing.png"), lambda png: None, GIVE_UP_S)


def yellow_in(png, box):
    return any(r > 200 and g > 200 and b < 100 for line in box_pixels(png, box) for r, g, b in line)


def write_boundary(folder):
    """A square boundary near the simulator's field, as ogr2ogr writes a
    shapefile."""
    corners = [(-93.61, 41.49), (-93.59, 41.49), (-93.59, 41.51), (-93.61, 41.51), (-93.61, 41.49)]
    geojson = os.path.join(folder, "boundary.geojson")
    with open(geojson, "w") as out:
        json.dump({"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {"name": "field"},
             "geometry": {"type": "Polygon", "coordinates": [corners]}}]}, out)
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(folder, BOUNDARY + ".shp"), geojson],
                   check=True, capture_output=True)
    os.remove(geojson)


def boundary_width(run, shots, name):
    """Setup tab, Field panel, the listed field: the ink width of the
    boundary's value on the field's main view; then Home, the run screen."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "_fields.png"),
                        lambda shot: None if popup_frame(shot) is None else "a popup covers the list", GIVE_UP_S)
    tap_and_wait(run, FIRST_LISTED_FIELD, r"Active Setting 0$", FIELD_WINDOW)
    png = os.path.join(shots, name + "_field.png")
    run.wait_for_screen(png, lambda shot: None, GIVE_UP_S)
    width = text_width(png, BOUNDARY_VALUE_BOX, dark)
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), FIELD_WINDOW)
    return width


def field_line(work):
    """The saved configuration's line of the selected field, or ""."""
    text = read_text(os.path.join(work, "config", "config.txt"))
    lines = [line for line in text.splitlines() if "\tField0\t" in line or line.startswith("Yes\tField0")]
    return lines[0] if lines else ""


def import_boundary(run, shots, work, window):
    """From window (one with the Setup tab's tabs): Data tab, Import,
    "Prescription/Boundary": the drive's boundary goes into "./mapping" and
    becomes the selected field's."""
    write_boundary(os.path.join(work, "usb"))
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), window)
    tap_and_wait(run, IMPORT_TILE, switch_line(IMPORT_WINDOW), DATA_WINDOW)
    imported = tap_and_wait(run, IMPORT_BOUNDARY_TILE, r"Added popup.*Successfully imported 1 Shapefiles\.",
                            IMPORT_WINDOW)
    screenshot_popup(run, os.path.join(shots, "boundary_imported.png"), popup_key(imported))
    run.answer_popup(popup_key(imported))
    for extension in ("shp", "shx", "dbf"):
        if not os.path.exists(os.path.join(work, "mapping", BOUNDARY + "." + extension)):
            fail("./mapping lacks %s.%s after the import" % (BOUNDARY, extension))
    run.wait_for(lambda: "M/" + BOUNDARY in field_line(work), GIVE_UP_S,
                 lambda: "the saved field does not name the boundary: %r" % field_line(work))


def export_mapping(run, shots, work, window):
    """From window (one with the Setup tab's tabs): Data tab, Export,
    "Prescription and Boundary" copies "./mapping" to the drive's "mapping"
    folder (emptied first); the result is answered, the export screen shows
    again."""
    shutil.rmtree(os.path.join(work, "usb", "mapping"), ignore_errors=True)
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), window)
    tap_and_wait(run, EXPORT_TILE, switch_line(EXPORT_WINDOW), DATA_WINDOW)
    exported = tap_and_wait(run, EXPORT_MAPPING_TILE,
                            r"Added popup.*Prescription and Boundary files successfully exported to the USB drive",
                            EXPORT_WINDOW)
    screenshot_popup(run, os.path.join(shots, "mapping_exported.png"), popup_key(exported))
    run.answer_popup(popup_key(exported))


def export_mapping_and_swath(run, shots, work, window):
    """Data tab, Export: "Prescription and Boundary" copies "./mapping" to
    the drive, "Swath Coverage Map" the field's coverage."""
    run.wait_for(lambda: glob.glob(os.path.join(work, "data", "*", "planted.tm")), GIVE_UP_S,
                 "the field never held planted coverage")
    export_mapping(run, shots, work, window)
    copied = os.path.join(work, "usb", "mapping", BOUNDARY + ".shp")
    info = subprocess.run(["ogrinfo", "-ro", "-so", "-al", copied], capture_output=True, text=True)
    if info.returncode != 0 or "Feature Count: 1" not in info.stdout:
        fail("ogrinfo does not read the exported boundary: %s%s" % (info.stdout, info.stderr))

    tap_and_wait(run, EXPORT_SWATH_TILE, r"Showing popup .*Export your Swath Coverage Data", EXPORT_WINDOW)
    # The question's text reaches the frame's right edge, where the popup
    # finder looks for its top: "Yes" is tapped where it lies on the popup
    # of the default size.
    run.wait_for_screen(os.path.join(shots, "swath_question.png"), lambda png: None, GIVE_UP_S)
    swath = tap_and_wait(run, SWATH_QUESTION_YES, r"Added popup.*Swath Coverage Map exported successfully\.",
                         EXPORT_WINDOW)
    archives = glob.glob(os.path.join(work, "usb", "SendToTrelix", "*_LintrelCvg.zip"))
    if len(archives) != 1:
        fail("the drive's SendToTrelix holds %r" % archives)
    with zipfile.ZipFile(archives[0]) as archive:
        if "planted.tm" not in archive.namelist():
            fail("the coverage archive holds %r" % archive.namelist())
    # The tile's description (its part left of the popup) read "Export in
    # progress." in yellow while the export ran, too briefly to be caught
    # for sure; once the result is answered the white text is back.
    screenshot_popup(run, os.path.join(shots, "swath_exported.png"), popup_key(swath))
    run.answer_popup(popup_key(swath))
    run.wait_for_screen(os.path.join(shots, "swath_exported_page.png"),
                        lambda shot: "the result popup or the yellow description is still shown"
                        if popup_frame(shot) or yellow_in(shot, SWATH_DESCRIPTION_LEFT) else None, GIVE_UP_S)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool", "ogr2ogr", "ogrinfo")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        os.makedirs(os.path.join(session.work, "usb"), exist_ok=True)
        sharing_port = free_port()
        options = ["--sharing_port=%d" % sharing_port]
        run = session.start(orvane, "first", options)
        run.wait_for_dashboard()
        without_boundary = boundary_width(run, shots, "first")
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, EXPORT_TILE, switch_line(EXPORT_WINDOW), DATA_WINDOW)
        run.wait_for_screen(os.path.join(shots, "export.png"), lambda png: None, GIVE_UP_S)
        insert = tap_and_wait(run, EXPORT_PLANTING_TILE, r"Showing popup .*: Please insert a USB key\.", EXPORT_WINDOW)
        screenshot_popup(run, os.path.join(shots, "export_insert.png"), popup_key(insert))
        pick_the_drive(run, insert, EXPORT_WINDOW)
        exported = os.path.join(session.work, EXPORTED)
        run.wait_for_screen(os.path.join(shots, "export_name.png"), lambda png: None, GIVE_UP_S)
        result = key_and_wait(run, "Return", r"Added popup.*exported", EXPORT_WINDOW)
        run.wait_for(lambda: os.path.exists(exported), GIVE_UP_S, "the drive never held " + EXPORTED)
        screenshot_popup(run, os.path.join(shots, "exported.png"), popup_key(result))
        run.answer_popup(popup_key(result))
        text = read_text(exported)
        layout = re.search(r"^planter_num_rows=(.*)$", text, re.M)
        if layout is None:
            fail("the exported file holds no row layout: %r" % text[:400])
        if layout.group(1) == NEW_LAYOUT:
            fail("the factory layout is already " + NEW_LAYOUT)
        with open(exported, "w") as changed:
            changed.write(text[:layout.start(1)] + NEW_LAYOUT + text[layout.end(1):])

        tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), EXPORT_WINDOW)
        tap_and_wait(run, IMPORT_TILE, switch_line(IMPORT_WINDOW), DATA_WINDOW)
        insert = tap_and_wait(run, IMPORT_PLANTING_TILE, r"Showing popup .*: Please insert a USB key\.", IMPORT_WINDOW)
        pick_the_drive(run, insert, IMPORT_WINDOW)
        run.wait_for_screen(os.path.join(shots, "import_list.png"), lambda png: None, GIVE_UP_S)
        question = key_and_wait(run, "Return",
                                r"Added popup.*Are you sure that you want to import Orvane_PlantingConfig\.cfg",
                                IMPORT_WINDOW)
        screenshot_popup(run, os.path.join(shots, "import_question.png"), popup_key(question))
        loaded = popup_key(run.answer_popup(popup_key(question), 1,
                                            r"Added popup.*Successfully loaded the configuration file\."))
        screenshot_popup(run, os.path.join(shots, "imported.png"), loaded)
        saved = os.path.join(session.work, "config", "config.txt")
        run.wait_for(lambda: "planter_num_rows=%s\n" % NEW_LAYOUT in read_text(saved), GIVE_UP_S,
                     "the working set never held the imported row layout")
        run.answer_popup(loaded)
        import_boundary(run, shots, session.work, IMPORT_WINDOW)
        export_mapping_and_swath(run, shots, session.work, IMPORT_WINDOW)
        run.stop()

        if "planter_num_rows=%s\n" % NEW_LAYOUT not in read_text(saved):
            fail("the stop lost the imported row layout")

        again = session.start(orvane, "second", options)
        again.wait_for_dashboard()
        if "planter_num_rows=%s\n" % NEW_LAYOUT not in read_text(saved):
            fail("the restart lost the imported row layout")
        if "M/" + BOUNDARY not in field_line(session.work):
            fail("the restart lost the field's boundary")
        with_boundary = boundary_width(again, shots, "second")
        if with_boundary <= without_boundary:
            fail("the Boundary File button shows text %d pixels wide, %d before the import" %
                 (with_boundary, without_boundary))
        enable_sharing(again, shots, sharing_port)
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
