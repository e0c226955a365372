#!/usr/bin/env python3
"""Runs the orvane program on the simulator with a planter that expects a
Kalvorn down-force system, which the simulator does not run, and works the
Diagnose tab (window 88): the run screen's setup cell opens the planter
setup (window 11), its fourth tab the Diagnose tab; the display and cab
control boxes show ready (green) and the Kalvorn box missing (red); a tap
on the Kalvorn box opens its level-two page (window 91) and Back returns;
"System Log" opens the system event log (window 157). After a restart with
--d_forced_missing_system_type=20 the display box shows missing.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import sys

from planter_config_patch import protobuf_field
from screen_session import GIVE_UP_S, Session, fail, first_mismatch, merge_into_planter_config, skip_without

# PlanterConfig.down_force (12) . down_force_system (1) = DOWN_FORCE_SYSTEM_KALVORN (5).
KALVORN_DOWN_FORCE = protobuf_field(12, 2, protobuf_field(1, 0, 5))

SETUP_CELL = (598, 336)
DIAGNOSE_TAB = (313, 73)
BACK_CELL = (590, 432)
SYSTEM_LOG_BUTTON = (270, 456)
READY = (0, 255, 0)
MISSING = (255, 0, 0)
# The diagram starts at (6, 102); with up to 13 systems its boxes are 86 by
# 34 in three rows, slot k at x 17 + 103 (k mod 5), y 7 + 41 (k / 5).
SLOT_SIZE = (86, 34)


def slot_origin(k):
    return 6 + 17 + 103 * (k % 5), 102 + 7 + 41 * (k // 5)


def inside(k):
    """A pixel of slot k's fill, clear of its border and its label."""
    x, y = slot_origin(k)
    return x + 6, y + 6


def centre(k):
    x, y = slot_origin(k)
    return x + SLOT_SIZE[0] // 2, y + SLOT_SIZE[1] // 2


# Display in slot 5, cab control beside it in 6, Kalvorn in row 0 from column 2.
DISPLAY_SLOT, CAB_SLOT, KALVORN_SLOT = 5, 6, 2


def boxes(display, cab, kalvorn):
    return [inside(DISPLAY_SLOT) + (display, "the display box"),
            inside(CAB_SLOT) + (cab, "the cab control box"),
            inside(KALVORN_SLOT) + (kalvorn, "the Kalvorn box")]


def tap_and_wait(orvane, point, line):
    """Taps and waits for the switch line past the log's present end."""
    after = len(orvane.text())
    orvane.tap(*point)
    orvane.wait_for(lambda: line in orvane.text()[after:], GIVE_UP_S, "no %r after the tap at %s" % (line, point))


def open_diagnose_tab(orvane):
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, SETUP_CELL, "do_switch(11=")
    tap_and_wait(orvane, DIAGNOSE_TAB, "do_switch(88=")


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime = sys.argv[1], sys.argv[2]
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "diagnose.png")
        orvane = session.start(orvane_path, "factory", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KALVORN_DOWN_FORCE)

        orvane = session.start(orvane_path, "kalvorn", [])
        open_diagnose_tab(orvane)
        orvane.wait_for_screen(shot, lambda png: first_mismatch(png, boxes(READY, READY, MISSING)), GIVE_UP_S)

        tap_and_wait(orvane, centre(KALVORN_SLOT), "do_switch(91=")
        tap_and_wait(orvane, BACK_CELL, "do_switch(88=")
        orvane.wait_for_screen(shot, lambda png: first_mismatch(png, boxes(READY, READY, MISSING)), GIVE_UP_S)
        tap_and_wait(orvane, SYSTEM_LOG_BUTTON, "do_switch(157=")
        orvane.stop()

        orvane = session.start(orvane_path, "forced", ["--d_forced_missing_system_type=20"])
        open_diagnose_tab(orvane)
        orvane.wait_for_screen(shot, lambda png: first_mismatch(png, boxes(MISSING, READY, MISSING)[:1]), GIVE_UP_S)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
