"""The late steps of a season on the display, by taps only, on a program
started on the simulator in the working folder with OPTIONS among its own:
the active field's data exported to the drive and the GPS offset health
check run on the simulated GPS.

Each step starts and ends on the run screen, with the season's field
active; it waits for what it checks (the debug log, files, the screen)
and fails with a message saying what did not come."""
import csv
import glob
import os
import re
import subprocess

from data_export_import_test import export_mapping
from field_map_transfer_test import open_transfer_screen, transfer_first_row
from screen_session import GIVE_UP_S, dark, fail, popup_frame, switch_line, tap_and_wait, text_width, wait_for_log

# Field-map files are packed only with --enable_compression; the packer's
# and the transfer's log lines are what the export waits for.
OPTIONS = ["--enable_compression", "--d_compression", "--d_field_map_transfer", "--d_popups", "--d_gps_mux"]

HOME_CELL = (590, 48)
ENTER_CELL = (590, 144)
SETUP_CELL = (598, 336)
FIELD_PANEL = (406, 169)
CLIENT_TILE = (90, 118)
# The client list of two: the factory's client, then the season's.
FACTORY_CLIENT = (183, 358)
SEASON_CLIENT = (356, 358)
ONLY_LISTED_FARM = (270, 358)
ONLY_LISTED_FIELD = (270, 333)
FIELD_WINDOW, FARM_WINDOW, CLIENT_WINDOW = 49, 50, 51
PACKED_LINE = r"FieldMapCompressor: Completed"


def shots_folder(work):
    folder = os.path.join(work, "shots")
    os.makedirs(folder, exist_ok=True)
    return folder


def make_only_field_of_client_active(run, client):
    """Setup tab, Field, the client tile, the client, its only farm and
    its only field: "Make Active", which packs the field-map files of every
    field not selected now; then Home."""
    tap_and_wait(run, SETUP_CELL, switch_line(11))
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW))
    tap_and_wait(run, CLIENT_TILE, switch_line(CLIENT_WINDOW))
    tap_and_wait(run, client, switch_line(FARM_WINDOW))
    tap_and_wait(run, ONLY_LISTED_FARM, switch_line(FIELD_WINDOW))
    tap_and_wait(run, ONLY_LISTED_FIELD, r"Active Setting 0$")
    # "Make Active" leads back to the Setup tab once the field is selected.
    after = len(run.text())
    run.tap(*ENTER_CELL)
    wait_for_log(run, switch_line(11), after, GIVE_UP_S)
    wait_for_log(run, PACKED_LINE, after, GIVE_UP_S)
    tap_and_wait(run, HOME_CELL, switch_line(0))


def field_map_files(folder):
    return sorted(glob.glob(os.path.join(folder, "**", "field_map_*.dat*"), recursive=True))


def export_field_to_usb(session, work, usb):
    """The program packs the finished field-map files of a field only while
    another one is selected: the factory's field is made active and then
    the season's again. The transfer screen copies the season's field to
    the drive, and the export screen "./mapping"'s shapefiles. On the
    drive the packed field-map files pass "lzip -t", the shapefiles open
    in ogrinfo and the CSV logs have their column titles."""
    run = session
    shots = shots_folder(work)
    make_only_field_of_client_active(run, FACTORY_CLIENT)
    make_only_field_of_client_active(run, SEASON_CLIENT)
    open_transfer_screen(run, shots, "season_transfer")
    transfer_first_row(run, shots)
    run.wait_for_screen(os.path.join(shots, "season_transferred.png"),
                        lambda shot: "the completion popup still shows" if popup_frame(shot) else None, GIVE_UP_S)
    tap_and_wait(run, HOME_CELL, switch_line(0))
    tap_and_wait(run, SETUP_CELL, switch_line(11))
    export_mapping(run, shots, work)
    tap_and_wait(run, HOME_CELL, switch_line(0))
    check_exported_field_maps(usb)
    check_exported_shapefiles(usb)
    check_exported_csv_logs(usb)


def check_exported_field_maps(usb):
    """Every packed field-map file on the drive passes "lzip -t"; the one
    the program was still writing is copied as it is."""
    files = field_map_files(usb)
    packed = [path for path in files if path.endswith(".dat.lz")]
    if not packed:
        fail("the drive holds no packed field-map file: %r" % files)
    for path in packed:
        tested = subprocess.run(["lzip", "-t", path], capture_output=True, text=True)
        if tested.returncode != 0:
            fail("lzip -t refuses %s: %s" % (path, tested.stderr.strip()))


def check_exported_shapefiles(usb):
    shapefiles = glob.glob(os.path.join(usb, "mapping", "*.shp"))
    if not shapefiles:
        fail("the drive's mapping folder holds no shapefile")
    for path in shapefiles:
        info = subprocess.run(["ogrinfo", "-ro", "-so", "-al", path], capture_output=True, text=True)
        if info.returncode != 0 or "Feature Count: 0" in info.stdout or "Feature Count:" not in info.stdout:
            fail("ogrinfo does not read %s: %s%s" % (path, info.stdout, info.stderr))


# The CSV logs the transfer puts on the drive and the first of their column titles.
EXPORTED_LOGS = [
    ("Reports_*/*/Planting_Summary_*.csv", ["Field Name", "Field Number", "Farm Name", "Client Name"]),
    ("DisplayUnit_*/Orvane_SystemLog.csv", ["Event Code", "Start Time", "End Time", "System", "Component",
                                            "Description", "Details"]),
]


def check_exported_csv_logs(usb):
    for pattern, titles in EXPORTED_LOGS:
        logs = glob.glob(os.path.join(usb, pattern))
        if not logs:
            fail("the drive holds no %s" % pattern)
        for path in logs:
            with open(path, newline="", errors="replace") as handle:
                lines = list(csv.reader(handle))
            if not lines or lines[0][:len(titles)] != titles:
                fail("%s does not begin with the column titles %r: %r" % (path, titles, lines[:1]))
            if len(lines) < 2:
                fail("%s holds no line below its column titles" % path)


SYSTEMS_TAB = (135, 73)
HEALTH_CHECKS_PICTURE = (456, 400)
GPS_OFFSET_CHECK_CELL = (202, 240)
GPS_OFFSET_CHECK_WINDOW = 112
# The summary's measured total and lateral offset boxes.
MEASURED_BOXES = [(158, 356, 82, 22), (158, 425, 82, 22)]
# Metres the simulated tractor drives between the flag steps.
FLAG_DISTANCE_M = 30.0
LATITUDE_LINE = re.compile(r"GPS Mux: Latitude = GGA Latitude\[(-?[\d.]+)\]")


def latitude(run):
    """The last latitude the GPS mux logged (--d_gps_mux), or None."""
    found = LATITUDE_LINE.findall(run.text()[-20000:])
    return float(found[-1]) if found else None


def run_health_check(session, work):
    """Systems tab, Health checks, "GPS Offset Check" on the simulator's
    GPS: Enter at the flags, again once the tractor has driven on, at the
    seed exit; the summary shows the measured offsets."""
    run = session
    shots = shots_folder(work)
    tap_and_wait(run, SETUP_CELL, switch_line(11))
    tap_and_wait(run, SYSTEMS_TAB, switch_line(63))
    tap_and_wait(run, HEALTH_CHECKS_PICTURE, switch_line(43))
    tap_and_wait(run, GPS_OFFSET_CHECK_CELL, switch_line(GPS_OFFSET_CHECK_WINDOW))
    start = run.wait_for(lambda: latitude(run), GIVE_UP_S, "the GPS mux logs no latitude (--d_gps_mux)")
    run.tap(*ENTER_CELL)
    run.wait_for(lambda: abs(latitude(run) - start) * 111000.0 > FLAG_DISTANCE_M, GIVE_UP_S,
                 "the simulated tractor never drove %.0f m from the flags" % FLAG_DISTANCE_M)
    run.tap(*ENTER_CELL)
    after = len(run.text())
    run.tap(*ENTER_CELL)
    wait_for_log(run, r"Offset Check: Offset Sum", after, GIVE_UP_S)
    run.wait_for_screen(os.path.join(shots, "gps_offset_summary.png"),
                        lambda png: None if all(text_width(png, box, dark) > 10 for box in MEASURED_BOXES)
                        else "the summary shows no measured offsets", GIVE_UP_S)
    tap_and_wait(run, HOME_CELL, switch_line(0))
