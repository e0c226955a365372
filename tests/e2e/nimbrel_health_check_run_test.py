#!/usr/bin/env python3
"""The Nimbrel health check run from its screen on the simulator, and the
lift switch that keeps event 405 away, end to end.

The simulation file writer records a Nimbrel module's data (--nimbrel),
which gives the last row's row-unit module a lift switch; a first start
saves the working set and the test gives its planter Nimbrel down force
(air bags) and a Nimbrel module. On the second start a tap on the run
screen's setup cell opens the Setup tab (window 11), its Systems tab (63),
the Health checks picture the health-checks hub (43), whose Nimbrel cell,
in yellow ink (not run this season), opens the check list of window 20
once the module is present.
"All" asks whether to proceed; "Yes" starts the check, which opens the
Nimbrel diagnostics (window 80), whose status bar shows the check's step
("Health Check Step 1 of 8" and the step's words) and follows it, never
cut, through its steps on the simulated module's figures to "Health Check
Complete".
The system log then holds the compressor, circuit and leak results (576,
578 and 580) with the module's figures, the saved planter file a Nimbrel
health-check time, and back on the hub the Nimbrel cell's label is white.
Event 405 (lift switch missing) never came.

With "no-lift-switch" the writer leaves the lift switch out and event 405
comes instead, the part of the run screen's events that needs it.

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    nimbrel_health_check_run_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_FOLDER [lift-switch | no-lift-switch]"""
import os
import re
import subprocess
import sys

from planter_config_patch import NIMBREL_EXPECTED, protobuf_field
from screen_session import (GIVE_UP_S, SCREEN_POPUP_ADDED, Session, box_pixels, decoded_planter_config,
                            decoded_section, fail, merge_into_planter_config, popup_key, read_text, skip_without,
                            switch_line, tap_and_wait, wait_for_log)
from setup_hubs import BACK, HEALTH_CHECKS_HUB_WINDOW, open_health_checks_hub

# PlanterConfig.down_force (12) . down_force_system (1) = DOWN_FORCE_SYSTEM_VT_AIRBAGS (2).
NIMBREL_DOWN_FORCE = protobuf_field(12, 2, protobuf_field(1, 0, 2))
OPTIONS = ["--sim", "--d_popups", "--d_system_info", "--d_window_texts", "--d_gui_text_cut"]
PRESENT = r"system_info_data Periph NBM state \d+ -> 1"
NIMBREL_CELL = (67, 240)
# The Nimbrel cell's label, in screen coordinates.
NIMBREL_LABEL_BOX = (4, 196, 125, 86)
ALL_CHECKS = (357, 329)
# The proceed question's "Yes", the right one of its two buttons.
YES_BUTTON = 2
NIMBREL_CHECKS_WINDOW = 20
NIMBREL_DIAGNOSTICS_WINDOW = 80
# The status bar's text of each step, as the window's texts log it.
STATUS = r"Window 80 texts: .*\| Health Check Step %d of 8\\n%s( - \d+)?( \||$)"
SHOWN_STEPS = {1: "Setting up Compressor Test", 6: "Building Down Circuit Pressure to 100 psi"}
CUT_TEXT_LOG_ON = "Text boxes: logging each text cut at its smallest font"
CUT_STATUS = r"TEXTBOX TEXT CUT: .* Step \d+ of \d+"
COMPLETE_POPUP = r"Popup: Showing popup .*Health Check Complete"
RESULT_EVENTS = {"576": "Build Time:  48 sec", "578": "", "580": "Tank Decay Time:  30 sec"}
LIFT_SWITCH_MISSING = "405"
# The check counts one step a second for 24 steps, on a loaded machine slower.
CHECK_S = 240


def events(work):
    """The system log's lines, split at tabs."""
    return [line.split("\t") for line in read_text(os.path.join(work, "system_log.txt")).splitlines()
            if not line.startswith("#")]


def coloured_ink(png, box, colour):
    return sum(1 for row in box_pixels(png, box) for pixel in row if colour(*pixel))


def yellow(r, g, b):
    return r > 200 and g > 200 and b < 80


def white(r, g, b):
    return r > 200 and g > 200 and b > 200


def label_is(colour, name):
    def problem(png):
        return None if coloured_ink(png, NIMBREL_LABEL_BOX, colour) > 40 else "the Nimbrel label is not " + name
    return problem


def nimbrel_check_time(work, proto_dir):
    stamps = decoded_section(decoded_planter_config(work, proto_dir), "healthcheck_timestamps")
    found = re.search(r"nimbrel: (\d+)", stamps)
    return int(found.group(1)) if found else None


def main():
    orvane, runtime, writer, proto_dir = (os.path.abspath(path) for path in sys.argv[1:5])
    without_lift_switch = sys.argv[5:] == ["no-lift-switch"]  # "lift-switch" or nothing: the writer's default
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600", "--nimbrel"] +
                       (["--no-lift-switch"] if without_lift_switch else []), check=True)
        first = session.start(orvane, "first", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), NIMBREL_EXPECTED + NIMBREL_DOWN_FORCE)

        run = session.start(orvane, "check", OPTIONS)
        run.wait_for_dashboard()
        if without_lift_switch:
            run.wait_for(lambda: any(fields[0] == LIFT_SWITCH_MISSING for fields in events(session.work)), 2 * GIVE_UP_S,
                         "without a lift switch the system log never held event 405")
            run.stop()
            print("PASS")
            return
        # An operator starts the check once the Diagnose tab shows the module.
        wait_for_log(run, PRESENT, 0, GIVE_UP_S)
        open_health_checks_hub(run)
        run.wait_for_screen(os.path.join(shots, "hub-before.png"), label_is(yellow, "yellow"), GIVE_UP_S)
        tap_and_wait(run, NIMBREL_CELL, switch_line(NIMBREL_CHECKS_WINDOW), HEALTH_CHECKS_HUB_WINDOW)
        run.wait_for_screen(os.path.join(shots, "checks.png"), lambda png: None, GIVE_UP_S)
        proceed = popup_key(tap_and_wait(run, ALL_CHECKS, SCREEN_POPUP_ADDED, NIMBREL_CHECKS_WINDOW))
        run.wait_for_popup(proceed, os.path.join(shots, "proceed.png"))
        after = len(run.text())
        run.answer_popup(proceed, YES_BUTTON)
        run.wait_for(lambda: re.search(switch_line(NIMBREL_DIAGNOSTICS_WINDOW), run.text()[after:]), GIVE_UP_S,
                     "the started check never opened the Nimbrel diagnostics")
        for step, words in SHOWN_STEPS.items():
            status = STATUS % (step, re.escape(words))
            run.wait_for(lambda: re.search(status, run.text()[after:], re.M), CHECK_S,
                         "the status bar never showed step %d, %r" % (step, words))
        run.wait_for_screen(os.path.join(shots, "check-status.png"), lambda png: None, GIVE_UP_S)
        run.wait_for(lambda: re.search(COMPLETE_POPUP, run.text()[after:]), CHECK_S,
                     "the health check never showed its complete popup")
        if CUT_TEXT_LOG_ON not in run.text():
            fail("the program does not log cut texts")
        cut = re.search(CUT_STATUS, run.text())
        if cut:
            fail("the status bar cut its text: " + cut.group(0))
        for code, text in RESULT_EVENTS.items():
            run.wait_for(lambda: any(fields[0] == code and text in "\t".join(fields)
                                     for fields in events(session.work)), GIVE_UP_S,
                         "the system log holds no event %s with %r" % (code, text))
        run.wait_for(lambda: nimbrel_check_time(session.work, proto_dir), GIVE_UP_S,
                     "the saved planter file holds no Nimbrel health-check time")
        run.stop()
        if any(fields[0] == LIFT_SWITCH_MISSING for fields in events(session.work)):
            fail("event 405 came although the planter has a lift switch")

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        open_health_checks_hub(restarted)
        restarted.wait_for_screen(os.path.join(shots, "hub-after.png"), label_is(white, "white"), GIVE_UP_S)
        restarted.stop()
    print("PASS")


if __name__ == "__main__":
    main()
