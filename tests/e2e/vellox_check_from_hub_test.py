#!/usr/bin/env python3
"""The Vellox voltage/current check run by taps from the run screen against
the simulated row modules' Vellox belts, end to end, to its stored result.

The simulation file writer records a 16-row planter on kRotor drives. A
first start saves the working set; the planter file is then given kRotor
drives and Vellox settings, so that the simulator fits a Vellox belt behind
each row's module. The belts run at the speed the display's belt
configuration gives for the load speed the check broadcasts, and answer the
check's high-speed data requests with that speed and the light load of it.
No option forces a system or starts the check.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63) and
the Health checks picture (43) show the Vellox cell's label in yellow
(never run); the cell opens the Vellox hub (142), whose tile, also in
yellow, opens the check (143). "Press to Test" starts it once the debug log
shows every row's module up (the simulated cab strip's Master Plant switch
is on; a start the modules do not answer is refused with a popup, answered,
and the check started again); it
runs to COMPLETE, the result
table's first rows show "Pass" cells in green and ./data holds its CSV log
with every row's belt at the speeds of the configuration (54.2 ft/s at
0.5 mph, 182.4 ft/s at 10 mph, in the log's 0.2 ft/s steps). Enter returns
to the hub, whose tile is white; the planter file's healthcheck_timestamps
then hold the check's time and system_log.txt its passed event with every
row reporting. After a restart window 43 shows the Vellox label white.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    vellox_check_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from krotor_planter import ROWS, start_vellox_planter
from screen_session import (GIVE_UP_S, Session, fail, pixel, popup_key, read_text, skip_without, switch_line,
                            tap_and_wait, wait_for_log)
from setup_hubs import (HEALTH_CHECKS_HUB_WINDOW, WHITE, YELLOW, bright_green, ink_in, open_health_checks_hub,
                        stored_check_times)

OPTIONS = ["--sim", "--virtual_incab", "--d_vellox_health_check", "--d_system_info"]
HUB_WINDOW, CHECK_WINDOW = 142, 143
VELLOX_CELL, VELLOX_LABEL = (202, 144), (139, 100, 124, 86)
# The hub's tile (where it is tapped, the screen box of its title).
TILE, TILE_TITLE = (94, 166), (16, 81, 156, 94)
PRESS_TO_TEST = (271, 297)
ENTER = (590, 140)
DONE = r"VelloxVoltageCurrentTest _update_state state changed from ACTIVE to (\w+)"
NO_MODULES = r"Popup: Showing popup .*no SRMs responded"
# A row module coming up (--d_system_info).
ROW_MODULE_UP = re.compile(r"system_info_data Periph SRM (\d+) state \d+ -> [1-3]$", re.M)
# The Pass/Fail cell of the result table's first eight rows, above its text.
PASS_CELLS = [(66, 184 + round(37.6 * row)) for row in range(8)]
CSV = ("Orvane_Vellox_Voltage_Current_Test.csv", "[Vellox Voltage Current Health Check ",
       [("DATA_1", "54.20"), ("DATA_2", "182.40")])
PASSED_EVENT = r"^1264\t.* - (\d+) of \1 SRMs reporting"
RUN_S = 120


def rows_passed(png):
    cells = [pixel(png, x, y) for x, y in PASS_CELLS]
    return None if all(bright_green(cell) for cell in cells) else "the first rows' Pass/Fail cells are %s" % cells


def run_check(run):
    """Opens the check from the hub and starts it once every row's module
    is up, as the operator waits for the modules; a start before they
    answer ends with "no SRMs responded", which is answered, and the check
    started again, as an operator would."""
    run.wait_for(lambda: len(set(ROW_MODULE_UP.findall(run.text()))) >= ROWS, GIVE_UP_S,
                 lambda: "only the row modules %s came up" % sorted(set(ROW_MODULE_UP.findall(run.text())), key=int))
    for _ in range(3):
        after = tap_and_wait(run, TILE, switch_line(CHECK_WINDOW), HUB_WINDOW).end()
        run.tap(*PRESS_TO_TEST, window=CHECK_WINDOW)
        done = wait_for_log(run, DONE, after, RUN_S)
        if done.group(1) == "COMPLETE":
            return
        if done.group(1) != "STOPPED_ERROR":
            fail("the check ended %s" % done.group(1))
        popup = wait_for_log(run, NO_MODULES, after, GIVE_UP_S)
        run.answer_popup(popup_key(popup), 1, then=switch_line(HUB_WINDOW))
    fail("the check never found the row modules")


def speed_problem(data, csv_title, speeds):
    """What the stored CSV log lacks: its title, or in each data stage's
    speed maximum lines every row's belt at the target (a period in which a
    row sent no reading leaves its cell empty)."""
    text = read_text(data)
    if not text.startswith(csv_title):
        return "%s starts %r" % (os.path.basename(data), text[:80])
    for stage, target in speeds:
        lines = [line.split(",") for line in text.splitlines() if ",%s,speed,maximum," % stage in line]
        rows = [cells[cells.index("maximum") + 1:] for cells in lines]
        readings = [set(cells[row] for cells in rows if row < len(cells) and cells[row]) for row in range(ROWS)]
        if not rows or any(seen != {target} for seen in readings):
            return "the %s speed maxima of %s by row are %s" % (stage, os.path.basename(data), readings)
    return None


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = start_vellox_planter(session, orvane, writer, proto, "check", OPTIONS)
        run.wait_for_dashboard()
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "checks-before.png"),
                            ink_in(VELLOX_LABEL, "the Vellox cell's label", YELLOW, WHITE), GIVE_UP_S)
        tap_and_wait(run, VELLOX_CELL, switch_line(HUB_WINDOW), HEALTH_CHECKS_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"),
                            ink_in(TILE_TITLE, "the hub tile's title", YELLOW, WHITE), GIVE_UP_S)
        run_check(run)
        run.wait_for_screen(os.path.join(shots, "result.png"), rows_passed, GIVE_UP_S)
        name, title, speeds = CSV
        data = os.path.join(session.work, "data", name)
        run.wait_for(lambda: speed_problem(data, title, speeds) is None, GIVE_UP_S,
                     lambda: speed_problem(data, title, speeds))
        tap_and_wait(run, ENTER, switch_line(HUB_WINDOW), CHECK_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hub-after.png"),
                            ink_in(TILE_TITLE, "the hub tile's title", WHITE, YELLOW), GIVE_UP_S)
        stamps = stored_check_times(run, session, proto, "vellox")
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        found = re.search(PASSED_EVENT, events, re.M)
        if not found or found.group(1) != str(ROWS):
            fail("no passed Vellox event with every row in system_log.txt, which ends:\n%s" % events[-1500:])

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_health_checks_hub(restarted)
        restarted.wait_for_screen(os.path.join(shots, "checks-after.png"),
                                  ink_in(VELLOX_LABEL, "the Vellox cell's label", WHITE, YELLOW), GIVE_UP_S)
        restarted.stop()
    print("PASS: the Vellox check passed and was stored (%s)" % stamps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
