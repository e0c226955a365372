#!/usr/bin/env python3
"""The kRotor insecticide sealed-container calibration run by taps from the
run screen against the simulated row modules, end to end, to its stored
result.

The simulation file writer records a 16-row planter on kRotor drives. A
first start saves the working set; the planter file is then made a whole
kRotor planter as the kRotor checks test makes it: kRotor drives, one
seeding drive motor over every row, the Lintrel module and a kRotor
insecticide section with a named product over every row. The simulated row
modules then carry an insecticide meter each, turn it as the display
commands and answer the test's speed data requests. No option forces a
system or starts the test. Once the meters report and every row's module
is running (the page finds a row's meter through its module: a meter can
report while its module still boots, for seconds on a starved machine,
and the page then refuses with its no-meter popup), the simulated cab
strip's Master Plant switch is turned off on the run screen, and the
planter control sets its seeding control mode with the master switch off
(--d_planter_control).

Each showing of a row's details that the program opens by itself for a
row judged failed is left by Back, also while the test waits for the
page's texts, and the page comes back on the test's own page.

Taps on the run screen's setup cell (11), the "Systems" tab (63) and the
Calibration picture open the calibration hub (17), whose "Insecticide
Sealed Container Calibration" cell opens window 156. "Press to Start
Dispensing" with no row chosen is refused with the row-count popup.
"Select Rows" lists the 16 meters; rows 2, 5, 7 and 8 are marked and taken
by Enter, and "Press to Start Dispensing" starts the test on those rows:
it waits on "Waiting to Test" until the Master Plant switch is turned on,
then runs to its end. The screen shows "Test Complete" with the weighing
steps, the planter file's healthcheck_timestamps hold the krotor time,
system_log.txt the passed event (1080) with the 4 rows reporting, and
./data the CSV log whose last line counts answers of each marked row.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    sealed_container_calibration_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from krotor_planter import ROWS, start_krotor_planter
from screen_session import (GIVE_UP_S, Session, fail, read_text, skip_without, switch_line, tap_and_wait, wait_for_log)
from setup_hubs import BACK, CALIBRATION_HUB_WINDOW, leave_row_alarm_jumps, open_calibration_hub, stored_check_times

OPTIONS = ["--sim", "--virtual_incab", "--d_krotor_health_check", "--d_system_info", "--d_window_texts",
           "--d_planter_control"]
# The last row module's insecticide meter reports.
METERS_UP = r"system_info_data Periph kRotor Insecticide %d state \d+ -> 1$" % ROWS
# A row module running (--d_system_info): the page maps its rows to their
# meters through the running modules.
ROW_MODULE_UP = re.compile(r"system_info_data Periph SRM (\d+) state \d+ -> 1$", re.M)
NO_METER = "The Calibration Test requires at least one kRotor Insecticide meter."
MASTER_PLANT, RUN_SCREEN = (81, 526), 0
MASTER_PLANT_OFF = r"^\d+: seeding VR control mode set to \d+ \(.*master_off=1"
SEALED_CONTAINER_CELL, CALIBRATION_WINDOW = (472, 240), 156
PRESS_TO_START, ENTER = (271, 335), (590, 145)
# The row list's buttons: eight a line from row 1.
MARKED_ROWS = (2, 5, 7, 8)
POPUP_SHOWN = r"Popup: Showing popup \{(\d+), (\d+)\}: %s"
TOO_FEW = "4 kRotor Insecticide rows should be selected."
TEXTS = r"^\d+: Window %d texts: %s" % (CALIBRATION_WINDOW, "%s")
LISTED = " | ".join(str(row) for row in range(1, ROWS + 1)) + "$"
STARTED = r"_send_start_packet PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION rows=(.*)$"
CHANGED = r"KRotorInsecticideCalibrationTest _update_state state changed from %s to (\w+)"
COMPLETED = ("kRotor Insecticide Calibration Test - Completed | Test Complete | 1. Combine samples")
PASSED_EVENT = r"^1080\t.* - (\d+) of \1 SRMs reporting"
CSV_LOG = "Orvane_kRotor_Insecticide_Calibration_Test.csv"
CSV_TITLE = "[kRotor Insecticide Calibration Health Check "


def row_button(row):
    return 67 + 58 * ((row - 1) % 8), 212 + 48 * ((row - 1) // 8)


def rows_missing(run):
    """The rows whose module the debug log has not shown running."""
    up = {int(module) for module in ROW_MODULE_UP.findall(run.text())}
    return sorted(set(range(1, ROWS + 1)) - up)


def open_page(run):
    """Opens window 156 from the hub; returns the log offset past its first
    showing of "Prepare to Test". Its no-meter popup fails the test."""
    after = tap_and_wait(run, SEALED_CONTAINER_CELL, switch_line(CALIBRATION_WINDOW), CALIBRATION_HUB_WINDOW).end()
    shown = wait_for_log(run, "(%s)|%s" % (TEXTS % "[^|]* \\| Prepare to Test", POPUP_SHOWN % re.escape(NO_METER)),
                         after, GIVE_UP_S)
    if shown.group(1) is None:
        fail("the page found no insecticide meter on a row, though every row's meter and module reported")
    return shown.end()


def answer_popup_of(run, text, after):
    shown = wait_for_log(run, POPUP_SHOWN % re.escape(text), after, GIVE_UP_S)
    run.answer_popup((int(shown.group(1)), int(shown.group(2))), 1)


def csv_problem(path):
    """What the stored CSV log lacks: its title, a column for each marked
    row, or in its last line answers of every marked row."""
    lines = read_text(path).splitlines()
    if len(lines) < 3 or not lines[0].startswith(CSV_TITLE):
        return "%s holds %r" % (CSV_LOG, lines[:3])
    header = lines[1].split(",")
    if any("Row %d" % row not in header for row in MARKED_ROWS):
        return "the columns of %s are %s" % (CSV_LOG, header)
    cells = lines[-1].split(",")
    counts = [int(count) for count in cells[cells.index("responses") + 1:]] if "responses" in cells else []
    if len(counts) < MARKED_ROWS[-1] or any(counts[row - 1] == 0 for row in MARKED_ROWS):
        return "the last line of %s lacks answers of rows %s: %s" % (CSV_LOG, MARKED_ROWS, lines[-1])
    return None


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        run = start_krotor_planter(session, orvane, writer, proto, "sealed-container", OPTIONS, insecticide=True)
        leave_row_alarm_jumps(run)
        run.wait_for_dashboard()
        wait_for_log(run, METERS_UP, 0, GIVE_UP_S)
        run.wait_for(lambda: not rows_missing(run), GIVE_UP_S,
                     lambda: "the modules of rows %s never ran" % rows_missing(run))
        after = len(run.text())
        run.tap(*MASTER_PLANT, window=RUN_SCREEN)
        wait_for_log(run, MASTER_PLANT_OFF, after, GIVE_UP_S)
        open_calibration_hub(run)
        open_page(run)
        after = len(run.text())
        run.tap(*PRESS_TO_START, window=CALIBRATION_WINDOW)
        answer_popup_of(run, TOO_FEW, after)

        after = len(run.text())
        run.tap(*ENTER, window=CALIBRATION_WINDOW)
        wait_for_log(run, TEXTS % ("[^|]* \\| " + LISTED), after, GIVE_UP_S)
        for row in MARKED_ROWS:
            run.tap(*row_button(row), window=CALIBRATION_WINDOW)
        after = len(run.text())
        run.tap(*ENTER, window=CALIBRATION_WINDOW)
        wait_for_log(run, TEXTS % "[^|]* \\| Prepare to Test", after, GIVE_UP_S)
        after = len(run.text())
        run.tap(*PRESS_TO_START, window=CALIBRATION_WINDOW)
        started = wait_for_log(run, STARTED, after, GIVE_UP_S)
        if started.group(1) != ",".join(str(row) for row in MARKED_ROWS):
            fail("the test started on rows %s, not the marked %s" % (started.group(1), MARKED_ROWS))
        waiting = wait_for_log(run, CHANGED % "IDLE", after, GIVE_UP_S)
        if waiting.group(1) != "WAITING_FOR_AUTOLOAD":
            fail("with the Master Plant switch off the test went to %s" % waiting.group(1))
        wait_for_log(run, TEXTS % "[^|]* \\| Waiting to Test", after, GIVE_UP_S)
        after = len(run.text())
        run.tap(*MASTER_PLANT, window=CALIBRATION_WINDOW)
        active = wait_for_log(run, CHANGED % "WAITING_FOR_AUTOLOAD", after, GIVE_UP_S)
        if active.group(1) != "ACTIVE":
            fail("with the Master Plant switch on the test went to %s" % active.group(1))
        ended = wait_for_log(run, CHANGED % "ACTIVE", active.end(), GIVE_UP_S)
        if ended.group(1) != "COMPLETE":
            fail("the calibration test ended %s" % ended.group(1))
        wait_for_log(run, TEXTS % re.escape(COMPLETED), ended.end(), GIVE_UP_S)

        stamps = stored_check_times(run, session, proto, "krotor")
        data = os.path.join(session.work, "data", CSV_LOG)
        run.wait_for(lambda: csv_problem(data) is None, GIVE_UP_S, lambda: csv_problem(data))
        tap_and_wait(run, ENTER, TEXTS % "[^|]* \\| Prepare to Test", CALIBRATION_WINDOW)
        tap_and_wait(run, BACK, switch_line(CALIBRATION_HUB_WINDOW), CALIBRATION_WINDOW)
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        found = re.search(PASSED_EVENT, events, re.M)
        if not found or found.group(1) != str(len(MARKED_ROWS)):
            fail("no passed calibration event with the %d rows reporting in system_log.txt, which ends:\n%s"
                 % (len(MARKED_ROWS), events[-1500:]))
    print("PASS: the sealed container calibration completed and was stored (%s)" % stamps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
