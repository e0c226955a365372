#!/usr/bin/env python3
"""The whole-system health check, end to end, on a planter with kRotor
drives (so window 43 offers the system-wide checks).

A first start saves the working set; the planter file is then given kRotor
drives. On the second start a tap on the run screen's setup cell opens the
Setup tab (window 11), its "Systems" tab the Systems tab (window 63), whose
Health checks picture opens the health-checks hub (window 43); its system
cell opens the system health-check hub (window 150) and the hub's test tile
the system voltage/current test (window 151). Its screenshot shows the
"Prepare to Test" heading, the check list, the explanation and the "Press
to Continue" button, each as white text on the panel; Back returns to the
hub. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    health_check_tests_test.py ORVANE RUNTIME"""
import os
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, first_mismatch, light,
                            merge_into_planter_config, skip_without, switch_line, text_width, wait_for_log)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null", "--d_system_health_check"]
# PlanterConfig.planter (3, length 3) . drive_system (21: key 168 as a varint) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = bytes([0x1A, 3, 0xA8, 0x01, 2])
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
HEALTH_CHECKS_PICTURE = (456, 400)
SYSTEM_CELL = (472, 144)
TEST_TILE = (94, 166)
BACK = (590, 430)
SETUP_WINDOW, SYSTEMS_WINDOW, CHECKS_WINDOW, HUB_WINDOW, TEST_WINDOW = 11, 63, 43, 150, 151
SHOW_LINE = r"SystemVoltageCurrentTestScreen show active_setting=\S+ process=PREPARE_TO_TEST"

PANEL_GREEN = (9, 100, 33)
# The text boxes of the prepare state (screen coordinates) and what they hold.
PROMPTS = [
    ((1, 59, 540, 42), "the \"Prepare to Test\" heading"),
    ((41, 103, 460, 140), "the check list"),
    ((1, 351, 540, 120), "the explanation"),
    ((61, 261, 420, 72), "the \"Press to Continue\" label"),
]
PANEL_POINTS = [(8, 250, PANEL_GREEN, "the panel left of the button")]


def prompts_missing(png):
    problem = first_mismatch(png, PANEL_POINTS)
    if problem:
        return problem
    for box, what in PROMPTS:
        if text_width(png, box, light) < 40:
            return "%s shows no text in %s" % (what, box)
    return None


def step(run, point, window, shown, *lines):
    """Taps the point of window and waits for the switch to window shown and
    then each line to follow in the debug log."""
    after = len(run.text())
    run.tap_and_wait(point, switch_line(shown), window)
    for line in lines:
        wait_for_log(run, line, after, GIVE_UP_S)


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)

        run = session.start(orvane, "checks", OPTIONS)
        run.wait_for_dashboard()
        step(run, SETUP_CELL, DASHBOARD_WINDOW, SETUP_WINDOW)
        step(run, SYSTEMS_TAB, SETUP_WINDOW, SYSTEMS_WINDOW)
        step(run, HEALTH_CHECKS_PICTURE, SYSTEMS_WINDOW, CHECKS_WINDOW)
        step(run, SYSTEM_CELL, CHECKS_WINDOW, HUB_WINDOW)
        run.screenshot(os.path.join(shots, "system-hub.png"))
        step(run, TEST_TILE, HUB_WINDOW, TEST_WINDOW, SHOW_LINE)
        run.wait_for_screen(os.path.join(shots, "system-test.png"), prompts_missing, GIVE_UP_S)
        step(run, BACK, TEST_WINDOW, HUB_WINDOW)
        run.screenshot(os.path.join(shots, "back-at-hub.png"))
        run.stop()
        if "Window: do_switch(151=" not in run.text():
            fail("window 151 was never shown")
    print("PASS")


if __name__ == "__main__":
    main()
