#!/usr/bin/env python3
"""The level-two pages of the single row modules (window 101) and of the
load sensors (window 95), end to end on the simulator.

On a planter on kRotor drives the simulator builds a chain of row modules:
from the run screen the setup cell opens the planter setup (window 11), its
fourth tab the Diagnose tab (window 88), whose SRM, kRotor and row boxes
turn green once the simulated modules and drives report, and a tap on the SRM box opens the SRM page, whose title band and first table rows show on the screen.

On a planter whose first row has a load sensor, with that row's sensor
ignored in the saved configuration, the load sensor page lists the row as
"Ignored"; a press on its Status cell stops ignoring it. After a restart in
the same folder the saved configuration holds the row's sensor enabled.

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing."""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, first_mismatch, light,
                            merge_into_planter_config, pixel, skip_without, switch_line, tap_and_wait, text_width,
                            write_planter_manifest)

SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# PlanterConfig.planter (3, length 3) . drive_system (21: key 168 as a varint) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = bytes([0x1A, 3, 0xA8, 0x01, 2])
# The decoded configuration's load sensor rows start here.
LOAD_BLOCK = "\n  load {\n    row {\n"
# The Diagnose tab's SRM box on the kRotor planter.
SRM_BOX = (272, 168)
# A pixel of its fill clear of its label and of the "Detecting Devices..."
# note drawn there before the box.
SRM_BOX_FILL = (236, 156)
# A system box's fill: grey while detecting, green when ready.
BOX_FILLS = [(128, 128, 128), (127, 127, 127), (0, 255, 0)]
# A pixel of the kRotor box's fill clear of its label: green once the
# simulated drives report their status.
KROTOR_BOX_FILL = (340, 200)
TITLE_BOX = (4, 5, 532, 40)
GREEN = (0, 255, 0)
# A pixel of each row box's fill clear of its number: rows 1 to 10 on the
# first line, 11 to 16 on the second; green once each row's module has
# reported its configuration.
ROW_BOX_FILLS = ([(76 + 46 * i, 286, GREEN, "the box of row %d" % (i + 1)) for i in range(10)] +
                 [(30 + 46 * i, 338, GREEN, "the box of row %d" % (i + 11)) for i in range(6)])
BACKGROUND = (9, 100, 33)
BLACK = (0, 0, 0)
# The SRM page's first module rows (the lines of rows 1 and 2): their
# supply cells, green once the modules report.
# The supply column left of its values, below the headers: the PDM line's
# cell (once the head module shows) and the first rows' cells, each a run
# of green.
SUPPLY_COLUMN = (68, 185, 1, 80)
SUPPLY_CELLS = 2
# The Diagnose tab's Load Cell box on the planter with a load sensor.
LOAD_BOX = (374, 126)
# The load sensor page's first line: its Status cell, and a pixel of its
# fill clear of its text.
LOAD_STATUS_CELL = (327, 165)
LOAD_STATUS_FILL = (292, 157)


def green_runs(png, column):
    """The runs of green pixels down a one-pixel-wide box."""
    pixels = [row[0] for row in box_pixels(png, column)]
    return sum(1 for i, p in enumerate(pixels) if p == GREEN and (i == 0 or pixels[i - 1] != GREEN))


def open_diagnose_tab(orvane):
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, SETUP_CELL, switch_line(11), DASHBOARD_WINDOW)
    tap_and_wait(orvane, DIAGNOSE_TAB, switch_line(88), 11)


def decoded_planter(work, proto_dir):
    with open(os.path.join(work, "config", "planter_config.dat"), "rb") as binary:
        return subprocess.run(["protoc", "--decode=veltrin.config.PlanterConfig", "-I", proto_dir, "PlanterConfig.proto"],
                              stdin=binary, capture_output=True, check=True).stdout.decode()


def load_block(decoded):
    start = decoded.find(LOAD_BLOCK)
    if start < 0:
        fail("the saved configuration has no load sensor rows")
    return start, decoded.index("\n  }\n", start)


def saved_load_rows(work, proto_dir):
    """Whether each of the saved configuration's load sensor rows is enabled."""
    decoded = decoded_planter(work, proto_dir)
    start, end = load_block(decoded)
    rows = re.findall(r"\n    row \{\n(.*?)\n    \}", decoded[start:end], re.S)
    return ["enabled: false" not in row for row in rows]


def ignore_first_load_row(work, proto_dir):
    """Rewrites the saved configuration with its first load sensor row ignored."""
    decoded = decoded_planter(work, proto_dir)
    start, _ = load_block(decoded)
    at = start + len(LOAD_BLOCK)
    edited = decoded[:at] + "      enabled: false\n" + decoded[at:]
    binary = subprocess.run(["protoc", "--encode=veltrin.config.PlanterConfig", "-I", proto_dir, "PlanterConfig.proto"],
                            input=edited.encode(), capture_output=True, check=True).stdout
    with open(os.path.join(work, "config", "planter_config.dat"), "wb") as out:
        out.write(binary)
    write_planter_manifest(os.path.join(work, "config"))


def srm_page(session, orvane_path, simfile_writer):
    shot = os.path.join(session.work, "srm.png")
    simfile = os.path.join(session.work, "simdata", "sim_data.dat")
    subprocess.run([simfile_writer, simfile, "--krotor"], check=True, capture_output=True)
    orvane = session.start(orvane_path, "first-start", [])
    orvane.wait_for_dashboard()
    orvane.stop()
    merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)
    orvane = session.start(orvane_path, "srm", [])
    open_diagnose_tab(orvane)
    diagram = os.path.join(session.work, "diagnose.png")
    orvane.wait_for_screen(diagram, lambda png: None if pixel(png, *SRM_BOX_FILL) in BOX_FILLS else "no SRM box",
                           GIVE_UP_S)
    orvane.wait_for_screen(diagram, lambda png: first_mismatch(png, [KROTOR_BOX_FILL + (GREEN, "the kRotor box"),
                                                                     SRM_BOX_FILL + (GREEN, "the SRM box")] +
                                                               ROW_BOX_FILLS), GIVE_UP_S)
    tap_and_wait(orvane, SRM_BOX, switch_line(101), 88)
    orvane.wait_for_screen(shot, lambda png: None if green_runs(png, SUPPLY_COLUMN) >= SUPPLY_CELLS else
                           "fewer than %d green supply cells of rows 1 and 2" % SUPPLY_CELLS, GIVE_UP_S)
    orvane.wait_for_screen(shot, lambda png: None if text_width(png, TITLE_BOX, light) > 0 else "no title", GIVE_UP_S)
    orvane.stop()


def load_page(session, orvane_path, simfile_writer, proto_dir):
    shot = os.path.join(session.work, "load.png")
    simfile = os.path.join(session.work, "simdata", "sim_data.dat")
    subprocess.run([simfile_writer, simfile, "--load-step=100000"], check=True, capture_output=True)
    orvane = session.start(orvane_path, "first-start", [])
    orvane.wait_for_dashboard()
    orvane.stop()
    ignore_first_load_row(session.work, proto_dir)
    rows = saved_load_rows(session.work, proto_dir)
    if not rows or rows[0]:
        fail("the saved load rows are %s, not the first one ignored" % rows)
    orvane = session.start(orvane_path, "ignored", [])
    open_diagnose_tab(orvane)
    diagram = os.path.join(session.work, "diagnose.png")
    orvane.wait_for_screen(diagram, lambda png: None if pixel(png, *LOAD_BOX) != BACKGROUND else "no Load Cell box",
                           GIVE_UP_S)
    tap_and_wait(orvane, LOAD_BOX, switch_line(95), 88)
    orvane.wait_for_screen(shot, lambda png: first_mismatch(png, [LOAD_STATUS_FILL + (BLACK, "the ignored row's Status")]),
                           GIVE_UP_S)
    orvane.tap(*LOAD_STATUS_CELL, window=95)
    orvane.wait_for_screen(shot, lambda png: first_mismatch(png, [LOAD_STATUS_FILL + (GREEN, "the row's Status active")]),
                           GIVE_UP_S)
    orvane.stop()
    rows = saved_load_rows(session.work, proto_dir)
    if not rows or not rows[0]:
        fail("the saved load rows after the press are %s" % rows)
    orvane = session.start(orvane_path, "restarted", [])
    orvane.wait_for_dashboard()
    orvane.stop()
    rows = saved_load_rows(session.work, proto_dir)
    if not rows or not rows[0]:
        fail("after the restart the saved load rows are %s, the first one still ignored" % rows)


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    orvane_path, runtime, simfile_writer, proto_dir = (os.path.abspath(path) for path in sys.argv[1:5])
    with Session(runtime, 480) as session:
        srm_page(session, orvane_path, simfile_writer)
    with Session(runtime, 480) as session:
        load_page(session, orvane_path, simfile_writer, proto_dir)
    print("PASS")


if __name__ == "__main__":
    main()
