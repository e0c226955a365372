#!/usr/bin/env python3
"""The Data tab's backup and delete screens end to end, with "./usb" a
folder standing for the drive and one imported prescription file,
"./mapping/Old_Rx.xml", on the display.

From the run screen the setup cell opens the Setup tab, its "Data" tab the
Data tab hub (window 64) and "Backup / Restore" the backup screen (68);
"Backup All" copies the display's folders to "VTTrelix/<serial>" on the
drive and ends in "Data backup complete.". The Data tab, "Delete" (67) and
"Imported Prescription and Boundary Files" list the file; the row, "Delete"
and "Yes" delete it and the list shows "No files found". After a restart
the drive still holds the backup (the file with it), the display does not,
and the same list shows "No files found" again. Exits 77 (skipped) when
Xvfb, ImageMagick or xdotool is missing.

    data_backup_delete_test.py ORVANE RUNTIME"""
import os
import sys

from data_export_import_test import DATA_TAB, DATA_WINDOW, SETUP_CELL, SETUP_WINDOW, screenshot_popup
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, light, popup_key, read_text, skip_without,
                            switch_line, tap_and_wait, text_width)

OPTIONS = []
DELETE_WINDOW, BACKUP_WINDOW = 67, 68
YES_BUTTON = 1
BACKUP_TILE = (405, 416)
BACKUP_ALL_TILE = (405, 160)
DELETE_TILE = (135, 416)
IMPORTED_TILE = (405, 288)
# The first row of the table, below the title and the header row.
FIRST_ROW = (200, 141)
DELETE_BUTTON = (68, 452)
# "No files found", white on the list's background, where the first rows are.
NOTICE_BOX = (10, 222, 520, 32)
PRESCRIPTION = "Old_Rx.xml"
PRESCRIPTION_TEXT = "<Prescription name=\"Old_Rx\"/>\n"


def backed_up(work):
    """The backup set's folder on the drive, once it holds the prescription."""
    sets = os.path.join(work, "usb", "VTTrelix")
    for name in sorted(os.listdir(sets)) if os.path.isdir(sets) else []:
        if read_text(os.path.join(sets, name, "mapping", PRESCRIPTION)) == PRESCRIPTION_TEXT:
            return os.path.join(sets, name)
    return None


def open_imported_list(run, shots, name, window):
    """From window (one with the Setup tab's tabs): Data tab, "Delete" and
    the imported files' list; returns its screenshot."""
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), window)
    tap_and_wait(run, DELETE_TILE, switch_line(DELETE_WINDOW), DATA_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "_tiles.png"), lambda shot: None, GIVE_UP_S)
    run.tap(*IMPORTED_TILE, window=DELETE_WINDOW)
    png = os.path.join(shots, name + ".png")
    run.wait_for_screen(png, lambda shot: None, GIVE_UP_S)
    return png


def shows_no_files(png):
    return None if text_width(png, NOTICE_BOX, light) > 60 else "the list does not show \"No files found\""


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        os.makedirs(os.path.join(session.work, "usb"), exist_ok=True)
        os.makedirs(os.path.join(session.work, "mapping"), exist_ok=True)
        local = os.path.join(session.work, "mapping", PRESCRIPTION)
        with open(local, "w") as out:
            out.write(PRESCRIPTION_TEXT)

        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, BACKUP_TILE, switch_line(BACKUP_WINDOW), DATA_WINDOW)
        run.wait_for_screen(os.path.join(shots, "backup.png"), lambda png: None, GIVE_UP_S)
        complete = popup_key(tap_and_wait(run, BACKUP_ALL_TILE, r"Added popup.*Data backup complete\.", BACKUP_WINDOW))
        screenshot_popup(run, os.path.join(shots, "backed_up_popup.png"), complete)
        run.answer_popup(complete)
        run.wait_for_screen(os.path.join(shots, "backed_up.png"), lambda png: None, GIVE_UP_S)
        backup = run.wait_for(lambda: backed_up(session.work), GIVE_UP_S, "the drive never held the backup")
        if not os.path.isdir(os.path.join(backup, "config")):
            fail("the backup set holds no configuration")

        listed = open_imported_list(run, shots, "listed", BACKUP_WINDOW)
        if shows_no_files(listed) is None:
            fail("the list shows no file before the deletion")
        run.tap(*FIRST_ROW, window=DELETE_WINDOW)
        question = popup_key(tap_and_wait(run, DELETE_BUTTON, r"Added popup.*Deleting a prescription or boundary",
                                          DELETE_WINDOW))
        screenshot_popup(run, os.path.join(shots, "delete_question.png"), question)
        run.answer_popup(question, YES_BUTTON)
        run.wait_for(lambda: not os.path.exists(local), GIVE_UP_S, "the prescription was never deleted")
        run.wait_for_screen(os.path.join(shots, "deleted.png"), shows_no_files, GIVE_UP_S)
        run.stop()

        again = session.start(orvane, "second", OPTIONS)
        again.wait_for_dashboard()
        if os.path.exists(local):
            fail("the deleted prescription came back")
        if backed_up(session.work) != backup:
            fail("the restart lost the backup on the drive")
        tap_and_wait(again, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        open_imported_list(again, shots, "after_restart", SETUP_WINDOW)
        again.wait_for_screen(os.path.join(shots, "after_restart.png"), shows_no_files, GIVE_UP_S)
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
