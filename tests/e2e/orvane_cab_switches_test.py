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
import sys

from planter_config_patch import LIFT_SWITCH_CALIBRATION
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, POPULATION_MESSAGE_BOX, Session, dark,
                            merge_into_planter_config, skip_without, text_width, wait_for_log)

OPTIONS = ["--virtual_incab", "--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
# The strip's cells (centres): Master Plant and Lift Switch.
MASTER_PLANT = (81, 526)
LIFT_SWITCH = (558, 526)
# Drawn widths in pixels of the message line's texts in the tile's font:
# "Lifted" 55, "Not Planting" 123, "Master Plant Off" 165, "Zero Population Set" 176.
LIFTED_WIDTHS = range(40, 71)
MASTER_PLANT_OFF_WIDTHS = range(150, 171)


def wait_for_message(orvane, shot, widths, what):
    """Takes screenshots until the population tile's message line shows a
    text of one of the widths."""
    seen = set()

    def problem(png):
        width = text_width(png, POPULATION_MESSAGE_BOX, dark)
        seen.add(width)
        return None if width in widths else "the population tile never showed %s (message widths seen: %s)" % (
            what, sorted(seen))

    orvane.wait_for_screen(shot, problem, GIVE_UP_S)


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
        logged = wait_for_log(orvane, r"Planter lift:  Lowered  LNM: 1 0 ", 0, GIVE_UP_S).end()
        orvane.tap(*LIFT_SWITCH, window=DASHBOARD_WINDOW)
        logged = wait_for_log(orvane, r"Planter lift:  Lifted  LNM: 1 1 ", logged, GIVE_UP_S).end()
        wait_for_message(orvane, shot, LIFTED_WIDTHS, '"Lifted"')
        orvane.tap(*LIFT_SWITCH, window=DASHBOARD_WINDOW)
        wait_for_log(orvane, r"Planter lift:  Lowered  LNM: 1 0 ", logged, GIVE_UP_S)
        orvane.tap(*MASTER_PLANT, window=DASHBOARD_WINDOW)
        wait_for_message(orvane, shot, MASTER_PLANT_OFF_WIDTHS, '"Master Plant Off"')
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
