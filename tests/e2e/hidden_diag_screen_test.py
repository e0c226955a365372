#!/usr/bin/env python3
"""The hidden diagnostics page (window 57) reached along the hidden arrow
chain, end to end, with one of its settings kept over a restart.

From the run screen the setup cell opens the Setup tab (window 11), its
second tab the Systems hub (window 63), the Display button the display
settings (window 52) and its "Advanced Setup" cell the advanced screen
(window 70). Five releases of the Down cell there open window 57: the
screenshot shows its sixteen buttons in four columns, each with its label.
The Lintrel warnings button (the last) switches the warnings off: the saved
binary planter file, decoded with protoc, then holds ignore_lnm_events
true, and the button's label changes. After a restart in the same folder the
page, reached the same way, shows the button as it was right after the
press (the same pixels), not as before. Each run must exit 0. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    hidden_diag_screen_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, decoded_planter_config, fail,
                            first_mismatch, light, skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (136, 74)
DISPLAY_BUTTON = (140, 300)
ADVANCED_CELL = (472, 432)
DOWN_CELL = (590, 336)
SETUP_WINDOW, SYSTEMS_WINDOW, DISPLAY_WINDOW, ADVANCED_WINDOW, HIDDEN_DIAG_WINDOW = 11, 63, 52, 70, 57
SERVICE_CHAIN_DOWNS = 5
PANEL_GREEN = (9, 100, 33)
# The buttons of the 4 x 4 grid, from the content origin (1, 51).
BUTTONS = [(1 + 135 * (i % 4), 51 + 46 + 96 * (i // 4), 133, 94) for i in range(16)]
GRID = [(x + 4, y + 4, PANEL_GREEN, "button %d's face" % i) for i, (x, y, w, h) in enumerate(BUTTONS)]
LINTREL_WARNINGS = 15
LABEL_BOX = (BUTTONS[LINTREL_WARNINGS][0] + 4, BUTTONS[LINTREL_WARNINGS][1] + 4, 125, 86)
SAVED = "ignore_lnm_events: true"


def grid_problem(png):
    """What the screenshot of window 57 lacks: a green button face, a label."""
    missing = first_mismatch(png, GRID)
    if missing:
        return missing
    for i, (x, y, w, h) in enumerate(BUTTONS):
        if text_width(png, (x + 6, y + 4, w - 12, 80), light) == 0:
            return "button %d shows no label" % i
    return None


def open_hidden_diag(run, shot):
    """From the run screen to window 57; returns the Lintrel warnings label's pixels."""
    run.wait_for_dashboard()
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
    tap_and_wait(run, ADVANCED_CELL, switch_line(ADVANCED_WINDOW), DISPLAY_WINDOW)
    run.tap_times(*DOWN_CELL, SERVICE_CHAIN_DOWNS, ADVANCED_WINDOW, switch_line(HIDDEN_DIAG_WINDOW))
    run.wait_for_screen(shot, grid_problem, GIVE_UP_S)
    return box_pixels(shot, LABEL_BOX)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "press", OPTIONS)
        before = open_hidden_diag(run, os.path.join(shots, "hidden_diag.png"))
        if SAVED in decoded_planter_config(session.work, proto_dir):
            fail("the Lintrel warnings are off before the press")
        x, y, w, h = BUTTONS[LINTREL_WARNINGS]
        run.tap(x + w // 2, y + h // 2, window=HIDDEN_DIAG_WINDOW)
        run.wait_for(lambda: SAVED in decoded_planter_config(session.work, proto_dir), GIVE_UP_S,
                     "the saved planter file never held the Lintrel warnings off")
        pressed_shot = os.path.join(shots, "pressed.png")
        run.wait_for_screen(pressed_shot, lambda png: "the label still shows the old state"
                            if box_pixels(png, LABEL_BOX) == before else None, GIVE_UP_S)
        pressed = box_pixels(pressed_shot, LABEL_BOX)
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        shown = open_hidden_diag(restarted, os.path.join(shots, "restarted.png"))
        restarted.stop()
        if shown != pressed:
            fail("after the restart the Lintrel warnings button does not show the saved state")
        if SAVED not in decoded_planter_config(session.work, proto_dir):
            fail("after the restart the saved planter file no longer holds the Lintrel warnings off")
    print("PASS")


if __name__ == "__main__":
    main()
