#!/usr/bin/env python3
"""The figures a simulated module sends on the diagram pages that draw
them, end to end on the simulator.

The simulation file writer records a Nimbrel module's data (supply 13.5 V,
tank 130.0 psi, compressor 85.0 F); a first start saves the working set
and the test makes its planter expect a Nimbrel module, so that the
simulator builds one. From the run screen the setup cell, the Diagnose tab
and its Nimbrel box open window 80, whose diagram texts in the debug log
(--d_window_texts) must show the module's figures. With the display set to
metric in the saved configuration text the same figures show in kPa and C.

On a planter with a Lintrel module driving a liquid product on row clutches
the simulator builds the module (controller 12.4 V, sensor supply 12.1 V;
its battery inputs fall with the drives' draw) and the recorded field
drives at 5.0 mph: the Diagnose tab's Lintrel box opens window 79, whose
diagram shows the module's controller and sensor voltages, a clean CAN
link and both speeds, in km/h once metric.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    diagram_readings_test.py ORVANE RUNTIME SIMFILE_WRITER PROTO_DIR"""
import os
import re
import subprocess
import sys

from level_two_pages_test import open_diagnose_tab
from lintrel_checks_from_hub_test import HYDRAULIC_DRIVES, ROW_CLUTCHES
from orvane_companion_gateway_test import Schemas
from orvane_lintrel_liquid_rate_change_test import LIQUID_DRIVE, VARIABLE_RATE
from planter_config_patch import LINTREL_MODULE, NIMBREL_EXPECTED
from screen_session import (GIVE_UP_S, Session, fail, merge_into_planter_config, read_text,
                            replace_in_planter_config, skip_without, switch_line, tap_and_wait, write_config_text)

OPTIONS = ["--comm_port_gps=/dev/null", "--d_window_texts"]
DIAGNOSE_WINDOW, LINTREL_WINDOW, NIMBREL_WINDOW = 88, 79, 80
# The Diagnose tab's slot 2 (row 0, column 2): the Nimbrel box without Kalvorn.
NIMBREL_SLOT = (272, 126)
# The Diagnose tab's Lintrel box, top right.
LINTREL_BOX = (478, 126)
DISPLAY_UNITS = re.compile(r"^display_units=English$", re.M)
# Label and value of each figure as the diagram draws them, in English and metric
# units: 130 psi is 896 kPa, 85 F is 29 C.
NIMBREL_FIGURES = {
    "english": [("Volt:", "13.5 V"), ("Tank\\nPres", "130 psi"), ("Temp", "85 F")],
    "metric": [("Volt:", "13.5 V"), ("Tank\\nPres", "896 kPa"), ("Temp", "29 C")],
}

# 5.0 mph is 8.0 km/h.
LINTREL_FIGURES = {
    units: [("Comm:", "100%"), ("Volt:", "12.4V"), ("Sensor:", "12.1V"), ("GPS:", speed), ("Radar:", speed)]
    for units, speed in (("english", "5.0 mph"), ("metric", "8.0 km/h"))
}


def last_texts(run, window):
    """The last logged texts of the window, or None."""
    lines = re.findall(r"^\d+: Window %d texts: (.*)$" % window, run.text(), re.M)
    return lines[-1].split(" | ") if lines else None


def wait_for_figures(run, window, figures):
    """Waits until each label of the window's logged texts is followed by its value."""
    last = ["no texts of window %d logged" % window]

    def shown():
        texts = last_texts(run, window)
        if texts is None:
            return False
        pairs = set(zip(texts, texts[1:]))
        missing = [pair for pair in figures if pair not in pairs]
        last[0] = "window %d shows %r, without %r" % (window, texts, missing)
        return not missing

    run.wait_for(shown, GIVE_UP_S, lambda: last[0])


def set_metric(config):
    text = read_text(os.path.join(config, "config.txt"))
    metric, count = DISPLAY_UNITS.subn("display_units=Metric", text)
    if count != 1:
        fail("the configuration text holds no English display_units line")
    write_config_text(config, metric.encode())


def nimbrel_diagram(session, orvane_path, simfile_writer):
    subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--duration=600",
                    "--nimbrel"],
                   check=True, capture_output=True)
    run = session.start(orvane_path, "first-start", OPTIONS)
    run.wait_for_dashboard()
    run.stop()
    config = os.path.join(session.work, "config")
    merge_into_planter_config(config, NIMBREL_EXPECTED)
    diagram_in_both_units(session, orvane_path, OPTIONS, NIMBREL_SLOT, NIMBREL_WINDOW, NIMBREL_FIGURES)


def diagram_in_both_units(session, orvane_path, options, box, window, figures):
    """Opens the window from the Diagnose tab's box and waits for its
    figures, in English and then in metric units."""
    for units in ("english", "metric"):
        if units == "metric":
            set_metric(os.path.join(session.work, "config"))
        run = session.start(orvane_path, "window-%d-%s" % (window, units), options)
        open_diagnose_tab(run)
        tap_and_wait(run, box, switch_line(window), DIAGNOSE_WINDOW)
        wait_for_figures(run, window, figures[units])
        run.stop()


def lintrel_diagram(session, orvane_path, simfile_writer, proto_dir):
    subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat")], check=True,
                   capture_output=True)
    run = session.start(orvane_path, "first-start", [])
    run.wait_for_dashboard()
    run.stop()
    config = os.path.join(session.work, "config")
    replace_in_planter_config(config, VARIABLE_RATE,
                              Schemas(proto_dir).encode("veltrin.config.PlanterConfig", LIQUID_DRIVE))
    merge_into_planter_config(config, HYDRAULIC_DRIVES + LINTREL_MODULE + ROW_CLUTCHES)
    diagram_in_both_units(session, orvane_path, ["--sim", "--d_window_texts"], LINTREL_BOX, LINTREL_WINDOW,
                          LINTREL_FIGURES)


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    orvane_path, runtime, simfile_writer, proto_dir = (os.path.abspath(path) for path in sys.argv[1:5])
    with Session(runtime, 480) as session:
        nimbrel_diagram(session, orvane_path, simfile_writer)
    with Session(runtime, 480) as session:
        lintrel_diagram(session, orvane_path, simfile_writer, proto_dir)
    print("PASS")


if __name__ == "__main__":
    main()
