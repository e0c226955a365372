"""The late steps of a season on the display, by taps only, on a program
started on the simulator in the working folder with OPTIONS among its own:
the active field's data exported to the drive, the GPS offset health
check run on the simulated GPS and the row unit load sensors' zero
calibration run on the simulated first row's load sensor.

Each step starts and ends on the run screen, with the season's field
active; it waits for what it checks (the debug log, files, the screen)
and fails with a message saying what did not come."""
import csv
import glob
import os
import re
import subprocess

from data_export_import_test import EXPORT_WINDOW, export_mapping
from field_map_transfer_test import FIELD_MAP_TRANSFER_WINDOW, open_transfer_screen, transfer_first_row
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, dark, decoded_planter_config, fail, light, pixel,
                            popup_frame, popup_key, read_text, switch_line, tap_and_wait, text_width, wait_for_log)

# Field-map files are packed only with --enable_compression; the packer's
# and the transfer's log lines are what the export waits for.
OPTIONS = ["--enable_compression", "--d_compression", "--d_field_map_transfer", "--d_gps_mux"]
# The simulation file writer's options for the calibration: the first row's
# load sensor, whose load steps from 300 lb only beyond the recording's end.
SIMFILE_OPTIONS = ["--load-step=100000"]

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
SETUP_WINDOW = 11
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
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, CLIENT_TILE, switch_line(CLIENT_WINDOW), FIELD_WINDOW)
    tap_and_wait(run, client, switch_line(FARM_WINDOW), CLIENT_WINDOW)
    tap_and_wait(run, ONLY_LISTED_FARM, switch_line(FIELD_WINDOW), FARM_WINDOW)
    tap_and_wait(run, ONLY_LISTED_FIELD, r"Active Setting 0$", FIELD_WINDOW)
    # "Make Active" leads back to the Setup tab once the field is selected.
    after = len(run.text())
    tap_and_wait(run, ENTER_CELL, switch_line(SETUP_WINDOW), FIELD_WINDOW)
    wait_for_log(run, PACKED_LINE, after, GIVE_UP_S)
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), SETUP_WINDOW)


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
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), FIELD_MAP_TRANSFER_WINDOW)
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    export_mapping(run, shots, work, SETUP_WINDOW)
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), EXPORT_WINDOW)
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
SYSTEMS_WINDOW = 63
HEALTH_CHECKS_WINDOW = 43
GPS_OFFSET_CHECK_CELL = (202, 240)
GPS_OFFSET_CHECK_WINDOW = 112
# The hub's "GPS Offset Check" label: yellow until the check has run this
# season, white after.
GPS_OFFSET_CHECK_LABEL = (137, 195, 129, 90)
# The summary's measured total and lateral offset boxes.
MEASURED_BOXES = [(158, 356, 82, 22), (158, 425, 82, 22)]
# Metres the simulated tractor drives between the flag steps.
FLAG_DISTANCE_M = 30.0
LATITUDE_LINE = re.compile(r"GPS Mux: Latitude = GGA Latitude\[(-?[\d.]+)\]")
GPS_CHECK_STAMP = re.compile(r"healthcheck_timestamps \{[^}]*\bgps: (\d+)")
# The debug log's lines begin with the program's clock in microseconds.
LOG_CLOCK = re.compile(r"^(\d{16}):", re.M)


def latitude(run):
    """The last latitude the GPS mux logged (--d_gps_mux), or None."""
    found = LATITUDE_LINE.findall(run.text()[-20000:])
    return float(found[-1]) if found else None


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def label_colour_problem(png, box, wanted, other):
    """What the label in box lacks of being drawn in the colour wanted alone, or None."""
    if text_width(png, box, wanted) < 20 or text_width(png, box, other) > 0:
        return "the GPS Offset Check label is not drawn in %s alone" % wanted.__name__
    return None


def log_clock_s(run):
    """The program's clock in seconds at its latest debug log line."""
    stamps = LOG_CLOCK.findall(run.text()[-4000:])
    if not stamps:
        fail("the debug log holds no time-stamped line")
    return int(stamps[-1]) // 1000000


def saved_gps_check_stamp(work, proto_dir):
    found = GPS_CHECK_STAMP.search(decoded_planter_config(work, proto_dir))
    return int(found.group(1)) if found else 0


def run_health_check(session, work, proto_dir):
    """Systems tab, Health checks, "GPS Offset Check" on the simulator's
    GPS: Enter at the flags, again once the tractor has driven on, at the
    seed exit; the summary shows the measured offsets. Its Enter stores the
    check's time in the planter file, and the hub's label of the check turns
    from yellow to white."""
    run = session
    shots = shots_folder(work)
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, HEALTH_CHECKS_PICTURE, switch_line(HEALTH_CHECKS_WINDOW), SYSTEMS_WINDOW)
    run.wait_for_screen(os.path.join(shots, "health_checks_due.png"),
                        lambda png: label_colour_problem(png, GPS_OFFSET_CHECK_LABEL, yellow, light), GIVE_UP_S)
    if saved_gps_check_stamp(work, proto_dir):
        fail("the planter file holds a GPS offset check time before the check ran")
    tap_and_wait(run, GPS_OFFSET_CHECK_CELL, switch_line(GPS_OFFSET_CHECK_WINDOW), HEALTH_CHECKS_WINDOW)
    start = run.wait_for(lambda: latitude(run), GIVE_UP_S, "the GPS mux logs no latitude (--d_gps_mux)")
    run.tap(*ENTER_CELL, window=GPS_OFFSET_CHECK_WINDOW)
    run.wait_for(lambda: abs(latitude(run) - start) * 111000.0 > FLAG_DISTANCE_M, GIVE_UP_S,
                 "the simulated tractor never drove %.0f m from the flags" % FLAG_DISTANCE_M)
    run.tap(*ENTER_CELL, window=GPS_OFFSET_CHECK_WINDOW)
    tap_and_wait(run, ENTER_CELL, r"Offset Check: Offset Sum", GPS_OFFSET_CHECK_WINDOW)
    run.wait_for_screen(os.path.join(shots, "gps_offset_summary.png"),
                        lambda png: None if all(text_width(png, box, dark) > 10 for box in MEASURED_BOXES)
                        else "the summary shows no measured offsets", GIVE_UP_S)
    before_s = log_clock_s(run)
    tap_and_wait(run, ENTER_CELL, switch_line(HEALTH_CHECKS_WINDOW), GPS_OFFSET_CHECK_WINDOW)
    run.wait_for_screen(os.path.join(shots, "health_checks_done.png"),
                        lambda png: label_colour_problem(png, GPS_OFFSET_CHECK_LABEL, light, yellow), GIVE_UP_S)
    stamp = run.wait_for(lambda: saved_gps_check_stamp(work, proto_dir), GIVE_UP_S,
                         "the planter file holds no GPS offset check time")
    if not before_s - 1 <= stamp <= log_clock_s(run) + 1:
        fail("the planter file's GPS offset check time %d is not the time of the Enter (%d)" % (stamp, before_s))
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), HEALTH_CHECKS_WINDOW)


CALIBRATION_PICTURE = (456, 200)
CALIBRATION_WINDOW = 17
LOAD_SENSOR_CELL = (66, 226)
LOAD_CALIBRATION_WINDOW = 7
# Row 1's live load box on the load sensor calibration screen.
FIRST_ROW_LOAD_BOX = (116, 105, 134, 21)
# The box shows "300" before the zeroing and "0" after it.
LOADED_MIN_WIDTH = 20
ZEROED_MAX_WIDTH = 12
# What the simulation file's first row reads (its steady 300 lb over the
# factory pin's 32,000 counts at 0.085 lb a count) and the offset of a row
# that does not set one.
FIRST_ROW_READING = 32000 + round(300 / 0.085)
FACTORY_ZERO_OFFSET = 32000
ZERO_QUESTION_LINE = r"Popup: Showing popup.*calibrate all of the down force sensors to zero"
# A point of the question's "Yes" button beside its text.
ZERO_QUESTION_YES_EDGE = (140, 366)
YES = 1
ZEROED_LINE = r"Popup: Showing popup.*Zero calibration complete on row 1\."
ZEROED_EVENT = 400


def saved_zero_offsets(work, proto_dir):
    """The zero offset of each load sensor row of the planter file."""
    decoded = decoded_planter_config(work, proto_dir)
    start = decoded.find("\n  load {")
    if start < 0:
        return []
    block = decoded[start:decoded.find("\n  }", start)]
    rows = re.findall(r"\n    row \{\n(.*?)\n    \}", block, re.S)
    return [int(re.search(r"zero_offset: (\d+)", row).group(1)) if "zero_offset" in row else FACTORY_ZERO_OFFSET
            for row in rows]


def question_shown(png):
    """Whether the zeroing's question popup shows its "Yes" button below its white."""
    x, y = ZERO_QUESTION_YES_EDGE
    return dark(*pixel(png, x, y)) and light(*pixel(png, x, y - 20))


def load_width_problem(png, low, high):
    width = text_width(png, FIRST_ROW_LOAD_BOX, dark)
    return None if low <= width <= high else "row 1's load box shows text %d px wide, not %d to %d" % (width, low, high)


def run_calibration(session, work, proto_dir):
    """Systems tab, Calibration, "Row Unit Load Sensor Calibration" on the
    simulated first row's load sensor: its live 300 lb shown, "Zero All"
    and "Yes" zero it; the popup reports the row done, the row shows 0 lb
    and the planter file keeps the sensor's reading as the row's zero
    offset, the other rows' unchanged."""
    run = session
    shots = shots_folder(work)
    if saved_zero_offsets(work, proto_dir)[:2] != [FACTORY_ZERO_OFFSET] * 2:
        fail("the planter file's load sensor zero offsets are %r before the calibration"
             % saved_zero_offsets(work, proto_dir))
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, CALIBRATION_PICTURE, switch_line(CALIBRATION_WINDOW), SYSTEMS_WINDOW)
    tap_and_wait(run, LOAD_SENSOR_CELL, switch_line(LOAD_CALIBRATION_WINDOW), CALIBRATION_WINDOW)
    run.wait_for_screen(os.path.join(shots, "load_sensor_loaded.png"),
                        lambda png: load_width_problem(png, LOADED_MIN_WIDTH, 100), GIVE_UP_S)
    question = popup_key(tap_and_wait(run, ENTER_CELL, ZERO_QUESTION_LINE, LOAD_CALIBRATION_WINDOW))
    run.wait_for_screen(os.path.join(shots, "load_sensor_question.png"),
                        lambda png: None if question_shown(png) else "no question popup", GIVE_UP_S)
    run.answer_popup(popup_key(run.answer_popup(question, YES, then=ZEROED_LINE)))
    run.wait_for_screen(os.path.join(shots, "load_sensor_zeroed.png"),
                        lambda png: load_width_problem(png, 1, ZEROED_MAX_WIDTH), GIVE_UP_S)
    expected = [FIRST_ROW_READING] + [FACTORY_ZERO_OFFSET] * (len(saved_zero_offsets(work, proto_dir)) - 1)
    run.wait_for(lambda: saved_zero_offsets(work, proto_dir) == expected, GIVE_UP_S,
                 lambda: "the planter file's zero offsets are %r, not %r" % (saved_zero_offsets(work, proto_dir),
                                                                           expected))
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), LOAD_CALIBRATION_WINDOW)


def check_calibration_logged(work):
    """Once the program has stopped, the system log file holds the zeroing's
    event with the new offset in thousands of counts."""
    lines = read_text(os.path.join(work, "system_log.txt")).splitlines()
    detail = " to %.2f" % (FIRST_ROW_READING / 1000.0)
    if not any(line.split("\t")[0] == str(ZEROED_EVENT) and detail in line for line in lines):
        fail("the system log file holds no event %d%s: %r" % (ZEROED_EVENT, detail,
                                                             [line for line in lines if line.startswith("4")]))
