#!/usr/bin/env python3
"""The swath timing calibration run from its screen on the simulator, end
to end, to its stored result.

A first start saves the working set; the planter is then given a Lintrel
module, drive motor 1 seeding every one of its 16 rows and air row
clutches with one swath section a row. The simulated module switches the
clutches and turns the drive as the display commands; the simulated
connectors see each row's seeds start and stop a fixed delay after its
clutch or drive switched, and while the planter is lifted its rows count
the seeds the turning drive meters. No option forces a system or starts the
calibration; the test waits until the debug log (--d_system_info) shows
the module and both halves of the connector present.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63), the
Calibration picture (17) and its "Swath Calibration" cell open window 38;
its "Run Cal" shows the start page, taps on the simulated cab strip's Lift
Switch and Autoload cells lift the planter (its rows then meter their
drive's seeds, whatever the simulation file records) and hold the auto-load
switches, and the start page's button starts the run. The test waits for
the results page, then for the saved planter file to hold start and stop
delays within 0.05 s of the simulated delays plus the standard seed
sensor's 160 ms, with the same recommendations. The main page's "Run Cal", yellow before the run
(no recommendations), is white once Enter has led back to the hub and its
cell opened the window again. After a restart the planter file still holds
the delays and "Run Cal" is white. The event popup of the module's
uncalibrated radar is answered as an operator would. Exits 77 (skipped)
when Xvfb, ImageMagick, xdotool or protoc is missing.

    swath_timing_calibration_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from lintrel_planter import AUTOLOAD, LIFT_SWITCH, LNM_ACTIVE, SEED_SENSORS_ACTIVE, seeding_lintrel_planter
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, decoded_section, fail, light, setting_line,
                            skip_without, switch_line, text_width, wait_for_log)
from setup_hubs import open_calibration_hub

OPTIONS = ["--sim", "--virtual_incab", "--d_system_info", "--d_clutch_cal"]
SWATH_CELL = (202, 110)
SWATH_WINDOW, CALIBRATION_WINDOW = 38, 17
RUN_CAL = (590, 240)
ENTER = (590, 144)
BEGIN = (270, 410)
START_PAGE, RUN_PAGE, RESULTS_PAGE = 7, 9, 10
# The simulated delays (0.3 s to start, 0.2 s to stop) and the standard
# seed sensor's offset the calibration adds.
SENSOR_OFFSET_S = 0.160
EXPECTED = {"start_delay": 0.300 + SENSOR_OFFSET_S, "stop_delay": 0.200 + SENSOR_OFFSET_S}
TOLERANCE_S = 0.05
# The wait for the auto-load (20 s at most), then twelve cycles of sections
# off and on of a few seconds each.
RUN_S = 240
DONE = r"Clutch Cal:  state -> (7|8|9)$"
# "Run Cal" on the main page, drawn in yellow until the delays have
# recommendations, then in white.
RUN_CAL_LABEL = (548, 200, 86, 80)


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def run_cal_label(wanted, other):
    """A screen problem: the "Run Cal" label not drawn in the colour wanted alone."""
    def problem(png):
        if text_width(png, RUN_CAL_LABEL, wanted) < 20 or text_width(png, RUN_CAL_LABEL, other) > 0:
            return '"Run Cal" is not drawn in %s alone' % wanted.__name__
        return None
    return problem


def open_swath_calibration(run, shots, name, wanted, other):
    """From the run screen through the calibration hub to window 38's main
    page, whose "Run Cal" is drawn in the colour wanted."""
    open_calibration_hub(run)
    run.tap_and_wait(SWATH_CELL, switch_line(SWATH_WINDOW), CALIBRATION_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + ".png"), run_cal_label(wanted, other), GIVE_UP_S)


def swath_section(work, proto):
    return decoded_section(decoded_planter_config(work, proto), "swath_control")


def saved_delays(work, proto):
    """The saved delays and their recommendations by name, or None before the run saved them."""
    section = swath_section(work, proto)
    values = {name: float(value) for name, value in re.findall(r"(\w+_delay(?:_recommendation)?): ([-0-9.e+]+)",
                                                                section)}
    if "start_delay_recommendation" not in values or "stop_delay_recommendation" not in values:
        return None
    return values


def delays_problem(values):
    problems = []
    for name, expected in EXPECTED.items():
        for key in (name, name + "_recommendation"):
            if abs(values.get(key, -1.0) - expected) > TOLERANCE_S:
                problems.append("%s %.3f, not %.3f" % (key, values.get(key, -1.0), expected))
    return "; ".join(problems) or None


def run_calibration(run, work, proto, shots):
    """From the run screen to window 38's results; returns the saved delays.
    The run starts once the module and the seed sensors are up, as an
    operator starts it on a planter whose rows show: sensors still coming up
    would miss the first cycle's stops."""
    for present in [LNM_ACTIVE] + SEED_SENSORS_ACTIVE:
        wait_for_log(run, present, 0, GIVE_UP_S)
    open_swath_calibration(run, shots, "before", yellow, light)
    run.tap_and_wait(RUN_CAL, setting_line(START_PAGE), SWATH_WINDOW)
    run.tap(*LIFT_SWITCH, window=SWATH_WINDOW)
    run.tap(*AUTOLOAD, window=SWATH_WINDOW)
    after = len(run.text())
    run.tap_and_wait(BEGIN, setting_line(RUN_PAGE), SWATH_WINDOW)
    done = run.wait_for_line(DONE, after, RUN_S)
    if done.group(1) == "9":
        fail("the calibration failed:\n" + "\n".join(line for line in run.text()[after:].splitlines()
                                                     if "Clutch Cal" in line or "Popup" in line)[-3000:])
    run.wait_for_line(setting_line(RESULTS_PAGE), after, GIVE_UP_S)
    run.screenshot(os.path.join(shots, "results.png"))
    values = run.wait_for(lambda: saved_delays(work, proto), GIVE_UP_S,
                          lambda: "the saved swath control holds no recommendations: " + swath_section(work, proto))
    problem = delays_problem(values)
    if problem:
        fail("the calibration saved " + problem)
    # Enter leads back to the hub; the main page asks for no calibration now.
    run.tap_and_wait(ENTER, switch_line(CALIBRATION_WINDOW), SWATH_WINDOW)
    run.tap_and_wait(SWATH_CELL, switch_line(SWATH_WINDOW), CALIBRATION_WINDOW)
    run.wait_for_screen(os.path.join(shots, "after.png"), run_cal_label(light, yellow), GIVE_UP_S)
    return values


def main():
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        seeding_lintrel_planter(session, orvane, proto, OPTIONS)

        run = session.start(orvane, "calibration", OPTIONS)
        run.wait_for_dashboard()
        values = run_calibration(run, session.work, proto, shots)
        run.stop()

        restarted = session.start(orvane, "restart", ["--sim"])
        restarted.wait_for_dashboard()
        open_swath_calibration(restarted, shots, "restarted", light, yellow)
        restarted.stop()
        if saved_delays(session.work, proto) != values:
            fail("after the restart the saved swath control holds %s" % swath_section(session.work, proto))
    print("PASS: start %.3f s, stop %.3f s" % (values["start_delay"], values["stop_delay"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
