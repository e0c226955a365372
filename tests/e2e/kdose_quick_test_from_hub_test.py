#!/usr/bin/env python3
"""The kDose HD quick test run by taps from the run screen against the
simulated kDose modules, end to end, to its stored result.

The simulation file writer records a 16-row planter on kRotor drives with
a kDose HD product, one section per row. A first start saves the working
set; the planter file is then given kRotor drives, the Lintrel module the
rate control needs and that kDose HD product on row-control module 1 with
short stage times. The simulated section modules report the flow their
pumps are commanded at their line pressure. No option starts the test.
The product's tank has no fill recorded, below its alarm level, so while the
planter runs the program shows the kDose HD control page (194) by itself: once
the modules report, and again whenever the tank state is evaluated anew after
a stop, while no kDose test runs. Each showing is left by its Back, as the
operator does; the first returns to the run screen.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63),
the Health checks picture (43) and the product's kDose cell open the kDose
hub (144), whose "Quick Test" tile shows a yellow title (never run); it
opens the quick test (146), whose "Press to Test" starts it. The test must
run to its end: the result table's first rows show "Pass" in green, the
planter file's healthcheck_timestamps hold the kdose time, back on the hub
the tile's title is white, and system_log.txt holds the passed event (1368)
with every module reporting. Exits 77 (skipped) when Xvfb, ImageMagick,
xdotool or protoc is missing.

    kdose_quick_test_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from kdose_planter import KDOSE_HUB, ROWS, open_kdose_hub, start_running_kdose
from planter_config_patch import float_field
from screen_session import (GIVE_UP_S, Session, fail, pixel, read_text, skip_without, switch_line, tap_and_wait,
                            wait_for_log)
from setup_hubs import BACK, WHITE, YELLOW, ink_in, stored_check_times

OPTIONS = ["--sim", "--virtual_incab", "--d_kdose_health_check", "--d_system_info"]
# The stages: closed 2 s (the shortest the settings take), then each rate up
# to 6 s to settle (the test moves on once every row reached it) and 10 s of
# readings: a steady flow is reported about once a second, and two loaded
# cores have held the simulated modules' reports back for up to 7 s.
STAGE_TIMES = float_field(59, 2.0) + float_field(60, 6.0) + float_field(61, 10.0)
QUICK_TILE, QUICK_TITLE = (270, 166), (192, 81, 156, 94)
QUICK_WINDOW = 146
PRESS_TO_TEST = (271, 297)
ENDED = r"KDoseQuickTest _send_data_to_gui sending test_state=(COMPLETE|STOPPED_\w+|ABORTED_\w+)"
# The Pass/Fail cell of the result table's first ten rows.
PASS_CELLS = [(106, 139 + round(34.4 * row)) for row in range(10)]
GREEN = (0, 255, 0)
PASSED_EVENT = r"^1368\t.* - (\d+) of \1 modules reporting"
RUN_S = 120


def title_in(colour, other):
    return ink_in(QUICK_TITLE, "the Quick Test tile's title", colour, other)


def rows_passed(png):
    cells = [pixel(png, x, y) for x, y in PASS_CELLS]
    return None if all(cell == GREEN for cell in cells) else "the first rows' Pass/Fail cells are %s" % cells


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_running_kdose(session, orvane, writer, "quick-test", OPTIONS, STAGE_TIMES)
        open_kdose_hub(run)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"), title_in(YELLOW, WHITE), GIVE_UP_S)
        # Past the line the tap brought: what the new screen logs at once counts.
        after = tap_and_wait(run, QUICK_TILE, switch_line(QUICK_WINDOW), KDOSE_HUB).end()
        run.tap(*PRESS_TO_TEST, window=QUICK_WINDOW)
        ended = wait_for_log(run, ENDED, after, RUN_S)
        if ended.group(1) != "COMPLETE":
            fail("the quick test ended %s" % ended.group(1))
        run.wait_for_screen(os.path.join(shots, "result.png"), rows_passed, GIVE_UP_S)

        stamps = stored_check_times(run, session, proto, "kdose")
        tap_and_wait(run, BACK, switch_line(KDOSE_HUB), QUICK_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hub-after.png"), title_in(WHITE, YELLOW), GIVE_UP_S)
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        found = re.search(PASSED_EVENT, events, re.M)
        if not found or found.group(1) != str(ROWS):
            fail("no passed quick test event with every module in system_log.txt, which ends:\n%s" % events[-1500:])
    print("PASS: the kDose quick test passed and was stored (%s)" % stamps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
