#!/usr/bin/env python3
"""Runs the orvane program on the simulator and works the Diagnose tab
(window 88). On the factory planter: the run screen's setup cell opens the
planter setup (window 11), its fourth tab the Diagnose tab; the display and
cab control boxes show ready (green); a tap on the Tessik Connector box
opens its level-two page (window 97) and Back returns; "System Log" opens
the system event log (window 157), which lists the log under its own title. After a restart with
--d_forced_missing_system_type=20 the display box shows missing (red).
Then on a planter that expects a Kalvorn down-force system whose
simulated row modules have no load pins nor supply pressure sensor
(--d_sim_without_kalvorn_sensors), the Kalvorn box shows missing: that planter's
program tells, in a popup, that Kalvorn is disabled while planting, then
switches to the Diagnose tab itself with a popup naming the rows whose
down-force sensors are missing; the test presses "OK" on each, since a
popup takes the touches. A tap on the Kalvorn box opens its page (91).
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import sys

from planter_config_patch import protobuf_field
from screen_session import (DASHBOARD_WINDOW, EVENT_POPUP_GROUP, GIVE_UP_S, Session, first_mismatch, light,
                            merge_into_planter_config, popup_key, skip_without, switch_line, tap_and_wait, text_width,
                            wait_for_log)

# PlanterConfig.down_force (12) . down_force_system (1) = DOWN_FORCE_SYSTEM_KALVORN (5).
KALVORN_DOWN_FORCE = protobuf_field(12, 2, protobuf_field(1, 0, 5))

SETUP_WINDOW, DIAGNOSE_WINDOW, TK_PAGE_WINDOW, SYSTEM_LOG_WINDOW, KALVORN_PAGE_WINDOW = 11, 88, 97, 157, 91
SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
BACK_CELL = (590, 432)
SYSTEM_LOG_BUTTON = (270, 456)
READY = (0, 255, 0)
MISSING = (255, 0, 0)
# The diagram starts at (6, 102); with up to 13 systems its boxes are 86 by
# 34 in three rows, slot k at x 17 + 103 (k mod 5), y 7 + 41 (k / 5).
SLOT_SIZE = (86, 34)
# The display in slot 5, the cab control beside it, the Tessik Connector
# below that, Kalvorn in row 0 from column 2.
DISPLAY_SLOT, CAB_SLOT, TK_SLOT, KALVORN_SLOT = 5, 6, 11, 2

# The title band's text, white on dark red; the log screen's line (with
# --d_system_log) once the log answered its request for the list.
TITLE_BOX = (4, 5, 532, 40)
LISTED = "SYSLOG: GUI: "

# The popups: white inside their frame, with black buttons.
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DISABLED_NOTICE = [(120, 140, WHITE, "the notice's face"), (135, 352, BLACK, "its OK button"),
                   (305, 352, BLACK, "its More Info button")]
KALVORN_DISABLED_POPUP = (EVENT_POPUP_GROUP, 971)
SENSORS_NOTICE = [(120, 140, WHITE, "the notice's face"), (215, 345, BLACK, "its OK button")]
SENSORS_LINE = r"Popup: Added popup \{\d+, \d+\}: Down force sensors were not detected"


def slot_origin(k):
    return 6 + 17 + 103 * (k % 5), 102 + 7 + 41 * (k // 5)


def inside(k):
    """A pixel of slot k's fill, clear of its border and its label."""
    x, y = slot_origin(k)
    return x + 6, y + 6


def centre(k):
    x, y = slot_origin(k)
    return x + SLOT_SIZE[0] // 2, y + SLOT_SIZE[1] // 2


def box(slot, colour, what):
    return inside(slot) + (colour, what)


def shows(orvane, shot, expected):
    orvane.wait_for_screen(shot, lambda png: first_mismatch(png, expected), GIVE_UP_S)


def dismiss(orvane, shot, popup, key):
    """Waits for the popup key to show as expected, presses its OK and waits until it is gone."""
    orvane.expect_popups(key)
    shows(orvane, shot, popup)
    orvane.answer_popup(key, 1)
    orvane.wait_for_screen(shot, lambda png: None if first_mismatch(png, popup) else "the popup is still shown",
                           GIVE_UP_S)


def open_diagnose_tab(orvane):
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(orvane, DIAGNOSE_TAB, switch_line(DIAGNOSE_WINDOW), SETUP_WINDOW)


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = sys.argv[1], sys.argv[2]
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "diagnose.png")
        orvane = session.start(orvane_path, "factory", ["--d_system_log"])
        open_diagnose_tab(orvane)
        shows(orvane, shot, [box(DISPLAY_SLOT, READY, "the display box"), box(CAB_SLOT, READY, "the cab control box"),
                             box(TK_SLOT, READY, "the Tessik Connector box")])
        tap_and_wait(orvane, centre(TK_SLOT), switch_line(TK_PAGE_WINDOW), DIAGNOSE_WINDOW)
        tap_and_wait(orvane, BACK_CELL, switch_line(DIAGNOSE_WINDOW), TK_PAGE_WINDOW)
        tab_title = text_width(shot, TITLE_BOX, light)
        after = len(orvane.text())
        tap_and_wait(orvane, SYSTEM_LOG_BUTTON, switch_line(SYSTEM_LOG_WINDOW), DIAGNOSE_WINDOW)
        orvane.wait_for(lambda: LISTED in orvane.text()[after:], GIVE_UP_S, "the system event log listed nothing")

        def log_title(png):
            width = text_width(png, TITLE_BOX, light)
            if 0 < width != tab_title:
                return None
            return "the title is %d pixels wide, as the Diagnose tab's %d" % (width, tab_title)

        orvane.wait_for_screen(shot, log_title, GIVE_UP_S)
        orvane.stop()

        orvane = session.start(orvane_path, "forced", ["--d_forced_missing_system_type=20"])
        open_diagnose_tab(orvane)
        shows(orvane, shot, [box(DISPLAY_SLOT, MISSING, "the display box forced missing")])
        orvane.stop()

        merge_into_planter_config(os.path.join(session.work, "config"), KALVORN_DOWN_FORCE)
        orvane = session.start(orvane_path, "kalvorn", ["--d_sim_without_kalvorn_sensors"])
        orvane.wait_for_dashboard()
        dismiss(orvane, shot, DISABLED_NOTICE, KALVORN_DISABLED_POPUP)
        sensors = popup_key(wait_for_log(orvane, SENSORS_LINE, 0, GIVE_UP_S))
        orvane.wait_for(lambda: orvane.current_window() == DIAGNOSE_WINDOW, GIVE_UP_S,
                        "the program never switched to the Diagnose tab for the missing sensors")
        dismiss(orvane, shot, SENSORS_NOTICE, sensors)
        shows(orvane, shot, [box(DISPLAY_SLOT, READY, "the display box"), box(CAB_SLOT, READY, "the cab control box"),
                             box(KALVORN_SLOT, MISSING, "the Kalvorn box")])
        tap_and_wait(orvane, centre(KALVORN_SLOT), switch_line(KALVORN_PAGE_WINDOW), DIAGNOSE_WINDOW)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
