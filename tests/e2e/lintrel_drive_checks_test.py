#!/usr/bin/env python3
"""The motor stability, setup / wiring and manual swath checks of a planter
with Lintrel drives, run by taps from the run screen against the simulated
Lintrel module, end to end, to their stored results.

A first start saves the working set; the planter is then given hydraulic
drives, a Lintrel module, drive motor 1 seeding every one of its 16 rows and
air row clutches with one swath section a row. The simulated module turns
its drive at the speed it is set; the rows' seeds reach their sensors only
while their clutches are engaged and their drive turns, and on the lifted
planter each turning drive meters its rows' seeds. No option forces a
system or starts a check.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63), the
Health checks picture (43) and its "Lintrel\nHealth Checks" cell open the
hub (121). Each check's tile opens its window; the operator lifts the
planter where the check asks for it (the wiring check: the simulated cab
strip's Lift Switch cell), one tap on the strip's Autoload cell holds the
auto-load switches and "Press to Continue" starts the check, which runs to
its results window and is stored: the test log ./data/Orvane_LintrelTests.csv
holds its section, complete and passed, and system_log.txt its event (the
wiring check's seeds were seen on every row for each clutch and for the
drive motor). Back leads to the hub, the switches released and the planter
lowered. The manual swath check (window 122) starts on its Enter ("Start\nRoutine"),
cycles the clutches to its completion popup, which the operator answers,
and system_log.txt holds "Swath: Complete" (the check keeps nothing in the
test log). Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    lintrel_drive_checks_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

import lintrel_checks_from_hub_test as lintrel
import swath_timing_calibration_test as swath
from orvane_companion_gateway_test import Schemas
from planter_config_patch import LINTREL_MODULE
from screen_session import (GIVE_UP_S, Session, fail, merge_into_planter_config, popup_key, read_text,
                            replace_in_planter_config, skip_without, switch_line, tap_and_wait, wait_for_log, wait_until)
from setup_hubs import BACK, leave_row_alarm_jumps, open_health_checks_hub

OPTIONS = ["--sim", "--virtual_incab", "--d_system_info", "--d_lnm_health_check"]
HUB_WINDOW = 121
# The strip's Lift Switch cell: one tap lifts the planter, the next lowers it.
LIFT_SWITCH = (560, 526)
# Each check: its name, tile, window, results window, test log section,
# passing event and whether the operator lifts the planter for it (the
# wiring check meters seeds on the lifted planter's turning drives).
CHECKS = [
    ("motor stability", (270, 366), 127, 128, "[Lintrel Health Check Motor Stability Test]", "Motor: Passed", False),
    ("setup / wiring", (93, 165), 123, 124, "[Lintrel Health Check Setup / Wiring Test]", "Wiring: Passed", True),
]
# The manual swath check: its tile, window, Enter cell, completion popup and event.
MANUAL_SWATH = ((270, 165), 122, (590, 140), r"Popup: Showing popup \{\d+, \d+\}: Manual Swath Health Check complete",
                "Swath: Complete")
RUN_S = 300
# The system log writes its new events about once a minute.
SYSTEM_LOG_S = 180


def section_of(text, title):
    start = text.find(title)
    if start < 0:
        return ""
    end = text.find("\n[", start + 1)
    return text[start:] if end < 0 else text[start:end]


def run_check(run, work, shots, check):
    name, tile, window, results, title, event, lifted = check
    tap_and_wait(run, tile, switch_line(window), HUB_WINDOW)
    if lifted:
        run.tap(*LIFT_SWITCH, window=window)
    run.tap(*swath.AUTOLOAD, window=window)
    after = len(run.text())
    run.tap(*lintrel.PRESS_TO_CONTINUE, window=window)
    run.wait_for_line(r"Window: do_switch\(%d=" % results, after, RUN_S)
    run.screenshot(os.path.join(shots, "%d.png" % results))
    data = os.path.join(work, "data", lintrel.LOG)
    section = wait_until(lambda: section_of(read_text(data), title), GIVE_UP_S,
                         "no %s section in %s" % (name, lintrel.LOG), run.program)
    if not re.search(r"^test_state=,Complete$", section, re.M) or not re.search(r"passed=,Yes", section):
        fail("the stored %s section:\n%s" % (name, section[:3000]))
    system_log = os.path.join(work, "system_log.txt")
    wait_until(lambda: event in read_text(system_log), SYSTEM_LOG_S, "no \"%s\" event" % event, run.program)
    tap_and_wait(run, BACK, switch_line(HUB_WINDOW), results)
    run.tap(*swath.AUTOLOAD, window=HUB_WINDOW)
    if lifted:
        run.tap(*LIFT_SWITCH, window=HUB_WINDOW)


def run_manual_swath(run, work):
    tile, window, enter, complete, event = MANUAL_SWATH
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, tile, switch_line(window), HUB_WINDOW).end()
    run.tap(*enter, window=window)
    key = popup_key(run.wait_for_line(complete, after, RUN_S))
    run.answer_popup(key, then=switch_line(HUB_WINDOW))
    system_log = os.path.join(work, "system_log.txt")
    wait_until(lambda: event in read_text(system_log), SYSTEM_LOG_S, "no \"%s\" event" % event, run.program)


def main():
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        config = os.path.join(session.work, "config")
        replace_in_planter_config(config, swath.VARIABLE_RATE,
                                  Schemas(proto).encode("veltrin.config.PlanterConfig",
                                                        "variable_rate { %s }" % swath.SEEDING_DRIVE))
        replace_in_planter_config(config, swath.SWATH_CONTROL, swath.AIR_ROW_CLUTCHES)
        merge_into_planter_config(config, LINTREL_MODULE + lintrel.HYDRAULIC_DRIVES)

        run = session.start(orvane, "checks", OPTIONS)
        leave_row_alarm_jumps(run)
        run.wait_for_dashboard()
        wait_for_log(run, swath.LNM_ACTIVE, 0, GIVE_UP_S)
        open_health_checks_hub(run)
        tap_and_wait(run, lintrel.LINTREL_CELL, switch_line(HUB_WINDOW), 43)
        for check in CHECKS:
            run_check(run, session.work, shots, check)
        run_manual_swath(run, session.work)
        run.stop()
    print("PASS: %s, manual swath" % ", ".join(check[0] for check in CHECKS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
