#!/usr/bin/env python3
"""A stored run of the meter test stand loaded while a test runs, end to end
on the simulated stand (--cxultra --sim).

The stand's log in ./data holds runs 3 and 5 before the start. Once the
stand's row module runs, the run screen's Start Test starts a test of the
default 1000 seeds (the stand's log lines show state 2, collecting seeds);
meanwhile the test run log tile opens window 12, which lists runs 3 and 5,
their spacing cells "--" (neither holds a spacing figure; the debug log's
texts of the window, --d_window_texts, give each row's cells), and a tap on
run 5 asks the stand to load it. The stand refuses, and the
popup tells its reason, "Another test is in progress.", not the general
load error. Answered, the test goes on to its end and is stored as run 6.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    test_stand_refused_load_test.py ORVANE RUNTIME"""
import os
import re
import sqlite3
import sys

from orvane_test_stand_log_test import make_first_format_database
from screen_session import GIVE_UP_S, Session, fail, popup_key, skip_without, switch_line, tap_and_wait
from test_stand_simulated_test import (START_TEST_CELL, STAND_RUNNING, TEST_COMPLETE, TEST_LOG_TILE, TEST_LOG_WINDOW,
                                       last_texts, stand_run_window)

OPTIONS = ["--cxultra=1", "--sim", "--d_window_texts", "--d_cxultra"]
RUNS = ((3, "Ann"), (5, "Bob"))
# Runs stored without a spacing figure: window 12's spacing cell reads "--".
EXPECTED_ROWS = [("3", "--", "Ann"), ("5", "--", "Bob")]
# Window 12's rows: run 3, then run 5.
RUN_FIVE_ROW = (150, 131)
COLLECTING = re.compile(r"CX Data: state=2 ")
REFUSED = r"Popup: Added popup \{\d+, \d+\}: Another test is in progress\.$"
LOAD_ERROR = "Error loading the data for the selected test."
# A whole test of the default length takes well over the time of the taps.
TEST_WITHIN_S = 240


def listed_runs(texts):
    """(number, spacing, customer) of each row window 12 logs under its title."""
    if not texts or texts[0] != "Calvex Ultra Test Log":
        return None
    rows = [text.split("; ") for text in texts[1:]]
    return [(cells[0], cells[5], cells[6]) if len(cells) == 7 else tuple(cells) for cells in rows]


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session(runtime, 480) as session:
        database = os.path.join(session.work, "data", "calvex_ultra_data.db")
        os.makedirs(os.path.dirname(database), exist_ok=True)
        make_first_format_database(database, RUNS)
        run = session.start(orvane_path, "test-stand", OPTIONS)
        shot = os.path.join(session.work, "stand.png")
        stand = stand_run_window(run, shot)
        run.wait_for(lambda: STAND_RUNNING.search(run.text()), GIVE_UP_S, "the stand's row module never runs")

        started = len(run.text())
        run.tap(*START_TEST_CELL, window=stand)
        run.wait_for(lambda: COLLECTING.search(run.text(), started), GIVE_UP_S, "the test never collects seeds")
        tap_and_wait(run, TEST_LOG_TILE, switch_line(TEST_LOG_WINDOW), stand)
        run.wait_for(lambda: listed_runs(last_texts(run, TEST_LOG_WINDOW)) == EXPECTED_ROWS, GIVE_UP_S,
                     lambda: "window 12 shows %r" % (last_texts(run, TEST_LOG_WINDOW),))
        if re.search(TEST_COMPLETE, run.text()[started:], re.M):
            fail("the test ended before the stored run was tapped")
        asked = len(run.text())
        refused = run.tap_and_wait(RUN_FIVE_ROW, REFUSED, TEST_LOG_WINDOW)
        if LOAD_ERROR in run.text()[asked:]:
            fail("the refusal was told as the general load error")
        run.answer_popup(popup_key(refused))
        run.wait_for_line(TEST_COMPLETE, asked, TEST_WITHIN_S)
        run.stop()
        with sqlite3.connect(database) as log:
            numbers = [int(row[0]) for row in log.execute("SELECT test_number FROM test_log ORDER BY test_number")]
        if numbers != [3, 5, 6]:
            fail("the stand's log holds the runs %r, not 3, 5 and the new 6" % numbers)
    print("PASS")


if __name__ == "__main__":
    main()
