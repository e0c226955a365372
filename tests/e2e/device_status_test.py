#!/usr/bin/env python3
"""Runs the orvane program on the simulator and opens the device status
screen (window 15): the run screen's setup cell opens the planter setup
(window 11), whose Enter cell opens window 15 with the display unit section
first (its title, labels and grey value boxes); Down moves the list on by
one line, so the display unit section leaves the top and the up arrow
lights; Back returns to the planter setup.

The values are read from the screen's texts in the debug log
(--d_window_texts) and checked against their sources: the display unit
section's date and time is the program's clock at the line (no GPS sets
it), and the Tessik Connectors listed, each active, are the ones the
simulator has (its --debug_sim line), no others; the cab control module
section's Voltage is the 12.0 V supply the simulated in-cab module
reports in its in-cab data; its rows are sensed
through the connectors and it has no row-unit modules, so no row-unit
section is listed. On a planter on kRotor
drives the row modules listed are the simulator's, each "Active".
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    device_status_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import datetime
import os
import re
import subprocess
import sys
import zoneinfo

from level_two_pages_test import KROTOR_DRIVES
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, light,
                            merge_into_planter_config, pixel, skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--comm_port_gps=/dev/null", "--d_window_texts", "--debug_sim"]
SETUP_WINDOW, DEVICE_STATUS_WINDOW = 11, 15
SETUP_CELL = (598, 336)
ENTER_CELL = (590, 140)
DOWN_CELL = (590, 330)
BACK_CELL = (590, 432)
VALUE_GREY = (224, 224, 224)
# The list starts at (4, 54); the display unit section's title band, the
# label "Date/Time" (155, 69, 85, 25) and its value boxes: date and time
# (240, 69, 285, 25), partition health (240, 168, 285, 25).
TITLE_BAND = (6, 56, 524, 25)
DATE_LABEL = (159, 123, 85, 25)
DISPLAY_SECTION = [(4 + 250, 54 + 75, VALUE_GREY, "the date and time box"),
                   (4 + 250, 54 + 175, VALUE_GREY, "the partition health box"),
                   (4 + 520, 54 + 190, VALUE_GREY, "the partition health box's right end")]
PARTITION_BOX = (4 + 250, 54 + 175)

SIMULATED = re.compile(r"Simulator: (\d+) row modules, (\d+) Tessik Connectors")
TEXTS = re.compile(r"^(\d+): Window 15 texts: (.*)$", re.M)
# The display unit's clock as the section shows it (local time of the
# display's zone, the default one of a fresh run folder).
DISPLAY_ZONE = zoneinfo.ZoneInfo("America/Chicago")
CLOCK = re.compile(r"^ ?(\w{3} \w{3} \d{2} \d{4} \d{2}:\d{2}:\d{2})$")
CLOCK_FORMAT = "%a %b %d %Y %H:%M:%S"
# The clock box is refreshed once a second, the texts logged once a second.
CLOCK_TOLERANCE_S = 2
CONNECTOR_NAMES = ["1A", "1B", "2A", "2B"]
ROW_MODULE = re.compile(r"^SRM (\d+)$")
ROW_UNIT_MODULE = re.compile(r"^RUM Row \d+$")
# The cab control module section: its title, then eight labels, the HW Ver
# value and the Voltage value; the simulated module's supply.
CAB_TITLE = "Cab Control Module"
CAB_VOLTAGE_AT = 10
SIMULATED_SUPPLY = "12.0"
# The texts of a row module's section after its title: its labels and values.
ROW_MODULE_ENTRIES = 8


def simulated_modules(run):
    """The simulator's (row modules, Tessik Connectors) as its last line
    tells (it builds them again for each configuration it replays for),
    or None before its first."""
    found = SIMULATED.findall(run.text())
    return (int(found[-1][0]), int(found[-1][1])) if found else None


def latest_texts(run):
    """The last logged texts of window 15 as (time stamp in s, entries), or None."""
    lines = TEXTS.findall(run.text())
    if not lines:
        return None
    stamp, texts = lines[-1]
    return int(stamp) / 1e6, texts.split(" | ")


def clock_problem(stamp, entries):
    shown = [CLOCK.match(entry) for entry in entries]
    shown = [match.group(1) for match in shown if match]
    if len(shown) != 1:
        return "the display unit section shows %d clock texts: %r" % (len(shown), shown)
    at = datetime.datetime.strptime(shown[0], CLOCK_FORMAT).replace(tzinfo=DISPLAY_ZONE).timestamp()
    if abs(at - stamp) > CLOCK_TOLERANCE_S:
        return "the display unit section shows %s, the clock read %s" % (
            shown[0], datetime.datetime.fromtimestamp(stamp, DISPLAY_ZONE).strftime(CLOCK_FORMAT))
    return None


def connectors_problem(entries, count):
    """What the texts lack of the simulator's count connectors, all active, and no other."""
    if not count:
        return "the simulator has no Tessik Connectors"
    for index, name in enumerate(CONNECTOR_NAMES):
        active = "Tessik Connector " + name in entries
        inactive = "Tk Conn " + name in entries
        if index < count and (not active or inactive):
            return "connector %s is not listed active: %r" % (name, entries)
        if index >= count and (active or inactive):
            return "connector %s is listed, the simulator has %d" % (name, count)
    return None


def cab_voltage_problem(entries):
    """What the cab control module section's Voltage lacks of the simulated supply."""
    titles = [at for at, entry in enumerate(entries) if entry.startswith(CAB_TITLE)]
    if len(titles) != 1:
        return "%d cab control module sections are listed" % len(titles)
    shown = entries[titles[0] + CAB_VOLTAGE_AT:titles[0] + CAB_VOLTAGE_AT + 1]
    return None if shown == [SIMULATED_SUPPLY] else "the cab control module's Voltage reads %r" % shown


def no_row_unit_sections(entries):
    listed = [entry for entry in entries if ROW_UNIT_MODULE.match(entry)]
    return "row-unit sections %r are listed on a planter without row-unit modules" % listed if listed else None


def row_modules_problem(entries, count):
    """What the texts lack of the simulator's count row modules, each "Active", and no other."""
    if not count:
        return "the simulator has no row modules"
    listed = {}
    for at, entry in enumerate(entries):
        found = ROW_MODULE.match(entry)
        if found:
            listed[int(found.group(1))] = entries[at + 1:at + 1 + ROW_MODULE_ENTRIES]
    if sorted(listed) != list(range(1, count + 1)):
        return "the row modules listed are %s, the simulator has %d" % (sorted(listed), count)
    idle = [number for number, texts in listed.items() if "Active" not in texts]
    return "row modules %s are not shown Active" % idle if idle else None


def texts_checked(run, problem):
    """Waits until the window's logged texts pass problem(stamp, entries,
    simulated modules); returns the entries."""
    last = ["no texts of window 15 logged or no simulator line"]

    def passed():
        logged, simulated = latest_texts(run), simulated_modules(run)
        if logged is None or simulated is None:
            return None
        last[0] = problem(*logged, simulated)
        return logged[1] if last[0] is None else None

    return run.wait_for(passed, GIVE_UP_S, lambda: last[0])


def open_device_status(run):
    run.wait_for_dashboard()
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, ENTER_CELL, switch_line(DEVICE_STATUS_WINDOW), SETUP_WINDOW)


def factory_planter(session, orvane_path):
    """The screen's layout, paging and Back, and the display unit's and
    the connectors' values on the factory planter."""
    shot = os.path.join(session.work, "device-status.png")
    paged = os.path.join(session.work, "device-status-down.png")
    orvane = session.start(orvane_path, "factory", OPTIONS)
    open_device_status(orvane)

    def display_unit_first(png):
        problem = first_mismatch(png, DISPLAY_SECTION)
        if problem:
            return problem
        if text_width(png, TITLE_BAND, light) < 40:
            return "no title in the display unit section's title band"
        if text_width(png, DATE_LABEL, light) < 30:
            return "no Date/Time label"
        return None

    orvane.wait_for_screen(shot, display_unit_first, GIVE_UP_S)
    title_width = text_width(shot, TITLE_BAND, light)
    texts_checked(orvane, lambda stamp, entries, simulated: clock_problem(stamp, entries))
    entries = texts_checked(orvane, lambda stamp, entries, simulated: connectors_problem(entries, simulated[1]))
    texts_checked(orvane, lambda stamp, entries, simulated: cab_voltage_problem(entries))
    if no_row_unit_sections(entries):
        fail(no_row_unit_sections(entries))

    orvane.tap(*DOWN_CELL, window=DEVICE_STATUS_WINDOW)

    def moved_on(png):
        if pixel(png, *PARTITION_BOX) == VALUE_GREY and text_width(png, TITLE_BAND, light) == title_width:
            return "the display unit section still leads the list"
        return None

    orvane.wait_for_screen(paged, moved_on, GIVE_UP_S)
    tap_and_wait(orvane, BACK_CELL, switch_line(SETUP_WINDOW), DEVICE_STATUS_WINDOW)
    orvane.stop()


def krotor_planter(session, orvane_path, simfile_writer):
    """The row modules of a planter on kRotor drives."""
    subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor"], check=True,
                   capture_output=True)
    merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)
    orvane = session.start(orvane_path, "krotor", OPTIONS)
    open_device_status(orvane)
    texts_checked(orvane, lambda stamp, entries, simulated: row_modules_problem(entries, simulated[0]))
    orvane.stop()


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    with Session(runtime, 480) as session:
        factory_planter(session, orvane_path)
        krotor_planter(session, orvane_path, simfile_writer)
    print("PASS")


if __name__ == "__main__":
    main()
