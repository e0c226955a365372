#!/usr/bin/env python3
"""The kDose HD pump calibration run by taps from the run screen against
the simulated kDose pump and section modules, to its saved points.

The simulation file writer records a 16-row planter (40 ft) on kRotor
drives with a kDose HD product, one section per row. A first start saves
the working set; the planter file is then given kRotor drives, the Lintrel
module and that product with short stage times, a pump duty cycle stepped
from 20 % and a minimum of 5 gal/ac at 5 mph (the maximum stays 10 gal/ac at
5 mph), so every section module can deliver both. Once the in-cab module and the section modules report,
the program shows the kDose HD control page (194), whose Back returns to
the run screen.

Taps on the setup cell, the "Systems" tab, the Health checks picture and
the product's kDose cell open the kDose hub (144), whose "Pump Calibration"
button opens window 148. "Press to Calibrate" asks before the pump spins;
answered Yes, the calibration runs on the product's diagnostics page and
must end COMPLETE: the pump module's whole-planter flow and the section
modules' shares are one flow, not two. "Press to Save Proposed Calibration
Values" must store both points: their flows near what the two rates need
(2.02 and 4.04 gal/min) and a larger duty cycle for the larger flow.
Exits 77 (skipped) when Xvfb, xdotool or protoc is missing.

    kdose_pump_calibration_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from kdose_planter import KDOSE_HUB, open_kdose_hub, start_running_kdose
from planter_config_patch import float_field
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, fail, skip_without, switch_line, tap_and_wait,
                            wait_for_log)

OPTIONS = ["--sim", "--virtual_incab", "--d_kdose_health_check", "--d_system_info"]
# Stages of 2 (the shortest the settings take), 5 and 5 s: a steady flow is
# reported about once a second, and a loaded machine may hold its reports
# and the pump's duty back for a few; the minimum rate (field 34) and its
# speed (52); the pump's duty cycle stepped from 20 % (19), a step below the
# first point.
PRODUCT_FIELDS = (float_field(59, 2.0) + float_field(60, 5.0) + float_field(61, 5.0) + float_field(34, 5.0) +
                  float_field(52, 5.0) + float_field(19, 20.0))
PUMP_CALIBRATION_BUTTON = (590, 335)
CALIBRATION_WINDOW = 148
PRESS_TO_CALIBRATE = (272, 434)
DIAGNOSTICS_PAGE = 103
PRESS_TO_SAVE = (269, 389)
POPUP_SHOWN = r"Popup: Showing popup \{(\d+), (\d+)\}: %s"
STARTS = "Warning: The pump will spin"
SAVED = "Pump Calibration constants successfully saved."
ENDED = r"KDosePumpCalibration::_update_state state changed from ACTIVE to (\w+)"
# Gallons per minute of 5 and 10 gal/ac over 40 ft at 5 mph.
EXPECTED_FLOWS = (5.0 * 40 * 440 / 43560, 10.0 * 40 * 440 / 43560)
FLOW_TOLERANCE = 0.15
RUN_S = 200


def answer_yes(run, text, after):
    shown = wait_for_log(run, POPUP_SHOWN % re.escape(text), after, GIVE_UP_S)
    run.answer_popup((int(shown.group(1)), int(shown.group(2))), 1)


def saved_points(decoded):
    """The pump calibration fields of the decoded planter file, once both flows are there."""
    fields = dict(re.findall(r"\b(pump_cal_(?:duty_cycle|flow)_[01]): ([-\d.e+]+)", decoded))
    return fields if "pump_cal_flow_0" in fields and "pump_cal_duty_cycle_1" in fields else None


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        run = start_running_kdose(session, orvane, writer, "pump-calibration", OPTIONS, PRODUCT_FIELDS)
        open_kdose_hub(run)
        tap_and_wait(run, PUMP_CALIBRATION_BUTTON, switch_line(CALIBRATION_WINDOW), KDOSE_HUB)
        after = len(run.text())
        run.tap(*PRESS_TO_CALIBRATE, window=CALIBRATION_WINDOW)
        answer_yes(run, STARTS, after)
        viewed = wait_for_log(run, switch_line(DIAGNOSTICS_PAGE), after, GIVE_UP_S)
        ended = wait_for_log(run, ENDED, after, RUN_S)
        if ended.group(1) != "COMPLETE":
            fail("the pump calibration ended %s" % ended.group(1))
        wait_for_log(run, switch_line(CALIBRATION_WINDOW), viewed.end(), GIVE_UP_S)
        after = len(run.text())
        run.tap(*PRESS_TO_SAVE, window=CALIBRATION_WINDOW)
        answer_yes(run, SAVED, after)
        points = run.wait_for(lambda: saved_points(decoded_planter_config(session.work, proto)), GIVE_UP_S,
                              "the planter file lacks the saved pump calibration points")
        run.stop()
    flows = (float(points["pump_cal_flow_0"]), float(points["pump_cal_flow_1"]))
    for flow, expected in zip(flows, EXPECTED_FLOWS):
        if abs(flow - expected) > FLOW_TOLERANCE * expected:
            fail("saved flows %s, expected near %s gal/min" % (flows, EXPECTED_FLOWS))
    if not int(points["pump_cal_duty_cycle_0"]) < int(points["pump_cal_duty_cycle_1"]):
        fail("the saved duty cycles do not rise with the flow: %s" % points)
    print("PASS: the pump calibration completed and saved %s" % points)
    return 0


if __name__ == "__main__":
    sys.exit(main())
