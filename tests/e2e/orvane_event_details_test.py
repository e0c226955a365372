#!/usr/bin/env python3
"""The system event log screen, end to end. As in the row module event test,
the simulated row module of row SIM_ROW reports SRM event 903 in every
status record, on a planter on kRotor drives. When the event's popup shows,
the test taps its "More Info" button: the system event log screen opens on
that event (window 157 with 9999 and the code), the log thread answers its
request, and the screen shows the event's details under the title "System
Event Log Details". Enter then shows the list under the shorter title
"System Event Log", with the event in an active (yellow) row; Back leaves
the screen. The Diagnose tab's "System Log" button opens the list again,
for every system.

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing."""
import os
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, EVENT_POPUP_GROUP, GIVE_UP_S, Session, box_pixels, fail,
                            merge_into_planter_config, skip_without, tap_and_wait, text_width, wait_for_log)

SIM_ROW = 2
EVENT_CODE = 903
# PlanterConfig.planter (3, length 3) . drive_system (21: key 168 as a varint) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = bytes([0x1A, 3, 0xA8, 0x01, 2])
EVENT_POPUP = (EVENT_POPUP_GROUP, EVENT_CODE)
MORE_INFO_BUTTON = 2
SETUP_WINDOW, DIAGNOSE_WINDOW, SYSTEM_LOG_WINDOW = 11, 88, 157
RAISED = r"srm_events process_srm_new_event user=\d+ comp=-?\d+ code=%d active=1" % EVENT_CODE
OPENED = r"Window: do_switch\(157=SystemLog, 9999, %d, " % EVENT_CODE
DETAILS = r"SYSLOG: GUI: Showing a single event"
LISTED = r"SYSLOG: GUI: Showing (\d+) events from system log"
LEFT = r"Window: do_switch\(0="
SETUP_OPENED = r"Window: do_switch\(11="
DIAGNOSE_OPENED = r"Window: do_switch\(88="
LOG_OPENED = r"Window: do_switch\(157=SystemLog, 0, 0, -1\)"
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
# The Diagnose tab's "System Log" button (179, 380, 180 x 50 from the content origin (1, 51)).
SYSTEM_LOG_BUTTON = (270, 456)
# The title band's text, white on dark red.
TITLE_BOX = (4, 5, 532, 40)
ENTER = (590, 140)
BACK = (590, 430)
# The details text starts at (6, 56); the list's 12 rows of 32 pixels start
# at y 83, their description cells at x 206.
DETAILS_BOX = (6, 56, 300, 24)
DESCRIPTIONS = (206, 83, 300, 12 * 32)


def white(r, g, b):
    return r > 230 and g > 230 and b > 230


def yellow(r, g, b):
    return r > 230 and g > 230 and b < 60


def count(png, box, kind):
    return sum(1 for row in box_pixels(png, box) for pixel in row if kind(*pixel))


def main():
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "xdotool", "import", "convert")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor",
                        "--srm-event=%d,%d" % (SIM_ROW, EVENT_CODE)], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)

        orvane = session.start(orvane_path, "events", ["--d_system_log", "--d_srm_events"])
        orvane.wait_for_dashboard()
        shot = os.path.join(session.work, "shot.png")

        wait_for_log(orvane, RAISED, 0, GIVE_UP_S)
        orvane.answer_popup(EVENT_POPUP, MORE_INFO_BUTTON, OPENED)
        after = wait_for_log(orvane, DETAILS, 0, GIVE_UP_S).end()

        def details_drawn():
            orvane.screenshot(shot)
            return count(shot, DETAILS_BOX, white) > 20
        orvane.wait_for(details_drawn, GIVE_UP_S, "the event's details are not drawn")
        details_title = text_width(shot, TITLE_BOX, white)

        listed = tap_and_wait(orvane, ENTER, LISTED, SYSTEM_LOG_WINDOW)
        if int(listed.group(1)) < 1:
            fail("the list holds no events")

        def active_row_drawn():
            orvane.screenshot(shot)
            return count(shot, DESCRIPTIONS, yellow) > 20
        orvane.wait_for(active_row_drawn, GIVE_UP_S, "the list shows no active (yellow) row")
        list_title = text_width(shot, TITLE_BOX, white)
        if not 0 < list_title < details_title:
            fail("the list's title is %d pixels wide, the details' %d" % (list_title, details_title))

        tap_and_wait(orvane, BACK, LEFT, SYSTEM_LOG_WINDOW)
        tap_and_wait(orvane, SETUP_CELL, SETUP_OPENED, DASHBOARD_WINDOW)
        tap_and_wait(orvane, DIAGNOSE_TAB, DIAGNOSE_OPENED, SETUP_WINDOW)
        after = tap_and_wait(orvane, SYSTEM_LOG_BUTTON, LOG_OPENED, DIAGNOSE_WINDOW).end()
        wait_for_log(orvane, LISTED, after, GIVE_UP_S)
        orvane.stop()
    print("PASS: event %d's popup opened its details; the list shows it active" % EVENT_CODE)


main()
