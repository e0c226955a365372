#!/usr/bin/env python3
"""Runs the orvane program on the simulator with its simulated cab strip
(--virtual_incab) on an X server of its own and works the strip's switches
as an operator would: turning the Lift Switch off lifts the planter, which
the population tile's message line names "Lifted" and the debug log of
--d_lift reports; lowering it again and turning the Master Plant switch off
makes the line name "Master Plant Off".

The lift switch counts only once it is calibrated, and no screen calibrates
it yet: a first start saves the working set, the test stores a calibrated
lift switch in its planter configuration (and the set's manifest), and the
second start loads it. The message line alternates each second between its
reason and "Not Planting"; its texts are told apart by their drawn widths.
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing."""
import os
import re
import struct
import sys
import time

from screen_session import (POPULATION_MESSAGE_BOX, Session, dark, fail, merge_into_planter_config, skip_without,
                            text_width)

OPTIONS = ["--virtual_incab", "--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
# The strip's cells (centres): Master Plant and Lift Switch.
MASTER_PLANT = (81, 526)
LIFT_SWITCH = (558, 526)
# Drawn widths in pixels of the message line's texts in the tile's font:
# "Lifted" 55, "Not Planting" 123, "Master Plant Off" 165, "Zero Population Set" 176.
LIFTED_WIDTHS = range(40, 71)
MASTER_PLANT_OFF_WIDTHS = range(150, 171)
SHOWN_WITHIN_S = 15
LOGGED_WITHIN_S = 10


def protobuf_field(number, wire_type, payload):
    assert number < 16 and len(payload) < 128
    length = bytes([len(payload)]) if wire_type == 2 else b""
    return bytes([number << 3 | wire_type]) + length + payload


# PlanterConfig.sensors (7) . lift (4) . lifted_percentage (3) = 80.0: appended
# to a serialised configuration, protobuf merges it into what is there.
LIFT_SWITCH_CALIBRATION = protobuf_field(7, 2, protobuf_field(4, 2, protobuf_field(3, 5, struct.pack("<f", 80.0))))


def wait_for_message(orvane, shot, widths, what):
    """Takes screenshots until the population tile's message line shows a
    text of one of the widths."""
    give_up = time.monotonic() + SHOWN_WITHIN_S
    seen = set()
    while time.monotonic() < give_up:
        orvane.screenshot(shot)
        width = text_width(shot, POPULATION_MESSAGE_BOX, dark)
        if width in widths:
            return
        seen.add(width)
        time.sleep(0.3)
    fail("the population tile never showed %s (message widths seen: %s)" % (what, sorted(seen)))


def wait_for_log(orvane, pattern, after):
    """Waits for a line matching the pattern past the offset in the debug log; returns its end."""
    give_up = time.monotonic() + LOGGED_WITHIN_S
    while time.monotonic() < give_up:
        found = re.compile(pattern, re.M).search(orvane.text(), after)
        if found:
            return found.end()
        time.sleep(0.25)
    fail("the debug log has no line matching %r" % pattern)


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "import", "convert", "xdotool")
    with Session(runtime, 576) as session:
        orvane = session.start(orvane_path, "first-start", OPTIONS)
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), LIFT_SWITCH_CALIBRATION)

        orvane = session.start(orvane_path, "switches", OPTIONS + ["--d_lift"])
        orvane.wait_for_dashboard()
        shot = os.path.join(session.work, "shot.png")
        logged = wait_for_log(orvane, r"Planter lift:  Lowered  LNM: 1 0 ", 0)
        orvane.tap(*LIFT_SWITCH)
        logged = wait_for_log(orvane, r"Planter lift:  Lifted  LNM: 1 1 ", logged)
        wait_for_message(orvane, shot, LIFTED_WIDTHS, '"Lifted"')
        orvane.tap(*LIFT_SWITCH)
        wait_for_log(orvane, r"Planter lift:  Lowered  LNM: 1 0 ", logged)
        orvane.tap(*MASTER_PLANT)
        wait_for_message(orvane, shot, MASTER_PLANT_OFF_WIDTHS, '"Master Plant Off"')
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
