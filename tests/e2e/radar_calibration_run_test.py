#!/usr/bin/env python3
"""The radar calibration run from its screen on the simulator, end to end.

On the factory configuration (the simulated in-cab module's radar counts
its pulses over the distance the tractor covers): a tap on the run screen's
setup cell opens the Setup tab (window 11), its Systems tab (63), the
Calibration picture the calibration hub (17), its radar cell the radar
calibration screen (46), and "Run Cal" starts the run. The test waits for
the screen's "Calibration Complete" item, then for the saved binary planter
file to hold the calibrated status and pulses per foot within 2 % of the
simulated radar's 52.4; back on the hub the radar cell reads green. After a
restart the hub's radar cell is green again. Each run must exit 0. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    radar_calibration_run_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from screen_session import (GIVE_UP_S, Session, decoded_planter_config, decoded_section, fail, setting_line,
                            skip_without, switch_line, tap_and_wait)
from setup_hubs import BACK, CALIBRATION_HUB_WINDOW, open_calibration_hub, shows_bright_green

OPTIONS = ["--sim"]
RADAR_CELL = (472, 110)
RUN_CAL = (590, 240)
RADAR_WINDOW = 46
SIMULATED_PULSES_PER_FOOT = 52.4
# Four samples of 75 ft at 5 mph, after the run has seen the speed.
RUN_S = 240
# The radar cell's value box on the hub, in screen coordinates.
RADAR_VALUE_BOX = (425, 150, 90, 14)


def radar_section(work, proto_dir):
    return decoded_section(decoded_planter_config(work, proto_dir), "radar")


def calibrated_pulses(work, proto_dir):
    """The saved pulses per foot once the radar counts as calibrated, else None."""
    radar = radar_section(work, proto_dir)
    pulses = re.search(r"pulses_per_foot: ([0-9.e+-]+)", radar)
    if "cal_status: CAL_STATUS_CALIBRATED" not in radar or not pulses:
        return None
    return float(pulses.group(1))


def radar_value_green(png):
    return shows_bright_green(png, RADAR_VALUE_BOX)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "run", OPTIONS)
        run.wait_for_dashboard()
        open_calibration_hub(run)
        hub_before = os.path.join(shots, "hub-before.png")
        run.wait_for_screen(hub_before, lambda png: None, GIVE_UP_S)
        if radar_value_green(hub_before):
            fail("the hub's radar cell is green before any calibration")
        tap_and_wait(run, RADAR_CELL, switch_line(RADAR_WINDOW), CALIBRATION_HUB_WINDOW)
        tap_and_wait(run, RUN_CAL, setting_line(1), RADAR_WINDOW)
        run.wait_for(lambda: re.search(setting_line(2), run.text(), re.M), RUN_S,
                     "the radar calibration screen never showed its complete item")
        pulses = run.wait_for(lambda: calibrated_pulses(session.work, proto_dir), GIVE_UP_S,
                              "the saved planter file never held a calibrated radar")
        if abs(pulses - SIMULATED_PULSES_PER_FOOT) > 0.02 * SIMULATED_PULSES_PER_FOOT:
            fail("the calibration found %.3f pulses per foot, the simulated radar has %.1f" %
                 (pulses, SIMULATED_PULSES_PER_FOOT))
        tap_and_wait(run, BACK, switch_line(CALIBRATION_HUB_WINDOW), RADAR_WINDOW)
        hub_after = os.path.join(shots, "hub-after.png")
        run.wait_for_screen(hub_after, lambda png: None if radar_value_green(png) else
                            "the hub's radar cell is not green after the calibration", GIVE_UP_S)
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_calibration_hub(restarted)
        hub_restarted = os.path.join(shots, "hub-restarted.png")
        restarted.wait_for_screen(hub_restarted, lambda png: None if radar_value_green(png) else
                                  "after the restart the hub's radar cell is not green", GIVE_UP_S)
        restarted.stop()
        if calibrated_pulses(session.work, proto_dir) != pulses:
            fail("after the restart the saved radar section holds %r" % radar_section(session.work, proto_dir))
    print("PASS")


if __name__ == "__main__":
    main()
