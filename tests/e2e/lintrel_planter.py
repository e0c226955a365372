"""The planter with a Lintrel module that the Lintrel checks and the swath
timing calibration run on: its set-up between a first start and the test's
own start, the taps to its hub, what its checks store and how their screens
frame its rows."""
import os
import re
import subprocess

from orvane_companion_gateway_test import Schemas
from orvane_lintrel_liquid_rate_change_test import LIQUID_DRIVE
from planter_config_patch import LINTREL_MODULE, protobuf_field
from screen_session import (GIVE_UP_S, box_pixels, fail, merge_into_planter_config, pixel, read_text,
                            replace_in_planter_config, switch_line, tap_and_wait)
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

ROWS = 16
VARIABLE_RATE, SWATH_CONTROL = 5, 6
# Drive section 0 seeds every row; the other five stay disabled.
SEEDING_DRIVE = ("planting_drive_section { state: VR_DRIVE_STATE_SEEDING rows: ACTIVE_ROWS_ALL "
                 "tank { default_population: 32000 } }%s%s"
                 % (" planting_drive_section { }" * 5, " row_section: 0" * ROWS))
# PlanterConfig.swath_control (6): control_style (1) CONTROL_ROW_CLUTCHES (1),
# clutch_type (2) CLUTCH_TYPE_AIR (1), section_count (3) one a row and
# row_swath_section (4, sint32) r on row r.
AIR_ROW_CLUTCHES = protobuf_field(6, 2, protobuf_field(1, 0, 1) + protobuf_field(2, 0, 1) +
                                  protobuf_field(3, 0, ROWS) + b"".join(protobuf_field(4, 0, 2 * row)
                                                                      for row in range(ROWS)))
# PlanterConfig.planter (3) . drive_system (21) = DRIVE_SYSTEM_HYDRAULIC (1).
HYDRAULIC_DRIVES = protobuf_field(3, 2, protobuf_field(21, 0, 1))
# --d_system_info's line of the module's presence.
LNM_ACTIVE = r"system_info_data Periph LNM1 state \d+ -> 1$"
# Its lines of the seed sensors' presence: the connector's two halves, which
# come up after the module.
SEED_SENSORS_ACTIVE = [r"system_info_data Periph TK1%s state \d+ -> 1\b" % half for half in "AB"]
# The simulated cab strip: one tap on Autoload holds the auto-load switches,
# one on Lift Switch lifts the planter and the next lowers it.
AUTOLOAD = (240, 526)
LIFT_SWITCH = (558, 526)
LINTREL_CELL = (67, 144)
LINTREL_HUB_WINDOW = 121
PRESS_TO_CONTINUE = (271, 297)
LOG = "Orvane_LintrelTests.csv"
# The check screens' row strips: the factory planter's rows sit on the first
# connector's outputs in order, row r's strip cell at x 113 + 26 r from y 281;
# the left edge of its frame, black unless the check marks the row.
STRIP_EDGE = (113, 291)
STRIP_PITCH = 26
FRAMES = {(14, 142, 49): "green", (255, 0, 0): "red", (255, 255, 255): "white"}
# Inside the second module's swath grid, drawn only while swath sections are checked.
SECOND_GRID = (176, 270)
MODULE_PANEL = (66, 145, 53)
# The top edge of motor 1's frame in the motor panel of the wiring check.
FIRST_MOTOR_FRAME = (73, 97)
WHITE = (255, 255, 255)


def saved_working_set(session, orvane, options):
    """A first start saves the working set; returns its config folder."""
    first = session.start(orvane, "first-start", options)
    first.wait_for_dashboard()
    first.stop()
    return os.path.join(session.work, "config")


def seeding_lintrel_planter(session, orvane, proto, options, fields=b""):
    """Saves the working set and gives its planter drive motor 1 seeding
    every row, air row clutches with one swath section a row, a Lintrel
    module and the fields given."""
    config = saved_working_set(session, orvane, options)
    replace_in_planter_config(config, VARIABLE_RATE, Schemas(proto).encode("veltrin.config.PlanterConfig",
                                                                           "variable_rate { %s }" % SEEDING_DRIVE))
    replace_in_planter_config(config, SWATH_CONTROL, AIR_ROW_CLUTCHES)
    merge_into_planter_config(config, LINTREL_MODULE + fields)


def liquid_lintrel_planter(session, orvane, simfile_writer, proto, recording, fields=b""):
    """Records the simulation file with the writer's options recording,
    saves the working set and gives its planter a Lintrel module whose first
    drive section pumps liquid to every row, in manual mode at a saved
    5 gal/acre, and the fields given."""
    subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat")] + recording, check=True)
    config = saved_working_set(session, orvane, [])
    replace_in_planter_config(config, VARIABLE_RATE, Schemas(proto).encode("veltrin.config.PlanterConfig",
                                                                           LIQUID_DRIVE))
    merge_into_planter_config(config, LINTREL_MODULE + fields)


def open_lintrel_hub(run):
    """From the run screen through the health-checks hub to the Lintrel hub."""
    open_health_checks_hub(run)
    tap_and_wait(run, LINTREL_CELL, switch_line(LINTREL_HUB_WINDOW), HEALTH_CHECKS_HUB_WINDOW)


def leave_results(run, results, check_window):
    """Back from a check's results window to the hub. The results window
    skips the check's own window only when it was opened from it: after row
    details the program opened by itself over it were left by Back, its Back
    shows the check's window, which Back leaves in turn as the operator does."""
    shown = tap_and_wait(run, BACK, r"Window: do_switch\((%d|%d)=" % (LINTREL_HUB_WINDOW, check_window), results)
    if int(shown.group(1)) == check_window:
        tap_and_wait(run, BACK, switch_line(LINTREL_HUB_WINDOW), check_window)


def row_frames(png):
    """The frame of each row's strip cell: "green", "red", "white" or "plain"."""
    x, y = STRIP_EDGE
    line = box_pixels(png, (x, y, STRIP_PITCH * ROWS, 1))[0]
    return [FRAMES.get(line[STRIP_PITCH * row], "plain") for row in range(ROWS)]


def framed(frames, colour):
    """The rows (from 0) whose frames are of the colour."""
    return [row for row, frame in enumerate(frames) if frame == colour]


def swath_step_shown(png):
    """Whether the screen draws the swath grids of the check's swath section step."""
    return pixel(png, *SECOND_GRID) == MODULE_PANEL


def motor_framed(png):
    """Whether motor 1 is framed as the motor under test."""
    return pixel(png, *FIRST_MOTOR_FRAME) == WHITE


def section_of(text, title):
    """The test log's section of title, to the next section."""
    start = text.find(title)
    if start < 0:
        return ""
    end = text.find("\n[", start + 1)
    return text[start:] if end < 0 else text[start:end]


def stored_section(run, work, title, passed):
    """Waits for the test log's section of title; fails unless it is
    complete and passed ("Yes") or not ("No"). Returns the section."""
    data = os.path.join(work, "data", LOG)
    section = run.wait_for(lambda: section_of(read_text(data), title), GIVE_UP_S, "no %s section in %s" % (title, LOG))
    if not re.search(r"^test_state=,Complete$", section, re.M) or not re.search(r"passed=,%s" % passed, section):
        fail("the stored section is not a complete check with passed %s:\n%s" % (passed, section[:3000]))
    return section


def stored_events(work, events):
    """Fails unless system_log.txt, which the program writes at the latest
    when it stops, holds each of the events."""
    text = read_text(os.path.join(work, "system_log.txt"))
    missing = [event for event in events if event not in text]
    if missing:
        fail("system_log.txt holds no %s; it ends:\n%s" % (", ".join('"%s"' % e for e in missing), text[-1500:]))
    return text
