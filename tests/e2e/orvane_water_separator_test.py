#!/usr/bin/env python3
"""The water separator's service on the simulator, end to end. The
simulation file writer records a Nimbrel module's data with 5 planting
hours; a first start saves the working set and the test makes its planter
expect a Nimbrel module, so that the simulator builds one. Its water
separator has not been serviced in those 5 hours (due every 4), so the
module reports the drain-water event (553) and its popup shows: the message
and the two buttons "Completed" and "Ignore" on the screen. The hour
counters the display reads from the module (--d_nbm_log) hold the 5.0 water
separator hours, and the module's log file holds the counters. A tap on
"Completed" logs event 586 with the hours (" (5.0 hrs)") and resets the
module's water-separator counter: the next hour counters read hold 0.0.

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing."""
import os
import re
import subprocess
import sys

from planter_config_patch import NIMBREL_EXPECTED
from screen_session import Session, fail, merge_into_planter_config, read_text, skip_without, wait_for_log

HOURS = 5.0
SERIAL = 9812345
OPTIONS = ["--d_nbm_log", "--d_popups"]
SHOWN = r"Popup: Showing popup \{2, 553\}"
PRESSED = r"Popup: User pressed button 1"
# The sixteen counters of the line; the fifteenth is the water separator's hours.
COUNTERS = re.compile(r"NBM Log Hour Counters:((?:\s+[-\d.]+){16})\n")
WATER_SEPARATOR = 14
RESET_EVENT = "586"
GIVE_UP_S = 120
POPUP = (2, 553)


def water_separator_hours(text, after):
    """The water separator hours of each hour-counter line past the offset."""
    return [float(match.group(1).split()[WATER_SEPARATOR]) for match in COUNTERS.finditer(text, after)]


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

        orvane = session.start(orvane_path, "service", OPTIONS)
        wait_for_log(orvane, SHOWN, 0, GIVE_UP_S)
        orvane.wait_for(lambda: water_separator_hours(orvane.text(), 0), GIVE_UP_S,
                        "no hour counters read from the module")
        before = water_separator_hours(orvane.text(), 0)
        if before[0] != HOURS:
            fail("the first hour counters hold %s water separator hours, not %.1f" % (before[0], HOURS))
        log_file = os.path.join(session.work, "data", "Nimbrel", "Nimbrel_%07u_Log.csv" % SERIAL)
        orvane.wait_for(lambda: "\n%.1f,0,0.0," % HOURS in read_text(log_file), GIVE_UP_S,
                        "%s holds no hour counters of %.1f planting hours" % (log_file, HOURS))

        frame, (completed, ignore) = orvane.wait_for_popup(POPUP, os.path.join(session.work, "popup.png"), buttons=2)
        pressed = orvane.answer_popup(POPUP, 1, then=PRESSED).end()
        orvane.wait_for(lambda: 0.0 in water_separator_hours(orvane.text(), pressed), GIVE_UP_S,
                        lambda: "the hour counters read since the tap hold %s water separator hours" %
                        water_separator_hours(orvane.text(), pressed))
        orvane.stop()
        events = [line.split("\t") for line in read_text(os.path.join(session.work, "system_log.txt")).splitlines()]
        resets = [fields for fields in events if fields[0] == RESET_EVENT]
        if len(resets) != 1 or "(%.1f hrs)" % HOURS not in "\t".join(resets[0]):
            fail("the system log holds %s for event %s" % (resets, RESET_EVENT))
    print("PASS: popup %s with buttons %s and %s; water separator hours %.1f, then 0.0 after Completed" %
          (frame, completed, ignore, HOURS))


main()
