#!/usr/bin/env python3
"""The Data tab's export and import screens end to end, with "./usb" a
folder standing for the drive.

From the run screen the setup cell opens the Setup tab, its "Data" tab the
Data tab hub (window 64) and "Export" the export screen (66). "Planting
Config" opens the drive list behind "Please insert a USB key."; "Browse"
lists the drive, which is tapped and accepted, and the planter name is
kept as "Default": the drive then holds "Trelix Orvane/
Orvane_PlantingConfig.cfg". The test changes the row layout in that file;
the Data tab, "Import" (65), "Planting Config", the drive, "Default" and
"Yes" load it, and the screenshot shows the success text. After a restart
the saved working set holds the new row layout, and Web Setup's display
sharing tile with "Enabled" starts the sharing server: a TCP connect to
127.0.0.1:1219 succeeds. Exits 77 (skipped) when
Xvfb, ImageMagick or xdotool is missing.

    data_export_import_test.py ORVANE RUNTIME"""
import os
import re
import socket
import subprocess
import sys

from screen_session import GIVE_UP_S, Session, fail, popup_frame, read_text, skip_without, wait_for_log

OPTIONS = ["--d_popups"]
SETUP_CELL = (598, 336)
DATA_TAB = (402, 73)
EXPORT_TILE = (135, 160)
IMPORT_TILE = (405, 160)
EXPORT_PLANTING_TILE = (135, 144)
IMPORT_PLANTING_TILE = (135, 160)
# The first row of the drive table, below the title and the header row.
FIRST_DRIVE_ROW = (200, 187)
WEB_SETUP_TILE = (135, 288)
SHARING_TILE = (135, 160)
# "Enabled", the first button of the choice grid.
ENABLED_ROW = (183, 285)
SHARING_PORT = 1219
EXPORTED = os.path.join("usb", "Trelix Orvane", "Orvane_PlantingConfig.cfg")
NEW_LAYOUT = "DB24"


def switch_line(window):
    return r"Window: do_switch\(%d=" % window


def tap_and_wait(run, point, pattern):
    after = len(run.text())
    run.tap(*point)
    wait_for_log(run, pattern, after, GIVE_UP_S)


def key_and_wait(run, key, pattern):
    after = len(run.text())
    subprocess.run(["xdotool", "key", key], env=run.env, check=True)
    wait_for_log(run, pattern, after, GIVE_UP_S)


def shown_popup(run, png, what):
    """Waits for a popup on the screen; returns its frame."""
    frame = []

    def problem(shot):
        found = popup_frame(shot)
        if found is None:
            return "no popup for " + what
        frame[:] = [found]
        return None

    run.wait_for_screen(png, problem, GIVE_UP_S)
    return frame[0]


def answer(run, png, what, button, pattern):
    """Taps button 1 (the only or the left one) or 2 of the popup."""
    left, top, right, bottom = shown_popup(run, png, what)
    x = (left + right) // 2 if button == 0 else left + (right - left) * (1 if button == 1 else 3) // 4
    after = len(run.text())
    run.tap(x, bottom - 28)
    wait_for_log(run, pattern, after, GIVE_UP_S)


def pick_the_drive(run, shots, name):
    """Browse on the insert popup, then the listed drive, accepted."""
    answer(run, os.path.join(shots, name + "_insert.png"), "the insert popup", 0, r"Closing popup .* with button -1")
    run.tap(*FIRST_DRIVE_ROW)
    subprocess.run(["xdotool", "key", "Return"], env=run.env, check=True)


def sharing_accepts():
    try:
        with socket.create_connection(("127.0.0.1", SHARING_PORT), timeout=1):
            return True
    except OSError:
        return False


def enable_sharing(run, shots):
    """Data tab, Web Setup, the sharing tile and "Enabled": the sharing
    server takes connections."""
    if sharing_accepts():
        fail("port %d takes connections before sharing is enabled" % SHARING_PORT)
    tap_and_wait(run, SETUP_CELL, switch_line(11))
    tap_and_wait(run, DATA_TAB, switch_line(64))
    tap_and_wait(run, WEB_SETUP_TILE, switch_line(69))
    run.tap(*SHARING_TILE)
    run.wait_for_screen(os.path.join(shots, "sharing_list.png"), lambda png: None, GIVE_UP_S)
    run.tap(*ENABLED_ROW)
    run.wait_for(sharing_accepts, GIVE_UP_S, "port %d never took a connection" % SHARING_PORT)
    run.wait_for_screen(os.path.join(shots, "sharing.png"), lambda png: None, GIVE_UP_S)


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        os.makedirs(os.path.join(session.work, "usb"), exist_ok=True)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        tap_and_wait(run, SETUP_CELL, switch_line(11))
        tap_and_wait(run, DATA_TAB, switch_line(64))
        tap_and_wait(run, EXPORT_TILE, switch_line(66))
        run.wait_for_screen(os.path.join(shots, "export.png"), lambda png: None, GIVE_UP_S)
        tap_and_wait(run, EXPORT_PLANTING_TILE, r"Showing popup .*: Please insert a USB key\.")
        pick_the_drive(run, shots, "export")
        exported = os.path.join(session.work, EXPORTED)
        run.wait_for_screen(os.path.join(shots, "export_name.png"), lambda png: None, GIVE_UP_S)
        key_and_wait(run, "Return", r"Added popup.*exported")
        run.wait_for(lambda: os.path.exists(exported), GIVE_UP_S, "the drive never held " + EXPORTED)
        answer(run, os.path.join(shots, "exported.png"), "the export's result", 0, r"Popup: .*")
        text = read_text(exported)
        layout = re.search(r"^planter_num_rows=(.*)$", text, re.M)
        if layout is None:
            fail("the exported file holds no row layout: %r" % text[:400])
        if layout.group(1) == NEW_LAYOUT:
            fail("the factory layout is already " + NEW_LAYOUT)
        with open(exported, "w") as changed:
            changed.write(text[:layout.start(1)] + NEW_LAYOUT + text[layout.end(1):])

        tap_and_wait(run, DATA_TAB, switch_line(64))
        tap_and_wait(run, IMPORT_TILE, switch_line(65))
        tap_and_wait(run, IMPORT_PLANTING_TILE, r"Showing popup .*: Please insert a USB key\.")
        pick_the_drive(run, shots, "import")
        run.wait_for_screen(os.path.join(shots, "import_list.png"), lambda png: None, GIVE_UP_S)
        key_and_wait(run, "Return", r"Added popup.*Are you sure that you want to import Orvane_PlantingConfig\.cfg")
        answer(run, os.path.join(shots, "import_question.png"), "the import question", 1,
               r"Added popup.*Successfully loaded the configuration file\.")
        shown_popup(run, os.path.join(shots, "imported.png"), "the import's result")
        saved = os.path.join(session.work, "config", "config.txt")
        run.wait_for(lambda: "planter_num_rows=%s\n" % NEW_LAYOUT in read_text(saved), GIVE_UP_S,
                     "the working set never held the imported row layout")
        run.stop()

        if "planter_num_rows=%s\n" % NEW_LAYOUT not in read_text(saved):
            fail("the stop lost the imported row layout")

        again = session.start(orvane, "second", OPTIONS)
        again.wait_for_dashboard()
        if "planter_num_rows=%s\n" % NEW_LAYOUT not in read_text(saved):
            fail("the restart lost the imported row layout")
        enable_sharing(again, shots)
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
