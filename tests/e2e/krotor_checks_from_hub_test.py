#!/usr/bin/env python3
"""The kRotor planter's drive checks run by taps from the run screen against
the simulated row modules, end to end, each to its stored result.

The simulation file writer records a 16-row planter on kRotor drives. A
first start saves the working set; the planter file is then made a whole
kRotor planter: kRotor drives, one seeding drive motor over every row, the
Lintrel module the rate control needs (without it the display commands the
rows' drives no travel), and a kRotor insecticide section over every row.
The simulated row modules turn their drives as the display commands them
and answer the checks' high-speed data requests with their speed and the
light load of that speed. No option forces a system, starts a check or
shortens one, and each check is followed on its screen (the window's texts
in the debug log, --d_window_texts) as the operator follows it; a
tap on the simulated cab strip's Autoload cell lifts and holds the
auto-load switches the checks wait for, and the uncalibrated radar's event
popup is answered "OK" as an operator would. The row details window the
program opens by itself for rows in alarm is left by Back as the operator
leaves it. The Autoload cell toggles: each check is started with the
switches down, they are held once it waits for them and let down again at
its end, as the operator does (a load the switches started before the check
would run its drives in another mode).

Taps on the run screen's setup cell (window 11), the "Systems" tab (63) and
the Health checks picture (43) open the hub of each check: the drives cell
the kRotor hub (139) with its no-load (140) and full-load (141) tiles, the
insecticide cell the insecticide hub (154) with its test (155), the system
cell the system hub (150) with its test (151). Each check in turn: its tile
shows a yellow title (never run), opens its window, "Press to Continue"
starts it, the drives run it to its end, the screen's first rows show
"Pass" cells in green (a failed cell is yellow), ./data holds its CSV log
with the drives' speeds at the check's targets, and back on the hub the
tile's title is white. The planter file's healthcheck_timestamps then hold
the four times and system_log.txt each check's passed event with every row
reporting. After a restart window 43 shows the three cells' labels white.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    krotor_checks_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

# SEEDING_DRIVE and VARIABLE_RATE: also of the tests that import them from here.
from krotor_planter import ROWS, SEEDING_DRIVE, VARIABLE_RATE, start_krotor_planter
from screen_session import (EVENT_POPUP_GROUP, GIVE_UP_S, Session, fail, pixel, read_text, skip_without, switch_line,
                            tap_and_wait, wait_for_log)
from setup_hubs import (BACK, HEALTH_CHECKS_HUB_WINDOW, WHITE, YELLOW, ink_in, leave_row_alarm_jumps,
                        open_health_checks_hub, stored_check_times)

OPTIONS = ["--sim", "--virtual_incab", "--d_window_texts"]
RADAR_EVENT = (EVENT_POPUP_GROUP, 784)
# The strip's Autoload cell: a tap lifts and holds the auto-load switches, the next lets them down.
AUTOLOAD = (240, 526)
PRESS_TO_CONTINUE = (271, 290)
# The first two tiles of a hub (where they are tapped, the screen box of their titles).
TILES = [((94, 166), (16, 81, 156, 94)), ((270, 166), (192, 81, 156, 94))]
# Window 43's cells and the screen box of their labels.
DRIVES_CELL, INSECTICIDE_CELL, SYSTEM_CELL = (67, 144), (337, 144), (472, 144)
CELL_LABELS = {DRIVES_CELL: (4, 100, 124, 86), INSECTICIDE_CELL: (274, 100, 124, 86),
               SYSTEM_CELL: (409, 100, 124, 86)}
# The Pass/Fail cell of the result table's first eight rows.
PASS_CELLS = [(58, 182 + round(37.5 * row)) for row in range(8)]
GREEN = (0, 255, 0)
# What a check's window shows while it waits for the auto-load switches, and once it has passed or failed.
SHOWS = r"^\d+: Window %d texts: .*"
WAITING = "Waiting to Test"
DONE = "Test - Completed"
FAILED = "Test - Failed"
# Each check: its cell on window 43, hub and tile, its window, the test's
# log name, its CSV log and the speed lines that must read its targets (a
# data stage, its target), its passed event and the code of its failed
# one, its timestamp field and whether its result table has Pass cells in
# the first column.
CHECKS = [
    {"name": "no load", "cell": DRIVES_CELL, "hub": 139, "tile": 0, "window": 140, "test": "KRotorVoltageCurrentTest",
     "csv": ("Orvane_kRotor_Voltage_Current_No_Load_Test.csv", "[kRotor Voltage Current No Load Health Check ",
             [("30,DATA_1", "30.0"), ("80,DATA_2", "80.0")]),
     "event": r"^1068\t.* - (\d+) of \1 SRMs reporting", "failed": 1069, "stamp": "krotor_noload", "table": True},
    {"name": "full load", "cell": DRIVES_CELL, "hub": 139, "tile": 1, "window": 141, "test": "KRotorVoltageCurrentTest",
     "csv": ("Orvane_kRotor_Voltage_Current_Full_Load_Test.csv", "[kRotor Voltage Current Full Load Health Check ",
             [("30,DATA_1", "30.0"), ("80,DATA_2", "80.0")]),
     "event": r"^1071\t.* - (\d+) of \1 SRMs reporting", "failed": 1072, "stamp": "krotor", "table": True},
    {"name": "insecticide", "cell": INSECTICIDE_CELL, "hub": 154, "tile": 0, "window": 155,
     "test": "KRotorInsecticideVoltageCurrentTest",
     "csv": ("Orvane_kRotor_Insecticide_Voltage_Current_Test.csv", "[kRotor Insecticide Voltage Current Health Check ",
             [("9.6,DATA_1", "9.6"), ("63.8,DATA_2", "63.8")]),
     "event": r"^1077\t.* - (\d+) of \1 SRMs reporting", "failed": 1078, "stamp": "krotor_insecticide",
     "table": True},
    {"name": "system", "cell": SYSTEM_CELL, "hub": 150, "tile": 0, "window": 151, "test": "SystemVoltageCurrentTest",
     "csv": ("Orvane_System_Voltage_Current_Test.csv", "[System Voltage Current Health Check ", []),
     "event": r"^10\t.* (\d+) of \1 rows reporting", "failed": 11, "stamp": "system", "table": False},
]
RUN_S = 120


def rows_passed(png):
    cells = [pixel(png, x, y) for x, y in PASS_CELLS]
    return None if all(cell == GREEN for cell in cells) else "the first rows' Pass/Fail cells are %s" % cells


def speed_problem(data, csv_title, speeds):
    """What the stored CSV log lacks: its title, or in each data stage's
    speed maximum line every row at the target."""
    text = read_text(data)
    if not text.startswith(csv_title):
        return "%s starts %r" % (os.path.basename(data), text[:80])
    for stage, target in speeds:
        lines = [line.split(",") for line in text.splitlines() if ",%s,speed,maximum," % stage in line]
        rows = [cells[cells.index("maximum") + 1:] for cells in lines]
        if not rows or any(cells[:ROWS] != [target] * ROWS for cells in rows):
            return "the %s speed lines of %s are %s" % (stage, os.path.basename(data), lines[:3])
    return None


def fail_with_event(run, session, check):
    """Fails the test on a check that ended failed, with the reason its
    failed event gives (the first failure of each failed row)."""
    events = os.path.join(session.work, "system_log.txt")
    failed = re.compile(r"^%d\t.*$" % check["failed"], re.M)
    found = run.wait_for(lambda: failed.search(read_text(events)), GIVE_UP_S,
                         "the %s check failed, and system_log.txt has no failed event %d"
                         % (check["name"], check["failed"]))
    fail("the %s check failed: %s" % (check["name"], " | ".join(found.group(0).rstrip("\t").split("\t"))))


def run_check(run, session, check, shots):
    title = "the %s tile's title" % check["name"]
    tap, title_box = TILES[check["tile"]]
    run.wait_for_screen(os.path.join(shots, "hub-before-%d.png" % check["window"]),
                        ink_in(title_box, title, YELLOW, WHITE), GIVE_UP_S)
    # Past the line the tap brought: what the new screen logs at once counts.
    after = tap_and_wait(run, tap, switch_line(check["window"]), check["hub"]).end()
    run.tap(*PRESS_TO_CONTINUE, window=check["window"])
    shows = SHOWS % check["window"]
    wait_for_log(run, shows + re.escape(WAITING), after, GIVE_UP_S)
    run.tap(*AUTOLOAD, window=check["window"])
    ended = wait_for_log(run, shows + "(%s|%s)" % (re.escape(DONE), re.escape(FAILED)), after, RUN_S)
    if ended.group(1) == FAILED:
        fail_with_event(run, session, check)
    run.tap(*AUTOLOAD, window=check["window"])
    if check["table"]:
        run.wait_for_screen(os.path.join(shots, "result-%d.png" % check["window"]), rows_passed, GIVE_UP_S)
    name, csv_title, speeds = check["csv"]
    data = os.path.join(session.work, "data", name)
    run.wait_for(lambda: speed_problem(data, csv_title, speeds) is None, GIVE_UP_S,
                 lambda: speed_problem(data, csv_title, speeds))
    tap_and_wait(run, BACK, switch_line(check["hub"]), check["window"])
    run.wait_for_screen(os.path.join(shots, "hub-after-%d.png" % check["window"]),
                        ink_in(title_box, title, WHITE, YELLOW), GIVE_UP_S)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_krotor_planter(session, orvane, writer, proto, "checks", OPTIONS, insecticide=True)
        leave_row_alarm_jumps(run)
        run.wait_for_dashboard()
        run.answer_popup(RADAR_EVENT, 1)
        open_health_checks_hub(run)
        for cell, box in CELL_LABELS.items():
            run.wait_for_screen(os.path.join(shots, "checks-before.png"),
                                ink_in(box, "the cell's label at %s" % (cell,), YELLOW, WHITE), GIVE_UP_S)
        shown_hub = None
        for check in CHECKS:
            if check["hub"] != shown_hub:
                if shown_hub is not None:
                    tap_and_wait(run, BACK, switch_line(HEALTH_CHECKS_HUB_WINDOW), shown_hub)
                tap_and_wait(run, check["cell"], switch_line(check["hub"]), HEALTH_CHECKS_HUB_WINDOW)
                shown_hub = check["hub"]
            run_check(run, session, check, shots)

        stamps = stored_check_times(run, session, proto, *(check["stamp"] for check in CHECKS))
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        for check in CHECKS:
            found = re.search(check["event"], events, re.M)
            if not found or found.group(1) != str(ROWS):
                fail("no passed %s event with every row in system_log.txt, which ends:\n%s"
                     % (check["name"], events[-1500:]))

        run = session.start(orvane, "restart", OPTIONS)
        leave_row_alarm_jumps(run)
        run.wait_for_dashboard()
        run.answer_popup(RADAR_EVENT, 1)
        open_health_checks_hub(run)
        for cell, box in CELL_LABELS.items():
            run.wait_for_screen(os.path.join(shots, "checks-after.png"),
                                ink_in(box, "the cell's label at %s" % (cell,), WHITE, YELLOW), GIVE_UP_S)
        run.stop()
    print("PASS: the four kRotor planter checks passed and were stored (%s)" % stamps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
