#!/usr/bin/env python3
"""The row details and replay status windows reached by taps, end to end,
on the simulator (the runtime's shipped simulation file, 16 rows).

First run, while it plants: once the dashboard's singulation tile shows a
figure, a tap on the bottom strip (the singulation chart) opens the
singulation details page (window 161); a tap on row 3's bar there opens
the row details window (window 5) for row index 2. It shows the row
details title bar with its title, the population group painted in a
status colour with its figure, the seed placement cell, the pictures
of the live-seed strip's replay buttons and the live-seed strip itself
(soil, its outline, base line and scale, and the planter at its right
end). Up steps to the next row: the
title changes in the row number alone. Home returns to the dashboard.
The run plants on until the field's map data is recorded.

Second run, in the same folder: a paired companion switches the display to
replay mode (a SystemCommand with system_mode 1), so the next show of the
dashboard puts the replay status chart in the bottom strip; a tap on it
opens the replay status window (window 6), which shows the title bar and,
once the recorded field is found, its lines (field, crop and active rows)
in white on the content panel instead of the one "Searching..." line. Each
run must exit 0.

Row details keep no setting, so nothing is edited and looked for after a
restart. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool, gnutls-cli
or protoc is missing.

    orvane_row_details_test.py ORVANE RUNTIME PROTO_FOLDER"""
import glob
import os
import re
import sys

from paired_companion import SYSTEM_COMMAND, PairedCompanion, new_pairing_key, port_open, system_mode_command
from paired_companion import wait_until as wait_within
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, dark, fail, first_mismatch, free_port,
                            light, pixel, skip_without, switch_line, tap_and_wait, text_width)

RECORDS = 20
RECORD_LINE = re.compile(r"FieldMap (ProtoData|LegacyData)$", re.M)
SINGULATION_FIGURE = re.compile(r"Tile \d+: Singulation \| \d")
GUI_REPLAY_LINE = "GUI: replaying "

STRIP = (300, 430)
HOME = (590, 48)
UP = (590, 240)
# Row 3's slot in the upper chart of the singulation page (rows 1 to 8).
ROW_3_BAR = (203, 170)
SINGULATION_WINDOW, ROW_DETAILS_WINDOW, REPLAY_STATUS_WINDOW = 161, 5, 6
ROW_DETAILS_LINE = r"Window: do_switch\(5=RowDetails, 2,"
SWITCH_LINE = r"Window: do_switch\((6|161)="

GREEN = (0, 255, 0)
YELLOW = (255, 255, 0)
RED = (255, 0, 0)
STATUS_COLOURS = (GREEN, YELLOW, RED)
WHITE = (255, 255, 255)
DARK_RED = (102, 27, 24)
LEVEL2_TITLE = (9, 100, 33)
STRIP_GREY = (230, 230, 230)
PLANTER_RED = (217, 25, 25)
REPLAY_PANEL = (9, 100, 33)

SINGULATION_PAGE = [
    (100, 20, LEVEL2_TITLE, "the singulation page's title bar"),
    (30, 100, DARK_RED, "its chart's label column"),
]
ROW_DETAILS = [
    (100, 20, DARK_RED, "the row details title bar"),
    (420, 358, DARK_RED, "the content panel above the live seed strip"),
    (350, 333, WHITE, "the rewind button's picture"),
    (415, 333, WHITE, "the play/pause button's picture"),
    (500, 333, WHITE, "the forward button's picture"),
    (300, 385, DARK_RED, "the soil of the live-seed strip, above its seedlings"),
    (200, 432, STRIP_GREY, "the live-seed strip's base line"),
    (20, 400, STRIP_GREY, "the live-seed strip's outline"),
    (395, 452, STRIP_GREY, "a tick of the live-seed scale"),
    (494, 380, PLANTER_RED, "the planter at the live-seed strip's right end"),
]
TITLE_BOX = (2, 2, 536, 46)
# The population group's button, clear of its texts, and its figure.
POPULATION_POINT = (10, 128)
POPULATION_FIGURE = (6, 83, 184, 50)
# The seed placement cell's yellow frame (code 3), while its blink shows it.
PLACEMENT_FRAME = (12, 330)
# The figure of one row number in the title, and a little for its antialiasing.
DIGIT_COLUMNS = 24
REPLAY_TEXT_BOX = (7, 57, 528, 418)
REPLAY_LINES = 3


def recorded_files(work):
    return glob.glob(os.path.join(work, "data", "*", "field_map_*.dat"))


def row_details_problem(png):
    """What the row details window does not show, or None."""
    problem = first_mismatch(png, ROW_DETAILS)
    if problem:
        return problem
    if text_width(png, TITLE_BOX, light) == 0:
        return "the title bar has no title"
    colour = pixel(png, *POPULATION_POINT)
    if colour not in STATUS_COLOURS:
        return "the population group is %s, not a status colour" % (colour,)
    if text_width(png, POPULATION_FIGURE, dark) == 0:
        return "the population group shows no figure"
    return None


def changed_columns(before, after, box):
    """The first and last column of the box where the two PNGs differ, or None."""
    old, new = box_pixels(before, box), box_pixels(after, box)
    columns = [x for old_row, new_row in zip(old, new) for x, (a, b) in enumerate(zip(old_row, new_row)) if a != b]
    return (box[0] + min(columns), box[0] + max(columns)) if columns else None


def text_lines(png, box, is_ink):
    """How many bands of pixel rows holding ink the box shows."""
    bands, inside = 0, False
    for row in box_pixels(png, box):
        ink = any(is_ink(*p) for p in row)
        if ink and not inside:
            bands += 1
        inside = ink
    return bands


def record(session, orvane, shots):
    run = session.start(orvane, "record", ["--d_tile_texts", "--d_field_map"])
    run.wait_for_dashboard()
    run.wait_for(lambda: SINGULATION_FIGURE.search(run.text()), GIVE_UP_S, "the singulation tile shows no figure")

    tap_and_wait(run, STRIP, switch_line(SINGULATION_WINDOW), DASHBOARD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "singulation.png"), lambda png: first_mismatch(png, SINGULATION_PAGE),
                        GIVE_UP_S)

    tap_and_wait(run, ROW_3_BAR, ROW_DETAILS_LINE, SINGULATION_WINDOW)
    row_3 = os.path.join(shots, "row3.png")
    run.wait_for_screen(row_3, row_details_problem, GIVE_UP_S)
    run.wait_for_screen(os.path.join(shots, "placement.png"),
                        lambda png: first_mismatch(png, [PLACEMENT_FRAME + (YELLOW, "the seed placement cell")]),
                        GIVE_UP_S)

    run.tap(*UP, window=ROW_DETAILS_WINDOW)
    row_4 = os.path.join(shots, "row4.png")

    def stepped(png):
        columns = changed_columns(row_3, png, TITLE_BOX)
        if columns is None:
            return "Up did not change the title"
        if columns[1] - columns[0] >= DIGIT_COLUMNS:
            return "the title changed in columns %d to %d, more than a row number" % columns
        return row_details_problem(png)

    run.wait_for_screen(row_4, stepped, GIVE_UP_S)

    tap_and_wait(run, HOME, switch_line(DASHBOARD_WINDOW), ROW_DETAILS_WINDOW)
    run.wait_for(lambda: recorded_files(session.work), GIVE_UP_S, "the simulator recorded no field-map data file")
    after = len(run.text())
    run.wait_for(lambda: len(RECORD_LINE.findall(run.text(), after)) >= RECORDS, GIVE_UP_S,
                 "fewer than %d field-map records after the data file appeared" % RECORDS)
    run.stop()


def open_replay_status(run):
    """Taps the bottom strip until the replay status window opens; a tap
    that opens the singulation page instead (the dashboard was shown before
    the replay mode) goes Home, which shows the dashboard again."""
    def opened():
        if tap_and_wait(run, STRIP, SWITCH_LINE, DASHBOARD_WINDOW).group(1) == str(REPLAY_STATUS_WINDOW):
            return True
        tap_and_wait(run, HOME, switch_line(DASHBOARD_WINDOW), SINGULATION_WINDOW)
        return False

    run.wait_for(opened, GIVE_UP_S, "the bottom strip never opened the replay status window")


def replay(session, orvane, proto, shots):
    new_pairing_key(session.work)
    key = open(os.path.join(session.work, "config/companion_pairing.key"), "rb").read()
    port = free_port()
    run = session.start(orvane, "replay", ["--d_replay", "--companion_port=%d" % port])
    run.wait_for_dashboard()
    if not wait_within(lambda: port_open(port), GIVE_UP_S):
        fail("the program does not listen for its companion")
    with PairedCompanion(port, key.hex()) as tablet:
        if not tablet.wait_paired():
            fail("the tablet did not pair: " + tablet.log())
        tablet.send_frame(SYSTEM_COMMAND, system_mode_command(proto, 1))
        run.wait_for(lambda: GUI_REPLAY_LINE in run.text(), GIVE_UP_S, "the GUI was sent no replay configuration")
        open_replay_status(run)

        def shown(png):
            problem = first_mismatch(png, [(100, 20, DARK_RED, "the replay status title bar"),
                                           (530, 470, REPLAY_PANEL, "the content panel")])
            if problem:
                return problem
            if text_width(png, TITLE_BOX, light) == 0:
                return "the title bar has no title"
            lines = text_lines(png, REPLAY_TEXT_BOX, light)
            return None if lines >= REPLAY_LINES else "the panel shows %d lines of text" % lines

        run.wait_for_screen(os.path.join(shots, "replay_status.png"), shown, GIVE_UP_S)
    run.stop()


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert", "xdotool", "gnutls-cli", "protoc")
    with Session(runtime, 480) as session:
        record(session, orvane, session.work)
        replay(session, orvane, proto, session.work)
    print("PASS: row details opened from the singulation page and stepped by Up; replay status shows the field")
    return 0


if __name__ == "__main__":
    sys.exit(main())
