#!/usr/bin/env python3
"""The Vellox page (window 99) shows every row's seed count on the simulated
Vellox belts, and a tap on its seed count header starts the counts again,
end to end.

The simulation file writer records a 16-row planter on kRotor drives. A
first start saves the working set; the planter file is then given kRotor
drives and Vellox settings, so that the simulator fits a Vellox belt behind
each row's module, and each module reports a seed sensor in its answers.
From the run screen the setup cell opens the planter setup (window 11), its
fourth tab the Diagnose tab (window 88), whose Vellox box opens the page.
The page's texts come from the debug log (--d_window_texts): every row's
shown line (the first ten rows) carries its belt figures and a seed count,
with its thousands separator, that grows while the planter plants. A tap on the "Seeds
(RESET)" header then shows every row's count below what it was.

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    vellox_page_seed_counts_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from krotor_planter import start_vellox_planter
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, skip_without, switch_line,
                            tap_and_wait)
from setup_hubs import SETUP_CELL, SETUP_WINDOW

DIAGNOSE_WINDOW, VELLOX_WINDOW = 88, 99
DIAGNOSE_TAB = (313, 73)
# The Diagnose tab's Vellox box on the kRotor planter, and a pixel of its
# fill clear of its label: green once the belts report.
VELLOX_BOX = (375, 167)
VELLOX_FILL = (340, 155)
GREEN = (0, 255, 0)
# The page's seed count header.
SEED_HEADER = (497, 129)
OPTIONS = ["--sim", "--virtual_incab", "--d_window_texts"]
PAGE_LINE = re.compile(r"Window %d texts: (.*)$" % VELLOX_WINDOW, re.M)
# A line's six belt and drive cells, then its seed count.
FIGURES = [re.compile(p) for p in (r"\d+\.\d$", r"\d+\.\d$", r"\d+%$", r"\d+\.\d\d$", r"\d+\.\d\d$", r"\d+%$")]
COUNT = re.compile(r"\d{1,3}(,\d{3})*$")
# The lines the page shows at once.
SHOWN = 10


def row_counts(texts):
    """The seed counts of the lines of one logged showing of the page's
    texts, in the order shown; a line's count follows its six figures.
    None while a line shows no count yet (its module has not reported its
    seed sensor): the next line's figures follow its own."""
    cells = texts.split(" | ")
    counts = []
    complete = True
    line = 0
    i = 0
    while i + 6 <= len(cells):
        values = cells[i:i + 7]
        if not all(f.match(v) for f, v in zip(FIGURES, values)):
            i += 1
            continue
        line += 1
        if len(values) == 6 or FIGURES[0].match(values[6]):
            complete = False
            i += 6
            continue
        if not COUNT.match(values[6]):
            fail("the seed count cell of line %d reads %r" % (line, values[6]))
        counts.append(int(values[6].replace(",", "")))
        i += 7
    return counts if complete else None


def showings(run, after):
    shown = (row_counts(m.group(1)) for m in PAGE_LINE.finditer(run.text(), after))
    return [counts for counts in shown if counts is not None]


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 400) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_vellox_planter(session, orvane, writer, proto, "page", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), SETUP_WINDOW)
        diagram = os.path.join(shots, "diagnose.png")
        run.wait_for_screen(diagram, lambda png: first_mismatch(png, [VELLOX_FILL + (GREEN, "the Vellox box")]),
                            GIVE_UP_S)
        opened = tap_and_wait(run, VELLOX_BOX, switch_line(VELLOX_WINDOW), DIAGNOSE_WINDOW).end()

        def counted():
            counts = [c for c in showings(run, opened) if len(c) == SHOWN and min(c) > 0]
            return len(counts) >= 2 and all(b > a for a, b in zip(counts[0], counts[-1])) and counts

        shown = run.wait_for(counted, GIVE_UP_S,
                             lambda: "the rows' counts never all grew: the last showings %s" %
                             showings(run, opened)[-3:])
        run.screenshot(os.path.join(shots, "page.png"))
        before = shown[-1]
        tapped = len(run.text())
        run.tap(*SEED_HEADER, window=VELLOX_WINDOW)

        def restarted():
            return next((c for c in showings(run, tapped) if len(c) == SHOWN and all(
                a < b for a, b in zip(c, before))), None)

        after = run.wait_for(restarted, GIVE_UP_S,
                             lambda: "the counts %s never all started again: the last showings %s" %
                             (before, showings(run, tapped)[-3:]))
        run.stop()
    print("PASS: the rows' counts %s, after the reset %s" % (before, after))
    return 0


if __name__ == "__main__":
    sys.exit(main())
