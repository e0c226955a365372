#!/usr/bin/env python3
"""The down force target's +10 and -10 arrows on window 76 of a Nimbrel
planter, end to end: the shown force moves by ten pounds each way and the
stepped target is kept over a restart.

The simulation file records a Nimbrel module and no lift switch
(orv_make_simfile --nimbrel --no-lift-switch). A first start saves the
working set; the test then makes its planter a Nimbrel one that expects its
module, with down-force-only air springs (one airbag, forces shown in lbs),
and gives the run screen's six-tile layout the Nimbrel tile
("DownForceControl") in its third place. The factory down pressure target
(40 psi) shows as "132 lbs".

Once the display reports the module present (--d_system_info), a tap on
the tile opens window 76; its "Manual Mode" button shows the down force
target, whose logged texts (--d_window_texts) read "132 lbs". Its +10 arrow shows "142 lbs" and the saved
planter file holds a higher down pressure target; after a restart window 76
still shows "142 lbs", and its -10 arrow shows "132 lbs" again with the
saved target back at 40 psi. The program must exit 0 each time. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    down_force_target_steps_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from down_force_screens_test import (CONTROL_CENTER_WINDOW, NIMBREL_SYSTEM, NIMBREL_TILE_CENTRE, PRESENT,
                                     put_tile_in_layout)
from planter_config_patch import NIMBREL_EXPECTED, protobuf_field
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, decoded_section, fail,
                            merge_into_planter_config, skip_without, switch_line, tap_and_wait, wait_for_log)

OPTIONS = ["--comm_port_gps=/dev/null", "--d_system_info", "--d_window_texts"]
# PlanterConfig.nimbrel (13) . air_spring_type (4) = AIR_SPRING_TYPE_DOWNFORCE_ONLY (0).
DOWN_FORCE_ONLY = protobuf_field(13, 2, protobuf_field(4, 0, 0))
# The down force target's arrows (window 76 content at 1, 51): +10 at 191, 69
# and -10 at 263, 69 (60x60).
DOWN_UP = (1 + 191 + 30, 51 + 69 + 30)
DOWN_DOWN = (1 + 263 + 30, 51 + 69 + 30)
FACTORY_PSI = "40"
# The mode row's "Manual Mode" button, the fourth place (420, 150 of the content).
MANUAL_MODE = (1 + 420 + 48, 51 + 150 + 36)


def target_shown(force):
    """A logged texts line of window 76 with the down force target's label followed by the force."""
    return r"Window %d texts: .*Down Force Target \| %s \|" % (CONTROL_CENTER_WINDOW, re.escape(force))


def down_target(work, proto_dir):
    """The saved down pressure target as text, or None while it is the factory one."""
    found = re.search(r"down_pressure_target: (\S+)", decoded_section(decoded_planter_config(work, proto_dir),
                                                                        "down_force"))
    return found.group(1) if found else None


def open_control_center(run):
    """From the run screen by the Nimbrel tile to window 76."""
    run.wait_for_dashboard()
    wait_for_log(run, PRESENT, 0, GIVE_UP_S)
    tap_and_wait(run, NIMBREL_TILE_CENTRE, switch_line(CONTROL_CENTER_WINDOW), 0)


def main():
    orvane, runtime, proto_dir, simfile_writer = sys.argv[1:5]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--nimbrel",
                        "--no-lift-switch"], check=True, capture_output=True)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        config = os.path.join(session.work, "config")
        merge_into_planter_config(config, NIMBREL_EXPECTED + NIMBREL_SYSTEM + DOWN_FORCE_ONLY)
        put_tile_in_layout(config)

        run = session.start(orvane, "step-up", OPTIONS)
        open_control_center(run)
        tap_and_wait(run, MANUAL_MODE, target_shown("132 lbs"), CONTROL_CENTER_WINDOW)
        tap_and_wait(run, DOWN_UP, target_shown("142 lbs"), CONTROL_CENTER_WINDOW)
        run.wait_for(lambda: down_target(session.work, proto_dir) not in (None, FACTORY_PSI), GIVE_UP_S,
                     "the saved planter file never held the stepped down pressure target")
        stepped = float(down_target(session.work, proto_dir))
        if stepped <= float(FACTORY_PSI):
            fail("+10 lbs saved the down pressure target %s psi" % stepped)
        run.stop()

        restarted = session.start(orvane, "step-down", OPTIONS)
        open_control_center(restarted)
        wait_for_log(restarted, target_shown("142 lbs"), 0, GIVE_UP_S)
        tap_and_wait(restarted, DOWN_DOWN, target_shown("132 lbs"), CONTROL_CENTER_WINDOW)
        restarted.wait_for(lambda: down_target(session.work, proto_dir) in (None, FACTORY_PSI), GIVE_UP_S,
                           "after -10 lbs the saved down pressure target is %s, not %s psi" %
                           (down_target(session.work, proto_dir), FACTORY_PSI))
        restarted.stop()
    print("PASS")


if __name__ == "__main__":
    main()
