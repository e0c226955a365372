#!/usr/bin/env python3
"""A failed row in the kDose HD quick test, run by taps from the run screen,
end to end: the failure as the screen shows it and as it is stored.

The planter is the one of the passing run (kdose_quick_test_from_hub_test.py):
kRotor drives, the Lintrel module and a kDose HD product on row-control
module 1, its page (194) left by Back whenever the program shows it by
itself; the simulation file writer records the section of row FAILED_ROW
(from 0) failed, so its module reports no flow, and the program opens the
product's page (167) by itself for its alarm, which the operator leaves by
Back each time. Taps on the setup cell,
"Systems", the Health checks picture and the kDose cell open the kDose hub
(144), whose "Quick Test" tile opens window 146; "Press to Test" runs the
test to its end. The result table then shows the failed row's Pass/Fail
cell yellow and the other rows' green, and system_log.txt holds the failed
event (1369) once with every module reporting, and no passed event (1368).
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    kdose_quick_test_failed_row_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import sys

from kdose_planter import KDOSE_HUB, ROWS, open_kdose_hub, start_running_kdose
from kdose_quick_test_from_hub_test import (ENDED, GREEN, OPTIONS, PASS_CELLS, PRESS_TO_TEST, QUICK_TILE, QUICK_WINDOW,
                                            RUN_S, STAGE_TIMES, YELLOW)
from screen_session import (GIVE_UP_S, Session, fail, pixel, read_text, skip_without, switch_line, tap_and_wait,
                            wait_for_log)

FAILED_ROW = 2
# The kDose product page the program opens by itself for the failed row's alarm.
PRODUCT_PAGE = 167
PASSED_EVENT, FAILED_EVENT = 1368, 1369


def cells_show_failed_row(png):
    cells = [pixel(png, x, y) for x, y in PASS_CELLS]
    expected = [YELLOW if row == FAILED_ROW else GREEN for row in range(len(PASS_CELLS))]
    return None if cells == expected else "the first rows' Pass/Fail cells are %s, not %s" % (cells, expected)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_running_kdose(session, orvane, writer, "quick-test", OPTIONS, STAGE_TIMES,
                                  ["--kdose-fail-row=%d" % FAILED_ROW], [PRODUCT_PAGE])
        open_kdose_hub(run)
        after = tap_and_wait(run, QUICK_TILE, switch_line(QUICK_WINDOW), KDOSE_HUB).end()
        run.tap(*PRESS_TO_TEST, window=QUICK_WINDOW)
        ended = wait_for_log(run, ENDED, after, RUN_S)
        if ended.group(1) != "COMPLETE":
            fail("the quick test ended %s" % ended.group(1))
        run.wait_for_screen(os.path.join(shots, "result.png"), cells_show_failed_row, GIVE_UP_S)
        run.stop()
        lines = read_text(os.path.join(session.work, "system_log.txt")).splitlines()
        failed = [line for line in lines if line.split("\t")[0] == str(FAILED_EVENT)]
        if len(failed) != 1 or "%d of %d modules reporting" % (ROWS, ROWS) not in failed[0] or \
                any(line.split("\t")[0] == str(PASSED_EVENT) for line in lines):
            fail("system_log.txt holds %s for the failed event, and a passed one: %s" %
                 (failed, any(line.split("\t")[0] == str(PASSED_EVENT) for line in lines)))
    print("PASS: the failed row %d shows and is stored as failed in the kDose quick test" % (FAILED_ROW + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
