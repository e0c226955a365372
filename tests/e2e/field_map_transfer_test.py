#!/usr/bin/env python3
"""The field-map transfer screen end to end, with "./usb" a folder standing
for the drive.

A first start on the simulator (--sim) records field-map data into the
planted field's folder "./data/<uuid>/" and is stopped. A second start,
with no GPS and no modules so that nothing is recorded, is tapped from the
run screen through the setup cell, its "Data" tab (window 64), "Export"
(66) and "Field Map Data" to the transfer screen (14), which lists the
field once the transfer driver has built the list, as "New Data". Tapping
the field's row and "Transfer" copies it: the debug log shows "FieldMap:
Transfer complete" and the popup "Field map data transfer complete.", and
the drive holds, under
"<group>_<serial>/<year>/<field>/", a byte-equal copy of each of the field's
data files and no part file, the group's "Orvane_FarmData.txt" and, in the
display folder, the configuration, the system event log, the counters, and
byte-equal copies of the Lintrel test log and of the swath clutch
calibration file (named by the day's date in the display's time zone), both written before the start. The rebuilt list shows the field's status
changed (now "Up-to-date"); after a restart the screen shows that same
status again. Each run must exit 0. Exits 77 (skipped) when Xvfb,
ImageMagick or xdotool is missing.

    field_map_transfer_test.py ORVANE RUNTIME"""
import datetime
import filecmp
import glob
import os
import re
import shutil
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, popup_frame, popup_key,
                            skip_without, switch_line, tap_and_wait, wait_for_log)

# No GPS and no modules: nothing is recorded while the field is copied.
OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null", "--d_field_map_transfer"]
SETUP_WINDOW = 11
DATA_WINDOW = 64
EXPORT_WINDOW = 66
FIELD_MAP_TRANSFER_WINDOW = 14
SETUP_CELL = (598, 336)
DATA_TAB = (402, 73)
EXPORT_TILE = (135, 160)
FIELD_MAP_DATA_TILE = (135, 240)
# The list's first row, below the title and the header row.
FIRST_ROW = (150, 141)
TRANSFER_BUTTON = (68, 451)
# The status cell of the first row.
STATUS_CELL = (436, 127, 88, 28)
LISTED_LINE = r"Received transfer status 19"
# The files of a field folder that are never copied as yearly data.
# Written before the copy; the copy takes them to the display folder.
DISPLAY_LOGS = {"Orvane_LintrelTests.csv": "[Lintrel Power Test]\nresult=1\n",
                "Orvane_SwathClutchCal.csv": "Planter Start,Planter Start RPS,Planter Stop,Planter Stop RPS\n"
                                             "410,1.250,300,1.000\n"}
# The step lines of a copy's start, in order.
COPY_STEPS = ["Exporting fields", "Exporting system event log", "Copying system event log", "Copying health check log",
              "Copying counter data", "Creating summary report", "Copying summary report", "Copying clutch cal",
              "Exporting configuration"]
FIXED_FILES = {"prescription.dat", "plantable.dat", "passlines.dat", "planted.dat", "overplanted.dat", "swath.csv",
               "plantable.fm", "plantable.tm", "prescription.fm"}


def recorded_field(work):
    """The field folder with recorded field-map data, or None."""
    for folder in glob.glob(os.path.join(work, "data", "*")):
        if any(os.path.getsize(path) > 0 for path in glob.glob(os.path.join(folder, "field_map_*.dat"))):
            return folder
    return None


def open_transfer_screen(run, shots, name):
    """From the run screen to window 14 and its list, the first row tapped;
    returns the screenshot of the status cell."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, EXPORT_TILE, switch_line(EXPORT_WINDOW), DATA_WINDOW)
    tap_and_wait(run, FIELD_MAP_DATA_TILE, switch_line(FIELD_MAP_TRANSFER_WINDOW), EXPORT_WINDOW)
    wait_for_log(run, LISTED_LINE, 0, GIVE_UP_S)
    run.tap(*FIRST_ROW, window=FIELD_MAP_TRANSFER_WINDOW)
    png = os.path.join(shots, name + ".png")
    cell = []

    def listed(shot):
        pixels = box_pixels(shot, STATUS_CELL)
        if len({pixel for row in pixels for pixel in row}) < 2:
            return "the first row's status cell is empty"
        cell[:] = [pixels]
        return None

    run.wait_for_screen(png, listed, GIVE_UP_S)
    return cell[0]


def check_step_lines(log):
    """The copy's step lines, in their order, before the field's own copy."""
    at = 0
    for step in COPY_STEPS:
        found = re.compile(r"^\d+: FieldMap: %s$" % re.escape(step), re.M).search(log, at)
        if found is None:
            fail("the debug log has no line \"FieldMap: %s\" after the earlier steps" % step)
        at = found.end()
    copied = re.search(r"FieldMap: Copying field ", log)
    if copied is None or copied.start() < at:
        fail("the display files' steps do not come before the field's copy")


def transfer_first_row(run, shots):
    """"Transfer" of the tapped row: waits for the copy to complete and
    answers its popup."""
    after = len(run.text())
    run.tap(*TRANSFER_BUTTON, window=FIELD_MAP_TRANSFER_WINDOW)
    wait_for_log(run, r"FieldMap: Transfer complete", after, GIVE_UP_S)
    check_step_lines(run.text()[after:])
    complete = popup_key(wait_for_log(run, r"Added popup.*Field map data transfer complete\.", after, GIVE_UP_S))
    run.wait_for_screen(os.path.join(shots, "complete.png"),
                        lambda png: None if popup_frame(png) and run.shown_popup() == complete else "no popup",
                        GIVE_UP_S)
    run.answer_popup(complete)


def changed_status(run, shots, before):
    """Waits until the popup has gone and the first row's status cell
    differs from before; returns its pixels."""
    copied = []

    def status_changed(shot):
        if popup_frame(shot) is not None:
            return "the completion popup still covers the list"
        pixels = box_pixels(shot, STATUS_CELL)
        if pixels == before:
            return "the status cell still shows the status before the copy"
        copied[:] = [pixels]
        return None

    run.wait_for_screen(os.path.join(shots, "transferred.png"), status_changed, GIVE_UP_S)
    return copied[0]


def write_display_logs(work):
    """The Lintrel test log and the clutch calibration file the copy takes along."""
    for name, text in DISPLAY_LOGS.items():
        with open(os.path.join(work, "data", name), "w") as log:
            log.write(text)


def display_days(first, last):
    """The days from first to last (this host's dates) as the display may
    date them: its own time zone is at most a day either side."""
    day, days = first - datetime.timedelta(days=1), []
    while day <= last + datetime.timedelta(days=1):
        days.append(day)
        day += datetime.timedelta(days=1)
    return days


def check_display_folder(work, days):
    """The display folder holds the exported logs, the counters and the configuration."""
    folders = glob.glob(os.path.join(work, "usb", "DisplayUnit_*"))
    if len(folders) != 1:
        fail("the drive holds %d display folders: %r" % (len(folders), folders))
    folder = folders[0]
    for name in ("Current_Config.cfg", "Orvane_SystemLog.csv", "Orvane_Counters.txt"):
        if not os.path.isfile(os.path.join(folder, name)):
            fail("the drive's display folder holds no %s: %r" % (name, sorted(os.listdir(folder))))
    clutch = [os.path.join(folder, day.strftime("SwathClutchCal_%Y_%m_%d.csv")) for day in days]
    copies = {"Orvane_LintrelTests.csv": os.path.join(folder, "Orvane_LintrelTests.csv"),
              "Orvane_SwathClutchCal.csv": next((path for path in clutch if os.path.isfile(path)), clutch[0])}
    for name, copy in copies.items():
        if not os.path.isfile(copy):
            fail("the drive's display folder holds no copy of %s: %r" % (name, sorted(os.listdir(folder))))
        if not filecmp.cmp(os.path.join(work, "data", name), copy, shallow=False):
            fail("the drive's copy of %s differs from the display's" % name)


def field_files(field):
    """The field's data files: the ones a transfer copies."""
    return sorted(name for name in os.listdir(field)
                  if os.path.isfile(os.path.join(field, name)) and name not in FIXED_FILES)


def check_copy(work, field, names):
    """Each of the field's data files named has a byte-equal copy on the drive
    (the program may record new files into the field after the copy)."""
    copies = [path for farm_data in glob.glob(os.path.join(work, "usb", "*", "Orvane_FarmData.txt"))
              for path in glob.glob(os.path.join(os.path.dirname(farm_data), "*", "*")) if os.path.isdir(path)]
    if len(copies) != 1:
        fail("the drive holds %d field folders beside a group's Orvane_FarmData.txt: %r" % (len(copies), copies))
    copy = copies[0]
    if not any(name.startswith("field_map_") for name in names):
        fail("the field holds no field-map data: %r" % names)
    for name in names:
        copied = os.path.join(copy, name)
        if not os.path.isfile(copied):
            fail("the drive has no copy of %s" % name)
        if not filecmp.cmp(os.path.join(field, name), copied, shallow=False):
            fail("the drive's copy of %s differs from the display's" % name)
    parts = [path for path in glob.glob(os.path.join(work, "usb", "**", "*"), recursive=True)
             if path.endswith(".tmp")]
    if parts:
        fail("part files are left on the drive: %r" % parts)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        os.makedirs(os.path.join(session.work, "usb"), exist_ok=True)
        recording = session.start(orvane, "recording", ["--sim"])
        recording.wait_for_dashboard()
        recording.wait_for(lambda: recorded_field(session.work), GIVE_UP_S, "no field-map data was recorded")
        recording.stop()
        # Without the simulation file nothing plants into the field while it
        # is copied and listed, however long the operator takes.
        shutil.rmtree(os.path.join(session.work, "simdata"))
        field = recorded_field(session.work)
        write_display_logs(session.work)

        run = session.start(orvane, "transfer", OPTIONS)
        run.wait_for_dashboard()
        before = open_transfer_screen(run, shots, "listed")
        first_day = datetime.date.today()
        recorded = field_files(field)
        transfer_first_row(run, shots)
        copied = changed_status(run, shots, before)
        check_copy(session.work, field, recorded)
        check_display_folder(session.work, display_days(first_day, datetime.date.today()))
        run.stop()

        again = session.start(orvane, "restart", OPTIONS)
        again.wait_for_dashboard()
        shown = open_transfer_screen(again, shots, "restarted")
        if shown != copied:
            fail("after the restart the field's status differs from the one after the copy")
        again.stop()
        check_copy(session.work, field, recorded)
    print("PASS")


if __name__ == "__main__":
    main()
