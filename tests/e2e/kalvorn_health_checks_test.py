#!/usr/bin/env python3
"""The Kalvorn health checks, end to end, on a Kalvorn planter.

A first start saves the working set; the planter file is then given Kalvorn
down force. On the second start a tap on the run screen's setup cell opens
the Setup tab (window 11), its "Systems" tab the Systems tab (window 63),
whose Health checks picture opens the health-checks hub (window 43); its
Kalvorn cell opens the Kalvorn hub (window 119). Its No Seed Logging tile
selects the "Kalvorn Test" field: the popup says so and its "OK" closes it.
After a restart the saved configuration selects that field, the bottom
strip's field box names a field and the tile's title shows yellow ink
("Disable No Seed Logging"). The voltage/current tile opens window 120,
whose "Press to Continue" starts the test with 3100 25 20, shown in the
debug log, and the yellow warning; Cancel stops the test (logged) and goes
back to window 119. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is
missing.

    kalvorn_health_checks_test.py ORVANE RUNTIME"""
import os
import sys

from screen_session import (FIELD_NAME_BOX, GIVE_UP_S, SCREEN_POPUP_ADDED, Session, fail, light,
                            merge_into_planter_config, popup_key, read_text, skip_without, switch_line, tap_and_wait,
                            text_width, wait_for_log)
from setup_hubs import HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

OPTIONS = ["--sim", "--virtual_incab", "--d_kv_voltage_current_test"]
# PlanterConfig.down_force (12, length 2) . down_force_system (1) = DOWN_FORCE_SYSTEM_KALVORN (5).
KALVORN_DOWN_FORCE = bytes([0x62, 2, 0x08, 5])
KALVORN_CELL = (67, 240)
NO_SEED_LOGGING_TILE = (270, 166)
VOLTAGE_CURRENT_TILE = (94, 166)
PRESS_TO_CONTINUE = (271, 297)
KALVORN_HUB_WINDOW, VOLTAGE_CURRENT_WINDOW = 119, 120
CANCEL = (590, 240)
# Tile 1's title box and the warning box, screen coordinates.
NO_SEED_TITLE_BOX = (192, 81, 156, 94)
WARNING_BOX = (21, 91, 500, 200)
START_LINE = (r"KalvornVoltageCurrentTestScreen _send_start_packet PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST "
              r"values 3100 25 20")
STOP_LINE = r"KalvornVoltageCurrentTestScreen _send_stop_packet PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST"
TEST_FIELD = "Kalvorn Test"


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def step(run, point, window, line, *lines):
    """Taps the point of window and waits for the line and then each of
    lines to follow in the debug log."""
    after = len(run.text())
    tap_and_wait(run, point, line, window)
    for later in lines:
        wait_for_log(run, later, after, GIVE_UP_S)


def to_kalvorn_hub(run):
    open_health_checks_hub(run)
    step(run, KALVORN_CELL, HEALTH_CHECKS_HUB_WINDOW, switch_line(KALVORN_HUB_WINDOW))


def selected_field(work):
    """The saved configuration's selected field line, or ""."""
    text = read_text(os.path.join(work, "config", "config.txt"))
    return next((line for line in text.splitlines() if line.startswith("Yes\t") and TEST_FIELD in line), "")


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KALVORN_DOWN_FORCE)

        run = session.start(orvane, "no-seed-logging", OPTIONS)
        run.wait_for_dashboard()
        to_kalvorn_hub(run)
        run.screenshot(os.path.join(shots, "kalvorn-hub.png"))
        notice = popup_key(tap_and_wait(run, NO_SEED_LOGGING_TILE, SCREEN_POPUP_ADDED, KALVORN_HUB_WINDOW))
        run.wait_for_popup(notice, os.path.join(shots, "test-field-popup.png"))
        run.answer_popup(notice)
        run.wait_for(lambda: selected_field(session.work), GIVE_UP_S, "the Kalvorn Test field was never saved selected")
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        run.wait_for_screen(os.path.join(shots, "run-screen.png"),
                            lambda png: None if text_width(png, FIELD_NAME_BOX, light) > 0 else "no field name",
                            GIVE_UP_S)
        if not selected_field(session.work):
            fail("the restart did not keep the Kalvorn Test field selected")
        to_kalvorn_hub(run)
        run.wait_for_screen(os.path.join(shots, "hub-no-seed-logging.png"),
                            lambda png: None if text_width(png, NO_SEED_TITLE_BOX, yellow) > 0 else
                            "tile 1's title shows no yellow ink", GIVE_UP_S)
        step(run, VOLTAGE_CURRENT_TILE, KALVORN_HUB_WINDOW, switch_line(VOLTAGE_CURRENT_WINDOW))
        step(run, PRESS_TO_CONTINUE, VOLTAGE_CURRENT_WINDOW, START_LINE)
        run.wait_for_screen(os.path.join(shots, "vc-waiting.png"),
                            lambda png: None if text_width(png, WARNING_BOX, yellow) > 0 else "no yellow warning",
                            GIVE_UP_S)
        step(run, CANCEL, VOLTAGE_CURRENT_WINDOW, STOP_LINE, switch_line(KALVORN_HUB_WINDOW))
        run.screenshot(os.path.join(shots, "back-at-hub.png"))
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
