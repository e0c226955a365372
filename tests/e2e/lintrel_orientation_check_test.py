#!/usr/bin/env python3
"""The Lintrel orientation check run by taps from the run screen against the
simulated Lintrel module, end to end, to its stored result.

The simulation file writer records a tractor that stands 30 s, starts at
3 ft/s² to 5 mph, drives 15 s and stops at 3 ft/s², over and over
(--stop-and-go). A first start saves the working set; the planter is then
given hydraulic drives, a Lintrel module mounted horizontally facing up and
to the front (orientation 3), drive motor 1 seeding every row and air row
clutches. The simulated module reads gravity on its mounting's vertical axis
and the replay's speed changes as its forward acceleration. No option forces
a system or starts a check.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63), the
Health checks picture (43) and its "Lintrel\nHealth Checks" cell open the
hub (121); its "LNM\nOrientation" tile opens window 129, whose "Press to
Continue" shows the first step. Once the tractor stands (--d_speed logs the
standstill's length), "Next" starts the check, which follows the start, the
drive and the stop to its results window (130). The test log
./data/Orvane_LintrelTests.csv holds the check's section, complete, with a
starting acceleration above 2 ft/s², a stopping one below -2 ft/s², the
early-start flag and gravity on the vertical axis; once the program has
stopped, system_log.txt holds "Orientation: Passed". Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool or protoc is missing.

    lintrel_orientation_check_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from lintrel_planter import (HYDRAULIC_DRIVES, LINTREL_HUB_WINDOW, LNM_ACTIVE, LOG, PRESS_TO_CONTINUE, open_lintrel_hub,
                             section_of, seeding_lintrel_planter, stored_events)
from planter_config_patch import protobuf_field
from screen_session import (GIVE_UP_S, Session, fail, read_text, skip_without, switch_line, tap_and_wait, wait_for_log)

OPTIONS = ["--sim", "--virtual_incab", "--d_system_info", "--d_lnm_health_check", "--d_speed"]
# PlanterConfig.lintrel (10) . orientation (2) = LNM_ORIENTATION_HORZ_UP_FRONT (3).
ORIENTATION = 3
LINTREL_ORIENTATION = protobuf_field(10, 2, protobuf_field(2, 0, ORIENTATION))
ORIENTATION_TILE = (446, 165)
CHECK_WINDOW, RESULTS_WINDOW = 129, 130
NEXT = (590, 140)
SECTION = "[Lintrel Health Check Orientation Test]"
# Three cycles of the stop-and-go recording end standing, so the replay's
# loop keeps the tractor at rest.
DURATION_S = 150
# A speed line's last figure: the seconds the tractor has stood.
STANDSTILL = re.compile(r"Speed:\t.*\t(\d+)$", re.M)
# The check starts this far into a standstill of 30 s: time enough for the taps.
STANDING_FROM_S, STANDING_TO_S = 1, 12
# A standstill, the start, 10 s of driving and the stop, from any point of a cycle.
RUN_S = 180


def standing(run, after):
    """The log offset past a speed line of a tractor that stands for
    STANDING_FROM_S to STANDING_TO_S seconds, once one comes."""
    def found():
        last = None
        for match in STANDSTILL.finditer(run.text(), after):
            last = match
        if last is not None and STANDING_FROM_S <= int(last.group(1)) <= STANDING_TO_S:
            return last.end()
        return None

    return run.wait_for(found, RUN_S, "the tractor never stood")


def stored_value(section, name):
    match = re.search(r"^%s=,(.*)$" % re.escape(name), section, re.M)
    if not match:
        fail("no %s in the stored section:\n%s" % (name, section))
    return match.group(1).strip()


def main():
    orvane, runtime, proto, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--stop-and-go",
                        "--duration=%d" % DURATION_S], check=True, capture_output=True)
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        seeding_lintrel_planter(session, orvane, proto, OPTIONS, LINTREL_ORIENTATION + HYDRAULIC_DRIVES)

        run = session.start(orvane, "check", OPTIONS)
        run.wait_for_dashboard()
        wait_for_log(run, LNM_ACTIVE, 0, GIVE_UP_S)
        open_lintrel_hub(run)
        tap_and_wait(run, ORIENTATION_TILE, switch_line(CHECK_WINDOW), LINTREL_HUB_WINDOW)
        run.tap(*PRESS_TO_CONTINUE, window=CHECK_WINDOW)
        after = standing(run, len(run.text()))
        run.screenshot(os.path.join(shots, "first-step.png"))
        run.tap(*NEXT, window=CHECK_WINDOW)
        wait_for_log(run, r"LNM Orientation Test:  state -> 1$", after, GIVE_UP_S)
        run.wait_for_line(r"Window: do_switch\(%d=" % RESULTS_WINDOW, after, RUN_S)
        run.screenshot(os.path.join(shots, "%d.png" % RESULTS_WINDOW))
        data = os.path.join(session.work, "data", LOG)
        section = run.wait_for(lambda: section_of(read_text(data), SECTION), GIVE_UP_S,
                               "no orientation section in %s" % LOG)
        problems = []
        if stored_value(section, "test_state") != "Complete":
            problems.append("not complete")
        if not float(stored_value(section, "starting_max_accel")) > 2.0:
            problems.append("starting acceleration")
        if not float(stored_value(section, "stopping_max_accel")) < -2.0:
            problems.append("stopping acceleration")
        # Gravity (32.17 ft/s²) on the vertical axis of a module facing up.
        if abs(float(stored_value(section, "vertical_min_accel")) - 32.17) > 0.5:
            problems.append("vertical acceleration")
        if stored_value(section, "early_start_set") != "Yes":
            problems.append("early start")
        if stored_value(section, "lnm_orientation") != str(ORIENTATION):
            problems.append("orientation")
        if problems:
            fail("the stored orientation check (%s):\n%s" % (", ".join(problems), section))
        run.stop()
        stored_events(session.work, ["Orientation: Passed"])
    print("PASS: orientation check stored\n%s" % section)
    return 0


if __name__ == "__main__":
    sys.exit(main())
