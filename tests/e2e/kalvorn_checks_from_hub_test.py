#!/usr/bin/env python3
"""The Kalvorn voltage/current check run by taps from the run screen against
the simulated Kalvorn row modules, end to end, to its stored result.

A first start saves the working set; the planter file is then given Kalvorn
down force, so the simulated row modules are Kalvorn modules, which run the
test the display hands them and answer it. No option forces a system or
starts a check; one tap on the simulated cab strip's Autoload cell lifts
and holds the auto-load switches the test waits for.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63) and
the Health checks picture (43) show the Kalvorn cell's label yellow (never
run); it opens the Kalvorn
hub (119), whose voltage/current tile opens window 120. "Press to Continue"
starts the test, the modules run it to its end and the screen shows "Test
Passed - Results:" with the title "Kalvorn Voltage Current Test - Passed".
The result is stored: ./data/Orvane_Kalvorn_Voltage_Current_Tests.csv holds
the test's block with the modules' volts, system_log.txt its passed event,
the planter file's healthcheck_timestamps the Kalvorn time. After a restart
window 43 shows the Kalvorn cell's label white. Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool or protoc is missing.

    kalvorn_checks_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from screen_session import (GIVE_UP_S, Session, box_pixels, decoded_planter_config, decoded_section, fail,
                            merge_into_planter_config, read_text, skip_without, switch_line, tap_and_wait,
                            wait_for_log, wait_until)
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

OPTIONS = ["--sim", "--virtual_incab", "--d_kv_voltage_current_test"]
# PlanterConfig.down_force (12, length 2) . down_force_system (1) = DOWN_FORCE_SYSTEM_KALVORN (5).
KALVORN_DOWN_FORCE = bytes([0x62, 2, 0x08, 5])
# The strip's Autoload cell: one tap lifts and holds the auto-load switches.
AUTOLOAD = (240, 526)
KALVORN_CELL = (67, 240)
# The label box of the Kalvorn cell on window 43.
KALVORN_LABEL = (10, 216, 120, 50)
VOLTAGE_CURRENT_TILE = (94, 166)
PRESS_TO_CONTINUE = (271, 297)
COMPLETE_LINE = r"KalvornVoltageCurrentTest.*_state changed from 2 to 3"
CSV = "Orvane_Kalvorn_Voltage_Current_Tests.csv"
CSV_TITLE = "[Kalvorn Voltage Current Health Check]"
# A module's line: row, responses, idle and active volts, drop, pass.
MODULE_LINE = r"^[^,\n]+,[1-9]\d*,13\.50,12\.90,0\.60,pass$"
# The passed event (966) with every module reporting.
PASSED_EVENT = r"^966\t.* idle 13\.50-13\.50 volts active 12\.90-12\.90 volts .* (\d+) of \1 SRMs reporting"
# The voltage/current test's run: its 11.25 s in the modules and the wait for the switches.
RUN_S = 120
YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)


def colour_count(png, box, colour):
    return sum(1 for row in box_pixels(png, box) for point in row if point == colour)


def label_in(colour, other):
    def problem(png):
        if colour_count(png, KALVORN_LABEL, colour) > 20 and colour_count(png, KALVORN_LABEL, other) == 0:
            return None
        return "the Kalvorn cell's label is not in %s" % (colour,)
    return problem


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KALVORN_DOWN_FORCE)

        run = session.start(orvane, "check", OPTIONS)
        run.wait_for_dashboard()
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "checks-before.png"), label_in(YELLOW, WHITE), GIVE_UP_S)
        run.tap(*AUTOLOAD, window=HEALTH_CHECKS_HUB_WINDOW)
        tap_and_wait(run, KALVORN_CELL, switch_line(119), HEALTH_CHECKS_HUB_WINDOW)
        tap_and_wait(run, VOLTAGE_CURRENT_TILE, switch_line(120), 119)
        after = len(run.text())
        run.tap(*PRESS_TO_CONTINUE, window=120)
        wait_for_log(run, COMPLETE_LINE, after, RUN_S)
        run.screenshot(os.path.join(shots, "results.png"))

        data = os.path.join(session.work, "data", CSV)
        block = wait_until(lambda: CSV_TITLE in read_text(data) and read_text(data), GIVE_UP_S, "no block in " + CSV,
                           run.program)
        if not re.search(MODULE_LINE, block, re.M):
            fail("no passing module in the stored test:\n" + block[:2000])
        system_log = os.path.join(session.work, "system_log.txt")
        wait_until(lambda: re.search(PASSED_EVENT, read_text(system_log), re.M), GIVE_UP_S,
                   "no Kalvorn voltage/current passed event in system_log.txt", run.program)
        stamps = wait_until(lambda: re.search(r"\bkalvorn: [1-9]", decoded_section(
            decoded_planter_config(session.work, proto), "healthcheck_timestamps")), GIVE_UP_S,
            "the planter file's healthcheck_timestamps has no Kalvorn time", run.program)
        run.stop()

        run = session.start(orvane, "restart", OPTIONS)
        run.wait_for_dashboard()
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "checks-after.png"), label_in(WHITE, YELLOW), GIVE_UP_S)
        run.stop()
    print("PASS: the voltage/current check passed and was stored (%s)" % stamps.group(0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
