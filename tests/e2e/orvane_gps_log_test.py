#!/usr/bin/env python3
"""The GPS log of the GPS communication screen (window 23), end to end on
the simulator: once the run screen's Speed tile shows a figure, a tap on
the tile opens window 23 and a tap on "Enable GPS Log" starts the logs.
Over the next 10 s of the program's own clock (ten cab heartbeats in
its detailed debug log) the field changes at most once (the replay's own restart),
the screen keeps showing the fix (a fix quality and a latitude, not
"--"), and gps_unit_0.log lies in the field's own folder ./data/<uuid>/
and grows. "Disable GPS Log" ends the logs; the program exits 0.

Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    orvane_gps_log_test.py ORVANE RUNTIME"""
import glob
import os
import re
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, dark, fail, skip_without, switch_line, tap_and_wait,
                            text_width, wait_for_heartbeats, wait_for_log)

SPEED_TILE = (598, 48)
LOG_BUTTON = (590, 330)
GPS_WINDOW = 23
SPEED_FIGURE = r"Tile 48: \d+\.\d \| mph$"
ENABLED = r"COMM: enabling GPS logging$"
DISABLED = r"COMM: disabling GPS logging$"
FIELD_CHANGE = "COMM: field change"
WATCHED_HEARTBEATS = 10
UUID = re.compile(r"^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$")
# The value boxes of window 23: "--" is a few pixels wide, a reading far more.
FIX_QUALITY_BOX = (20, 78, 222, 16)
LATITUDE_BOX = (299, 123, 222, 16)
READING_WIDTH = 30


def unit_logs(work):
    return glob.glob(os.path.join(work, "data", "*", "gps_unit_0.log"))


def fix_problem(png):
    for box, what in ((FIX_QUALITY_BOX, "fix quality"), (LATITUDE_BOX, "latitude")):
        width = text_width(png, box, dark)
        if width < READING_WIDTH:
            return "window 23's %s box shows no reading (text %d pixels wide)" % (what, width)
    return None


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "import", "xdotool")
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "window23.png")
        run = session.start(orvane, "debug", ["--d_tile_texts", "--d_detailed_log"])
        run.wait_for_dashboard()
        wait_for_log(run, SPEED_FIGURE, 0, GIVE_UP_S)
        tap_and_wait(run, SPEED_TILE, switch_line(GPS_WINDOW), DASHBOARD_WINDOW)
        run.wait_for_screen(shot, fix_problem, GIVE_UP_S)

        after = len(run.text())
        run.tap(*LOG_BUTTON, window=GPS_WINDOW)
        enabled = wait_for_log(run, ENABLED, after, GIVE_UP_S).end()
        logs = run.wait_for(lambda: unit_logs(session.work), GIVE_UP_S, "no gps_unit_0.log under ./data")
        if len(logs) != 1:
            fail("gps_unit_0.log lies in %d folders: %s" % (len(logs), logs))
        folder = os.path.basename(os.path.dirname(logs[0]))
        if not UUID.match(folder):
            fail("gps_unit_0.log lies in ./data/%s, not in the field's uuid folder" % folder)
        first_size = run.wait_for(lambda: os.path.getsize(logs[0]), GIVE_UP_S, "gps_unit_0.log stays empty")

        wait_for_heartbeats(run.text, enabled, WATCHED_HEARTBEATS, GIVE_UP_S, run)
        changes = run.text().count(FIELD_CHANGE, after)
        if changes > 1:
            fail("the field changed %d times within 10 s of enabling the GPS log" % changes)
        run.wait_for(lambda: os.path.getsize(logs[0]) > first_size, GIVE_UP_S,
                     "gps_unit_0.log stopped growing at %d bytes" % first_size)
        run.wait_for_screen(shot, fix_problem, GIVE_UP_S)

        tap_and_wait(run, LOG_BUTTON, DISABLED, GPS_WINDOW)
        run.stop()
        print("PASS: the GPS log grows in ./data/%s, the fix stays and the field changed %d times" % (folder, changes))


if __name__ == "__main__":
    main()
