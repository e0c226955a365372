#!/usr/bin/env python3
"""The Lintrel health-check hub, the stored setup/wiring results and the
voltage/current check, end to end, on the simulator with a Lintrel planter.

A first start saves the working set; the planter is then given hydraulic
drives, a Lintrel module and one liquid drive section, and the data folder
a Lintrel test log whose setup/wiring record failed swath sections 2, 3, 4
and 7 (one row each). The simulated system reports no Lintrel module, so
the starts run with --diag_forced_systems, which the hub counts as a
Lintrel system, and --d_lnm_health_check, which logs the start and cancel
commands the data processing thread receives.

On the second start taps on the run screen's setup cell (window 11), the
"Systems" tab (63), the Health checks picture (43) and its "Lintrel\nHealth
Checks" cell open the hub (121). Down ("Previous\nResults") opens results
mode with its popup, whose "OK" closes it; the "Setup /\nWiring" tile opens
window 124, which shows yellow "Seed Present" cells on the rows of the
failed sections only. Back returns to window 121 in results mode, untold:
no results-mode popup is added, and the title ("Previous Results") and the
Down cell are as results mode drew them; Back again shows start mode (the
Down cell reads "Previous\nResults" again). The "Voltage /\nCurrent" tile opens
window 125; "Press to Continue" logs "Start calibration 5", Back logs
"Cancel calibration 5" and, once the check reports it stopped, window 121
shows. The "Hydraulic\nMotor Purge" tile opens window 131; "Press to Purge
Motors" logs "Start calibration 10", Back logs "Cancel calibration 10" and
stays, and Home shows the run screen. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    lintrel_health_checks_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

from orvane_companion_gateway_test import Schemas
from orvane_lintrel_liquid_rate_change_test import LIQUID_DRIVE, VARIABLE_RATE
from planter_config_patch import LINTREL_MODULE, protobuf_field
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, SCREEN_POPUP_ADDED, Session, fail, ink_columns, light,
                            merge_into_planter_config, pixel, popup_frame, popup_key, replace_in_planter_config,
                            skip_without, switch_line, tap_and_wait, text_width,
                            wait_for_log)
from setup_hubs import HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

OPTIONS = ["--sim", "--diag_forced_systems", "--d_lnm_health_check"]
# PlanterConfig.planter (3) . drive_system (21) = DRIVE_SYSTEM_HYDRAULIC (1).
HYDRAULIC_DRIVES = protobuf_field(3, 2, protobuf_field(21, 0, 1))
LINTREL_CELL = (67, 144)
WIRING_TILE = (94, 166)
VOLTAGE_TILE = (94, 366)
PURGE_TILE = (446, 366)
HOME = (590, 48)
PRESS_TO_CONTINUE = (271, 297)
LINTREL_HUB_WINDOW, WIRING_RESULTS_WINDOW, VOLTAGE_WINDOW, PURGE_WINDOW = 121, 124, 125, 131
RESULTS_MODE_POPUP = r"Popup: Added popup .*Please Select the Health Check"
DOWN = (590, 330)
BACK = (590, 430)
DOWN_CELL_TEXT = (546, 295, 88, 82)
TITLE_BOX = (4, 5, 532, 40)
START_LINE = r"Start calibration 5\n"
CANCEL_LINE = r"Cancel calibration 5\n"
LOG_READ_LINE = r"LNM Test Log:  loading data"
PURGE_START_LINE = r"Start calibration 10\n"
PURGE_CANCEL_LINE = r"Cancel calibration 10\n"
SECTIONS = 8
FAILED_SECTIONS = (2, 3, 4, 7)
YELLOW = (255, 255, 0)
GREY = (224, 224, 224)


def flags(rows):
    return ",".join("Yes" if row in rows else "No" for row in range(1, 55))


def wiring_log():
    """The log section of a setup/wiring run whose sections 2, 3, 4 and 7 saw no seed."""
    lines = ["[Lintrel Health Check Setup / Wiring Test]",
             "test_state=,Complete",
             "test_date=,2026-03-01T12:00:00Z",
             "drive_motor_section_enabled=,Yes,No,No,No,No,No",
             "drive_motor_section_passed=,Yes,No,No,No,No,No",
             "drive_motor_rows_expected_1=," + flags(range(1, SECTIONS + 1)),
             "drive_motor_rows_detected_1=," + flags(range(1, SECTIONS + 1)),
             "drive_motor_test_passed=,Yes",
             "swath_section_section_enabled=," + flags(range(1, SECTIONS + 1)),
             "swath_section_section_passed=," + flags([s for s in range(1, SECTIONS + 1) if s not in FAILED_SECTIONS])]
    for section in range(1, SECTIONS + 1):
        lines.append("swath_section_rows_expected_%d=,%s" % (section, flags([section])))
        lines.append("swath_section_rows_detected_%d=,%s" % (
            section, flags([] if section in FAILED_SECTIONS else [section])))
    lines += ["swath_section_test_passed=,No", "swath_section_count=,%d" % SECTIONS]
    return "\n".join(lines) + "\n"


def detected_cell(listed_row):
    """A point of the "Seed Present" cell of the listed row (the motor is row 0)."""
    return (1 + 365 + 4, 51 + 95 + 33 * listed_row + 4)


def failed_rows_yellow(png):
    for section in range(1, SECTIONS + 1):
        want = YELLOW if section in FAILED_SECTIONS else GREY
        got = pixel(png, *detected_cell(section))
        if got != want:
            return "section %d's Seed Present cell is %s, not %s" % (section, got, want)
    return None


def start_mode(png):
    return None if text_width(png, DOWN_CELL_TEXT, light) > 20 else "the Down cell shows no \"Previous Results\""


def results_mode(title, down):
    """Results mode: the results title's and Down cell's ink, with no popup
    (the simulated radar's event is answered by the wait)."""
    def problem(png):
        if popup_frame(png):
            return "a popup shows"
        if ink_columns(png, DOWN_CELL_TEXT, light) != down:
            return "the Down cell is not as results mode draws it"
        if ink_columns(png, TITLE_BOX, light) != title:
            return "the title is not \"Previous Results\""
        return None
    return problem


def step(run, point, window, line, *lines):
    """Taps the point of window and waits for the line and then each of
    lines to follow in the debug log."""
    after = len(run.text())
    tap_and_wait(run, point, line, window)
    for later in lines:
        wait_for_log(run, later, after, GIVE_UP_S)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    schemas = Schemas(proto)
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        config = os.path.join(session.work, "config")
        replace_in_planter_config(config, VARIABLE_RATE, schemas.encode("veltrin.config.PlanterConfig", LIQUID_DRIVE))
        merge_into_planter_config(config, HYDRAULIC_DRIVES + LINTREL_MODULE)
        os.makedirs(os.path.join(session.work, "data"), exist_ok=True)
        with open(os.path.join(session.work, "data", "Orvane_LintrelTests.csv"), "w") as out:
            out.write(wiring_log())

        run = session.start(orvane, "health-checks", OPTIONS)
        run.wait_for_dashboard()
        # The results tiles open only once the data processing thread has read the log.
        wait_for_log(run, LOG_READ_LINE, 0, GIVE_UP_S)
        open_health_checks_hub(run)
        step(run, LINTREL_CELL, HEALTH_CHECKS_HUB_WINDOW, switch_line(LINTREL_HUB_WINDOW))
        run.wait_for_screen(os.path.join(shots, "hub.png"), start_mode, GIVE_UP_S)
        notice = popup_key(tap_and_wait(run, DOWN, SCREEN_POPUP_ADDED, LINTREL_HUB_WINDOW))
        run.wait_for_popup(notice, os.path.join(shots, "results-mode-popup.png"))
        run.answer_popup(notice)
        results_shot = os.path.join(shots, "results-mode.png")
        run.wait_for_screen(results_shot, lambda png: "a popup shows" if popup_frame(png) else None, GIVE_UP_S)
        results_title = ink_columns(results_shot, TITLE_BOX, light)
        results_down = ink_columns(results_shot, DOWN_CELL_TEXT, light)
        if results_title is None or ink_columns(os.path.join(shots, "hub.png"), TITLE_BOX, light) == results_title:
            fail("results mode drew no title of its own")
        step(run, WIRING_TILE, LINTREL_HUB_WINDOW, switch_line(WIRING_RESULTS_WINDOW))
        run.wait_for_screen(os.path.join(shots, "wiring-results.png"), failed_rows_yellow, GIVE_UP_S)
        back = len(run.text())
        step(run, BACK, WIRING_RESULTS_WINDOW, switch_line(LINTREL_HUB_WINDOW))
        run.wait_for_screen(os.path.join(shots, "results-again.png"), results_mode(results_title, results_down),
                            GIVE_UP_S)
        if re.search(RESULTS_MODE_POPUP, run.text()[back:]):
            fail("the hub told results mode again on the way back")
        run.tap(*BACK, window=LINTREL_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hub-again.png"), start_mode, GIVE_UP_S)
        step(run, VOLTAGE_TILE, LINTREL_HUB_WINDOW, switch_line(VOLTAGE_WINDOW))
        step(run, PRESS_TO_CONTINUE, VOLTAGE_WINDOW, START_LINE)
        run.screenshot(os.path.join(shots, "voltage-started.png"))
        step(run, BACK, VOLTAGE_WINDOW, CANCEL_LINE, switch_line(LINTREL_HUB_WINDOW))
        run.screenshot(os.path.join(shots, "hub-after-cancel.png"))
        step(run, PURGE_TILE, LINTREL_HUB_WINDOW, switch_line(PURGE_WINDOW))
        step(run, PRESS_TO_CONTINUE, PURGE_WINDOW, PURGE_START_LINE)
        run.screenshot(os.path.join(shots, "purge-waiting.png"))
        step(run, BACK, PURGE_WINDOW, PURGE_CANCEL_LINE)
        step(run, HOME, PURGE_WINDOW, switch_line(DASHBOARD_WINDOW))
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
