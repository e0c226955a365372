#!/usr/bin/env python3
"""A custom planter's row outputs set through the custom outputs screen, end
to end, kept over a restart.

The test's planter configuration is made Custom between a first start and
the next. Then a tap on the run screen's setup cell opens the Setup tab
(window 11), its Planter panel the planter configuration screen (window 21),
whose "Rows" button opens the custom outputs screen (window 113) on its row
count keypad; Enter keeps the count and shows the row list, every row
labelled alike ("TK%d, Pin %d"). Row 1's button opens its connector keypad,
where 2 is typed, then its pin keypad, where 6 is typed: the saved binary
planter file, decoded with protoc, then holds row_tk_output 37 for row 1,
and row 1's label differs from row 2's.

A restart in the same folder shows window 113's row list with row 1's label
as it was after the change ("TK2, Pin 6") and the file still holds 37. Each
run must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or
protoc is missing.

    orvane_custom_outputs_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import subprocess
import sys

from planter_config_patch import protobuf_field
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, first_mismatch,
                            merge_into_planter_config, skip_without, switch_line, tap_and_wait, wait_for_log)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SETUP_CELL = (598, 336)
PLANTER_PANEL = (130, 170)
ROWS_BUTTON = (337, 98)
ENTER = (590, 140)
ROW_ONE_BUTTON = (394, 77)
SETUP_WINDOW, PLANTER_WINDOW, OUTPUTS_WINDOW = 11, 21, 113
ROW_COUNT_LINE = r"Active Setting 1$"
ROW_LIST_LINE = r"Active Setting 0$"
CONNECTOR_LINE = r"Active Setting 2$"
PIN_LINE = r"Active Setting 3$"
CONNECTOR = "2"
PIN = "6"
# Connector 2 (1 from 0) times 32 plus pin 6 (5 from 0).
SAVED_OUTPUT = 37

# PlanterConfig.planter (3) . make (1) = PLANTER_MAKE_CUSTOM (5).
CUSTOM_MAKE = protobuf_field(3, 2, protobuf_field(1, 0, 5))

BUTTON_BLACK = (20, 20, 20)
PANEL_GREEN = (9, 100, 33)
ROW_LIST = [
    (280, 62, BUTTON_BLACK, "row 1's output button"),
    (280, 109, BUTTON_BLACK, "row 2's output button"),
    (100, 70, PANEL_GREEN, "the list's green"),
]
# The label boxes of row 1's and row 2's output buttons.
ROW_ONE_LABEL = (280, 62, 228, 30)
ROW_TWO_LABEL = (280, 109, 228, 30)


def saved_outputs(work, proto_dir):
    """The row_tk_output values of the decoded binary planter file's planter section."""
    path = os.path.join(work, "config", "planter_config.dat")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as binary:
        decoded = subprocess.run(["protoc", "--decode=veltrin.config.PlanterConfig", "-I", proto_dir,
                                  "PlanterConfig.proto"], stdin=binary, capture_output=True).stdout.decode()
    start = decoded.find("\nplanter {\n")
    if start < 0:
        return []
    body = decoded[start:]
    body = body[:body.find("\n}\n") + 1]
    return [int(value) for value in re.findall(r"\n  row_tk_output: (-?\d+)", body)]


def open_row_list(run, png):
    """From the run screen to window 113's row list, whose screenshot is png."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, PLANTER_PANEL, switch_line(PLANTER_WINDOW), SETUP_WINDOW).end()
    tap_and_wait(run, ROWS_BUTTON, switch_line(OUTPUTS_WINDOW), PLANTER_WINDOW)
    wait_for_log(run, ROW_COUNT_LINE, after, GIVE_UP_S)
    tap_and_wait(run, ENTER, ROW_LIST_LINE, OUTPUTS_WINDOW)
    run.wait_for_screen(png, lambda shot: first_mismatch(shot, ROW_LIST), GIVE_UP_S)


def labels_differ(png):
    problem = first_mismatch(png, ROW_LIST)
    if problem:
        return problem
    return None if box_pixels(png, ROW_ONE_LABEL) != box_pixels(png, ROW_TWO_LABEL) else "row 1's label did not change"


def set_row_one(session, orvane, shots, proto_dir):
    run = session.start(orvane, "change", OPTIONS)
    run.wait_for_dashboard()
    listed = os.path.join(shots, "list.png")
    open_row_list(run, listed)
    if box_pixels(listed, ROW_ONE_LABEL) != box_pixels(listed, ROW_TWO_LABEL):
        fail("before the change rows 1 and 2 are not labelled alike")

    tap_and_wait(run, ROW_ONE_BUTTON, CONNECTOR_LINE, OUTPUTS_WINDOW)
    run.enter_text(CONNECTOR, OUTPUTS_WINDOW, then=PIN_LINE)
    run.enter_text(PIN, OUTPUTS_WINDOW, then=ROW_LIST_LINE)
    run.wait_for(lambda: saved_outputs(session.work, proto_dir)[:1] == [SAVED_OUTPUT], GIVE_UP_S,
                 "the saved planter file never held row_tk_output %d for row 1" % SAVED_OUTPUT)
    changed = os.path.join(shots, "changed.png")
    run.wait_for_screen(changed, labels_differ, GIVE_UP_S)
    run.stop()
    return box_pixels(changed, ROW_ONE_LABEL)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first-start", OPTIONS)
        run.wait_for_dashboard()
        run.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), CUSTOM_MAKE)

        label = set_row_one(session, orvane, shots, proto_dir)

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        restarted = os.path.join(shots, "restarted.png")
        open_row_list(run, restarted)
        if box_pixels(restarted, ROW_ONE_LABEL) != label:
            fail("after the restart row 1's label is not the one shown after the change")
        run.stop()
        outputs = saved_outputs(session.work, proto_dir)
        if outputs[:1] != [SAVED_OUTPUT]:
            fail("after the restart the saved row outputs are %r" % outputs[:4])
    print("PASS")


if __name__ == "__main__":
    main()
