#!/usr/bin/env python3
"""Runs the orvane program on the simulator with its simulated cab strip
(--virtual_incab) on an X server of its own and works the strip's switches
as an operator would, each read where the program holds it at any time:
turning the Lift Switch off lifts the planter and turning it on lowers it
again, as the debug log of --d_lift reports; turning the Master Plant
switch off and on again turns the first mark of the cab control module's
"Switch Status" on the device status screen (window 15, reached by the run
screen's setup cell and the planter setup's Enter cell; its texts in the
debug log of --d_window_texts) from "^" to "v" and back, as the simulated
in-cab module reports the switch. The strip works on every window.

The lift switch counts only once it is calibrated, and no screen calibrates
it yet: a first start saves the working set, the test stores a calibrated
lift switch in its planter configuration (and the set's manifest), and the
second start loads it. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool
is missing."""
import os
import re
import sys

from planter_config_patch import LIFT_SWITCH_CALIBRATION
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, merge_into_planter_config, skip_without,
                            switch_line, tap_and_wait, wait_for_log)

OPTIONS = ["--virtual_incab", "--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
# The strip's cells (centres): Master Plant and Lift Switch.
MASTER_PLANT = (81, 526)
LIFT_SWITCH = (558, 526)
SETUP_WINDOW, DEVICE_STATUS_WINDOW = 11, 15
SETUP_CELL = (598, 336)
ENTER_CELL = (590, 140)
LOWERED = r"Planter lift:  Lowered  LNM: 1 0 "
LIFTED = r"Planter lift:  Lifted  LNM: 1 1 "
# The Switch Status value of the cab control module's section: the Master
# Plant switch's mark, up while on, then the other switches' marks.
SWITCH_STATUS = re.compile(r"^\d+: Window %d texts: .*Cab Control Module \|.*? \| ([\^v]) [-^v] [-^v] [-^v] [\^v]( \||$)"
                           % DEVICE_STATUS_WINDOW, re.M)


def wait_for_master_plant(orvane, after, mark):
    """Waits for the device status screen's texts past the offset to show
    the Master Plant switch's mark; returns the offset past them."""
    def shown():
        return next((line for line in SWITCH_STATUS.finditer(orvane.text(), after) if line.group(1) == mark), None)

    return orvane.wait_for(shown, GIVE_UP_S, "the device status screen never showed the Master Plant switch as %r"
                           % mark).end()


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "import", "convert", "xdotool")
    with Session(runtime, 576) as session:
        orvane = session.start(orvane_path, "first-start", OPTIONS)
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), LIFT_SWITCH_CALIBRATION)

        orvane = session.start(orvane_path, "switches", OPTIONS + ["--d_lift", "--d_window_texts"])
        orvane.wait_for_dashboard()
        logged = wait_for_log(orvane, LOWERED, 0, GIVE_UP_S).end()
        tap_and_wait(orvane, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        shown = tap_and_wait(orvane, ENTER_CELL, switch_line(DEVICE_STATUS_WINDOW), SETUP_WINDOW).end()
        shown = wait_for_master_plant(orvane, shown, "^")
        orvane.tap(*LIFT_SWITCH, window=DEVICE_STATUS_WINDOW)
        logged = wait_for_log(orvane, LIFTED, logged, GIVE_UP_S).end()
        orvane.tap(*MASTER_PLANT, window=DEVICE_STATUS_WINDOW)
        shown = wait_for_master_plant(orvane, shown, "v")
        orvane.tap(*MASTER_PLANT, window=DEVICE_STATUS_WINDOW)
        wait_for_master_plant(orvane, shown, "^")
        orvane.tap(*LIFT_SWITCH, window=DEVICE_STATUS_WINDOW)
        wait_for_log(orvane, LOWERED, logged, GIVE_UP_S)
        orvane.stop()
    print("PASS")


if __name__ == "__main__":
    main()
