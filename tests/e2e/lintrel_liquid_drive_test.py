#!/usr/bin/env python3
"""The simulated Lintrel liquid drive on the Lintrel diagnostics diagram
(window 79), planting and side-dressing, end to end on the simulator.

A first start saves the working set; the test gives its 16-row planter a
Lintrel module whose first drive section pumps liquid to every row, in
manual mode at a saved 5 gal/acre. The start plants with the simulated
fixes (--allow_lintrel_with_sim_gps), so the simulated module turns the
pump as the display commands.

Planting, the Diagnose tab's Lintrel box opens window 79: motor 1, the
liquid drive, turns within 10 % of its commanded speed, and its PSI cell
shows the line pressure the pump's flow builds through the rows' orifices.
Setup, the Systems tab, Display, "Display Mode" and "Sidedress Mode" put
the display in side-dressing, whose drive layout puts the flow meter's
input first and the pump on motor 2: back on window 79, motor 2 turns
within 10 % of its commanded speed, its PSI cell and motor 1's (which
shows the side-dressing pressure figure) show the same line pressure.
The program must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick,
xdotool or protoc is missing.

    lintrel_liquid_drive_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_DIR"""
import os
import re
import sys

from display_mode_round_trip_test import DISPLAY_BUTTON, DISPLAY_WINDOW, SIDEDRESS_MODE, SYSTEMS_TAB, choose_mode
from level_two_pages_test import open_diagnose_tab
from lintrel_planter import liquid_lintrel_planter
from orvane_lintrel_liquid_rate_change_test import FIRST_RATE, ROWS
from screen_session import DASHBOARD_WINDOW, GIVE_UP_S, Session, skip_without, switch_line, tap_and_wait

OPTIONS = ["--d_window_texts", "--allow_lintrel_with_sim_gps"]
SETUP_CELL = (598, 336)
HOME = (590, 48)
SETUP_WINDOW, SYSTEMS_WINDOW, DIAGNOSE_WINDOW, LINTREL_WINDOW = 11, 63, 88, 79
# The Diagnose tab's Lintrel box, top right.
LINTREL_BOX = (478, 126)
# The large motor panel's figures of a motor, in the diagram's texts: its
# header "#N", then PSI, PWM, Act RPM, Cmd RPM and six more.
MOTOR_FIGURES = ("psi", "pwm", "actual", "commanded")
SPEED_TOLERANCE = 0.10
# The line pressure of the commanded rate at the recording's 5 mph over the
# 40 ft of 16 30-inch rows (side-dressing: the 40 ft default width), each
# row through an orifice passing 0.05 gal/min at 1 psi: about 6.4 psi.
ROW_GPM = FIRST_RATE * 40.0 * 5.0 / 0.6818182 / 43560.0 * 60.0 / ROWS
LINE_PSI = (ROW_GPM / 0.05) ** 2
PRESSURE_TOLERANCE = 0.25


def motor(texts, number):
    """The figures of motor number in window 79's texts, or None."""
    header = "#%d" % number
    if header not in texts:
        return None
    at = texts.index(header) + 1
    try:
        return dict(zip(MOTOR_FIGURES, (float(text) for text in texts[at:at + len(MOTOR_FIGURES)])))
    except ValueError:
        return None


def drive_problem(run, turning, pressures):
    """None once window 79's last texts show motor turning within the
    tolerance of its commanded speed and each motor of pressures a PSI
    cell near the line pressure; else what they show."""
    lines = re.findall(r"^\d+: Window %d texts: (.*)$" % LINTREL_WINDOW, run.text(), re.M)
    if not lines:
        return "window 79 logged no texts"
    texts = lines[-1].split(" | ")
    drive = motor(texts, turning)
    if drive is None or drive["commanded"] <= 0:
        return "motor %d is not commanded: %s" % (turning, drive)
    if abs(drive["actual"] - drive["commanded"]) > SPEED_TOLERANCE * drive["commanded"]:
        return "motor %d turns at %g rpm against %g commanded" % (turning, drive["actual"], drive["commanded"])
    for number in pressures:
        figures = motor(texts, number)
        psi = figures["psi"] if figures else None
        if psi is None or abs(psi - LINE_PSI) > PRESSURE_TOLERANCE * LINE_PSI + 0.5:
            return "motor %d's PSI cell shows %s, not the line pressure of about %.1f" % (number, psi, LINE_PSI)
    return None


def check_drive(run, turning, pressures):
    """From the run screen through the Diagnose tab to window 79, whose
    figures must show the drive; Home returns to the run screen."""
    open_diagnose_tab(run)
    tap_and_wait(run, LINTREL_BOX, switch_line(LINTREL_WINDOW), DIAGNOSE_WINDOW)
    run.wait_for(lambda: drive_problem(run, turning, pressures) is None, GIVE_UP_S,
                 lambda: "window 79: %s" % drive_problem(run, turning, pressures))
    tap_and_wait(run, HOME, switch_line(DASHBOARD_WINDOW), LINTREL_WINDOW)


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane_path, runtime, simfile_writer, proto = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        liquid_lintrel_planter(session, orvane_path, simfile_writer, proto, ["--duration=600"])

        run = session.start(orvane_path, "liquid-drive", OPTIONS)
        run.wait_for_dashboard()
        check_drive(run, 1, (1,))
        tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
        tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
        tap_and_wait(run, DISPLAY_BUTTON, switch_line(DISPLAY_WINDOW), SYSTEMS_WINDOW)
        choose_mode(run, SIDEDRESS_MODE, 1)
        tap_and_wait(run, HOME, switch_line(DASHBOARD_WINDOW), DISPLAY_WINDOW)
        check_drive(run, 2, (1, 2))
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
