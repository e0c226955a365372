#!/usr/bin/env python3
"""A walk by taps through the setup screens whose texts were cut or whose
value boxes took the wrong format, end to end, with the option that logs a
text box whose text is cut at its smallest font; then again after a restart
in metric units.

The simulation file writer records a Nimbrel module (--nimbrel); a first
start saves the working set; the test makes its planter expect the Nimbrel
module, puts the memo tile in the run screen's layout and puts the saved
configuration on the drive ("./usb") as a backup set. Then, from the run
screen: the setup cell, "Systems" (63) and its drive motor picture open
window 40, where (on the first walk) drive motor 1 is made a seeding motor
and drive motor 2 a liquid one through their edit screen (41), whose Enter
chain ends back on 40: their rows, brand, default rate and pump speed show
inside their buttons. Back, the GPS hub (22) and its tractor (25),
communication (23) and planter (34) buttons, and the up cell the offset
check (112). Home, the setup cell, "Data" (64), "Backup / Restore" (68) and
"Restore Config" list the backup set with its date under "Modified"; the
set and Enter ask whether to restore it (a popup, answered "No"). Home, the
setup cell, "Diagnose" and its Nimbrel box open window 80. Home, the date
and time tile opens window 171 showing its time zone; home, the memo tile
the notes (2), where a note of 255 characters is typed (shown in the
keyboard's box) and saved, then shown in the list view; a note the
program refuses to save (as it does on a drive more than 95 % full) fails
the walk with the reason the debug log gives.

The debug log of each walk must say that the program logs cut texts, and
hold no line of a cut text and no value format error, each screen is kept as a screenshot in SHOTS (emptied first),
and the program must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick or
xdotool is missing.

    orvane_text_fit_walk_test.py ORVANE RUNTIME SIMFILE_WRITER SHOTS"""
import os
import re
import shutil
import subprocess
import sys

from data_export_import_test import DATA_TAB, DATA_WINDOW, SETUP_WINDOW
from diagram_readings_test import set_metric
from down_force_screens_test import SIX_TILE_LAYOUT
from orvane_gps_offset_test import COMMUNICATION_BUTTON, GPS_BUTTON, PLANTER_BUTTON, SETUP_CELL, SYSTEMS_TAB
from planter_config_patch import NIMBREL_EXPECTED
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, dark, fail, light, merge_into_planter_config,
                            popup_key, read_text, setting_line, skip_without, switch_line, tap_and_wait, text_width,
                            write_config_text)

OPTIONS = ["--sim", "--d_gui_text_cut", "--d_popups", "--d_window"]
CUT_TEXT = "TEXTBOX TEXT CUT"
# What the program logs at its start when it logs cut texts.
CUT_TEXT_LOG_ON = "Text boxes: logging each text cut at its smallest font"
FORMAT_ERROR = "TEXTBOX FORMAT ERROR"
BACK = (590, 430)
ENTER = (590, 140)
UP_CELL = (590, 240)
HOME_CELL = (590, 48)
NO_BUTTON = 2
SYSTEMS_WINDOW, GPS_HUB_WINDOW, MOTORS_WINDOW, DRIVE_EDIT_WINDOW = 63, 22, 40, 41
TRACTOR_WINDOW, COMMUNICATION_WINDOW, GEOMETRY_WINDOW, OFFSET_CHECK_WINDOW = 25, 23, 34, 112
BACKUP_WINDOW, DIAGNOSE_WINDOW, NIMBREL_WINDOW, DATE_TIME_WINDOW, NOTES_WINDOW = 68, 88, 80, 171, 2
DRIVE_MOTORS_PICTURE = (266, 301)
# Drive motor panels 1 and 2, and the rows of the control state list.
DRIVE_MOTOR_PANELS = ((136, 228), (400, 228))
SEEDING_ROW, LIQUID_ROW = (50, 141), (50, 173)
CHAIN_STEP = r"Active Setting \d+$|Window: do_switch\(%d=" % MOTORS_WINDOW
# Value boxes inside their buttons: motor 1's rows and brand, motor 2's
# default rate and pump speed.
DRIVE_VALUES = {"motor 1's rows": (20, 203, 100, 18), "motor 1's brand": (146, 203, 100, 18),
                "motor 2's default rate": (285, 269, 100, 18), "motor 2's pump speed": (410, 269, 100, 18)}
TRACTOR_BUTTON = (416, 126)
BACKUP_TILE = (405, 416)
RESTORE_CONFIG_TILE = (135, 288)
FIRST_SET_ROW = (200, 141)
# The first set's "Modified" cell (column from x 299 of the list, 120 wide).
FIRST_SET_MODIFIED = (304, 133, 115, 18)
DIAGNOSE_TAB = (313, 73)
NIMBREL_SLOT = (272, 126)
DATE_TIME_TILE = (516, 240)
TIME_ZONE_VALUE = (12, 155, 110, 20)
# The memo tile takes the small cell left of the date and time tile.
MEMO_PLACE, MEMO_TILE = 10, (431, 240)
SET_NAME = "Spring"
NOTE = ("Wet spot along the north waterway, the planter bounced over the tile outlet near the fence. "
        "Check the closing wheels on rows five to eight and the seed tube guard before the next field. ")
NOTE = (NOTE * 3)[:255]
# The popup of a note the program does not save, and the debug log's reason
# (a drive more than 95 % full refuses notes).
NOTE_REFUSED = r"Popup: Added popup \{\d+, \d+\}: Error saving notes\."
NOTE_REFUSAL_REASON = re.compile(r"^\d+: ((?:Insufficient drive space|Error|Notes not saved).*notes.*)$", re.M)


def put_memo_tile_in_layout(config):
    text = read_text(os.path.join(config, "config.txt"))
    lines = text.splitlines(keepends=True)
    for i, line in enumerate(lines):
        if line.startswith(SIX_TILE_LAYOUT):
            tiles = line[len(SIX_TILE_LAYOUT):].rstrip("\n").split(", ")
            tiles[MEMO_PLACE] = "Memo"
            lines[i] = SIX_TILE_LAYOUT + ", ".join(tiles) + "\n"
            write_config_text(config, "".join(lines).encode())
            return
    fail("the configuration text has no six-tile layout")


def shot(run, shots, name, problem=lambda png: None):
    run.wait_for_screen(os.path.join(shots, name + ".png"), problem, GIVE_UP_S)


def values_shown(boxes):
    """A screenshot check: each box holds dark text."""
    def problem(png):
        missing = [what for what, box in boxes.items() if text_width(png, box, dark) < 8]
        return "no value in " + ", ".join(missing) if missing else None
    return problem


def set_drive_motor(run, panel, state_row):
    """Opens the panel's edit screen, picks the control state and takes
    Enter through the edit chain back to window 40."""
    tap_and_wait(run, panel, switch_line(DRIVE_EDIT_WINDOW), MOTORS_WINDOW)
    run.tap(*state_row, window=DRIVE_EDIT_WINDOW)
    for step in range(8):
        if "do_switch" in tap_and_wait(run, ENTER, CHAIN_STEP, DRIVE_EDIT_WINDOW).group(0):
            return
    fail("the drive motor edit chain never ended on window 40")


def go(run, start, *steps):
    """Taps each point on the window the previous tap opened, from start;
    each (point, window) waits for that window."""
    for point, window in steps:
        tap_and_wait(run, point, switch_line(window), start)
        start = window


def walk(run, shots, first):
    go(run, DASHBOARD_WINDOW, (SETUP_CELL, SETUP_WINDOW), (SYSTEMS_TAB, SYSTEMS_WINDOW),
       (DRIVE_MOTORS_PICTURE, MOTORS_WINDOW))
    if first:
        set_drive_motor(run, DRIVE_MOTOR_PANELS[0], SEEDING_ROW)
        set_drive_motor(run, DRIVE_MOTOR_PANELS[1], LIQUID_ROW)
    shot(run, shots, "drive_motors", values_shown(DRIVE_VALUES))
    go(run, MOTORS_WINDOW, (BACK, SYSTEMS_WINDOW), (GPS_BUTTON, GPS_HUB_WINDOW))
    for point, window, name in ((TRACTOR_BUTTON, TRACTOR_WINDOW, "tractor"),
                                (COMMUNICATION_BUTTON, COMMUNICATION_WINDOW, "communication"),
                                (PLANTER_BUTTON, GEOMETRY_WINDOW, "planter_geometry")):
        go(run, GPS_HUB_WINDOW, (point, window))
        shot(run, shots, name)
        go(run, window, (BACK, GPS_HUB_WINDOW))
    go(run, GPS_HUB_WINDOW, (UP_CELL, OFFSET_CHECK_WINDOW))
    shot(run, shots, "offset_check")

    go(run, OFFSET_CHECK_WINDOW, (HOME_CELL, DASHBOARD_WINDOW), (SETUP_CELL, SETUP_WINDOW), (DATA_TAB, DATA_WINDOW),
       (BACKUP_TILE, BACKUP_WINDOW))
    run.tap(*RESTORE_CONFIG_TILE, window=BACKUP_WINDOW)
    shot(run, shots, "backups", lambda png: None if text_width(png, FIRST_SET_MODIFIED, light) > 60
         else "the backup set's date is not listed")
    run.tap(*FIRST_SET_ROW, window=BACKUP_WINDOW)
    question = popup_key(tap_and_wait(run, ENTER, r"Added popup.*Restoring this configuration", BACKUP_WINDOW))
    shot(run, shots, "restore_question")
    run.answer_popup(question, NO_BUTTON)

    go(run, BACKUP_WINDOW, (HOME_CELL, DASHBOARD_WINDOW), (SETUP_CELL, SETUP_WINDOW), (DIAGNOSE_TAB, DIAGNOSE_WINDOW),
       (NIMBREL_SLOT, NIMBREL_WINDOW))
    shot(run, shots, "nimbrel_diagnostics")

    go(run, NIMBREL_WINDOW, (HOME_CELL, DASHBOARD_WINDOW), (DATE_TIME_TILE, DATE_TIME_WINDOW))
    shot(run, shots, "date_time", values_shown({"the time zone": TIME_ZONE_VALUE}))
    go(run, DATE_TIME_WINDOW, (HOME_CELL, DASHBOARD_WINDOW), (MEMO_TILE, NOTES_WINDOW))
    run.type_text(NOTE, window=NOTES_WINDOW)
    shot(run, shots, "note_typed")
    saved = tap_and_wait(run, ENTER, "%s|%s" % (setting_line(0), NOTE_REFUSED), NOTES_WINDOW)
    if saved.group(0).startswith("Popup"):
        reasons = re.findall(NOTE_REFUSAL_REASON, run.text())
        fail("the note was not saved: %s" % (reasons[-1] if reasons else "no reason logged"))
    shot(run, shots, "note")


def main():
    orvane, runtime, writer, shots = sys.argv[1:5]
    skip_without("Xvfb", "convert", "xdotool")
    shutil.rmtree(shots, ignore_errors=True)
    for name in ("english", "metric"):
        os.makedirs(os.path.join(shots, name))
    with Session(runtime, 480) as session:
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600", "--nimbrel"],
                       check=True)
        making = session.start(orvane, "first-start", OPTIONS)
        making.wait_for_dashboard()
        making.stop()
        config = os.path.join(session.work, "config")
        merge_into_planter_config(config, NIMBREL_EXPECTED)
        put_memo_tile_in_layout(config)
        shutil.copytree(config, os.path.join(session.work, "usb", "VTTrelix", SET_NAME, "config"))

        for name, first in (("english", True), ("metric", False)):
            if not first:
                set_metric(config)
            run = session.start(orvane, name, OPTIONS)
            run.wait_for_dashboard()
            walk(run, os.path.join(shots, name), first)
            run.stop()
            if CUT_TEXT_LOG_ON not in run.text():
                fail("the %s walk's program never said that it logs cut texts" % name)
            found = []
            for marker, what in ((CUT_TEXT, "cut texts"), (FORMAT_ERROR, "value format errors")):
                lines = [line for line in run.text().splitlines() if marker in line]
                if lines:
                    found.append("the %s walk logged %s:\n%s" % (name, what, "\n".join(lines[:10])))
            if found:
                fail("\n".join(found))
    print("PASS")


if __name__ == "__main__":
    main()
