#!/usr/bin/env python3
"""The gyro/acceleration health check run by taps from the run screen
against the simulated head module, end to end, to its stored result.

The simulation file writer records a 16-row planter on kRotor drives on
70 m passes, driving two passes at a time: it stands 30 s at the start of a
pass, starts at 3 ft/s^2 to 5 mph, drives the pass, turns right, drives the
next pass, turns left and stops where the next pass begins. A first start
saves the working set, into which kRotor drives are merged, so that the
simulator builds the head module, whose gyro reports the turns the display
tells it of and whose accelerometer the speed changes of the replayed drive.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63) and
the Health checks picture (43) open the hub; five presses of Down there
reveal its "Gyro/Accel Checks" cell, in yellow (never run), which opens the
check (153). Its Enter cell opens the gyro zeroing screen (152), whose
"Press to Zero" zeroes the module's gyro; Back returns to the check. Once
the tractor stands, "Press to Continue" starts the check (a start while it
moves is refused with a popup, answered, and tried again at the next
standstill); the drive takes it through its straight, right-turn and
left-turn stages to "Test Passed". The planter file's
healthcheck_timestamps then hold the gyro time, system_log.txt the passed
event, and ./data the CSV log, whose rows show the start's acceleration,
the right turn's positive and the left turn's negative turn rate. Back
shows the checklist again, a second Back the hub, where the cell, revealed
again, has a white label, as it has after a restart. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    gyro_accel_check_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import sys

from planter_config_patch import KROTOR_DRIVES
from planter_start import merged, record_simulation, start_patched
from screen_session import (GIVE_UP_S, Session, box_pixels, decoded_planter_config, decoded_section, fail, light,
                            popup_key, read_text, skip_without, switch_line, tap_and_wait, wait_for_log)
from setup_hubs import (BACK, HEALTH_CHECKS_HUB_WINDOW, WHITE, YELLOW, ink_in, open_health_checks_hub, press_to_zero,
                        stored_check_times)

OPTIONS = ["--sim", "--d_gyro_offset"]
CHECK_WINDOW, ZERO_WINDOW = 153, 152
DOWN, ENTER = (590, 330), (590, 140)
# Window 43's Gyro/Accel cell and the screen box of its label.
GYRO_CELL, GYRO_LABEL = (337, 240), (274, 196, 124, 86)
POPUP_ANSWERED = r"Popup: User pressed button 1"
PRESS_TO_CONTINUE = (270, 283)
# The gyro zeroed and reading, the tractor standing.
STANDING = r"update_latest_values .* gyrtrv=1 mph=0\.0$"
STARTED_OR_MOVING = r"(update_screen active=1 )|(Popup: Showing popup .*must not be moving)"
VERDICT = r"update_screen active=([45]) "
# The "Test Passed" box of state 4.
PASSED_BOX = (1, 151, 538, 42)
CSV = "Orvane_Gyro_Acceleration_Test.csv"
CSV_TITLE = "[Gyro/Acceleration Health Check "
CSV_COLUMNS = ("Seconds After Test Start,Test Stage,Radar Speed In MPH,GPS Speed In MPH,GPS Heading In Degrees,"
               "Gyro Heading In Degrees,Gyro Turn Rate In Degrees/Second,Forward Acceleration In Gs")
PASSED_EVENT = r"^1074\t"
# Two passes and their turns, the stand and the start's last try: under three minutes.
RUN_S = 240


def reveal_gyro_cell(run):
    """Window 43 hides the Gyro/Accel cell each time it is shown; five Downs reveal it."""
    run.tap_times(*DOWN, 5, window=HEALTH_CHECKS_HUB_WINDOW)


def zero_gyro(run, session, proto, shots):
    tap_and_wait(run, ENTER, switch_line(ZERO_WINDOW), CHECK_WINDOW)
    zeroed = press_to_zero(run, ZERO_WINDOW)
    run.wait_for(lambda: re.search(r"zero_offset: 50\b", decoded_section(decoded_planter_config(session.work, proto),
                                                                         "gyro")),
                 GIVE_UP_S, "the saved planter file never held the zero offset of 50 %")
    run.wait_for_popup(zeroed, os.path.join(shots, "zeroed.png"))
    run.answer_popup(zeroed, 1, then=POPUP_ANSWERED)
    tap_and_wait(run, BACK, switch_line(CHECK_WINDOW), ZERO_WINDOW)


def start_standing(run):
    """Presses "Press to Continue" once the tractor stands; a refusal
    because it moves (the stand ended meanwhile) is answered and the start
    tried at the next stand."""
    for _ in range(3):
        wait_for_log(run, STANDING, len(run.text()), RUN_S)
        found = tap_and_wait(run, PRESS_TO_CONTINUE, STARTED_OR_MOVING, CHECK_WINDOW)
        if found.group(1):
            return found.end()
        run.answer_popup(popup_key(found), 1)
    fail("the check never started at a standstill")


def csv_rows(path):
    """The stage and the readings of each row of the CSV log."""
    lines = read_text(path).splitlines()
    if len(lines) < 3 or not lines[0].startswith(CSV_TITLE) or lines[1] != CSV_COLUMNS:
        fail("%s starts %r" % (CSV, lines[:2]))
    rows = []
    for line in lines[2:]:
        cells = line.split(",")
        if len(cells) != 8:
            fail("%s has the row %r" % (CSV, line))
        rows.append((cells[1], [float(cell) for cell in cells[2:]]))
    return rows


def csv_figures(rows):
    """The straight's largest acceleration (G), the right turn's largest
    turn rate and the left turn's largest to the left (deg/s)."""
    def column(stage, index):
        return [values[index] for name, values in rows if name == stage]

    return max(column("straight", 5)), max(column("right", 4)), min(column("left", 4))


def csv_problem(rows):
    """What the rows lack of the drive: the start's acceleration (about
    3 ft/s^2, 0.093 G), the right turn's turn rate (5 mph on a 20 ft
    radius, 21 deg/s) to the right and the left turn's to the left."""
    stages = [name for name, _ in rows]
    if stages[:1] != ["straight"] or "right" not in stages or "left" not in stages:
        return "the stages are %s" % sorted(set(stages))
    accel, right, left = csv_figures(rows)
    if not 0.08 <= accel <= 0.12:
        return "the straight's largest acceleration is %s G" % accel
    if not 15.0 <= right <= 25.0:
        return "the right turn's largest turn rate is %s deg/s" % right
    if not -25.0 <= left <= -15.0:
        return "the left turn's largest turn rate to the left is %s deg/s" % left
    return None


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        record_simulation(session, writer, "70", "--krotor", "--drive-laps=2", "--duration=900")
        run = start_patched(session, orvane, "check", OPTIONS, merged(KROTOR_DRIVES))
        run.wait_for_dashboard()
        open_health_checks_hub(run)
        reveal_gyro_cell(run)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"),
                            ink_in(GYRO_LABEL, "the Gyro/Accel cell's label", YELLOW, WHITE), GIVE_UP_S)
        tap_and_wait(run, GYRO_CELL, switch_line(CHECK_WINDOW), HEALTH_CHECKS_HUB_WINDOW)
        zero_gyro(run, session, proto, shots)
        started = start_standing(run)
        verdict = wait_for_log(run, VERDICT, started, RUN_S)
        data = os.path.join(session.work, "data", CSV)
        if verdict.group(1) != "4":
            run.screenshot(os.path.join(shots, "failed.png"))
            fail("the check failed; its log ends:\n%s" % "\n".join(read_text(data).splitlines()[-20:]))
        run.wait_for_screen(os.path.join(shots, "passed.png"), lambda png: None if any(
            light(*point) for row in box_pixels(png, PASSED_BOX) for point in row) else "no \"Test Passed\"",
                            GIVE_UP_S)
        rows = csv_rows(data)
        problem = csv_problem(rows)
        if problem:
            fail("the CSV log does not show the drive: %s" % problem)
        figures = "%s G, %s and %s deg/s" % csv_figures(rows)
        stamps = stored_check_times(run, session, proto, "gyro")
        # A first Back returns the check to its checklist, a second leaves it.
        tap_and_wait(run, BACK, r"back_button_clicked active=4\b", CHECK_WINDOW)
        tap_and_wait(run, BACK, switch_line(HEALTH_CHECKS_HUB_WINDOW), CHECK_WINDOW)
        reveal_gyro_cell(run)
        run.wait_for_screen(os.path.join(shots, "hub-after.png"),
                            ink_in(GYRO_LABEL, "the Gyro/Accel cell's label", WHITE, YELLOW), GIVE_UP_S)
        run.stop()
        events = read_text(os.path.join(session.work, "system_log.txt"))
        if not re.search(PASSED_EVENT, events, re.M):
            fail("no passed gyro/acceleration event in system_log.txt, which ends:\n%s" % events[-1500:])

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_health_checks_hub(restarted)
        reveal_gyro_cell(restarted)
        restarted.wait_for_screen(os.path.join(shots, "hub-restarted.png"),
                                  ink_in(GYRO_LABEL, "the Gyro/Accel cell's label", WHITE, YELLOW), GIVE_UP_S)
        restarted.stop()
    print("PASS: the gyro/acceleration check passed (%s) and was stored (%s)" % (figures, stamps))
    return 0


if __name__ == "__main__":
    sys.exit(main())
