#!/usr/bin/env python3
"""The drive motor setup screen's row check and the drive section edit
screen's row list, end to end, kept over a restart.

First start: only to make the working set, whose planter configuration is
then rewritten (decoded and encoded again with protoc) so that drive motor
1 seeds rows 1-3 and 5-16 of the 16-row planter and row 4 has no motor.

Second start: a tap on the run screen's setup cell opens the Setup tab
(window 11), its "Systems" tab window 63, whose LN Liquid picture opens
the drive motor setup screen (40). Back there posts the popup "Warning: Row
4 is not assigned to a motor." with the buttons "Proceed" and "Cancel",
which the screenshot shows; "Cancel" keeps window 40. A tap on drive motor
1's panel opens the drive section edit screen (41) on its control state
list (item 1); Enter keeps "Seeding" (the rows list, item 2), Enter keeps
the rows "List" (the row ticks, item 3), a tap ticks row 4, Enter writes the
rows (the brand list, item 4) and Enter keeps the brand and ends the chain
back on window 40. The saved binary planter file then drives row 4 by drive
section 0.

Third start, in the same folder: the file still does, and Back on window
40 leaves for window 63 with no popup. Each run must exit 0. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    drive_motor_rows_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, decoded_planter_config, fail, first_mismatch,
                            popup_key, skip_without, tap_and_wait, wait_for_log, write_planter_manifest)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null", "--disable_screenshots"]
SETUP_WINDOW, SYSTEMS_WINDOW, MOTORS_WINDOW, EDIT_WINDOW = 11, 63, 40, 41
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
LN_LIQUID_PICTURE = (266, 301)
BACK = (590, 430)
ENTER = (590, 140)
DRIVE_MOTOR_ONE = (136, 228)
CANCEL_BUTTON = 2
ROW_FOUR_TICK = (240, 213)
SETUP_LINE = r"Window: do_switch\(11="
SYSTEMS_LINE = r"Window: do_switch\(63="
MOTORS_LINE = r"Window: do_switch\(40="
EDIT_LINE = r"Window: do_switch\(41="
WARNING = "Warning: Row 4 is not assigned to a motor."
POPUP_LINE = r"Popup: Added popup \{\d+, \d+\}: " + re.escape(WARNING)
ANY_POPUP = re.compile(r"Popup: Added popup \{\d+, \d+\}: (.*)$", re.M)
ROWS = 16
UNASSIGNED_ROW = 3

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
# The popup's white box over the screen and its two buttons.
POPUP = [(320, 150, WHITE, "the popup's box"), (300, 318, BLACK, "the Cancel button"),
         (140, 318, BLACK, "the Proceed button")]


def rewrite_planter(work, proto_dir, change):
    """Decodes the working set's planter file, applies change to its text and encodes it back."""
    config = os.path.join(work, "config")
    text = change(decoded_planter_config(work, proto_dir))
    encoded = subprocess.run(["protoc", "--encode=veltrin.config.PlanterConfig", "-I", proto_dir,
                              "PlanterConfig.proto"], input=text.encode(), capture_output=True, check=True).stdout
    with open(os.path.join(config, "planter_config.dat"), "wb") as out:
        out.write(encoded)
    write_planter_manifest(config)


def without_motor_on_row_four(text):
    """Drive section 0 seeding a custom row list of every row but row 4."""
    text = text.replace("\n  planting_drive_section {\n",
                        "\n  planting_drive_section {\n    state: VR_DRIVE_STATE_SEEDING\n    rows: ACTIVE_ROWS_CUSTOM\n",
                        1)
    lines = text.split("\n")
    row = 0
    for i, line in enumerate(lines):
        if line.startswith("  row_section: ") and row < ROWS:
            lines[i] = "  row_section: %d" % (-1 if row == UNASSIGNED_ROW else 0)
            row += 1
    if row < ROWS:
        fail("the factory configuration holds only %d row_section entries" % row)
    return "\n".join(lines)


def row_drivers(work, proto_dir):
    """The variable-rate row_section entries of the saved planter file."""
    decoded = decoded_planter_config(work, proto_dir)
    start = decoded.find("\nvariable_rate {\n")
    if start < 0:
        return []
    body = decoded[start:decoded.find("\n}\n", start)]
    return [int(value) for value in re.findall(r"\n  row_section: (-?\d+)", body)]


def open_motor_list(run):
    for tap, line, window in ((SETUP_CELL, SETUP_LINE, DASHBOARD_WINDOW), (SYSTEMS_TAB, SYSTEMS_LINE, SETUP_WINDOW),
                              (LN_LIQUID_PICTURE, MOTORS_LINE, SYSTEMS_WINDOW)):
        tap_and_wait(run, tap, line, window)


def assign_row_four(session, orvane, shots, proto_dir):
    run = session.start(orvane, "assign", OPTIONS)
    run.wait_for_dashboard()
    open_motor_list(run)
    warning = popup_key(tap_and_wait(run, BACK, POPUP_LINE, MOTORS_WINDOW))
    run.wait_for_screen(os.path.join(shots, "warning.png"), lambda png: first_mismatch(png, POPUP), GIVE_UP_S)
    after = len(run.text())
    run.answer_popup(warning, CANCEL_BUTTON)
    run.wait_for_screen(os.path.join(shots, "cancelled.png"),
                        lambda png: None if first_mismatch(png, POPUP) else "the popup is still shown", GIVE_UP_S)
    if re.search(r"Window: do_switch\(", run.text()[after:]):
        fail("Cancel left window 40")

    after = len(run.text())
    tap_and_wait(run, DRIVE_MOTOR_ONE, EDIT_LINE, MOTORS_WINDOW)
    wait_for_log(run, r"Active Setting 1$", after, GIVE_UP_S)
    tap_and_wait(run, ENTER, r"Active Setting 2$", EDIT_WINDOW)
    tap_and_wait(run, ENTER, r"Active Setting 3$", EDIT_WINDOW)
    run.screenshot(os.path.join(shots, "ticks.png"))
    run.tap(*ROW_FOUR_TICK, window=EDIT_WINDOW)
    tap_and_wait(run, ENTER, r"Active Setting 4$", EDIT_WINDOW)
    tap_and_wait(run, ENTER, MOTORS_LINE, EDIT_WINDOW)
    run.wait_for(lambda: row_drivers(session.work, proto_dir)[:ROWS] == [0] * ROWS, GIVE_UP_S,
                 "the saved planter file never drove row 4 by drive section 0")
    run.stop()


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        rewrite_planter(session.work, proto_dir, without_motor_on_row_four)
        if row_drivers(session.work, proto_dir)[:ROWS] != [0, 0, 0, -1] + [0] * (ROWS - 4):
            fail("the rewritten planter file does not leave row 4 alone without motor")

        assign_row_four(session, orvane, shots, proto_dir)

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        open_motor_list(run)
        after = len(run.text())
        tap_and_wait(run, BACK, SYSTEMS_LINE, MOTORS_WINDOW)
        warnings = [m for m in ANY_POPUP.findall(run.text()[after:]) if m.startswith("Warning")]
        run.stop()
        if warnings:
            fail("after the restart Back posted %r" % warnings)
        if row_drivers(session.work, proto_dir)[:ROWS] != [0] * ROWS:
            fail("after the restart the saved rows are driven by %r" % row_drivers(session.work, proto_dir))
    print("PASS")


if __name__ == "__main__":
    main()
