"""The season's calibrations and Lintrel check, by taps only, on a program
started on the simulator with OPTIONS among its own and the simulated cab
strip: the radar calibration (window 46), the lift switch calibration (47:
lowered, lifted, planting), the swath timing calibration (38) and the
Lintrel voltage/current check (125); then, on a restarted program, that
their results are kept in the planter file and shown on their hubs.

Each step starts and ends on the run screen; it waits for what it checks
(the debug log, files, the screen) and fails with a message saying what
did not come."""
import os
import re

import lintrel_checks_from_hub_test as lintrel
import radar_calibration_run_test as radar
import swath_timing_calibration_test as swath
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, box_pixels, decoded_planter_config, decoded_section, fail,
                            read_text, setting_line, switch_line, tap_and_wait, wait_for_log)
from setup_hubs import BACK, open_calibration_hub, open_health_checks_hub, shows_bright_green

# The simulated cab strip, the module's presence, the swath calibration's
# states and the Lintrel module's height reports.
OPTIONS = ["--virtual_incab", "--d_system_info", "--d_clutch_cal", "--d_lnm_vr"]
# The recording these starts replay, in seconds: the calibrations run on one
# start, whose swath timing calibration comes minutes in when every tap is
# held a few seconds, and needs the simulated tractor and seeds throughout.
RECORDING_S = 1200
HOME_CELL = (590, 48)
CALIBRATION_WINDOW, HEALTH_CHECKS_WINDOW = 17, 43
RADAR_WINDOW, LIFT_WINDOW = 46, 47
LINTREL_HUB_WINDOW, VOLTAGE_WINDOW, VOLTAGE_RESULTS_WINDOW = 121, 125, 126
# The strip's Lift Switch cell lifts and lowers the planter.
LIFT_SWITCH = (558, 526)
LIFT_CELL = (66, 110)
# The lift cell's and the radar cell's value boxes on the hub.
LIFT_VALUE_BOX = (19, 150, 90, 14)
RUN_CAL = (590, 240)
# Window 47's current percent box.
CURRENT_PERCENT_BOX = (195, 232, 140, 36)
# The capture button of each of the lift calibration's three steps.
CAPTURE = (270, 115)
LIFT_IDLE, LIFT_LOWERED_STEP, LIFT_LIFTED_STEP, LIFT_PLANTING_STEP = 0, 1, 2, 3
# The simulated module's height sensor: 5 % lowered, 95 % lifted, moving
# 20 % a second between them.
LOWERED_PERCENT, LIFTED_PERCENT = 5.0, 95.0
HEIGHT_TOLERANCE = 0.5
HEIGHT_LINE = re.compile(r" height_value: ([\d.]+)$", re.M)
# The planting capture is taken while the planter comes down, at least
# this far from either end; the calibration keeps it at least 2 % from both.
PLANTING_CLEARANCE = 2.0


def latest_height(run, after):
    found = HEIGHT_LINE.findall(run.text()[after:])
    return float(found[-1]) if found else None


def wait_for_height(run, low, high):
    """Waits for the module's latest reported height to lie in [low, high]."""
    after = len(run.text())
    return run.wait_for(lambda: (lambda h: h if h is not None and low <= h <= high else None)(
        latest_height(run, after)), GIVE_UP_S, "the Lintrel module never reported a height in [%.0f, %.0f] %%"
        % (low, high))


def wait_for_settled_height(run, shots, low, high):
    """Waits for the module's height to lie in [low, high] and then for the
    screen's current percent box to stop changing, so that it shows it."""
    wait_for_height(run, low, high)
    png = os.path.join(shots, "season_lift_height.png")
    last = [None]

    def settled(shot):
        pixels = box_pixels(shot, CURRENT_PERCENT_BOX)
        same = pixels == last[0]
        last[0] = pixels
        return None if same else "the current percent still changes"
    run.wait_for_screen(png, settled, GIVE_UP_S)


def to_run_screen(run, window):
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), window)


def radar_calibration(run, work, proto_dir, shots):
    """Window 46's "Run Cal" on the simulated radar to "Calibration Complete";
    the planter file holds pulses per foot within 2 % of the radar's and the
    hub's radar cell turns green. Returns the pulses per foot."""
    open_calibration_hub(run)
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, radar.RADAR_CELL, switch_line(RADAR_WINDOW), CALIBRATION_WINDOW).end()
    tap_and_wait(run, radar.RUN_CAL, setting_line(1), RADAR_WINDOW)
    run.wait_for_line(setting_line(2), after, radar.RUN_S)
    pulses = run.wait_for(lambda: radar.calibrated_pulses(work, proto_dir), GIVE_UP_S,
                          "the saved planter file never held a calibrated radar")
    if abs(pulses - radar.SIMULATED_PULSES_PER_FOOT) > 0.02 * radar.SIMULATED_PULSES_PER_FOOT:
        fail("the radar calibration found %.3f pulses per foot, the simulated radar has %.1f"
             % (pulses, radar.SIMULATED_PULSES_PER_FOOT))
    tap_and_wait(run, BACK, switch_line(CALIBRATION_WINDOW), RADAR_WINDOW)
    run.wait_for_screen(os.path.join(shots, "season_radar_done.png"), hub_green(radar.RADAR_VALUE_BOX, "radar"),
                        GIVE_UP_S)
    to_run_screen(run, CALIBRATION_WINDOW)
    return pulses


def hub_green(box, name):
    return lambda png: None if shows_bright_green(png, box) else "the hub's %s cell is not green" % name


def saved_lift(work, proto_dir):
    """The saved lift calibration's status and its three percentages, or None before it is calibrated."""
    decoded = decoded_planter_config(work, proto_dir)
    sensors = decoded.find("\nsensors {")
    found = re.search(r"\n  lift \{\n(.*?)\n  \}", decoded[sensors:], re.S) if sensors >= 0 else None
    lift = found.group(1) if found else ""
    if "cal_status: CAL_STATUS_CALIBRATED" not in lift:
        return None
    values = dict(re.findall(r"(lowered|lifted|planting)_percentage: ([-\d.e+]+)", lift))
    return {name: float(values.get(name, 0.0)) for name in ("lowered", "lifted", "planting")}


def lift_problem(values):
    if abs(values["lowered"] - LOWERED_PERCENT) > HEIGHT_TOLERANCE or \
            abs(values["lifted"] - LIFTED_PERCENT) > HEIGHT_TOLERANCE:
        return "lowered %.1f %%, lifted %.1f %%, not %.0f and %.0f" % (values["lowered"], values["lifted"],
                                                                        LOWERED_PERCENT, LIFTED_PERCENT)
    if not values["lowered"] + PLANTING_CLEARANCE <= values["planting"] <= values["lifted"] - PLANTING_CLEARANCE:
        return "planting %.1f %% not between the lowered and lifted percentages" % values["planting"]
    return None


def lift_calibration(run, work, proto_dir, shots):
    """Window 47's "Run Cal": the planter lowered, the strip's Lift Switch
    lifts it, and again lowers it to the drive engagement height, each
    captured once the module reports it; the planter file holds the three
    percentages as calibrated and the hub's lift cell turns green. Returns
    the saved values."""
    open_calibration_hub(run)
    tap_and_wait(run, LIFT_CELL, switch_line(LIFT_WINDOW), CALIBRATION_WINDOW)
    tap_and_wait(run, RUN_CAL, setting_line(LIFT_LOWERED_STEP), LIFT_WINDOW)
    wait_for_settled_height(run, shots, LOWERED_PERCENT - HEIGHT_TOLERANCE, LOWERED_PERCENT + HEIGHT_TOLERANCE)
    tap_and_wait(run, CAPTURE, setting_line(LIFT_LIFTED_STEP), LIFT_WINDOW)
    run.tap(*LIFT_SWITCH, window=LIFT_WINDOW)
    wait_for_settled_height(run, shots, LIFTED_PERCENT - HEIGHT_TOLERANCE, LIFTED_PERCENT + HEIGHT_TOLERANCE)
    tap_and_wait(run, CAPTURE, setting_line(LIFT_PLANTING_STEP), LIFT_WINDOW)
    run.tap(*LIFT_SWITCH, window=LIFT_WINDOW)
    wait_for_height(run, LOWERED_PERCENT + 10.0, LIFTED_PERCENT - 10.0)
    # A capture too near an end is put midway, with a notice the taps answer.
    tap_and_wait(run, CAPTURE, setting_line(LIFT_IDLE), LIFT_WINDOW)
    values = run.wait_for(lambda: saved_lift(work, proto_dir), GIVE_UP_S,
                          "the planter file holds no calibrated lift switch")
    problem = lift_problem(values)
    if problem:
        fail("the lift switch calibration saved " + problem)
    tap_and_wait(run, BACK, switch_line(CALIBRATION_WINDOW), LIFT_WINDOW)
    run.wait_for_screen(os.path.join(shots, "season_lift_done.png"), hub_green(LIFT_VALUE_BOX, "lift switch"),
                        GIVE_UP_S)
    to_run_screen(run, CALIBRATION_WINDOW)
    return values


def swath_calibration(run, work, proto_dir, shots):
    """Window 38's timing run, the planter lifted and the strip's auto-load
    switches held from its start page on, both released after it; returns
    the saved delays."""
    values = swath.run_calibration(run, work, proto_dir, shots)
    run.tap(*swath.AUTOLOAD, window=swath.SWATH_WINDOW)
    run.tap(*swath.LIFT_SWITCH, window=swath.SWATH_WINDOW)
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), swath.SWATH_WINDOW)
    return values


def saved_lintrel_stamp(work, proto_dir):
    found = re.search(r"lintrel: (\d+)", decoded_section(decoded_planter_config(work, proto_dir),
                                                         "healthcheck_timestamps"))
    return int(found.group(1)) if found else 0


def lintrel_voltage_check(run, work, proto_dir, shots):
    """Window 125's check, the strip's auto-load switches held, to its results
    (126): the test log holds its passed section and the planter file its
    time; back on window 43 the Lintrel label is white. Returns the stored
    time."""
    if saved_lintrel_stamp(work, proto_dir):
        fail("the planter file holds a Lintrel check time before the check ran")
    open_health_checks_hub(run)
    tap_and_wait(run, lintrel.LINTREL_CELL, switch_line(LINTREL_HUB_WINDOW), HEALTH_CHECKS_WINDOW)
    run.wait_for_screen(os.path.join(shots, "season_lintrel_hub.png"), lintrel.tile_enabled(lintrel.VOLTAGE_LABEL),
                        GIVE_UP_S)
    tap_and_wait(run, lintrel.VOLTAGE_TILE, switch_line(VOLTAGE_WINDOW), LINTREL_HUB_WINDOW)
    run.tap(*swath.AUTOLOAD, window=VOLTAGE_WINDOW)
    after = len(run.text())
    run.tap(*lintrel.PRESS_TO_CONTINUE, window=VOLTAGE_WINDOW)
    run.wait_for_line(r"Window: do_switch\(%d=" % VOLTAGE_RESULTS_WINDOW, after, lintrel.RUN_S)
    data = os.path.join(work, "data", lintrel.LOG)
    section = run.wait_for(lambda: lintrel.log_section(read_text(data)), GIVE_UP_S,
                           "no voltage/current section in " + lintrel.LOG)
    if not re.search(r"^test_state=,Complete$", section, re.M) or not re.search(r"passed=,Yes", section):
        fail("the stored voltage/current section:\n" + section[:2000])
    stamp = run.wait_for(lambda: saved_lintrel_stamp(work, proto_dir), GIVE_UP_S,
                         "the planter file's healthcheck_timestamps has no Lintrel time")
    tap_and_wait(run, BACK, switch_line(LINTREL_HUB_WINDOW), VOLTAGE_RESULTS_WINDOW)
    tap_and_wait(run, BACK, switch_line(HEALTH_CHECKS_WINDOW), LINTREL_HUB_WINDOW)
    run.wait_for_screen(os.path.join(shots, "season_lintrel_done.png"),
                        lintrel.label_in(lintrel.WHITE, lintrel.YELLOW), GIVE_UP_S)
    to_run_screen(run, HEALTH_CHECKS_WINDOW)
    return stamp


def check_lintrel_logged(work):
    """Once the program has stopped, the system log file holds the Lintrel
    check's "Power: Passed" event."""
    if "Power: Passed" not in read_text(os.path.join(work, "system_log.txt")):
        fail("the system log file holds no \"Power: Passed\" event")


def run_calibrations(run, work, proto_dir, shots):
    """The four in turn; returns what each stored."""
    wait_for_log(run, swath.LNM_ACTIVE, 0, GIVE_UP_S)
    return {"radar": radar_calibration(run, work, proto_dir, shots),
            "lift": lift_calibration(run, work, proto_dir, shots),
            "swath": swath_calibration(run, work, proto_dir, shots),
            "lintrel": lintrel_voltage_check(run, work, proto_dir, shots)}


def stored(work, proto_dir):
    return {"radar": radar.calibrated_pulses(work, proto_dir), "lift": saved_lift(work, proto_dir),
            "swath": swath.saved_delays(work, proto_dir), "lintrel": saved_lintrel_stamp(work, proto_dir)}


def check_kept(run, work, proto_dir, shots, results):
    """On a restarted program: the planter file holds what the four stored,
    the calibration hub's radar and lift cells are green, window 38's
    "Run Cal" is white and window 43's Lintrel label is white."""
    if stored(work, proto_dir) != results:
        fail("after the restart the planter file holds %r, not %r" % (stored(work, proto_dir), results))
    wait_for_log(run, swath.LNM_ACTIVE, 0, GIVE_UP_S)
    open_calibration_hub(run)
    run.wait_for_screen(os.path.join(shots, "season_calibrations_kept.png"),
                        lambda png: hub_green(radar.RADAR_VALUE_BOX, "radar")(png) or
                        hub_green(LIFT_VALUE_BOX, "lift switch")(png), GIVE_UP_S)
    tap_and_wait(run, swath.SWATH_CELL, switch_line(swath.SWATH_WINDOW), CALIBRATION_WINDOW)
    run.wait_for_screen(os.path.join(shots, "season_swath_kept.png"),
                        swath.run_cal_label(swath.light, swath.yellow), GIVE_UP_S)
    to_run_screen(run, swath.SWATH_WINDOW)
    open_health_checks_hub(run)
    run.wait_for_screen(os.path.join(shots, "season_lintrel_kept.png"),
                        lintrel.label_in(lintrel.WHITE, lintrel.YELLOW), GIVE_UP_S)
    to_run_screen(run, HEALTH_CHECKS_WINDOW)
