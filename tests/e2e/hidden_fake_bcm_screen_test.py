#!/usr/bin/env python3
"""The hidden fake blower-module page (window 201) reached along the hidden
arrow chain, end to end, with its clamped entries.

From the run screen the setup cell opens the Setup tab (window 11), its
second tab the Systems hub (window 63), the Display button the display
settings (window 52) and its "Advanced Setup" cell the advanced screen
(window 70). Five releases of the Down cell there open window 57, and the
Down cell leads on to windows 56, 175 and 201. The screenshot of 201 shows
the four labelled cells of its grid, the wPrism diagnostics toggle in
yellow (the setting starts on) and the fake module toggle in white. An
average of 250 typed on its keypad is stored as 200 and a spread of 500 as
400 (twice the average), each with its debug line and no popup; the fake
module toggle turns yellow when pressed, and the Up cell returns to window
175. The program must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick or
xdotool is missing.

    hidden_fake_bcm_screen_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, first_mismatch, light,
                            skip_without, switch_line, tap_and_wait, text_width, wait_for_log)

# --disable_popups keeps the page unobstructed (no GPS here) and logs every
# popup posted, so that one from the entries would show.
OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null", "--disable_popups"]
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (136, 74)
DISPLAY_BUTTON = (140, 300)
ADVANCED_CELL = (472, 432)
UP_CELL = (590, 240)
DOWN_CELL = (590, 336)
SERVICE_CHAIN_DOWNS = 5
SETUP_WINDOW, SYSTEMS_WINDOW, DISPLAY_WINDOW, ADVANCED_WINDOW, HIDDEN_DIAG_WINDOW = 11, 63, 52, 70, 57
# The hidden pages after the diagnostics page, Down by Down; the last is the fake module's.
LATER_HIDDEN_WINDOWS = (56, 175, 201)
FAKE_BCM_WINDOW = 201
PANEL_GREEN = (9, 100, 33)
# The cells of the 4 x 4 grid, from the content origin (1, 51).
CELLS = [(1 + 135 * (i % 4), 51 + 46 + 96 * (i // 4), 133, 94) for i in range(16)]
FAKE_MODULE, AVERAGE, SPREAD, DIAGNOSTICS = 0, 8, 9, 15
LABELLED = (FAKE_MODULE, AVERAGE, SPREAD, DIAGNOSTICS)
GRID = [(x + 4, y + 4, PANEL_GREEN, "cell %d's face" % i) for i, (x, y, w, h) in enumerate(CELLS)]
AVERAGE_LINE = r"Setting fake kDose HD readings average % of commanded to 200%$"
SPREAD_LINE = r"Setting fake kDose HD readings spread % over sections to 400%$"
POPUP_LINE = re.compile(r"Popup: Added popup \{\d+, \d+\}: (.*)$", re.M)


def label_box(cell):
    x, y, w, h = CELLS[cell]
    return (x + 6, y + 4, w - 12, 44)


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def label_ink(r, g, b):
    return light(r, g, b) or yellow(r, g, b)


def has_ink(png, box, is_ink):
    return any(is_ink(*pixel) for row in box_pixels(png, box) for pixel in row)


def page_problem(png, module_on):
    """What the screenshot of window 201 lacks."""
    missing = first_mismatch(png, GRID)
    if missing:
        return missing
    for cell in range(16):
        labelled = text_width(png, label_box(cell), label_ink) > 0
        if labelled != (cell in LABELLED):
            return "cell %d %s a label" % (cell, "lacks" if cell in LABELLED else "shows")
    if not has_ink(png, label_box(DIAGNOSTICS), yellow):
        return "the wPrism diagnostics toggle is not yellow"
    module_yellow = has_ink(png, label_box(FAKE_MODULE), yellow)
    if module_yellow != module_on:
        return "the fake module toggle is %s" % ("white" if module_on else "yellow")
    return None


def type_entry(run, cell, text, line):
    x, y, w, h = CELLS[cell]
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, (x + w // 2, y + h // 2), r"Active Setting [12]$", FAKE_BCM_WINDOW).end()
    run.enter_text(text, FAKE_BCM_WINDOW, then=line)
    wait_for_log(run, r"Active Setting 0$", after, GIVE_UP_S)
    return after


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "fake_bcm", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
        tap_and_wait(run, ADVANCED_CELL, switch_line(ADVANCED_WINDOW), DISPLAY_WINDOW)
        run.tap_times(*DOWN_CELL, SERVICE_CHAIN_DOWNS, ADVANCED_WINDOW, switch_line(HIDDEN_DIAG_WINDOW))
        shown = HIDDEN_DIAG_WINDOW
        for window in LATER_HIDDEN_WINDOWS:
            tap_and_wait(run, DOWN_CELL, switch_line(window), shown)
            shown = window
        run.wait_for_screen(os.path.join(shots, "fake_bcm.png"), lambda png: page_problem(png, False), GIVE_UP_S)

        entered = type_entry(run, AVERAGE, "250", AVERAGE_LINE)
        type_entry(run, SPREAD, "500", SPREAD_LINE)
        for message in POPUP_LINE.findall(run.text(), entered):
            if "GPS" not in message:
                fail("an entry posted the popup %r" % message)
        x, y, w, h = CELLS[FAKE_MODULE]
        run.tap(x + w // 2, y + h // 2, window=FAKE_BCM_WINDOW)
        run.wait_for_screen(os.path.join(shots, "fake_module_on.png"), lambda png: page_problem(png, True),
                            GIVE_UP_S)
        tap_and_wait(run, UP_CELL, switch_line(LATER_HIDDEN_WINDOWS[-2]), FAKE_BCM_WINDOW)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
