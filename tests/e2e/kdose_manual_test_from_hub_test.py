#!/usr/bin/env python3
"""The kDose HD manual test run by taps from the run screen against the
simulated kDose modules, end to end.

The simulation file writer records a 16-row planter on kRotor drives with
a kDose HD product, one section per row. A first start saves the working
set; the planter file is then given kRotor drives, the Lintrel module the
rate control needs and that kDose HD product (default rate 5 gal/ac) on
row-control module 1. The simulated section modules report the flow their
pumps are commanded at their line pressure. No option starts the test. The
program shows the kDose HD control page (194) by itself whenever the
product's tank state is evaluated anew; each showing is left by its Back.

Taps on the run screen's setup cell (11), the "Systems" tab (63), the
Health checks picture (43) and the product's kDose cell open the kDose hub
(144), whose "Quick Test" title is yellow (never run) and "Manual Test"
title white. "Manual Test" opens window 145; "Press to Test" asks before
the pump spins and, answered Yes, opens the product's diagnostics page
(103) in its manual rate test. Its logged texts (--d_window_texts) must
show every row at the commanded rate with 98 % flow and 99 % pressure
stability and its ball valve open at 45 degrees: rows 1-8 at 5.0 gal/ac
actual and commanded at 5.0 mph; after "More", 6.0 on both; after "Page Down" and
"Faster" (5.5 mph) rows 9-16 at 6.0. "Abort Test" commands the rows to
0 gal/ac at 0 mph and returns to the hub, past window 145. The manual test
stores nothing: the Quick Test title stays yellow, the planter file holds
no kdose time, and the rate set during the test leaves the product's
default rate at 5 gal/ac.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    kdose_manual_test_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from kdose_planter import KDOSE_HUB, open_kdose_hub, start_running_kdose
from setup_hubs import WHITE, YELLOW, colour_count, ink_in
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, decoded_section, fail, skip_without,
                            switch_line, tap_and_wait, wait_for_log)

ROWS_PER_PAGE = 8
OPTIONS = ["--sim", "--virtual_incab", "--d_kdose_health_check", "--d_system_info", "--d_window_texts"]
MANUAL_TILE, MANUAL_TITLE = (94, 166), (16, 81, 156, 94)
QUICK_TITLE = (192, 81, 156, 94)
MANUAL_WINDOW, PRESS_TO_TEST = 145, (271, 297)
DIAGNOSTICS_PAGE = 103
MORE, FASTER = (193, 457), (496, 457)
PAGE_UP_LABEL, PAGE_DOWN, ABORT_TEST = (545, 215, 90, 50), (590, 336), (590, 145)
POPUP_SHOWN = r"Popup: Showing popup \{(\d+), (\d+)\}: %s"
STARTS = "Warning: The pump will spin"
TEST_TITLE = "Manual Rate Test, Exit Page to Stop"
PAGE_TEXTS = re.compile(r"^\d+: Window %d texts: (.*)$" % DIAGNOSTICS_PAGE, re.M)
# The value columns of a row: actual, Cmd, flow stability, ball, pressure, pressure stability, volts.
COLUMNS = 7
# A flowing section of a healthy module: steady flow, its ball valve open
# (actual/commanded degrees), steady pressure.
HEALTHY_ROW = ["98%", "45/45", "99%"]
START_SENT = r"_planter_control_start_or_continue_manual_test\((\d+\.\d)mph, (\d+\.\d)gpa\)$"


def page_shows(run, rate, speed, after):
    """Waits past the log offset for the page's texts with every listed
    row at the rate (actual and Cmd) and the bottom boxes at rate and speed."""
    wanted = ["%s\\ngal/acre" % rate, "%s\\nmph" % speed]
    last = ["no texts of window %d logged" % DIAGNOSTICS_PAGE]

    def shown():
        pages = PAGE_TEXTS.findall(run.text(), after)
        if not pages:
            return None
        texts = pages[-1].split(" | ")
        if texts[0] != TEST_TITLE or "Less" not in texts:
            last[0] = "the page's texts are %r" % texts
            return None
        cells = texts[1:texts.index("Less")]
        rows = [cells[at:at + COLUMNS] for at in range(0, len(cells), COLUMNS)]
        values = [row[:2] for row in rows]
        if len(rows) != ROWS_PER_PAGE or any(value != [rate, rate] for value in values) or \
                any(text not in texts for text in wanted):
            last[0] = "the rows' actual and Cmd are %s, the bottom %s, not %s at %s mph" % (
                values, texts[texts.index("Less"):], rate, speed)
            return None
        health = [[row[2], row[3], row[5]] for row in rows]
        if any(cells != HEALTHY_ROW for cells in health):
            last[0] = "the rows' flow stability, ball valve and pressure stability are %s, not %s" % (
                health, HEALTHY_ROW)
            return None
        return True

    run.wait_for(shown, GIVE_UP_S, lambda: last[0])


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_running_kdose(session, orvane, writer, "manual-test", OPTIONS)
        open_kdose_hub(run)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"),
                            ink_in(QUICK_TITLE, "the Quick Test title", YELLOW, WHITE), GIVE_UP_S)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"),
                            ink_in(MANUAL_TITLE, "the Manual Test title", WHITE, YELLOW), GIVE_UP_S)
        tap_and_wait(run, MANUAL_TILE, switch_line(MANUAL_WINDOW), KDOSE_HUB)
        after = len(run.text())
        run.tap(*PRESS_TO_TEST, window=MANUAL_WINDOW)
        shown = wait_for_log(run, POPUP_SHOWN % re.escape(STARTS), after, GIVE_UP_S)
        run.answer_popup((int(shown.group(1)), int(shown.group(2))), 1)
        after = wait_for_log(run, switch_line(DIAGNOSTICS_PAGE), after, GIVE_UP_S).end()
        page_shows(run, "5.0", "5.0", after)
        after = len(run.text())
        run.tap(*MORE, window=DIAGNOSTICS_PAGE)
        page_shows(run, "6.0", "5.0", after)
        run.tap(*PAGE_DOWN, window=DIAGNOSTICS_PAGE)
        # On the first page the Page Up label is grey.
        run.wait_for_screen(os.path.join(shots, "second-page.png"), lambda png: None if colour_count(
            png, PAGE_UP_LABEL, WHITE) > 20 else "the Page Up label is not white: still the first page", GIVE_UP_S)
        after = len(run.text())
        run.tap(*FASTER, window=DIAGNOSTICS_PAGE)
        page_shows(run, "6.0", "5.5", after)
        run.screenshot(os.path.join(shots, "second-page.png"))

        aborted = len(run.text())
        back = tap_and_wait(run, ABORT_TEST, r"Window: do_switch\((\d+)=", DIAGNOSTICS_PAGE)
        if back.group(1) != str(KDOSE_HUB):
            fail("Abort Test went to window %s, not back to the hub %d" % (back.group(1), KDOSE_HUB))
        starts = re.findall(START_SENT, run.text()[aborted:], re.M)
        if not starts or starts[-1] != ("0.0", "0.0"):
            fail("after Abort Test the last commands were %s, not 0 gal/ac at 0 mph" % starts[-3:])
        run.wait_for_screen(os.path.join(shots, "hub-after.png"),
                            ink_in(QUICK_TITLE, "the Quick Test title", YELLOW, WHITE), GIVE_UP_S)
        decoded = decoded_planter_config(session.work, proto)
        run.stop()
    if re.search(r"\bkdose: [1-9]", decoded_section(decoded, "healthcheck_timestamps")):
        fail("the manual test stored a kdose time: %s" % decoded_section(decoded, "healthcheck_timestamps"))
    rates = re.findall(r"\bdefault_rate: ([-\d.e+]+)", decoded)
    if any(float(rate) != 5.0 for rate in rates):
        fail("the test's rate was stored as the product's default rate: %s" % rates)
    print("PASS: the manual test ran every row at its commanded rate and stored nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
