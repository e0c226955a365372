#!/usr/bin/env python3
"""What the simulated row modules report reaches the page that shows it,
end to end on the simulator.

On a planter on kRotor drives (the simulation written with --krotor, whose
row modules report GPS as their speed source): from the run screen the
setup cell opens the planter setup (window 11), its Diagnose tab (window
88), and once the kRotor box is green a tap on the SRM box opens the
single row module page (window 101). The page's texts in the debug log
(--d_window_texts) show the speed source of every row module line as the
modules report it, "gps", and never "none".
Exits 77 (skipped) when Xvfb, ImageMagick or xdotool is missing.

    module_readings_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from level_two_pages_test import (BOX_FILLS, GREEN, KROTOR_BOX_FILL, KROTOR_DRIVES, SRM_BOX, SRM_BOX_FILL,
                                  open_diagnose_tab)
from screen_session import (GIVE_UP_S, Session, first_mismatch, merge_into_planter_config, pixel, skip_without,
                            switch_line, tap_and_wait)

OPTIONS = ["--comm_port_gps=/dev/null", "--d_window_texts"]
DIAGNOSE_WINDOW, SRM_WINDOW = 88, 101
SRM_TEXTS = re.compile(r"^\d+: Window 101 texts: (.*)$", re.M)
# The lines the page shows at once, at least as many as the simulation's first modules.
SOURCES_SHOWN = 4


def speed_sources(run):
    """The speed source texts of the last logged texts of window 101, or None."""
    lines = SRM_TEXTS.findall(run.text())
    if not lines:
        return None
    return [entry for entry in lines[-1].split(" | ") if entry in ("none", "gps", "radar", "gps?", "radar?")]


def srm_page_speed_sources(session, orvane_path, simfile_writer):
    subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor"], check=True,
                   capture_output=True)
    orvane = session.start(orvane_path, "first-start", OPTIONS)
    orvane.wait_for_dashboard()
    orvane.stop()
    merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)
    orvane = session.start(orvane_path, "krotor", OPTIONS)
    open_diagnose_tab(orvane)
    diagram = os.path.join(session.work, "diagnose.png")
    orvane.wait_for_screen(diagram, lambda png: None if pixel(png, *SRM_BOX_FILL) in BOX_FILLS else "no SRM box",
                           GIVE_UP_S)
    orvane.wait_for_screen(diagram, lambda png: first_mismatch(png, [KROTOR_BOX_FILL + (GREEN, "the kRotor box")]),
                           GIVE_UP_S)
    tap_and_wait(orvane, SRM_BOX, switch_line(SRM_WINDOW), DIAGNOSE_WINDOW)
    last = ["no texts of window 101 logged"]

    def all_gps():
        sources = speed_sources(orvane)
        if sources is None:
            return None
        if len(sources) < SOURCES_SHOWN or any(source != "gps" for source in sources):
            last[0] = "the speed sources shown are %r, not %d or more of \"gps\"" % (sources, SOURCES_SHOWN)
            return None
        return sources

    orvane.wait_for(all_gps, GIVE_UP_S, lambda: last[0])
    orvane.stop()


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    with Session(runtime, 480) as session:
        srm_page_speed_sources(session, orvane_path, simfile_writer)
    print("PASS")


if __name__ == "__main__":
    main()
