#!/usr/bin/env python3
"""The motor stability, setup / wiring and manual swath checks of a planter
with Lintrel drives, run by taps from the run screen against the simulated
Lintrel module, end to end, to their stored results. The checks' own
durations (the stability check's subtests alone take more than 100 s) make
two runs of them: PART "stability" runs the motor stability check, PART
"wiring-swath" the setup / wiring and the manual swath checks.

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
holds its section, complete and passed, and system_log.txt, which the
program writes at the latest when it stops, its event (the wiring check's
seeds were seen on every row for each clutch and for the drive motor).
While the wiring check runs, its screen frames the rows of the step done:
a swath section's one row green (expected and seen) over the two modules'
swath grids, the other rows plain; then motor 1 framed in the motor panel
and every row green. Back leads to the hub, the switches released and the
planter lowered. The manual swath check (window 122) starts on its Enter
("Start\nRoutine") and cycles the clutches to its completion popup, which
the operator answers; while it turns the sections on one at a time, the row
that saw seed is framed green, one row at a time, for more than one row;
system_log.txt holds "Swath: Complete" (the check keeps nothing in the test
log). Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    lintrel_drive_checks_test.py ORVANE RUNTIME PROTO_FOLDER PART"""
import os
import re
import sys

from lintrel_planter import (AUTOLOAD, HYDRAULIC_DRIVES, LIFT_SWITCH, LINTREL_HUB_WINDOW, LNM_ACTIVE,
                             PRESS_TO_CONTINUE, ROWS, framed, leave_results, motor_framed, open_lintrel_hub,
                             row_frames, seeding_lintrel_planter, stored_events, stored_section, swath_step_shown)
from screen_session import (GIVE_UP_S, Session, fail, popup_key, skip_without, switch_line, tap_and_wait,
                            wait_for_log)
from setup_hubs import leave_row_alarm_jumps

OPTIONS = ["--sim", "--virtual_incab", "--d_system_info", "--d_lnm_health_check"]


def wiring_frames(run, shots, window, results):
    """A swath section step frames its one row green, the others plain; the
    motor step frames motor 1 and every row green."""
    def step(name, shown):
        def problem(png):
            if run.current_window() == results:
                fail("the wiring check ended before its screen showed %s" % name)
            if run.current_window() != window:
                return "window %s shows" % run.current_window()
            return None if shown(png, row_frames(png)) else "the screen does not show %s" % name
        run.wait_for_screen(os.path.join(shots, "wiring-%s.png" % name.split()[0]), problem, RUN_S)

    step("swath section step", lambda png, frames: swath_step_shown(png) and len(framed(frames, "green")) == 1 and
         len(framed(frames, "plain")) == ROWS - 1)
    step("motor step", lambda png, frames: motor_framed(png) and not swath_step_shown(png) and
         framed(frames, "green") == list(range(ROWS)))


# Each check: its name, tile, window, results window, test log section,
# passing event, whether the operator lifts the planter for it (the wiring
# check meters seeds on the lifted planter's turning drives) and what its
# screen shows while it runs.
CHECKS = [
    ("motor stability", (270, 366), 127, 128, "[Lintrel Health Check Motor Stability Test]", "Motor: Passed", False,
     None),
    ("setup / wiring", (93, 165), 123, 124, "[Lintrel Health Check Setup / Wiring Test]", "Wiring: Passed", True,
     wiring_frames),
]
# The manual swath check: its tile, window, Enter cell, completion popup and event.
MANUAL_SWATH = ((270, 165), 122, (590, 140), r"Popup: Showing popup \{\d+, \d+\}: Manual Swath Health Check complete",
                "Swath: Complete")
RUN_S = 300


def run_check(run, work, shots, check):
    _, tile, window, results, title, _, lifted, shown = check
    tap_and_wait(run, tile, switch_line(window), LINTREL_HUB_WINDOW)
    if lifted:
        run.tap(*LIFT_SWITCH, window=window)
    run.tap(*AUTOLOAD, window=window)
    after = len(run.text())
    run.tap(*PRESS_TO_CONTINUE, window=window)
    if shown:
        shown(run, shots, window, results)
    run.wait_for_line(r"Window: do_switch\(%d=" % results, after, RUN_S)
    run.screenshot(os.path.join(shots, "%d.png" % results))
    stored_section(run, work, title, "Yes")
    leave_results(run, results, window)
    run.tap(*AUTOLOAD, window=LINTREL_HUB_WINDOW)
    if lifted:
        run.tap(*LIFT_SWITCH, window=LINTREL_HUB_WINDOW)


def seen_rows_framed(run, shots, window, complete, after):
    """Waits until the rows framed green, one at a time and none in another
    colour, were more than one."""
    seen = set()

    def problem(png):
        if re.search(complete, run.text()[after:]):
            fail("the manual swath check ended with only rows %s framed green" % sorted(seen))
        if run.current_window() != window:
            return "window %s shows" % run.current_window()
        frames = row_frames(png)
        green = framed(frames, "green")
        if len(green) > 1 or framed(frames, "red") or framed(frames, "white"):
            fail("the manual swath check framed its rows %s" % frames)
        seen.update(green)
        return None if len(seen) > 1 else "rows framed green so far: %s" % sorted(seen)
    run.wait_for_screen(os.path.join(shots, "manual-swath.png"), problem, RUN_S)


def run_manual_swath(run, shots):
    tile, window, enter, complete, _ = MANUAL_SWATH
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, tile, switch_line(window), LINTREL_HUB_WINDOW).end()
    run.tap(*enter, window=window)
    seen_rows_framed(run, shots, window, complete, after)
    key = popup_key(run.wait_for_line(complete, after, RUN_S))
    run.answer_popup(key, then=switch_line(LINTREL_HUB_WINDOW))


# Each part: the checks it runs, then whether it runs the manual swath check.
PARTS = {"stability": (CHECKS[:1], False), "wiring-swath": (CHECKS[1:], True)}


def main():
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    if len(sys.argv) != 5 or sys.argv[4] not in PARTS:
        fail("the part to run is one of %s" % ", ".join(sorted(PARTS)))
    checks, manual_swath = PARTS[sys.argv[4]]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        seeding_lintrel_planter(session, orvane, proto, OPTIONS, HYDRAULIC_DRIVES)

        run = session.start(orvane, "checks", OPTIONS)
        leave_row_alarm_jumps(run)
        run.wait_for_dashboard()
        wait_for_log(run, LNM_ACTIVE, 0, GIVE_UP_S)
        open_lintrel_hub(run)
        for check in checks:
            run_check(run, session.work, shots, check)
        if manual_swath:
            run_manual_swath(run, shots)
        run.stop()
        stored_events(session.work, [check[5] for check in checks] + ([MANUAL_SWATH[4]] if manual_swath else []))
    print("PASS: %s" % ", ".join([check[0] for check in checks] + (["manual swath"] if manual_swath else [])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
