#!/usr/bin/env python3
"""Starts the orvane program as a meter test stand (--cxultra) with a test
log of three runs (3, 5 and 9) in ./data and --document_viewer=true. From
the run screen: the log tile opens the test log, which lists the three runs;
a tap on run 5 loads it and returns to the run screen; the print cell lists
the run, a second press opens the print preview, whose page shows ink; Enter
prints it: ./usb holds one PDF of one 612 x 792 point page named for run 5
(its text read with pdftotext when installed). A second start: the setup
cell opens the stand's configuration, where Row Number is set to 4 from its
list. A third start shows the same Row Number value box. Exits 77 (skipped)
when Xvfb is missing.

With --sim the simulator builds the stand's own modules, no planter's, so
the program stays in the test-stand mode however slowly the steps come."""
import glob
import os
import re
import shutil
import subprocess
import sys

from orvane_test_stand_log_test import make_first_format_database
from screen_session import GIVE_UP_S, Session, box_pixels, dark, fail, light, skip_without, switch_line, tap_and_wait
from test_stand_simulated_test import stand_run_window

OPTIONS = ["--cxultra=1", "--sim", "--document_viewer=true"]
RUNS = ((3, "Ann"), (5, "Bob"), (9, "Cy"))
LOG_WINDOW, PREVIEW_WINDOW, STAND_SETUP_WINDOW = 12, 13, 59

LOG_TILE = (96, 212)
# The test log's rows: the first cell of each, white text on the list.
LOG_ROWS_Y = (99, 131, 163, 195)
LOG_TEST_CELL = (10, 0, 45, 20)
PRINT_CELL = (598, 240)
PRINT_COUNT_BOX = (565, 246, 66, 14)  # "1 of 4" under the cell's label
CUSTOMER_TILE_BOX = (395, 25, 155, 25)
ENTER = (590, 140)
PREVIEW_BOX = (108, 56, 323, 418)
SETUP_CELL = (598, 336)
ROW_NUMBER_BUTTON = (472, 144)
ROW_NUMBER_VALUE_BOX = (416, 152, 108, 26)
ROW_FOUR = (190, 165)

def has_ink(png, box, is_ink):
    return any(is_ink(*pixel) for row in box_pixels(png, box) for pixel in row)


def ink_count(png, box, is_ink):
    return sum(1 for row in box_pixels(png, box) for pixel in row if is_ink(*pixel))




def log_rows_shown(png):
    rows = [has_ink(png, (LOG_TEST_CELL[0], y - 10, LOG_TEST_CELL[2], LOG_TEST_CELL[3]), light)
            for y in LOG_ROWS_Y]
    return None if rows == [True, True, True, False] else "the test log's rows read %r" % rows


def whole_pdf(folder):
    """The one PDF in the folder once it is complete, else None."""
    names = glob.glob(os.path.join(folder, "*.pdf"))
    if len(names) != 1:
        return None
    with open(names[0], "rb") as pdf:
        data = pdf.read()
    return names[0] if data.rstrip().endswith(b"%%EOF") else None


def check_pdf(path):
    if "Run0005" not in os.path.basename(path):
        fail("the report is named %s" % os.path.basename(path))
    with open(path, "rb") as pdf:
        data = pdf.read()
    pages = re.findall(rb"/Type\s*/Page[^s]", data)
    boxes = re.findall(rb"/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\]", data)
    if len(pages) != 1 or not boxes or any((float(w), float(h)) != (612.0, 792.0) for w, h in boxes):
        fail("the report has %d pages and the boxes %r" % (len(pages), boxes))
    if shutil.which("pdftotext") is None:
        return "its text not read: pdftotext is missing"
    text = subprocess.run(["pdftotext", path, "-"], check=True, capture_output=True, text=True).stdout
    if "Bob" not in text or not re.search(r"Test Run:\s*5\b", text):
        fail("the report's text reads %r" % text[:400])
    return "its text names run 5 of Bob"


def print_run_five(session, orvane_path):
    orvane = session.start(orvane_path, "test-stand-print", OPTIONS)
    shot = os.path.join(session.work, "print.png")
    stand = stand_run_window(orvane, shot)
    tap_and_wait(orvane, LOG_TILE, switch_line(LOG_WINDOW), stand)
    orvane.wait_for_screen(shot, log_rows_shown, GIVE_UP_S)
    tap_and_wait(orvane, (150, LOG_ROWS_Y[1]), switch_line(stand), LOG_WINDOW)
    orvane.wait_for_screen(shot, lambda png: None if has_ink(png, CUSTOMER_TILE_BOX, dark) else
                           "the customer tile shows no customer of run 5", GIVE_UP_S)
    orvane.tap(*PRINT_CELL, window=stand)  # lists the run
    orvane.wait_for_screen(shot, lambda png: None if has_ink(png, PRINT_COUNT_BOX, light) else
                           "the print cell counts no listed run", GIVE_UP_S)
    # A listed run: the preview.
    tap_and_wait(orvane, PRINT_CELL, switch_line(PREVIEW_WINDOW), stand)
    orvane.wait_for_screen(shot, lambda png: None if ink_count(png, PREVIEW_BOX, dark) > 200 else
                           "the preview shows no page", GIVE_UP_S)
    orvane.tap(*ENTER, window=PREVIEW_WINDOW)
    usb = os.path.join(session.work, "usb")
    pdf = orvane.wait_for(lambda: whole_pdf(usb), GIVE_UP_S, "no whole PDF in %s" % usb)
    orvane.stop()
    return check_pdf(pdf)


def open_stand_configuration(session, orvane_path, name):
    orvane = session.start(orvane_path, name, OPTIONS)
    stand = stand_run_window(orvane, os.path.join(session.work, name + ".png"))
    tap_and_wait(orvane, SETUP_CELL, switch_line(STAND_SETUP_WINDOW), stand)
    return orvane


def row_value(orvane, shot, expect_ink):
    """Waits for the Row Number value box, on its light background, to show
    text (or none); returns its pixels."""
    def problem(png):
        pixels = box_pixels(png, ROW_NUMBER_VALUE_BOX)
        if not light(*pixels[0][0]):
            return "the Row Number value box is not shown"
        if any(dark(*pixel) for row in pixels for pixel in row) != expect_ink:
            return "the Row Number value box %s" % ("is empty" if expect_ink else "shows text")
        return None

    orvane.wait_for_screen(shot, problem, GIVE_UP_S)
    return box_pixels(shot, ROW_NUMBER_VALUE_BOX)


def saved_row(work):
    """The saved test-stand row setting found in the working folder's files, or None."""
    for folder, _, names in os.walk(work):
        for name in names:
            path = os.path.join(folder, name)
            try:
                with open(path, "rb") as saved:
                    found = re.search(rb"^calvex_ultra_row\s*=\s*\"?([^\"\r\n]*)", saved.read(), re.M)
            except OSError:
                continue
            if found:
                return found.group(1).decode()
    return None


def set_row_four(session, orvane_path):
    orvane = open_stand_configuration(session, orvane_path, "test-stand-row")
    shot = os.path.join(session.work, "row.png")
    row_value(orvane, shot, False)
    orvane.tap(*ROW_NUMBER_BUTTON, window=STAND_SETUP_WINDOW)
    orvane.wait_for_screen(shot, lambda png: None if not has_ink(png, ROW_NUMBER_VALUE_BOX, light) else
                           "the Row Number list is not open", GIVE_UP_S)
    orvane.tap(*ROW_FOUR, window=STAND_SETUP_WINDOW)
    shown = row_value(orvane, shot, True)
    orvane.wait_for(lambda: saved_row(session.work) == "4", GIVE_UP_S, "row 4 was never saved")
    orvane.stop()
    return shown


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "xdotool", "import", "convert")
    with Session(runtime, 480) as session:
        data = os.path.join(session.work, "data")
        os.makedirs(data, exist_ok=True)
        make_first_format_database(os.path.join(data, "calvex_ultra_data.db"), RUNS)
        told = print_run_five(session, orvane_path)
        shown = set_row_four(session, orvane_path)
        orvane = open_stand_configuration(session, orvane_path, "test-stand-restart")
        after_restart = row_value(orvane, os.path.join(session.work, "restart.png"), True)
        orvane.stop()
        if after_restart != shown:
            fail("after the restart the Row Number value box differs from the one showing 4")
        print("PASS (%s)" % told)


if __name__ == "__main__":
    main()
