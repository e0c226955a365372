#!/usr/bin/env python3
"""The downforce setup screen (window 20) of a Nimbrel planter, end to end,
its tank pressure target kept over a restart.

The simulation file records a Nimbrel module and no lift switch
(orv_make_simfile --nimbrel --no-lift-switch). A first start saves the
working set and the test makes its planter a Nimbrel one that expects its
module, so that the simulator builds one.
Once the display reports the module present (--d_system_info), the
module's event popup #405 (no lift switch) shows and is answered by its
first button, and a tap on
the run screen's setup cell opens the Setup tab (window 11), its "Systems"
tab window 63 and, once window 63 draws the Nimbrel picture unveiled (veiled
it takes no tap, until the display has learnt that the planter expects the
module), the picture opens window 20: the screenshot shows its
title "Nimbrel Setup" (light text in the title bar). The "Tank Pressure
Target" cell opens its keypad (item 9): 90 is refused with the range
message and stores nothing; after the popup's OK it is
erased, and 140 is entered and saved. After a restart in the same folder the saved planter
file, decoded with protoc, still holds the target 140 and window 20
shows it.

Then the run screen's six-tile layout gets the Nimbrel tile
("DownForceControl") in its third place (x 0..195, y 128..255): after a
restart a tap on it opens window 76, whose screenshot shows its title, the
light grey frame of the target chart (ground contact 198, 96, 80x50 and
margin 278, 96, 235x50) and a labelled button in each of the four places
of the mode row (x 24, 156, 288, 420 at y 201, 96x72). The program must
exit 0 each time. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or
protoc is missing.

    down_force_screens_test.py ORVANE RUNTIME PROTO_FOLDER SIMFILE_WRITER"""
import os
import re
import subprocess
import sys

from planter_config_patch import NIMBREL_EXPECTED, protobuf_field
from screen_session import (EVENT_POPUP_GROUP, GIVE_UP_S, Session, dark, decoded_planter_config, decoded_section,
                            fail, light, merge_into_planter_config, pixel, popup_key, read_text,
                            setting_line, skip_without, switch_line, tap_and_wait, text_width, wait_for_log,
                            write_config_text)

OPTIONS = ["--comm_port_gps=/dev/null", "--d_system_info"]
PRESENT = r"system_info_data Periph NBM state \d+ -> 1"
NO_LIFT_SWITCH_POPUP = (EVENT_POPUP_GROUP, 405)
SETUP_WINDOW = 11
SYSTEMS_WINDOW = 63
NIMBREL_SETUP_WINDOW = 20
CONTROL_CENTER_WINDOW = 76
SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
# The Nimbrel picture of window 63: content 92, 310, 94x79.
NIMBREL_PICTURE = (1 + 92 + 47, 51 + 310 + 20)
# A pixel of the picture's light arrow there, darker while the picture is veiled.
NIMBREL_ARROW_GREY = (243, 243, 243)
# "Tank Pressure\nTarget": grid cell 5, at 136, 193 (133x94).
TANK_PRESSURE_CELL = (136 + 66, 193 + 47)
TANK_PRESSURE_ITEM = 9
# The value box of that cell.
TANK_VALUE_BOX = (136 + 8, 193 + 50, 117, 35)
# PlanterConfig.down_force (12) . down_force_system (1) = DOWN_FORCE_SYSTEM_VT_AIRBAGS (2).
NIMBREL_SYSTEM = protobuf_field(12, 2, protobuf_field(1, 0, 2))
RANGE_MESSAGE = "The Nimbrel tank pressure target must be between 125 and 150 psi."
# The title bar's text, light on the frame.
TITLE_BOX = (180, 4, 280, 40)
# The tile the six-tile layout gets in its third place, and where it lies.
SIX_TILE_LAYOUT = "dashboard_layout_6x4x4="
THIRD_TILE = "Meridox1"
NIMBREL_TILE = "DownForceControl"
NIMBREL_TILE_CENTRE = (98, 192)
# The chart frame's edges (light grey, 2 pixels wide) and the mode row.
CHART_FRAME = [(238, 96), (198, 120), (400, 96), (400, 146), (513, 120)]
MODE_ROW = [(24 + 132 * slot, 201, 96, 72) for slot in range(4)]


def tank_target(work, proto_dir):
    """The saved tank pressure target as text, or None."""
    found = re.search(r"tank_pressure_target: (\S+)", decoded_section(decoded_planter_config(work, proto_dir),
                                                                        "nimbrel"))
    return found.group(1) if found else None


def title_problem(png):
    return None if text_width(png, TITLE_BOX, light) > 100 else "the title bar shows no title"


def control_center_problem(png):
    """What the screenshot of window 76 lacks: its title, the chart frame, a mode button."""
    missing = title_problem(png)
    if missing:
        return missing
    for x, y in CHART_FRAME:
        if not light(*pixel(png, x, y)):
            return "the chart frame is not light grey at (%d, %d): %s" % (x, y, pixel(png, x, y))
    for x, y, w, h in MODE_ROW:
        if text_width(png, (x + 4, y + 4, w - 8, h - 8), light) == 0:
            return "the mode button at x %d shows no label" % x
    return None


def put_tile_in_layout(config):
    """Puts the Nimbrel tile in the third place of the six-tile layout of
    the working set's configuration text and writes its new size and CRC-32
    into the set's manifest."""
    text_path = os.path.join(config, "config.txt")
    lines = read_text(text_path).splitlines(keepends=True)
    changed = False
    for i, line in enumerate(lines):
        if line.startswith(SIX_TILE_LAYOUT):
            tiles = line[len(SIX_TILE_LAYOUT):].rstrip("\n").split(", ")
            if len(tiles) < 3 or tiles[2] != THIRD_TILE:
                fail("the six-tile layout is %r" % line)
            tiles[2] = NIMBREL_TILE
            lines[i] = SIX_TILE_LAYOUT + ", ".join(tiles) + "\n"
            changed = True
    if not changed:
        fail("the configuration text has no six-tile layout")
    write_config_text(config, "".join(lines).encode())


def nimbrel_picture_problem(png):
    shown = pixel(png, *NIMBREL_PICTURE)
    return None if shown == NIMBREL_ARROW_GREY else "the Nimbrel picture is not drawn unveiled: %s" % (shown,)


def open_setup(run, shots, name):
    """From the run screen to window 20; its screenshot once it shows its title."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), 0)
    tap_and_wait(run, SYSTEMS_TAB, switch_line(SYSTEMS_WINDOW), SETUP_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "-systems.png"), nimbrel_picture_problem, GIVE_UP_S)
    tap_and_wait(run, NIMBREL_PICTURE, switch_line(NIMBREL_SETUP_WINDOW), SYSTEMS_WINDOW)
    shot = os.path.join(shots, name + ".png")
    run.wait_for_screen(shot, title_problem, GIVE_UP_S)
    return shot


def main():
    orvane, runtime, proto_dir, simfile_writer = sys.argv[1:5]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--nimbrel",
                        "--no-lift-switch"], check=True, capture_output=True)
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        first = session.start(orvane, "first-start", OPTIONS)
        first.wait_for_dashboard()
        first.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), NIMBREL_EXPECTED + NIMBREL_SYSTEM)

        run = session.start(orvane, "setup", OPTIONS)
        run.wait_for_dashboard()
        wait_for_log(run, PRESENT, 0, GIVE_UP_S)
        run.answer_popup(NO_LIFT_SWITCH_POPUP, 1)
        open_setup(run, shots, "nimbrel_setup")
        if tank_target(session.work, proto_dir) == "140":
            fail("the target was 140 before the entry")
        tap_and_wait(run, TANK_PRESSURE_CELL, setting_line(TANK_PRESSURE_ITEM), NIMBREL_SETUP_WINDOW)

        refused = popup_key(run.enter_text("90", NIMBREL_SETUP_WINDOW,
                                           then=r"Popup: Added popup \{\d+, \d+\}: " + re.escape(RANGE_MESSAGE)))
        run.wait_for_popup(refused, os.path.join(shots, "refused.png"))
        if tank_target(session.work, proto_dir) == "90":
            fail("the refused target 90 was saved")
        run.answer_popup(refused, 1)

        run.enter_text("140", NIMBREL_SETUP_WINDOW, holds=lambda: tank_target(session.work, proto_dir) == "140")
        run.wait_for_screen(os.path.join(shots, "entered.png"), title_problem, GIVE_UP_S)
        run.stop()

        restarted = session.start(orvane, "restart", OPTIONS)
        restarted.wait_for_dashboard()
        entered = open_setup(restarted, shots, "restarted")
        restarted.stop()
        if tank_target(session.work, proto_dir) != "140":
            fail("after the restart the saved tank pressure target is %s" % tank_target(session.work, proto_dir))
        if text_width(entered, TANK_VALUE_BOX, dark) == 0:
            fail("after the restart the tank pressure target cell shows no value")

        put_tile_in_layout(os.path.join(session.work, "config"))
        tiled = session.start(orvane, "tile", OPTIONS)
        tiled.wait_for_dashboard()
        wait_for_log(tiled, PRESENT, 0, GIVE_UP_S)
        tap_and_wait(tiled, NIMBREL_TILE_CENTRE, switch_line(CONTROL_CENTER_WINDOW), 0)
        tiled.wait_for_screen(os.path.join(shots, "control_center.png"), control_center_problem, GIVE_UP_S)
        tiled.stop()
    print("PASS")


if __name__ == "__main__":
    main()
