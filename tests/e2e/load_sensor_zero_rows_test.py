#!/usr/bin/env python3
"""The row unit load sensor calibration's "Zero All" on several rows, run by
taps from the run screen, end to end, to its stored result.

The simulation file writer puts the planter on kRotor drives, whose row
modules report each row's row-unit data at once, and gives rows 1, 4 and 8
(from 1) a load sensor that reads a steady 300 lb; the other rows have none.
A first start saves the working set and the test gives its planter kRotor
drives. Taps on the run screen's setup cell, the "Systems" tab and
the Calibration picture open window 17, whose load sensor cell opens
window 7: row 1's live load shows. "Zero All" asks its question, whose "Yes"
zeroes the sensors: the popup reports rows 1, 4 and 8 done, and once it is
answered row 1 shows 0 lb. The planter file then keeps the three rows'
reading as their zero offset and the other rows' offsets unchanged;
once the program has stopped the system log file holds the zeroing's event
for each of the three rows. Exits 77 (skipped) when Xvfb, ImageMagick,
xdotool or protoc is missing.

    load_sensor_zero_rows_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import subprocess
import sys

from planter_config_patch import KROTOR_DRIVES
from screen_session import (Session, fail, merge_into_planter_config, popup_key, read_text, skip_without, switch_line,
                            tap_and_wait)
from season_late_steps import (ENTER_CELL, FACTORY_ZERO_OFFSET, GIVE_UP_S, LOAD_CALIBRATION_WINDOW,
                               LOAD_SENSOR_CELL, LOADED_MIN_WIDTH, YES, ZERO_QUESTION_LINE,
                               ZEROED_EVENT, ZEROED_MAX_WIDTH, load_width_problem, question_shown,
                               saved_zero_offsets)
from setup_hubs import CALIBRATION_HUB_WINDOW, open_calibration_hub

OPTIONS = ["--d_popups"]
LOAD_ROWS = (0, 3, 7)
# The writer's load step far beyond the run: the sensors read 300 lb throughout.
SIMFILE_OPTIONS = ["--load-rows=%s" % ",".join(str(row) for row in LOAD_ROWS), "--load-step=100000", "--krotor"]
ZEROED_LINE = r"Popup: Showing popup.*Zero calibration complete on rows 1\D+4\D+8\."


def zeroed_offset(offsets):
    """The one new zero offset of the load rows, the other rows keeping the
    factory's; None until the file holds that."""
    zeroed = {offsets[row] for row in LOAD_ROWS if row < len(offsets)}
    others = {offset for row, offset in enumerate(offsets) if row not in LOAD_ROWS}
    if len(zeroed) != 1 or FACTORY_ZERO_OFFSET in zeroed or others != {FACTORY_ZERO_OFFSET}:
        return None
    return zeroed.pop()


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        work = session.work
        shots = os.path.join(work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(work, "simdata", "sim_data.dat")] + SIMFILE_OPTIONS, check=True)
        first = session.start(orvane, "first-start", [])
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(work, "config"), KROTOR_DRIVES)
        run = session.start(orvane, "zero-rows", OPTIONS)
        run.wait_for_dashboard()
        before = run.wait_for(lambda: saved_zero_offsets(work, proto), GIVE_UP_S, "the planter file has no load rows")
        if any(offset != FACTORY_ZERO_OFFSET for offset in before):
            fail("the planter file's zero offsets are %r before the calibration" % before)
        open_calibration_hub(run)
        tap_and_wait(run, LOAD_SENSOR_CELL, switch_line(LOAD_CALIBRATION_WINDOW), CALIBRATION_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "loaded.png"),
                            lambda png: load_width_problem(png, LOADED_MIN_WIDTH, 100), GIVE_UP_S)
        question = popup_key(tap_and_wait(run, ENTER_CELL, ZERO_QUESTION_LINE, LOAD_CALIBRATION_WINDOW))
        run.wait_for_screen(os.path.join(shots, "question.png"),
                            lambda png: None if question_shown(png) else "no question popup", GIVE_UP_S)
        run.answer_popup(popup_key(run.answer_popup(question, YES, then=ZEROED_LINE)))
        run.wait_for_screen(os.path.join(shots, "zeroed.png"),
                            lambda png: load_width_problem(png, 1, ZEROED_MAX_WIDTH), GIVE_UP_S)
        offsets = run.wait_for(lambda: zeroed_offset(saved_zero_offsets(work, proto)), GIVE_UP_S,
                               lambda: "the planter file's zero offsets are %r" % saved_zero_offsets(work, proto))
        run.stop()
        detail = " to %.2f" % (offsets / 1000.0)
        events = [line for line in read_text(os.path.join(work, "system_log.txt")).splitlines()
                  if line.split("\t")[0] == str(ZEROED_EVENT) and detail in line]
        if len(events) != len(LOAD_ROWS):
            fail("the system log file holds %d zeroing events, not %d: %r" % (len(events), len(LOAD_ROWS), events))
    print("PASS: rows 1, 4 and 8 zeroed and stored")
    return 0


if __name__ == "__main__":
    sys.exit(main())
