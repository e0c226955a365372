#!/usr/bin/env python3
"""The hidden system screen (window 56) reached along the hidden arrow chain,
end to end, and its memory statistics export.

From the run screen the setup cell opens the Setup tab (window 11), its
second tab the Systems hub (window 63), the Display button the display
settings (window 52) and its "Advanced Setup" cell the advanced screen
(window 70). Five releases of the Down cell there open window 57, whose
Down cell leads on to window 56: the screenshot shows its sixteen cells in
four columns, each with its label. With two dumps in "./memstats" and the
working folder's "./usb" as the USB drive, the export cell leaves both under
"usb/DisplayUnit_<serial>/memstats" and empties "./memstats". After the
popup's OK, the memory statistics cell switches them on: its label turns
yellow. The program must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is
missing.

    hidden_system_screen_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, SCREEN_POPUP_ADDED, Session, fail, first_mismatch, light,
                            popup_key, read_text, skip_without, switch_line, tap_and_wait, text_width)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (136, 74)
DISPLAY_BUTTON = (140, 300)
ADVANCED_CELL = (472, 432)
DOWN_CELL = (590, 336)
SETUP_WINDOW, SYSTEMS_WINDOW, DISPLAY_WINDOW, ADVANCED_WINDOW = 11, 63, 52, 70
HIDDEN_DIAG_WINDOW, HIDDEN_SYSTEM_WINDOW = 57, 56
SERVICE_CHAIN_DOWNS = 5
EXPORT_CELL = (202, 432)
MEMORY_STATS_CELL = (67, 432)
# The popup's white box and its black OK button over the grid.
POPUP = [(120, 140, (255, 255, 255), "the popup's box"), (220, 320, (0, 0, 0), "its OK button")]
PANEL_GREEN = (9, 100, 33)
# The cells of the 4 x 4 grid, from the content origin (1, 51).
CELLS = [(1 + 135 * (i % 4), 51 + 46 + 96 * (i // 4), 133, 94) for i in range(16)]
GRID = [(x + 4, y + 4, PANEL_GREEN, "cell %d's face" % i) for i, (x, y, w, h) in enumerate(CELLS)]
DUMPS = {"stats_2026_12_31_09_00.log": "first dump\n", "stats_2026_12_31_09_05.log": "second dump\n"}
DISPLAY_UNIT_FOLDER = re.compile(r"^DisplayUnit_\d{7}$")


def grid_problem(png):
    """What the screenshot of window 56 lacks: a green cell face, a label."""
    missing = first_mismatch(png, GRID)
    if missing:
        return missing
    for i, (x, y, w, h) in enumerate(CELLS):
        if text_width(png, (x + 6, y + 4, w - 12, 44), light) == 0:
            return "cell %d shows no label" % i
    return None


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def memory_stats_on(png):
    """None once the memory statistics cell's label is yellow."""
    x, y, w, h = CELLS[12]
    return None if text_width(png, (x + 6, y + 4, w - 12, 80), yellow) > 0 else "the memory statistics label is not yellow"


def exported(work):
    """The dumps found in the display unit's folder on the drive, by name."""
    usb = os.path.join(work, "usb")
    folders = [name for name in os.listdir(usb) if DISPLAY_UNIT_FOLDER.match(name)] if os.path.isdir(usb) else []
    if len(folders) != 1:
        return {}
    memstats = os.path.join(usb, folders[0], "memstats")
    if not os.path.isdir(memstats):
        return {}
    return {name: read_text(os.path.join(memstats, name)) for name in os.listdir(memstats)}


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        memstats = os.path.join(session.work, "memstats")
        os.makedirs(memstats)
        for name, text in DUMPS.items():
            with open(os.path.join(memstats, name), "w") as dump:
                dump.write(text)

        run = session.start(orvane, "hidden", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
        tap_and_wait(run, ADVANCED_CELL, switch_line(ADVANCED_WINDOW), DISPLAY_WINDOW)
        run.tap_times(*DOWN_CELL, SERVICE_CHAIN_DOWNS, ADVANCED_WINDOW, switch_line(HIDDEN_DIAG_WINDOW))
        tap_and_wait(run, DOWN_CELL, switch_line(HIDDEN_SYSTEM_WINDOW), HIDDEN_DIAG_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hidden_system.png"), grid_problem, GIVE_UP_S)

        result = tap_and_wait(run, EXPORT_CELL, SCREEN_POPUP_ADDED, HIDDEN_SYSTEM_WINDOW)
        run.wait_for(lambda: exported(session.work) == DUMPS, GIVE_UP_S,
                     "the dumps never arrived whole under usb/DisplayUnit_<serial>/memstats")
        run.wait_for(lambda: not os.listdir(memstats), GIVE_UP_S, "./memstats still holds dumps after the export")
        run.wait_for_screen(os.path.join(shots, "exported.png"), lambda png: first_mismatch(png, POPUP), GIVE_UP_S)
        run.answer_popup(popup_key(result))
        run.tap(*MEMORY_STATS_CELL, window=HIDDEN_SYSTEM_WINDOW)
        run.wait_for_screen(os.path.join(shots, "memory_stats_on.png"), memory_stats_on, GIVE_UP_S)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
