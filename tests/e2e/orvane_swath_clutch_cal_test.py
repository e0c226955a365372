#!/usr/bin/env python3
"""Runs the orvane program on the simulator with its simulated cab strip
(--virtual_incab), lifts the planter with the strip's Lift Switch and lets
the --d_start_calibration=4 option start the swath clutch calibration once
the planter is lifted (no screen starts it yet). The debug log of
--d_clutch_cal must show "Clutch Cal:  state -> 2", then the run ending
(a time-out: the simulator reports no seed transitions, or a result), and
the calibration's file "./data/Orvane_SwathClutchCal.csv", seeded before
the start with the histories of two rows, must have been written again by
the program: its header for two rows and the samples as it formats them.

The simulator's planter has neither electric drives nor swath sections, so
a first start saves the working set and the test gives its planter
configuration kRotor drives, one swath section of single electric row
clutches and a calibrated lift switch before the second start.
Exits 77 (skipped) when Xvfb or xdotool is missing."""
import os
import sys

from planter_config_patch import LIFT_SWITCH_CALIBRATION, protobuf_field
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, merge_into_planter_config, skip_without,
                            wait_for_log)

OPTIONS = ["--sim", "--virtual_incab"]
LIFT_SWITCH = (558, 526)
# The calibration's longest wait: 5 s for the auto-load without a seeding
# drive and 40 s for the seed sensors to get ready (no seed counts come
# while lifted), or 20 s for the auto-load; then the usual wait.
ENDED_WITHIN_S = 60 + GIVE_UP_S

# PlanterConfig.planter (3) . drive_system (21, its tag the varint A8 01) =
# DRIVE_SYSTEM_KROTOR (2);
# swath_control (6): control_style (1) CONTROL_ROW_CLUTCHES (1), clutch_type
# (2) CLUTCH_TYPE_ELECTRIC (2), section_count (3) 1.
CLUTCH_CAL_PLANTER = (protobuf_field(3, 2, bytes([0xA8, 0x01, 2])) +
                      protobuf_field(6, 2, protobuf_field(1, 0, 1) + protobuf_field(2, 0, 2) +
                                     protobuf_field(3, 0, 1)))

HEADER = ("Planter Start,Planter Start RPS,Planter Stop,Planter Stop RPS,Row 1 Start,Row 1 Start RPS,"
          "Row 2 Start,Row 2 Start RPS,Row 1 Stop,Row 1 Stop RPS,Row 2 Stop,Row 2 Stop RPS\n")
# Row 2's start on the second line is its first sample: written back on the
# first line. The speeds are written as a person might.
SEEDED = HEADER + "640,1.5,700,1.25,640,1.5,,,,,700,1.25\n" + ",,,,,,650,2,,,,\n"
WRITTEN = HEADER + "640,1.500,700,1.250,640,1.500,650,2.000,,,700,1.250\n"


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "xdotool")
    with Session(runtime, 576) as session:
        orvane = session.start(orvane_path, "first-start", OPTIONS)
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), LIFT_SWITCH_CALIBRATION + CLUTCH_CAL_PLANTER)
        data = os.path.join(session.work, "data")
        os.makedirs(data, exist_ok=True)
        csv = os.path.join(data, "Orvane_SwathClutchCal.csv")
        with open(csv, "w") as out:
            out.write(SEEDED)

        orvane = session.start(orvane_path, "calibration",
                               OPTIONS + ["--d_lift", "--d_clutch_cal", "--d_start_calibration=4"])
        orvane.wait_for_dashboard()
        if "Clutch Cal:  state -> 2" in orvane.text():
            fail("the calibration started before the planter was lifted")
        orvane.tap(*LIFT_SWITCH, window=DASHBOARD_WINDOW)
        lifted = wait_for_log(orvane, r"Planter lift:  Lifted ", 0, GIVE_UP_S).end()
        started = wait_for_log(orvane, r"Clutch Cal:  state -> 2$", lifted, GIVE_UP_S).end()
        ended = wait_for_log(orvane, r"Clutch Cal:  (timeout .*|state -> (7|8))$", started, ENDED_WITHIN_S)
        wait_for_log(orvane, r"Clutch Cal:  state -> 1[012]$", ended.end(), GIVE_UP_S)
        orvane.stop()
        written = open(csv).read()
        if written != WRITTEN:
            fail("the calibration file holds %r, not %r" % (written, WRITTEN))
        print("PASS (%s)" % ended.group(1))


if __name__ == "__main__":
    main()
