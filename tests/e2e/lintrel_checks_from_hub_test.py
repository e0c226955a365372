#!/usr/bin/env python3
"""The Lintrel health checks run by taps from the run screen against the
simulated Lintrel module, end to end, to their stored results.

A first start saves the working set; the planter is then given hydraulic
drives, a Lintrel module, a first drive section that pumps liquid and an
electric row clutch on each of its 16 rows. The simulated module, which
replays no records, reports from its own state: present, the drive found,
healthy supplies whose currents follow the clutches and the motor the check
switches. No option forces a system or starts a check; --d_system_info logs
the module's presence, which the test waits for before it opens the hub
(the hub shows the presence it found on opening), and one tap on the
simulated cab strip's Autoload cell lifts and holds the auto-load switches
the checks of a planter with a drive wait for.

Taps on the run screen's setup cell (window 11), the "Systems" tab (63) and
the Health checks picture (43) show the "Lintrel\nHealth Checks" cell in
yellow (never run); it opens the hub (121). The "Voltage /\nCurrent" tile
opens window 125, whose "Press to Continue" starts the check; the check runs
its stages and the screen shows its results (window 126); the popup of the
module's uncalibrated radar, which holds the results back, is answered as
an operator would. Then the result is stored: the test log
./data/Orvane_LintrelTests.csv holds the check's section, complete and
passed; the planter file's healthcheck_timestamps holds the Lintrel time.
Back on the hub the "Hydraulic\nMotor Purge" tile opens window 131, whose
"Press to Continue" runs the purge to the popup "Hydraulic Motor Purge
Complete". Back from the purge and the hub and window 43 shows the Lintrel
cell's label white. Once the program has stopped, system_log.txt holds the
events "Power: Passed" and "Hydraulic Motor Purge: Stopped". Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    lintrel_checks_from_hub_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys

# Other tests take LOG and the set-up names from this module.
from lintrel_planter import (AUTOLOAD, HYDRAULIC_DRIVES, LINTREL_CELL, LINTREL_HUB_WINDOW, LNM_ACTIVE, LOG,
                             PRESS_TO_CONTINUE, ROWS, saved_working_set, section_of, stored_events, stored_section)
from orvane_companion_gateway_test import Schemas
from orvane_lintrel_liquid_rate_change_test import LIQUID_DRIVE, VARIABLE_RATE
from planter_config_patch import LINTREL_MODULE, protobuf_field
from screen_session import (GIVE_UP_S, Session, box_pixels, decoded_planter_config, decoded_section,
                            merge_into_planter_config, popup_key, replace_in_planter_config, skip_without, switch_line,
                            tap_and_wait, wait_for_log)
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

# --d_system_info logs the module's presence as the hub sees it; the
# simulated cab strip holds the auto-load switches.
OPTIONS = ["--sim", "--virtual_incab", "--d_system_info"]
# PlanterConfig.swath_control (6): control_style (1) = CONTROL_ROW_CLUTCHES (1),
# clutch_type (2) = CLUTCH_TYPE_ELECTRIC (2), section_count (3) one a row and
# row_swath_section (4, sint32) r on row r: a clutch on each of the module's outputs.
ROW_CLUTCHES = protobuf_field(6, 2, protobuf_field(1, 0, 1) + protobuf_field(2, 0, 2) + protobuf_field(3, 0, ROWS) +
                              b"".join(protobuf_field(4, 0, 2 * row) for row in range(ROWS)))
# The label box of the Lintrel cell on window 43.
LINTREL_LABEL = (10, 120, 120, 50)
VOLTAGE_TILE = (94, 366)
PURGE_TILE = (446, 366)
PURGE_COMPLETE = r"Popup: Showing popup .*: Hydraulic Motor Purge Complete"
# The label box of the hub's voltage/current tile.
VOLTAGE_LABEL = (16, 301, 156, 44)
# The whole check: its stages of 3 s and the hub's setup.
RUN_S = 180
SECTION = "[Lintrel Health Check Voltage / Current Test]"
YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)
VOLTAGE_WINDOW, VOLTAGE_RESULTS_WINDOW, PURGE_WINDOW = 125, 126, 131


def colour_count(png, box, colour):
    return sum(1 for row in box_pixels(png, box) for point in row if point == colour)


def label_in(colour, other):
    def problem(png):
        if colour_count(png, LINTREL_LABEL, colour) > 20 and colour_count(png, LINTREL_LABEL, other) == 0:
            return None
        return "the Lintrel cell's label is not in %s" % (colour,)
    return problem


def tile_enabled(box):
    """An enabled hub tile's label is yellow (its check is due) or white, a disabled one's grey."""
    def problem(png):
        if colour_count(png, box, YELLOW) + colour_count(png, box, WHITE) > 50:
            return None
        return "the hub tile at %s is not enabled" % (box[:2],)
    return problem


def log_section(text):
    """The voltage/current section of the Lintrel test log, to the next section."""
    return section_of(text, SECTION)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 576) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        config = saved_working_set(session, orvane, OPTIONS)
        replace_in_planter_config(config, VARIABLE_RATE, Schemas(proto).encode("veltrin.config.PlanterConfig",
                                                                               LIQUID_DRIVE))
        merge_into_planter_config(config, HYDRAULIC_DRIVES + LINTREL_MODULE + ROW_CLUTCHES)

        run = session.start(orvane, "checks", OPTIONS)
        run.wait_for_dashboard()
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "checks-before.png"), label_in(YELLOW, WHITE), GIVE_UP_S)
        # The hub shows the module's presence as it was when it opened.
        wait_for_log(run, LNM_ACTIVE, 0, GIVE_UP_S)
        run.tap(*AUTOLOAD, window=HEALTH_CHECKS_HUB_WINDOW)
        tap_and_wait(run, LINTREL_CELL, switch_line(LINTREL_HUB_WINDOW), HEALTH_CHECKS_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "hub.png"), tile_enabled(VOLTAGE_LABEL), GIVE_UP_S)
        # Past the line the tap brought: what the new screen logs at once counts.
        after = tap_and_wait(run, VOLTAGE_TILE, switch_line(VOLTAGE_WINDOW), LINTREL_HUB_WINDOW).end()
        run.tap(*PRESS_TO_CONTINUE, window=VOLTAGE_WINDOW)
        run.wait_for_line(switch_line(VOLTAGE_RESULTS_WINDOW), after, RUN_S)
        run.screenshot(os.path.join(shots, "results.png"))

        stored_section(run, session.work, SECTION, "Yes")
        stamps = run.wait_for(lambda: re.search(r"lintrel: [1-9]", decoded_section(
            decoded_planter_config(session.work, proto), "healthcheck_timestamps")), GIVE_UP_S,
            "the planter file's healthcheck_timestamps has no Lintrel time")

        tap_and_wait(run, BACK, switch_line(LINTREL_HUB_WINDOW), VOLTAGE_RESULTS_WINDOW)
        tap_and_wait(run, PURGE_TILE, switch_line(PURGE_WINDOW), LINTREL_HUB_WINDOW)
        complete = tap_and_wait(run, PRESS_TO_CONTINUE, PURGE_COMPLETE, PURGE_WINDOW)
        run.answer_popup(popup_key(complete))
        tap_and_wait(run, BACK, switch_line(LINTREL_HUB_WINDOW), PURGE_WINDOW)
        tap_and_wait(run, BACK, switch_line(HEALTH_CHECKS_HUB_WINDOW), LINTREL_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "checks-after.png"), label_in(WHITE, YELLOW), GIVE_UP_S)
        run.stop()
        stored_events(session.work, ["Power: Passed", "Hydraulic Motor Purge: Stopped"])
    print("PASS: the voltage/current check passed and was stored (%s)" % stamps.group(0))
    return 0


if __name__ == "__main__":
    sys.exit(main())
