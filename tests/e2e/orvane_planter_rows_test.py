#!/usr/bin/env python3
"""The planter's row count set through the Setup tab and the planter
configuration screen, end to end, kept over a restart.

First run, from the factory configuration (a 16-row Deere planter): a tap
on the run screen's setup cell opens the Setup tab (window 11), which shows
the green Planter panel and the Deere green on the row diagram's hitch bar.
A tap on the Planter panel opens the planter configuration screen (window
21); a tap on "Rows" opens the row list (item 2) and a tap on "12" commits
12 rows. Enter leads back to the Setup tab, whose row value then changes.

Second run, in the same folder: the saved binary planter file, decoded with
protoc, holds 12 rows, and the Setup tab shows the row value the first run
showed after the change. Each run must exit 0. Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool or protoc is missing.

    orvane_planter_rows_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, first_mismatch, skip_without,
                            switch_line, tap_and_wait)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SETUP_CELL = (598, 336)
PLANTER_PANEL = (130, 170)
ROWS_BUTTON = (337, 98)
# "12", the eighth entry of the Deere row list: fourth column, second row.
TWELVE_ROWS = (466, 213)
ENTER = (590, 140)
SETUP_WINDOW, PLANTER_WINDOW = 11, 21
ROW_LIST_LINE = r"Active Setting 2$"

PANEL_GREEN = (9, 100, 33)
DEERE_GREEN = (0, 119, 85)
BUTTON_BLACK = (20, 20, 20)
# Screen points; (11, 111) is the content area's (10, 60).
SETUP_TAB = [
    (11, 111, PANEL_GREEN, "the Planter panel's green"),
    (268, 377, DEERE_GREEN, "the Deere green on the hitch bar"),
]
ROW_LIST = [(430, 200, BUTTON_BLACK, "the row list's \"12\" button")]
# The Planter panel's row value box.
ROW_VALUE_BOX = (9, 148, 116, 29)


def open_setup_tab(run, png):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    run.wait_for_screen(png, lambda shot: first_mismatch(shot, SETUP_TAB), GIVE_UP_S)
    return box_pixels(png, ROW_VALUE_BOX)


def saved_planter(work, proto_dir):
    """The top-level planter section of the decoded binary planter file."""
    with open(os.path.join(work, "config", "planter_config.dat"), "rb") as binary:
        decoded = subprocess.run(["protoc", "--decode=veltrin.config.PlanterConfig", "-I", proto_dir,
                                  "PlanterConfig.proto"], stdin=binary, capture_output=True, check=True).stdout.decode()
    start = 0 if decoded.startswith("planter {\n") else decoded.find("\nplanter {\n") + 1
    if start < 0 or (start == 0 and not decoded.startswith("planter {\n")):
        fail("the saved planter file has no planter section")
    body = decoded[start:]
    return body[:body.find("\n}\n") + 1]


def change_rows(session, orvane, shots):
    run = session.start(orvane, "change", OPTIONS)
    run.wait_for_dashboard()
    before = open_setup_tab(run, os.path.join(shots, "setup.png"))

    tap_and_wait(run, PLANTER_PANEL, switch_line(PLANTER_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, ROWS_BUTTON, ROW_LIST_LINE, PLANTER_WINDOW)
    # The list's expose lays its buttons out before they take touches.
    run.wait_for_screen(os.path.join(shots, "list.png"), lambda shot: first_mismatch(shot, ROW_LIST), GIVE_UP_S)
    run.tap(*TWELVE_ROWS, window=PLANTER_WINDOW)
    tap_and_wait(run, ENTER, switch_line(SETUP_WINDOW), PLANTER_WINDOW)

    changed = os.path.join(shots, "changed.png")

    def row_value_changed(shot):
        problem = first_mismatch(shot, SETUP_TAB)
        if problem:
            return problem
        return None if box_pixels(shot, ROW_VALUE_BOX) != before else "the row value did not change"

    run.wait_for_screen(changed, row_value_changed, GIVE_UP_S)
    run.stop()
    return box_pixels(changed, ROW_VALUE_BOX)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        twelve = change_rows(session, orvane, shots)
        planter = saved_planter(session.work, proto_dir)
        if "\n  num_rows: 12\n" not in "\n" + planter:
            fail("the saved planter section holds %r" % planter[:600])

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        shown = open_setup_tab(run, os.path.join(shots, "restarted.png"))
        if shown != twelve:
            fail("after the restart the Setup tab's row value is not the one shown after the change")
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
