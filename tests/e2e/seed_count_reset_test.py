#!/usr/bin/env python3
"""The seed data page (window 98) resets the seed counts by itself once a
row's count reaches 999,999, end to end on the simulator.

The simulation file's first row records 7,936 seeds in each record while
planting (the simulated connectors report them in as many new-seed
messages as they need), so that its count grows by tens of thousands a
second; the other rows plant as usual. From the run screen the setup cell
opens the planter setup (window 11), its fourth tab the Diagnose tab
(window 88), whose Seed Data box opens the page. The page's texts come
from the debug log (--d_window_texts): the first row's count, shown with
its thousands separator, climbs past 900,000; a later showing has it
started again from far below, and every other row's count below what it
was, since the page's reset clears the counts of all rows. No count shown
ever lies above 999,999.

Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, skip_without, switch_line,
                            tap_and_wait)

SETUP_WINDOW, DIAGNOSE_WINDOW, SEED_DATA_WINDOW = 11, 88, 98
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The Diagnose tab's Seed Data box on the factory planter, and a pixel of
# its fill clear of its label: green once the connectors report.
SEED_DATA_BOX = (169, 126)
SEED_DATA_FILL = (135, 115)
GREEN = (0, 255, 0)
HEAVY_ROW_SEEDS = 7936
# The reset limit, and how near the first row's count must come to it.
LIMIT = 999999
NEAR_LIMIT = 900000
RESTARTED = 100000
# The count reaches the limit after some tens of seconds of planting; a
# loaded machine takes longer.
CLIMB_S = 6 * GIVE_UP_S
PAGE_LINE = re.compile(r"Window %d texts: (.*)$" % SEED_DATA_WINDOW, re.M)
# A line's source cell ("TK 1A"), followed by its sensor, populations,
# singulation, SRI and seed count cells.
SOURCE = re.compile(r"TK \d[AB]$")
COUNT = re.compile(r"\d{1,3}(,\d{3})*$")


def row_counts(texts):
    """The seed counts of the page's lines in the order shown, from one
    logged showing of its texts; None for a line without values (its
    connector not heard from)."""
    cells = texts.split(" | ")
    counts = []
    for i, cell in enumerate(cells):
        if not SOURCE.match(cell):
            continue
        values = cells[i + 1:i + 7]
        if len(values) < 6 or any(SOURCE.match(value) for value in values):
            counts.append(None)
            continue
        if not COUNT.match(values[5]):
            fail("the seed count cell of line %d reads %r" % (len(counts) + 1, values[5]))
        counts.append(int(values[5].replace(",", "")))
    return counts


def page_showings(orvane, after):
    """The counts of every showing of the page's texts logged past the
    offset that shows the first row's count."""
    showings = [row_counts(m.group(1)) for m in PAGE_LINE.finditer(orvane.text(), after)]
    return [counts for counts in showings if counts and counts[0] is not None]


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime, simfile_writer = sys.argv[1], sys.argv[2], sys.argv[3]
    with Session(runtime, 480) as session:
        simfile = os.path.join(session.work, "simdata", "sim_data.dat")
        subprocess.run([simfile_writer, simfile, "--row-seeds=0,%d" % HEAVY_ROW_SEEDS], check=True,
                       capture_output=True)
        orvane = session.start(orvane_path, "heavy-row", ["--d_window_texts"])
        orvane.wait_for_dashboard()
        tap_and_wait(orvane, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(orvane, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), SETUP_WINDOW)
        diagram = os.path.join(session.work, "diagnose.png")
        orvane.wait_for_screen(diagram, lambda png: first_mismatch(png, [SEED_DATA_FILL + (GREEN, "the Seed Data box")]),
                               GIVE_UP_S)
        opened = tap_and_wait(orvane, SEED_DATA_BOX, switch_line(SEED_DATA_WINDOW), DIAGNOSE_WINDOW).end()

        def near_limit():
            return any(counts[0] >= NEAR_LIMIT for counts in page_showings(orvane, opened))

        orvane.wait_for(near_limit, CLIMB_S,
                        lambda: "the first row's count never passed %d: its last showings %s" %
                        (NEAR_LIMIT, [c[:1] for c in page_showings(orvane, opened)[-5:]]))

        def restarted():
            showings = page_showings(orvane, opened)
            top = next(i for i, counts in enumerate(showings) if counts[0] >= NEAR_LIMIT)
            return next((counts for counts in showings[top + 1:] if counts[0] < RESTARTED), None)

        orvane.wait_for(restarted, GIVE_UP_S,
                        lambda: "the first row's count never started again: its last showings %s" %
                        [c[:1] for c in page_showings(orvane, opened)[-5:]])
        orvane.settle(SEED_DATA_WINDOW)
        showings = page_showings(orvane, opened)
        top = next(i for i, counts in enumerate(showings) if counts[0] >= NEAR_LIMIT)
        before = showings[top]
        after = next(counts for counts in showings[top + 1:] if counts[0] < RESTARTED)
        orvane.stop()
    others = [(b, a) for b, a in zip(before[1:], after[1:]) if b is not None and a is not None]
    if not others:
        fail("no other row showed its count at the top and after it: %s, then %s" % (before, after))
    if not all(a < b for b, a in others):
        fail("the other rows' counts %s did not start again with the first row's (they were %s)" %
             (after[1:], before[1:]))
    highest = max(max(c for c in counts if c is not None) for counts in showings)
    if highest > LIMIT:
        fail("a seed count of %d was shown" % highest)
    print("PASS: the first row's count %d, then %d; the other rows from %s to %s" %
          (before[0], after[0], before[1:], after[1:]))


if __name__ == "__main__":
    main()
