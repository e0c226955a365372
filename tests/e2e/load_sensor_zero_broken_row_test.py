#!/usr/bin/env python3
"""A broken load sensor in the factory planter's "Zero All", run by taps
from the run screen, end to end: the failure as the screen shows it and as
it is stored.

The simulation file writer records the factory planter (16 rows sensed by
two Tessik Connectors) with a healthy load sensor on row 1 that reads a
steady 300 lb and a broken one on row BROKEN_ROW + 1 that reads 60,000
counts, beyond the range a sensor can be zeroed in. Taps on the run
screen's setup cell, the "Systems" tab and the Calibration picture open
window 17, whose load sensor cell opens window 7; once both rows' readings
show, "Zero All" asks its question, whose "Yes" zeroes the sensors: the
popup reports row 1 done and an error on the broken row. The planter file
then keeps row 1's reading as its zero offset and every other row's,
the broken one's too, at the factory offset, and once the program has stopped the system log file holds the
zeroing's event for row 1 alone. Exits 77 (skipped) when Xvfb,
ImageMagick, xdotool or protoc is missing.

    load_sensor_zero_broken_row_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import subprocess
import sys

from screen_session import (Session, fail, popup_key, read_text, skip_without, switch_line, tap_and_wait)
from season_late_steps import (ENTER_CELL, FACTORY_ZERO_OFFSET, GIVE_UP_S, LOAD_CALIBRATION_WINDOW,
                               LOAD_SENSOR_CELL, LOADED_MIN_WIDTH, YES, ZERO_QUESTION_LINE,
                               ZEROED_EVENT, load_width_problem, question_shown, saved_zero_offsets)
from setup_hubs import CALIBRATION_HUB_WINDOW, open_calibration_hub

OPTIONS = ["--d_popups", "--d_window_texts"]
BROKEN_ROW = 2
SIMFILE_OPTIONS = ["--load-rows=0", "--broken-load-row=%d" % BROKEN_ROW, "--load-step=100000", "--duration=600"]
FIRST_ROW_READING = 35529
RESULT_LINE = (r"Popup: Showing popup.*Zero calibration complete on row 1\.\s+Error calibrating row %d\."
               % (BROKEN_ROW + 1))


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
        run = session.start(orvane, "zero", OPTIONS)
        run.wait_for_dashboard()
        before = run.wait_for(lambda: saved_zero_offsets(work, proto), GIVE_UP_S, "the planter file has no load rows")
        if any(offset != FACTORY_ZERO_OFFSET for offset in before) or len(before) <= BROKEN_ROW:
            fail("the planter file's zero offsets are %r before the calibration" % before)
        open_calibration_hub(run)
        tap_and_wait(run, LOAD_SENSOR_CELL, switch_line(LOAD_CALIBRATION_WINDOW), CALIBRATION_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "loaded.png"),
                            lambda png: load_width_problem(png, LOADED_MIN_WIDTH, 100), GIVE_UP_S)
        question = popup_key(tap_and_wait(run, ENTER_CELL, ZERO_QUESTION_LINE, LOAD_CALIBRATION_WINDOW))
        run.wait_for_screen(os.path.join(shots, "question.png"),
                            lambda png: None if question_shown(png) else "no question popup", GIVE_UP_S)
        run.answer_popup(popup_key(run.answer_popup(question, YES, then=RESULT_LINE)))
        expected = [FIRST_ROW_READING] + [FACTORY_ZERO_OFFSET] * (len(before) - 1)
        run.wait_for(lambda: saved_zero_offsets(work, proto) == expected, GIVE_UP_S,
                     lambda: "the planter file's zero offsets are %r, not %r" % (saved_zero_offsets(work, proto),
                                                                                 expected))
        run.stop()
        events = [line.split("\t") for line in read_text(os.path.join(work, "system_log.txt")).splitlines()
                  if line.split("\t")[0] == str(ZEROED_EVENT)]
        if [fields[4] for fields in events] != ["0"]:
            fail("the system log file's zeroing events are %r, not row 1's alone" % events)
    print("PASS: row 1 zeroed and the broken row %d refused and kept" % (BROKEN_ROW + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
