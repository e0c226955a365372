#!/usr/bin/env python3
"""The Nimbrel diagnostics screen (window 80) on the simulator, end to end.
The simulation file writer records a Nimbrel module's data with 3 planting
hours; a first start saves the working set and the test makes its planter
expect a Nimbrel module, so that the simulator builds one. From the run
screen the setup cell, the Diagnose tab and its Nimbrel box open window 80:
once the display has read the module's hour counters, the screenshot
shows the module's box green beside the dark green page buttons. "Hour Counters" opens
the counters page; a touch on the water-filter service counter asks
whether to reset it, and "Yes" logs event 586 with the hours the GUI data
held (" (3.0 hrs)").

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing."""
import os
import subprocess
import sys

from planter_config_patch import NIMBREL_EXPECTED
from screen_session import (DASHBOARD_WINDOW, Session, fail, first_mismatch, merge_into_planter_config, popup_key,
                            read_text, skip_without, switch_line, tap_and_wait, wait_for_heartbeats, wait_for_log)

HOURS = 3.0
OPTIONS = ["--d_nbm_log", "--d_detailed_log"]
# The module's hour counters as the display read them.
COUNTERS = "NBM Log Hour Counters:"
GIVE_UP_S = 120
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The Diagnose tab's slot 2 (row 0, column 2): the Nimbrel box without Kalvorn.
NIMBREL_SLOT = (272, 126)
# Window 80: the module's box (content 415, 53, 105 x 75), the first page
# button (content 0, 380, 88 x 50) and "Hour Counters" (content 450, 380).
MODULE_BOX_PIXEL = (420, 141)
PAGE_BUTTON_PIXEL = (4, 456)
HOUR_COUNTERS = (495, 456)
# The water-filter service counter's touch area (content 110, 293, 105 x 82).
WATER_FILTER_COUNTER = (163, 385)
GREEN = (0, 255, 0)
PAGE_GREEN = (9, 100, 33)
YES_BUTTON = 1
QUESTION = r"Popup: Added popup \{\d+, \d+\}: Would you like to reset the water filter service counter\?"
RESET_EVENT = "586"


def main():
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "xdotool", "import", "convert")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600",
                        "--nimbrel-hours=%.1f" % HOURS], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), NIMBREL_EXPECTED)

        orvane = session.start(orvane_path, "diagnostics", OPTIONS)
        orvane.wait_for_dashboard()
        orvane.wait_for(lambda: COUNTERS in orvane.text(), GIVE_UP_S, "no hour counters read from the module")
        # The data processing thread hands the counters to the screens once a
        # second: two seconds of the program's time later the GUI data holds them.
        wait_for_heartbeats(orvane.text, orvane.text().index(COUNTERS), 2, GIVE_UP_S, orvane)
        tap_and_wait(orvane, SETUP_CELL, switch_line(11), DASHBOARD_WINDOW)
        tap_and_wait(orvane, DIAGNOSE_TAB, switch_line(88), 11)
        tap_and_wait(orvane, NIMBREL_SLOT, switch_line(80), 88)
        shot = os.path.join(session.work, "nimbrel-diagnostics.png")
        orvane.wait_for_screen(shot, lambda png: first_mismatch(png, [
            MODULE_BOX_PIXEL + (GREEN, "the module's box"),
            PAGE_BUTTON_PIXEL + (PAGE_GREEN, "the tank log button")]), GIVE_UP_S)

        orvane.tap(*HOUR_COUNTERS, window=80)
        counters_shot = os.path.join(session.work, "nimbrel-hour-counters.png")
        orvane.wait_for_screen(counters_shot, lambda png: None if first_mismatch(png, [
            MODULE_BOX_PIXEL + (GREEN, "the module's box")]) else "the diagram is still shown", GIVE_UP_S)
        question = popup_key(tap_and_wait(orvane, WATER_FILTER_COUNTER, QUESTION, 80))
        orvane.wait_for_popup(question, os.path.join(session.work, "nimbrel-reset-question.png"))
        orvane.answer_popup(question, YES_BUTTON)
        log_path = os.path.join(session.work, "system_log.txt")

        def reset_logged():
            events = [line.split("\t") for line in read_text(log_path).splitlines()] if os.path.exists(log_path) \
                else []
            return [fields for fields in events if fields[0] == RESET_EVENT]

        orvane.stop()
        resets = reset_logged()
        if len(resets) != 1 or "(%.1f hrs)" % HOURS not in "\t".join(resets[0]):
            fail("the system log holds %s for event %s" % (resets, RESET_EVENT))
    print("PASS: window 80 reached by taps, module box green; water filter reset logged %s" % resets[0])


main()
