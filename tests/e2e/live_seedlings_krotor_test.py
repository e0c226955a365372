#!/usr/bin/env python3
"""Live seedlings on the row details window of a kRotor planter, end to end
on the simulator.

The simulation file writer records a 16-row planter on kRotor drives, whose
row modules sense the seeds. A first start saves the working set; the
planter file is then made a kRotor planter that plants: kRotor drives, one
seeding drive motor over every row and the Lintrel module its rate control
needs (without them the display counts the planter as not planting and
shows no singulation). The simulator then builds the row modules and no
Tessik Connector (its debug log says so). The uncalibrated radar's event
popup is answered "OK", and each showing of the row details the program
opens by itself for a row in alarm is left by Back, as an operator would,
until the test taps a row's bar itself. From the dashboard the singulation
tile (the bottom strip charts row failures while rows fail) opens the
singulation details page (window 161) and row 3's bar the row details
window (window 5), which asks row 3's module for its live seed. The
simulated module answers with one entry per recorded seed of its row, so
the strip fills with seedlings that move on as the planter drives. Home returns to the dashboard, which stops the live
seed. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    live_seedlings_krotor_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from krotor_checks_from_hub_test import SEEDING_DRIVE, VARIABLE_RATE
from live_seedlings_test import watch_live_seedlings
from setup_hubs import leave_row_alarm_jumps
from orvane_companion_gateway_test import Schemas
from planter_config_patch import KROTOR_DRIVES, LINTREL_MODULE
from screen_session import (EVENT_POPUP_GROUP, GIVE_UP_S, Session, merge_into_planter_config, replace_in_planter_config,
                            skip_without)

RADAR_EVENT = (EVENT_POPUP_GROUP, 784)
# The singulation tile.
SINGULATION_TILE = (292, 60)
# The head module and one module per row; no connector.
ROW_MODULES_ONLY = re.compile(r"Simulator: 17 row modules, 0 Tessik Connectors")


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    orvane, runtime, proto, writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor"], check=True,
                       capture_output=True)
        first = session.start(orvane, "first-start", [])
        first.wait_for_dashboard()
        first.stop()
        config = os.path.join(session.work, "config")
        merge_into_planter_config(config, KROTOR_DRIVES)
        merge_into_planter_config(config, LINTREL_MODULE)
        replace_in_planter_config(config, VARIABLE_RATE,
                                  Schemas(proto).encode("veltrin.config.PlanterConfig", SEEDING_DRIVE))
        run = session.start(orvane, "live", ["--d_tile_texts", "--debug_sim"])
        leave_row_alarm_jumps(run)
        run.wait_for(lambda: ROW_MODULES_ONLY.search(run.text()), GIVE_UP_S,
                     "the simulator built no kRotor planter of row modules only")
        run.wait_for_dashboard()
        run.answer_popup(RADAR_EVENT, 1)
        watch_live_seedlings(run, shots, SINGULATION_TILE)
        run.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
