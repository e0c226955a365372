#!/usr/bin/env python3
"""The drive motor calibration (window 42) and the Lintrel liquid motor
calibration (window 44) by taps on the simulated Lintrel liquid planter,
end to end, to their stored results and over a restart.

The simulation file writer records the tractor standing throughout, as it
stands for a calibration. A first start saves the working set; the test
gives its 16-row planter a Lintrel module whose first drive section pumps
liquid to every row, which the simulator presents: its fluid drive turns
at the speed it is set and counts its encoder pulses.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63),
the calibration picture (17) and its "Motor\\nCalibration" cell open window
42. Its "Seed\\nRun Cal" is refused with the popup that the motors are
controlled through a Lintrel module. Motor 1's "Gear Ratio" warns that the
gear ratio follows the planter's sprockets; "Proceed" opens the keypad,
2.5 is typed and Enter stores it (the gear ratio calibration custom) and
shows it. Motor 1's "Liquid Ratio", yellow while the liquid calibration
is uncalibrated, opens window 44: "Liquid\\nRun Cal", "Press to Continue",
and the simulated cab strip's Autoload cell holds the auto-load switches
once the screen asks to lift and hold them, as the operator does (a hold
before the run has started is not the one it asks for): the module pumps
only once they are held,
and the display counts pulses of its own from the end of the spin-up until
the module's first pulse, none after it. The pulses turn into pump
revolutions to the 10 asked for, the module's among them, and the screen
returns to its ratio page showing the revolutions counted. 3.38
oz a revolution typed on its pad and Enter store the ratio (0.2959
revolutions an ounce) and the liquid calibration calibrated, and window 42
shows 3.380 no longer yellow. After a restart window 42 shows both figures
and window 44's ratio pad starts from 3.380. A row's details that the
program shows by itself for a row it judges failed, as it may while the
simulated planter stands, are left by Back. Each start must exit 0. Exits
77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    lintrel_motor_calibration_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_DIR"""
import os
import re
import sys

from lintrel_planter import AUTOLOAD, LNM_ACTIVE, PRESS_TO_CONTINUE, liquid_lintrel_planter
from orvane_companion_gateway_test import Schemas, saved_planter_config
from season_screens import type_on_keypad
from setup_hubs import CALIBRATION_HUB_WINDOW, leave_row_alarm_jumps, open_calibration_hub
from screen_session import (GIVE_UP_S, Session, fail, pixel, popup_key, setting_line, skip_without, switch_line,
                            tap_and_wait, wait_for_log)

OPTIONS = ["--sim", "--virtual_incab", "--d_system_info", "--d_lnm_health_check", "--d_window_texts"]
MOTOR_CAL_WINDOW, LIQUID_CAL_WINDOW = 42, 44
MOTOR_CAL_CELL = (337, 144)
UP_CELL = (590, 240)
ENTER = (590, 140)
# Motor 1's two buttons on window 42, and a point of the second's value box
# clear of its text.
GEAR_RATIO = (90, 217)
LIQUID_RATIO = (90, 345)
LIQUID_RATIO_VALUE = (24, 352)
YELLOW = (255, 255, 0)
LIGHT_GREY = (224, 224, 224)
GEAR_RATIO_PAGE, RATIO_PAGE, PREPARE_PAGE, RUN_PAGE = 4, 1, 2, 3
# Window 44's digit pad on its ratio page.
DIGIT_PAD = {"7": (63, 192), "8": (139, 192), "9": (215, 192), "4": (63, 268), "5": (139, 268), "6": (215, 268),
             "1": (63, 344), "2": (139, 344), "3": (215, 344), "0": (63, 420), ".": (139, 420), "C": (215, 420)}
REFUSAL = (r"Popup: Showing popup \{\d+, \d+\}: When motors are controlled through a Lintrel module, Run "
           r"Calibration is only supported if the seed sensors are connected to Tessik Connectors\.")
GEAR_WARNING = r"Popup: Showing popup \{\d+, \d+\}: The motor gear ratio should ONLY be changed"
PROCEED = 1
GEAR_RATIO_TYPED = "2.5"
RATIO_TYPED = "3.38"
# The run: 10 pump revolutions (at the gear ratio typed, 2.5 motor turns a
# revolution), counted to the screen as "%.01f".
TARGET_REVS = 10.0
COMPLETED = re.compile(r"Liquid Motor Cal: Sending to GUI: result=3, revs=(\d+\.\d+)$", re.M)
RUN_S = 120
# The run started, waiting for the switches, and what its page then asks.
STARTED = r"Liquid Motor Cal: Sending to GUI: result=0, "
ASKS_TO_HOLD = "Lift and Hold\\nAuto-Load Switches\\nto Start Process"
# The run's measuring state, the display's pulses of its own while no module
# reports any, and the pulses counted, logged once a second while measuring.
MEASURING = re.compile(r"Liquid Motor Cal:  state -> 3$", re.M)
STAND_IN = re.compile(r"Liquid Motor Cal: Simulating pulses (\d+)$", re.M)
COUNTED = re.compile(r"Liquid Motor Cal: revs=\d+\.\d+, pulses=(\d+)$", re.M)


def texts_of(run, window):
    """The last logged texts of the window, or []."""
    lines = re.findall(r"^\d+: Window %d texts: (.*)$" % window, run.text(), re.M)
    return lines[-1].split(" | ") if lines else []


def wait_for_texts(run, window, wanted):
    """Waits until each (label, value) pair follows in the window's texts."""
    def shown():
        texts = texts_of(run, window)
        return all(pair in zip(texts, texts[1:]) for pair in wanted)

    run.wait_for(shown, GIVE_UP_S, lambda: "window %d shows %r, not %r" % (window, texts_of(run, window), wanted))


def block(decoded, name):
    """The first "name {" block of a decoded configuration, nested blocks included."""
    start = decoded.find(name + " {")
    if start < 0:
        return ""
    depth, at = 0, start
    while at < len(decoded):
        depth += {"{": 1, "}": -1}.get(decoded[at], 0)
        if depth == 0 and decoded[at] == "}":
            return decoded[start:at + 1]
        at += 1
    return ""


def field(text, name):
    found = re.search(r"^\s*%s: (\S+)$" % name, text, re.M)
    return found.group(1) if found else None


def stored(work, schemas):
    """The liquid drive's gear and pump ratios and the two calibration statuses as saved."""
    decoded = saved_planter_config(work, schemas)
    rate = block(decoded, "variable_rate")
    drive = block(rate, "planting_drive_section")
    return field(drive, "gear_ratio"), field(drive, "pump_liquid_ratio"), field(rate, "gear_ratio_cal_status"), \
        field(rate, "liquid_cal_status")


def value_box_is(colour):
    return lambda png: None if pixel(png, *LIQUID_RATIO_VALUE) == colour else \
        "the Liquid Ratio value is %s, not %s" % (pixel(png, *LIQUID_RATIO_VALUE), colour)


def open_motor_calibration(run, shots, name, ratio_colour):
    leave_row_alarm_jumps(run)
    run.wait_for_dashboard()
    wait_for_log(run, LNM_ACTIVE, 0, GIVE_UP_S)
    open_calibration_hub(run)
    tap_and_wait(run, MOTOR_CAL_CELL, switch_line(MOTOR_CAL_WINDOW), CALIBRATION_HUB_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + ".png"), value_box_is(ratio_colour), GIVE_UP_S)


def answer(run, pattern, button=1, then=None):
    """Waits for the popup of the pattern and answers it by button."""
    line = run.wait_for_line(pattern, 0, GIVE_UP_S)
    return run.answer_popup(popup_key(line), button, then)


def pulses_problem(text, after, hold):
    """What the run's log past the offset after tells against its pulses:
    the display's own may come only while measuring and before the module's
    first pulse, which comes only after the hold at the offset hold; the
    module's must count. None when nothing."""
    measuring = MEASURING.search(text, after)
    if measuring is None:
        return "the run never measured"
    stand_in = 0
    for line in sorted([*STAND_IN.finditer(text, after), *COUNTED.finditer(text, after)], key=lambda m: m.start()):
        if line.re is STAND_IN:
            if line.start() < measuring.start():
                return "the display counted pulses of its own before measuring"
            stand_in += int(line.group(1))
        elif int(line.group(1)) > stand_in:
            # The first count beyond the display's own: the module's pulses came.
            if line.start() < hold:
                return "the module pumped before the auto-load switches were held"
            if STAND_IN.search(text, line.end()):
                return "the display counted pulses of its own after the module's"
            return None
    return "no count held the module's pulses (the display's own: %d)" % stand_in


def type_gear_ratio(run, work, schemas):
    tap_and_wait(run, GEAR_RATIO, GEAR_WARNING, MOTOR_CAL_WINDOW)
    answer(run, GEAR_WARNING, PROCEED, setting_line(GEAR_RATIO_PAGE))
    type_on_keypad(run, GEAR_RATIO_TYPED, MOTOR_CAL_WINDOW)
    run.tap(*ENTER, window=MOTOR_CAL_WINDOW)
    run.wait_for(lambda: stored(work, schemas)[0] == GEAR_RATIO_TYPED and stored(work, schemas)[2] ==
                 "CAL_STATUS_CUSTOM", GIVE_UP_S, lambda: "saved: %s" % (stored(work, schemas),))
    wait_for_texts(run, MOTOR_CAL_WINDOW, [("Gear Ratio", "2.500")])


def run_liquid_calibration(run, shots):
    """From window 42 to window 44's run, held on the auto-load switches, to
    its end; returns the revolutions counted."""
    tap_and_wait(run, LIQUID_RATIO, switch_line(LIQUID_CAL_WINDOW), MOTOR_CAL_WINDOW)
    tap_and_wait(run, UP_CELL, setting_line(PREPARE_PAGE), LIQUID_CAL_WINDOW)
    after = tap_and_wait(run, PRESS_TO_CONTINUE, setting_line(RUN_PAGE), LIQUID_CAL_WINDOW).end()
    wait_for_log(run, STARTED, after, GIVE_UP_S)
    wait_for_log(run, r"^\d+: Window %d texts: .*%s" % (LIQUID_CAL_WINDOW, re.escape(ASKS_TO_HOLD)), after, GIVE_UP_S)
    hold = run.tap(*AUTOLOAD, window=LIQUID_CAL_WINDOW)
    run.screenshot(os.path.join(shots, "running.png"))
    revs = float(run.wait_for_line(COMPLETED.pattern, after, RUN_S).group(1))
    if not TARGET_REVS <= revs < TARGET_REVS + 1:
        fail("the run counted %g pump revolutions for the %g asked" % (revs, TARGET_REVS))
    problem = pulses_problem(run.text(), after, hold)
    if problem:
        fail(problem)
    run.wait_for_line(setting_line(RATIO_PAGE), after, GIVE_UP_S)
    wait_for_texts(run, LIQUID_CAL_WINDOW, [("Actual number of pump\\nrevolutions of last calibration",
                                             "%.1f" % revs)])
    run.screenshot(os.path.join(shots, "counted.png"))
    return revs


def type_liquid_ratio(run, work, schemas):
    for key in "C" + RATIO_TYPED:
        run.tap(*DIGIT_PAD[key], window=LIQUID_CAL_WINDOW)
    tap_and_wait(run, ENTER, switch_line(MOTOR_CAL_WINDOW), LIQUID_CAL_WINDOW)
    run.wait_for(lambda: stored(work, schemas)[3] == "CAL_STATUS_CALIBRATED", GIVE_UP_S,
                 lambda: "saved: %s" % (stored(work, schemas),))
    pump_ratio = float(stored(work, schemas)[1])
    if abs(pump_ratio - 1.0 / float(RATIO_TYPED)) > 1e-4:
        fail("the saved pump ratio is %g, not 1 / %s" % (pump_ratio, RATIO_TYPED))


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane_path, runtime, simfile_writer, proto = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    schemas = Schemas(proto)
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        liquid_lintrel_planter(session, orvane_path, simfile_writer, proto, ["--stand=600", "--duration=600"])

        run = session.start(orvane_path, "calibrate", OPTIONS)
        open_motor_calibration(run, shots, "motors", YELLOW)
        run.tap(*UP_CELL, window=MOTOR_CAL_WINDOW)
        answer(run, REFUSAL)
        type_gear_ratio(run, session.work, schemas)
        revs = run_liquid_calibration(run, shots)
        type_liquid_ratio(run, session.work, schemas)
        wait_for_texts(run, MOTOR_CAL_WINDOW, [("Gear Ratio", "2.500"), ("Liquid Ratio", "3.380")])
        run.wait_for_screen(os.path.join(shots, "calibrated.png"), value_box_is(LIGHT_GREY), GIVE_UP_S)
        run.tap(*AUTOLOAD, window=MOTOR_CAL_WINDOW)
        run.stop()

        run = session.start(orvane_path, "restart", OPTIONS)
        open_motor_calibration(run, shots, "restarted", LIGHT_GREY)
        wait_for_texts(run, MOTOR_CAL_WINDOW, [("Gear Ratio", "2.500"), ("Liquid Ratio", "3.380")])
        tap_and_wait(run, LIQUID_RATIO, switch_line(LIQUID_CAL_WINDOW), MOTOR_CAL_WINDOW)
        wait_for_texts(run, LIQUID_CAL_WINDOW, [("Actual number of pump\\nrevolutions of last calibration", "0.0"),
                                                ("0.0", "3.380")])
        run.stop()
    print("PASS: %g pump revolutions counted" % revs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
