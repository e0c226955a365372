#!/usr/bin/env python3
"""The display settings' (window 52) reboot, by taps from the run screen:
Setup, the Systems tab, Display and "Reboot Display Unit" ask "Are you sure
you want to reboot?". "No" leaves the program running on window 52. "Yes"
shows "Rebooting system ..." and then ends the program through its normal
shut-down (exit 0, its debug log's restart line and its last line), as the
unit's restart ends it; the next start in the same working folder comes up
on the run screen. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is
missing.

    display_reboot_test.py ORVANE RUNTIME"""
import os
import re
import sys

from screen_session import (GIVE_UP_S, RESTART_LINE, Restarted, Session, fail, popup_key, skip_without, switch_line,
                            tap_and_wait)
from season_screens import DASHBOARD_WINDOW, SETUP_CELL, SETUP_WINDOW, SYSTEMS_TAB, SYSTEMS_WINDOW

DISPLAY_BUTTON = (140, 300)
DISPLAY_WINDOW = 52
REBOOT_BUTTON = (201, 430)
QUESTION_LINE = r"Popup: Added popup \{\d+, \d+\}: Are you sure you want to reboot\?$"
NOTICE_LINE = r"Popup: Showing popup \{\d+, \d+\}: Rebooting system \.\.\.$"
YES, NO = 1, 2
LAST_LINE = "oRv application done."


def ask_reboot(run):
    """Taps Reboot on window 52; returns the key of the question it posts."""
    return popup_key(tap_and_wait(run, REBOOT_BUTTON, QUESTION_LINE, DISPLAY_WINDOW))


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        run = session.start(orvane, "first", ["--sim"])
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)

        run.answer_popup(ask_reboot(run), NO)
        run.settle(DISPLAY_WINDOW)
        if RESTART_LINE in run.text() or re.search(NOTICE_LINE, run.text(), re.M):
            fail('"No" to the reboot question rebooted')

        question = ask_reboot(run)
        after = len(run.text())
        run.allow_restarts()
        try:
            run.answer_popup(question, YES)
            run.wait_for(lambda: False, GIVE_UP_S, "the program did not end after the reboot's Yes")
        except Restarted:
            pass
        # The program has ended: its debug log is whole.
        if not re.compile(NOTICE_LINE, re.M).search(run.text(), after):
            fail('the reboot\'s Yes did not show "Rebooting system ..." before the program ended')
        if not run.text().rstrip().endswith(LAST_LINE):
            fail("the program did not end through its normal shut-down after the reboot's Yes")

        again = session.start(orvane, "after_reboot", ["--sim"])
        again.wait_for_dashboard()
        again.stop()
    print("PASS: No kept the program running; Yes showed the notice and ended it for its restart")


if __name__ == "__main__":
    main()
