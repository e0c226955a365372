#!/usr/bin/env python3
"""Deleting an imported boundary the active field uses, end to end, with
"./usb" a folder standing for the drive.

The drive holds the boundary shapefile of the selected field (written by
ogr2ogr). From the run screen the setup cell opens the Setup tab, its
"Data" tab the Data tab hub (window 64), "Import" and "Prescription/
Boundary" bring it into "./mapping" as the field's boundary. The Data tab,
"Delete" (67) and "Imported Prescription and Boundary Files" list it; the
row and "Delete" ask a question that names the field, and "Yes" takes the
boundary off the field, then deletes the files. After a restart no
boundary load error shows, the saved field names no boundary and the field
setup screen's "Boundary File" button shows none. Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool or ogr2ogr is missing.

    imported_file_delete_test.py ORVANE RUNTIME"""
import os
import re
import sys

from data_backup_delete_test import DELETE_BUTTON, DELETE_WINDOW, FIRST_ROW, open_imported_list, shows_no_files
from data_export_import_test import (BOUNDARY, BOUNDARY_VALUE_BOX, DATA_TAB, DATA_WINDOW, FIELD_PANEL, FIELD_WINDOW,
                                     FIRST_LISTED_FIELD, IMPORT_BOUNDARY_TILE, IMPORT_TILE, IMPORT_WINDOW, SETUP_CELL, SETUP_WINDOW,
                                     field_line, screenshot_popup, write_boundary)
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, dark, fail, popup_frame, popup_key, read_text,
                            setting_line, skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = []
YES_BUTTON = 1
FIELD_NAME = "Field0"
QUESTION = r"Added popup.*Deleting a prescription or boundary(?s:.*?)Fields using it: %s" % FIELD_NAME
LOAD_ERROR = re.compile(r"popup.*Error loading boundary map")


def import_boundary(run, shots, work):
    """From the Setup tab: Data tab, Import, "Prescription/Boundary"."""
    write_boundary(os.path.join(work, "usb"))
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, IMPORT_TILE, switch_line(IMPORT_WINDOW), DATA_WINDOW)
    imported = tap_and_wait(run, IMPORT_BOUNDARY_TILE, r"Added popup.*Successfully imported 1 Shapefiles\.",
                            IMPORT_WINDOW)
    screenshot_popup(run, os.path.join(shots, "imported.png"), popup_key(imported))
    run.answer_popup(popup_key(imported))
    run.wait_for(lambda: "M/" + BOUNDARY in field_line(work), GIVE_UP_S,
                 lambda: "the saved field does not name the boundary: %r" % field_line(work))


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool", "ogr2ogr")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        os.makedirs(os.path.join(session.work, "usb"), exist_ok=True)
        shapes = os.path.join(session.work, "mapping", BOUNDARY + ".shp")

        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        import_boundary(run, shots, session.work)
        open_imported_list(run, shots, "listed", IMPORT_WINDOW)
        run.tap(*FIRST_ROW, window=DELETE_WINDOW)
        question = popup_key(tap_and_wait(run, DELETE_BUTTON, QUESTION, DELETE_WINDOW))
        screenshot_popup(run, os.path.join(shots, "question.png"), question)
        run.answer_popup(question, YES_BUTTON)
        run.wait_for(lambda: not os.path.exists(shapes), GIVE_UP_S, "the boundary was never deleted")
        run.wait_for(lambda: field_line(session.work) and "M/" + BOUNDARY not in field_line(session.work),
                     GIVE_UP_S, lambda: "the saved field still names the boundary: %r" % field_line(session.work))
        run.wait_for_screen(os.path.join(shots, "deleted.png"), shows_no_files, GIVE_UP_S)
        run.stop()

        again = session.start(orvane, "second", OPTIONS)
        again.wait_for_dashboard()
        tap_and_wait(again, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(again, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
        again.wait_for_screen(os.path.join(shots, "fields.png"),
                              lambda shot: None if popup_frame(shot) is None else "a popup covers the list", GIVE_UP_S)
        tap_and_wait(again, FIRST_LISTED_FIELD, setting_line(0), FIELD_WINDOW)
        field = os.path.join(shots, "field.png")
        again.wait_for_screen(field, lambda shot: None, GIVE_UP_S)
        if text_width(field, BOUNDARY_VALUE_BOX, dark) != 0:
            fail("the field setup screen still shows a boundary")
        if LOAD_ERROR.search(read_text(again.log)):
            fail("the restart told a boundary load error")
        if "M/" + BOUNDARY in field_line(session.work):
            fail("the restart brought the boundary's name back")
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
