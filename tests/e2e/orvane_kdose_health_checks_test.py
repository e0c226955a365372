#!/usr/bin/env python3
"""Runs the orvane program on the simulator with the kDose health checks'
debug lines and the detailed log on, until 10 of its once-a-second cab
heartbeats follow the first records, and reads its debug log: the GUI data model
receives the kDose quick test's and the pump calibration's first records,
read at their offset after the zero word (the quick test idle, the
calibration idle with its 21 planned steps), and no record of the
insecticide calibration test, which sends only while it runs. No screen or
peer starts these tests yet. Exits 77 (skipped) when Xvfb is missing."""
import os
import sys

from screen_session import GIVE_UP_S, Session, fail, skip_without, wait_for_heartbeats, wait_for_log

OPTIONS = ["--d_detailed_log", "--d_kdose_health_check", "--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
QUIET_HEARTBEATS = 10
QUICK_TEST_LINE = r"KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_QUICK_TEST state=IDLE stage=\? ssft=\d"
PUMP_CALIBRATION_LINE = (r"KDoseQuickTest GuiData rec GUI_DATA_IN_KDOSE_PUMP_CALIBRATION state=0=IDLE "
                         r"rate_stage=0=MINIMUM cycle=0/21 duty_cycle_stage=0=STEPPED_TO_OFF")


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb")
    with Session(runtime, 576) as session:
        orvane = session.start(orvane_path, "kdose", OPTIONS)
        orvane.wait_for_dashboard()
        wait_for_log(orvane, QUICK_TEST_LINE, 0, GIVE_UP_S)
        wait_for_log(orvane, PUMP_CALIBRATION_LINE, 0, GIVE_UP_S)
        wait_for_heartbeats(orvane.text, len(orvane.text()), QUIET_HEARTBEATS, GIVE_UP_S, orvane)
        orvane.stop()
        if "GUI_DATA_IN_KROTOR_INSECTICIDE_CALIBRATION_TEST" in orvane.text():
            fail("an idle insecticide calibration test sent its record")
    print("PASS")


if __name__ == "__main__":
    main()
