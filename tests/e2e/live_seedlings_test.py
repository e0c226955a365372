#!/usr/bin/env python3
"""Live seedlings on the row details window, end to end on the simulator
(the runtime's shipped simulation file, 16 rows on two connectors).

Once the dashboard's singulation tile shows a figure, a tap on the bottom
strip (the singulation chart) opens the singulation details page (window
161) and a tap on row 3's bar there the row details window (window 5),
which starts the row's live seed. The simulated connector answers with one
entry per recorded seed of the row, so the live-seed strip fills with
seedlings on its soil, and they move on as the planter drives: a later
screenshot shows them elsewhere. Home returns to the dashboard, which stops
the live seed. The run must exit 0. Exits 77 (skipped) when Xvfb,
ImageMagick or xdotool is missing.

    live_seedlings_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import (DASHBOARD_LINE, DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, skip_without, switch_line,
                            tap_and_wait)

SINGULATION_FIGURE = re.compile(r"Tile \d+: Singulation \| \d")
SINGULATION_CHART = (300, 430)
ROW_3_BAR = (203, 170)
HOME = (590, 48)
SINGULATION_WINDOW, ROW_DETAILS_WINDOW = 161, 5
# The switch to the row details of row 3 (index 2).
ROW_3_DETAILS = r"Window: do_switch\(5=RowDetails, 2, "
# The live-seed strip's soil, where the seedlings grow, and their green.
SEEDLING_BOX = (22, 396, 440, 36)
SEEDLING = (25, 204, 25)
LEAST_SEEDLING_PIXELS = 300
# The live seed of a start comes with the recorded seeds, which the
# simulation reads five seconds ahead.
SEEDLINGS_S = 2 * GIVE_UP_S


def seedling_pixels(png):
    """Where the strip shows seedling green: a dense strip moves on with
    every seedling in a new place, though its columns may all stay green."""
    rows = box_pixels(png, SEEDLING_BOX)
    return {(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row) if pixel == SEEDLING}


def watch_live_seedlings(run, shots, singulation=SINGULATION_CHART):
    """From the dashboard to row 3's details by taps (the singulation cell
    opens the singulation page); its live-seed strip fills with seedlings
    that move on; Home returns to the dashboard. The row details window is
    the test's own once it taps row 3's bar."""
    run.wait_for_dashboard()
    # Each time settled first: a window the program shows by itself is left as the test names.
    run.wait_for(lambda: run.settle() >= 0 and SINGULATION_FIGURE.search(run.text()), 2 * GIVE_UP_S,
                 "the singulation tile shows no figure")
    tap_and_wait(run, singulation, switch_line(SINGULATION_WINDOW), DASHBOARD_WINDOW)
    run.keep_window(ROW_DETAILS_WINDOW)
    tap_and_wait(run, ROW_3_BAR, ROW_3_DETAILS, SINGULATION_WINDOW)
    first = os.path.join(shots, "seedlings.png")
    run.wait_for_screen(first, lambda png: None if len(seedling_pixels(png)) >= LEAST_SEEDLING_PIXELS else
                        "the live-seed strip shows no seedlings", SEEDLINGS_S)
    seen = seedling_pixels(first)

    def moved(png):
        now = seedling_pixels(png)
        if len(now) < LEAST_SEEDLING_PIXELS:
            return "the seedlings went away"
        return None if now != seen else "the seedlings do not move"

    run.wait_for_screen(os.path.join(shots, "moved.png"), moved, GIVE_UP_S)
    tap_and_wait(run, HOME, re.escape(DASHBOARD_LINE), ROW_DETAILS_WINDOW)


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "live", ["--d_tile_texts"])
        watch_live_seedlings(run, shots)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
