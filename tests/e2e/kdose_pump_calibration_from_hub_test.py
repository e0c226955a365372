#!/usr/bin/env python3
"""The kDose HD pump calibration run by taps from the run screen against
the simulated kDose pump and section modules, to its saved points.

The simulation file writer records a 16-row planter (40 ft) on kRotor
drives with a kDose HD product, one section per row. A first start saves
the working set; the planter file is then given kRotor drives, the Lintrel
module and that product with short stage times and a minimum of 5 gal/ac
at 5 mph (the maximum stays 10 gal/ac at 5 mph), so every section module
can deliver both. Once the in-cab module and the section modules report,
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
import subprocess
import sys

from planter_config_patch import FERTILITY, KROTOR_DRIVES, LINTREL_MODULE, float_field, kdose_hd_fertility
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, decoded_planter_config, fail,
                            merge_into_planter_config, replace_in_planter_config, skip_without, switch_line,
                            tap_and_wait, wait_for_log, wait_until)
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

ROWS = 16
OPTIONS = ["--sim", "--virtual_incab", "--d_kdose_health_check", "--d_system_info"]
# Stages of 1, 3 and 2 s; the minimum rate (field 34) and its speed (52).
PRODUCT_FIELDS = (float_field(59, 1.0) + float_field(60, 3.0) + float_field(61, 2.0) + float_field(34, 5.0) +
                  float_field(52, 5.0))
INCAB_UP = r"system_info_data Periph Incab state \d+ -> 1$"
SECTIONS_UP = r"system_info_data Periph Liquid \d+ srm 1\d module \d+ state \d+ -> 1$"
CONTROL_PAGE = 194
KDOSE_CELL, KDOSE_HUB = (67, 336), 144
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
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor", "--kdose-hd"],
                       check=True)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        config = os.path.join(session.work, "config")
        replace_in_planter_config(config, FERTILITY, kdose_hd_fertility(ROWS, PRODUCT_FIELDS))
        merge_into_planter_config(config, KROTOR_DRIVES + LINTREL_MODULE)

        run = session.start(orvane, "pump-calibration", OPTIONS)
        run.wait_for_dashboard()
        wait_for_log(run, switch_line(CONTROL_PAGE), 0, GIVE_UP_S)
        tap_and_wait(run, BACK, switch_line(DASHBOARD_WINDOW), CONTROL_PAGE)
        wait_for_log(run, INCAB_UP, 0, GIVE_UP_S)
        wait_for_log(run, SECTIONS_UP, 0, GIVE_UP_S)
        open_health_checks_hub(run)
        tap_and_wait(run, KDOSE_CELL, switch_line(KDOSE_HUB), HEALTH_CHECKS_HUB_WINDOW)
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
        points = wait_until(lambda: saved_points(decoded_planter_config(session.work, proto)), GIVE_UP_S,
                            "the planter file lacks the saved pump calibration points", run.program)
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
