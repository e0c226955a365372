#!/usr/bin/env python3
"""The Diagnose tab's Lintrel box on a planter with a Lintrel module, run by
taps against the simulated module, which reports through the real Lintrel
driver.

A first start saves the working set; the planter is then given hydraulic
drives, a Lintrel module, drive motor 1 seeding every one of its 16 rows and
air row clutches with one swath section a row. Taps on the run screen's
setup cell (window 11) and its Diagnose tab open window 88, whose Lintrel
box (the fifth of the diagram's first row) leaves its grey "detecting" for
green once the module, healthy, reports its supplies, speed sources,
components, drive and rows; a tap on it opens the Lintrel diagnostics
(window 79). A second start has the simulated module report its controller
voltage too low (--d_sim_lnm_event=703): the operator answers the event's
popup, and the box shows yellow (a problem). Exits 77 (skipped) when Xvfb,
ImageMagick, xdotool or protoc is missing.

    lintrel_diagnose_box_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import sys

from diagnose_tab_test import DIAGNOSE_WINDOW, box, centre, open_diagnose_tab, shows
from lintrel_planter import HYDRAULIC_DRIVES, LNM_ACTIVE, seeding_lintrel_planter
from screen_session import EVENT_POPUP_GROUP, GIVE_UP_S, Session, skip_without, switch_line, tap_and_wait, wait_for_log

OPTIONS = ["--sim", "--virtual_incab", "--d_system_info"]
# The diagram of this planter: Seed Data, Display, Cab Control and the
# Tessik Connector down its first columns, Lintrel alone at the end of the
# first row.
LINTREL_SLOT = 4
LINTREL_DIAGNOSTICS_WINDOW = 79
READY = (0, 255, 0)
PROBLEM = (255, 255, 0)
VOLTAGE_LOW = (EVENT_POPUP_GROUP, 703)


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    orvane_path, runtime, proto = sys.argv[1], sys.argv[2], sys.argv[3]
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "diagnose.png")
        seeding_lintrel_planter(session, orvane_path, proto, OPTIONS, HYDRAULIC_DRIVES)

        run = session.start(orvane_path, "healthy", OPTIONS)
        wait_for_log(run, LNM_ACTIVE, 0, GIVE_UP_S)
        open_diagnose_tab(run)
        shows(run, shot, [box(LINTREL_SLOT, READY, "the Lintrel box of a healthy module")])
        tap_and_wait(run, centre(LINTREL_SLOT), switch_line(LINTREL_DIAGNOSTICS_WINDOW), DIAGNOSE_WINDOW)
        run.stop()

        run = session.start(orvane_path, "voltage-low", OPTIONS + ["--d_sim_lnm_event=703"])
        run.wait_for_dashboard()
        run.answer_popup(VOLTAGE_LOW, 1)
        open_diagnose_tab(run)
        shows(run, shot, [box(LINTREL_SLOT, PROBLEM, "the Lintrel box of a module whose controller voltage is low")])
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
