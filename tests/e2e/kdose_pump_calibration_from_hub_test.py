#!/usr/bin/env python3
"""The kDose HD pump calibration run by taps from the run screen against
the simulated kDose pump and section modules, with a setting changed on its
settings window first, to its saved points; then reached again through the
kDose health-checks hub after a restart.

The simulation file writer records a 16-row planter (40 ft) on kRotor
drives with a kDose HD product, one section per row. A first start saves
the working set; the planter file is then given kRotor drives, the Lintrel
module and that product with short stage times and a minimum of 5 gal/ac at
5 mph (the maximum stays 10 gal/ac at 5 mph), so every section module can
deliver both; the pump duty cycle steps begin at their default, 0 %. Once
the in-cab module and the section modules report, the program shows the
kDose HD control page (194), whose Back returns to the run screen.

Taps on the setup cell, the "Systems" tab, the Calibration picture and the
calibration hub's kDose cell open the kDose Calibrations hub (197), whose
product column is headed by the product's name and whose pump calibration
cell is yellow. The cell opens window 148; five Down presses open its
settings (149), where the "Pump PWM Steps Beginning Value" cell's keypad
takes 20, tapped key by key, and its Enter stores it: the cell shows the new
value and the saved planter file holds it. Back returns to window 148.
"Press to Calibrate" asks before the pump spins; answered Yes, the
calibration runs on the product's diagnostics page and must end COMPLETE
with every step's duty cycle stepped from 20 % (the pump's duty at 20 % is
a step below the first point): the pump module's whole-planter flow and the
section modules' shares are one flow, not two. "Press to Save Proposed
Calibration Values" must store both points: their flows near what the two
rates need (2.02 and 4.04 gal/min) and a larger duty cycle for the larger
flow. Back twice returns to window 197, whose cell is green now.

After a restart the planter file still holds the beginning value, the
points and the calibrated status; the health-checks picture and the
product's kDose cell open the kDose hub (144), whose "Pump Calibration"
button opens window 148, and five Down presses its settings, whose cell
shows the beginning value as right after the edit. Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool or protoc is missing.

    kdose_pump_calibration_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from kdose_planter import (CONTROL_PAGE, KDOSE_CALIBRATIONS_HUB, KDOSE_HUB, open_check_settings,
                           open_kdose_calibrations, open_kdose_hub, start_running_kdose)
from planter_config_patch import float_field
from screen_session import (GIVE_UP_S, KEYPAD_SHOWN, Session, box_pixels, decoded_planter_config, fail, light,
                            setting_line, skip_without, switch_line, tap_and_wait, text_width, wait_for_log)
from season_screens import ENTER_CELL, NUMBER_KEYPAD
from setup_hubs import BACK, YELLOW, colour_count

OPTIONS = ["--sim", "--virtual_incab", "--d_kdose_health_check", "--d_system_info"]
# Stages of 2 (the shortest the settings take), 5 and 5 s: a steady flow is
# reported about once a second, and a loaded machine may hold its reports
# and the pump's duty back for a few; the minimum rate (field 34) and its
# speed (52).
PRODUCT_FIELDS = (float_field(59, 2.0) + float_field(60, 5.0) + float_field(61, 5.0) + float_field(34, 5.0) +
                  float_field(52, 5.0))
PUMP_CALIBRATION_BUTTON = (590, 335)
CALIBRATION_WINDOW, SETTINGS_WINDOW = 148, 149
# Window 197: the first product's column header and its pump calibration
# cell (content 0, 0 and 0, 46: 133 x 44 and 133 x 94), inside their borders.
PRODUCT_HEADER = (3, 53, 129, 40)
PRODUCT_CELL = (3, 99, 129, 90)
GREEN = (0, 255, 0)
# A status box's fill: most of its 120 x 35 pixels.
STATUS_FILL = 1500
# Window 149's "Pump PWM Steps Beginning Value" cell (content 135, 107,
# 133 x 106) and its value line.
BEGINNING_CELL = (1 + 135, 51 + 107, 133, 106)
BEGINNING_VALUE = (BEGINNING_CELL[0] + 6, BEGINNING_CELL[1] + 40, 121, 60)
BEGINNING_DUTY = 20
PRESS_TO_CALIBRATE = (272, 434)
DIAGNOSTICS_PAGE = 103
PRESS_TO_SAVE = (269, 389)
POPUP_SHOWN = r"Popup: Showing popup \{(\d+), (\d+)\}: %s"
STARTS = "Warning: The pump will spin"
SAVED = "Pump Calibration constants successfully saved."
ENDED = r"KDosePumpCalibration::_update_state state changed from ACTIVE to (\w+)"
STEP = re.compile(r"KDosePumpCalibration step finished rate_stage=\w+ cycle=(\d+) duty_cycle=(\d+) ")
DUTY_STEP = 10
# Gallons per minute of 5 and 10 gal/ac over 40 ft at 5 mph.
EXPECTED_FLOWS = (5.0 * 40 * 440 / 43560, 10.0 * 40 * 440 / 43560)
FLOW_TOLERANCE = 0.15
RUN_S = 200


def answer_yes(run, text, after):
    shown = wait_for_log(run, POPUP_SHOWN % re.escape(text), after, GIVE_UP_S)
    run.answer_popup((int(shown.group(1)), int(shown.group(2))), 1)


def saved_points(decoded):
    """The pump calibration fields of the decoded planter file, once both flows are there."""
    fields = dict(re.findall(r"\b(pump_cal_(?:duty_cycle|flow)_[01]|pump_cal_status): ([-\w.+]+)", decoded))
    return fields if "pump_cal_flow_0" in fields and "pump_cal_duty_cycle_1" in fields else None


def saved_beginning(decoded):
    """The decoded planter file's beginning duty cycle of the pump steps, None while it has none."""
    found = re.search(r"\n    pump_pwm_minimum: ([-\d.e+]+)\n", decoded)
    return float(found.group(1)) if found else None


def hub_status(colour, other):
    """A problem of window 197's screenshot: None once the product's column
    has a header and its pump calibration cell is in the colour, with none
    of the other."""
    def problem(png):
        if text_width(png, PRODUCT_HEADER, light) == 0:
            return "the product's column has no header"
        if colour_count(png, PRODUCT_CELL, colour) < STATUS_FILL or colour_count(png, PRODUCT_CELL, other) > 0:
            return "the pump calibration cell is not in %s" % (colour,)
        return None
    return problem


def set_beginning_duty(run, session, proto, shots):
    """On window 149, the beginning value typed on its keypad and entered;
    returns the screenshot of the cell showing it once the saved planter
    file holds it."""
    before = os.path.join(shots, "settings_before.png")
    run.wait_for_screen(before, lambda png: None if text_width(png, BEGINNING_VALUE, light) > 0
                        else "no beginning value", GIVE_UP_S)
    run.tap(BEGINNING_CELL[0] + 66, BEGINNING_CELL[1] + 30, window=SETTINGS_WINDOW, then=KEYPAD_SHOWN)
    run.enter_text(str(BEGINNING_DUTY), SETTINGS_WINDOW, then=setting_line(0), enter=ENTER_CELL,
                   keypad=NUMBER_KEYPAD)
    edited = os.path.join(shots, "settings_after.png")
    run.wait_for_screen(edited, lambda png: None if text_width(png, BEGINNING_VALUE, light) > 0 and
                        box_pixels(png, BEGINNING_VALUE) != box_pixels(before, BEGINNING_VALUE)
                        else "the cell still shows the first beginning value", GIVE_UP_S)
    run.wait_for(lambda: saved_beginning(decoded_planter_config(session.work, proto)) == BEGINNING_DUTY, GIVE_UP_S,
                 "the planter file never held pump_pwm_minimum %d" % BEGINNING_DUTY)
    return edited


def calibrate(run, session, proto):
    """From window 148, the calibration run to COMPLETE and its points saved;
    returns the saved points and the duty cycle of each step (cycle, duty)."""
    after = len(run.text())
    run.tap(*PRESS_TO_CALIBRATE, window=CALIBRATION_WINDOW)
    answer_yes(run, STARTS, after)
    viewed = wait_for_log(run, switch_line(DIAGNOSTICS_PAGE), after, GIVE_UP_S)
    ended = wait_for_log(run, ENDED, after, RUN_S)
    if ended.group(1) != "COMPLETE":
        fail("the pump calibration ended %s" % ended.group(1))
    steps = [(int(cycle), int(duty)) for cycle, duty in STEP.findall(run.text(), after, ended.start())]
    wait_for_log(run, switch_line(CALIBRATION_WINDOW), viewed.end(), GIVE_UP_S)
    after = len(run.text())
    run.tap(*PRESS_TO_SAVE, window=CALIBRATION_WINDOW)
    answer_yes(run, SAVED, after)
    points = run.wait_for(lambda: saved_points(decoded_planter_config(session.work, proto)), GIVE_UP_S,
                          "the planter file lacks the saved pump calibration points")
    return points, steps


def check_points(points, steps):
    if not steps or any(duty != BEGINNING_DUTY + DUTY_STEP * cycle for cycle, duty in steps):
        fail("the calibration's steps (cycle, duty) %s did not step from %d %%" % (steps, BEGINNING_DUTY))
    flows = (float(points["pump_cal_flow_0"]), float(points["pump_cal_flow_1"]))
    for flow, expected in zip(flows, EXPECTED_FLOWS):
        if abs(flow - expected) > FLOW_TOLERANCE * expected:
            fail("saved flows %s, expected near %s gal/min" % (flows, EXPECTED_FLOWS))
    if not int(points["pump_cal_duty_cycle_0"]) < int(points["pump_cal_duty_cycle_1"]):
        fail("the saved duty cycles do not rise with the flow: %s" % points)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_running_kdose(session, orvane, writer, "pump-calibration", OPTIONS, PRODUCT_FIELDS)
        open_kdose_calibrations(run)
        run.wait_for_screen(os.path.join(shots, "uncalibrated.png"), hub_status(YELLOW, GREEN), GIVE_UP_S)
        tap_and_wait(run, (PRODUCT_CELL[0] + 64, PRODUCT_CELL[1] + 45), switch_line(CALIBRATION_WINDOW),
                     KDOSE_CALIBRATIONS_HUB)
        open_check_settings(run, CALIBRATION_WINDOW, SETTINGS_WINDOW)
        edited = set_beginning_duty(run, session, proto, shots)
        tap_and_wait(run, BACK, switch_line(CALIBRATION_WINDOW), SETTINGS_WINDOW)
        points, steps = calibrate(run, session, proto)
        check_points(points, steps)
        # Back leaves the results for the prepare view, then the window.
        run.tap(*BACK, window=CALIBRATION_WINDOW)
        tap_and_wait(run, BACK, switch_line(KDOSE_CALIBRATIONS_HUB), CALIBRATION_WINDOW)
        run.wait_for_screen(os.path.join(shots, "calibrated.png"), hub_status(GREEN, YELLOW), GIVE_UP_S)
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.answer_window(CONTROL_PAGE, BACK)
        run.wait_for_dashboard()
        decoded = decoded_planter_config(session.work, proto)
        if saved_beginning(decoded) != BEGINNING_DUTY or saved_points(decoded) != points:
            fail("after the restart the planter file holds the beginning %s and the points %s, not %d and %s" %
                 (saved_beginning(decoded), saved_points(decoded), BEGINNING_DUTY, points))
        if points.get("pump_cal_status") != "CAL_STATUS_CALIBRATED":
            fail("the saved pump calibration status is %s" % points.get("pump_cal_status"))
        open_kdose_hub(run)
        tap_and_wait(run, PUMP_CALIBRATION_BUTTON, switch_line(CALIBRATION_WINDOW), KDOSE_HUB)
        open_check_settings(run, CALIBRATION_WINDOW, SETTINGS_WINDOW)
        run.wait_for_screen(os.path.join(shots, "settings_restarted.png"),
                            lambda png: None if box_pixels(png, BEGINNING_VALUE) == box_pixels(edited, BEGINNING_VALUE)
                            else "the beginning value cell differs from the one right after the edit", GIVE_UP_S)
        run.stop()
    print("PASS: the pump calibration stepped from %d %% and saved %s" % (BEGINNING_DUTY, points))
    return 0


if __name__ == "__main__":
    sys.exit(main())
