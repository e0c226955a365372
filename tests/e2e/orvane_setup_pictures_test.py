#!/usr/bin/env python3
"""The setup screens' pictures where they land, reached by taps, end to end.

The simulation file writer records a Nimbrel module with a lift switch
(--nimbrel), so no lift switch popup covers the screens. A first start
saves the working set; the test makes its planter a
dual-front Nimbrel one in manual control (so window 34 offers its off-center buttons and the
simulator builds the module, and window 76 shows its target buttons) with air row clutches for swath control, and
puts the Nimbrel tile in the third place of the run screen's six-tile layout. Then, from the run screen: the setup
cell, the "Systems" tab (63) and its GPS button open the GPS hub (22); its
"Planter" button the planter geometry (34), whose "Off Center Distance 1"
opens window 24: the row-centre offset picture right of the keypad shows
the tractor's body. Back twice to 22, its "GPS Communications" button
(23) and back; the up cell opens the offset check
(112), whose first step's picture shows a red flag. Home, the setup cell,
"Systems", the Lintrel picture (26), its "Swath Configuration" (36) and
"Coverage Pattern" open window 39, whose offset faces show their soil, its
pattern faces their covered ground and its view the covered headland over
the seed rows. Home, then a tap on the Nimbrel tile opens window 76, whose target buttons show their arrows (a
white arrow on a dark face). No value box on the way logs a format that
does not take its value's type. Each picture is checked in a screenshot, kept
in the working folder's shots until the session ends. The program must
exit 0. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    orvane_setup_pictures_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import subprocess
import sys

from down_force_screens_test import NIMBREL_SYSTEM, NIMBREL_TILE_CENTRE, PRESENT, put_tile_in_layout
from orvane_gps_offset_test import (COMMUNICATION_BUTTON, DUAL_FRONT, GPS_BUTTON, OFF_CENTER_BUTTON, PLANTER_BUTTON,
                                    SETUP_CELL, SYSTEMS_TAB)
from planter_config_patch import AIR_CLUTCH_SWATH_CONTROL, MANUAL_DOWN_FORCE, NIMBREL_EXPECTED
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, merge_into_planter_config, pixel, skip_without,
                            switch_line, tap_and_wait, wait_for_log)

OPTIONS = ["--sim", "--d_system_info", "--d_popups"]
BACK = (590, 430)
UP_CELL = (590, 240)
HOME_CELL = (590, 48)
SETUP_WINDOW, SYSTEMS_WINDOW, GPS_HUB_WINDOW, GEOMETRY_WINDOW, OFFSET_WINDOW = 11, 63, 22, 34, 24
COMMUNICATION_WINDOW, OFFSET_CHECK_WINDOW, CONTROL_CENTER_WINDOW = 23, 112, 76
LINTREL_WINDOW, SWATH_SECTIONS_WINDOW, COVERAGE_WINDOW = 26, 36, 39
LINTREL_PICTURE = (266, 400)
SWATH_CONFIGURATION_BUTTON = (336, 98)
COVERAGE_PATTERN_BUTTON = (472, 98)
# What a value box logs when its format does not take the value's type.
FORMAT_ERROR = "TEXTBOX FORMAT ERROR"


def near(got, wanted, within=24):
    return all(abs(a - b) <= within for a, b in zip(got, wanted))


def spots_problem(spots):
    """A screenshot check: what the first of the (x, y, colour, what) spots lacks, or None."""
    def problem(png):
        for x, y, colour, what in spots:
            got = pixel(png, x, y)
            if not near(got, colour):
                return "%s: pixel (%d, %d) is %s, expected about %s" % (what, x, y, got, colour)
        return None
    return problem


ORANGE = (199, 128, 38)
# Window 24: the offset picture at (271, 56), its tractor's bonnet.
OFFSET_PICTURE = [(271 + 121, 56 + 45, ORANGE, "window 24's row-centre offset picture")]
# Window 112: the first step's picture at (2, 53), the left flag's cloth
# (its pole at x 44, its foot at the planter's gauge wheels, y 198).
STEP1_PICTURE = [(2 + 49, 53 + 198 - 21, (230, 26, 26), "window 112's first step picture")]


# Window 39: each face at its button's corner + (4, 4), its top-left: the
# offsets' soil (the left column, buttons from (10, 88) 84 apart) and the
# patterns' covered ground (from (441, 89), 112 apart); the view at
# (111, 91): the covered headland at its top, a seed row in its first section.
SOIL, COVERED, SEED_ROW = (140, 102, 64), (115, 191, 89), (13, 89, 13)
OFFSET_FACES = [(10 + 8, 88 + 84 * i + 8, SOIL, "window 39's offset face %d" % (i + 1)) for i in range(4)]
PATTERN_FACES = [(441 + 10, 89 + 112 * i + 10, COVERED, "window 39's pattern face %d" % (i + 1)) for i in range(3)]
COVERAGE_PICTURES = (OFFSET_FACES + PATTERN_FACES +
                     [(111 + 5, 91 + 5, COVERED, "window 39's view, its headland"),
                      (111 + 47, 91 + 250, SEED_ROW, "window 39's view, a seed row")])


# Window 76: the first up and down target buttons (content 191, 69 and 263,
# 69, 60 x 60): a dark face at the corner, the white arrow's shaft at the middle.
TARGET_ARROWS = [(1 + 191 + 6, 51 + 69 + 30, (64, 69, 77), "window 76's up arrow button face"),
                 (1 + 191 + 30, 51 + 69 + 40, (255, 255, 255), "window 76's up arrow"),
                 (1 + 263 + 30, 51 + 69 + 20, (255, 255, 255), "window 76's down arrow")]


def main():
    orvane, runtime, writer = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600", "--nimbrel"],
                       check=True)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        config = os.path.join(session.work, "config")
        merge_into_planter_config(config, DUAL_FRONT + NIMBREL_EXPECTED + NIMBREL_SYSTEM + MANUAL_DOWN_FORCE +
                                  AIR_CLUTCH_SWATH_CONTROL)
        put_tile_in_layout(config)

        run = session.start(orvane, "pictures", OPTIONS)
        run.wait_for_dashboard()
        shown = DASHBOARD_WINDOW
        for point, window in ((SETUP_CELL, SETUP_WINDOW), (SYSTEMS_TAB, SYSTEMS_WINDOW), (GPS_BUTTON, GPS_HUB_WINDOW),
                              (PLANTER_BUTTON, GEOMETRY_WINDOW), (OFF_CENTER_BUTTON, OFFSET_WINDOW)):
            tap_and_wait(run, point, switch_line(window), shown)
            shown = window
        run.wait_for_screen(os.path.join(shots, "offset_edit.png"), spots_problem(OFFSET_PICTURE), GIVE_UP_S)
        tap_and_wait(run, BACK, switch_line(GEOMETRY_WINDOW), OFFSET_WINDOW)
        tap_and_wait(run, BACK, switch_line(GPS_HUB_WINDOW), GEOMETRY_WINDOW)
        tap_and_wait(run, COMMUNICATION_BUTTON, switch_line(COMMUNICATION_WINDOW), GPS_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "communication.png"), lambda png: None, GIVE_UP_S)
        tap_and_wait(run, BACK, switch_line(GPS_HUB_WINDOW), COMMUNICATION_WINDOW)
        tap_and_wait(run, UP_CELL, switch_line(OFFSET_CHECK_WINDOW), GPS_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "offset_check.png"), spots_problem(STEP1_PICTURE), GIVE_UP_S)

        shown = OFFSET_CHECK_WINDOW
        for point, window in ((HOME_CELL, DASHBOARD_WINDOW), (SETUP_CELL, SETUP_WINDOW), (SYSTEMS_TAB, SYSTEMS_WINDOW),
                              (LINTREL_PICTURE, LINTREL_WINDOW), (SWATH_CONFIGURATION_BUTTON, SWATH_SECTIONS_WINDOW),
                              (COVERAGE_PATTERN_BUTTON, COVERAGE_WINDOW)):
            tap_and_wait(run, point, switch_line(window), shown)
            shown = window
        run.wait_for_screen(os.path.join(shots, "coverage.png"), spots_problem(COVERAGE_PICTURES), GIVE_UP_S)

        tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), COVERAGE_WINDOW)
        wait_for_log(run, PRESENT, 0, GIVE_UP_S)
        tap_and_wait(run, NIMBREL_TILE_CENTRE, switch_line(CONTROL_CENTER_WINDOW), DASHBOARD_WINDOW)
        run.wait_for_screen(os.path.join(shots, "control_center.png"), spots_problem(TARGET_ARROWS), GIVE_UP_S)
        run.stop()
        errors = [line for line in run.text().splitlines() if FORMAT_ERROR in line]
        if errors:
            fail("the walk logged value format errors:\n" + "\n".join(errors[:10]))
    print("PASS")


if __name__ == "__main__":
    main()
