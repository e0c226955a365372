#!/usr/bin/env python3
"""Restore Config of the backup screen (68) end to end, with "./usb" a
folder standing for the drive. A first session saves a working set of a
24-row planter, which becomes a backup set on the drive of a second
session that starts with the factory 16-row set.

First the set is damaged on the drive (its planter file cut, bytes spliced
into its text): Setup, Data, "Backup / Restore", "Restore Config", the
set's row, Enter and "Yes" end in "Data restore failed.", nothing is
staged and the configuration in force is unchanged, byte for byte.

Then the whole set is put on the drive and restored the same way:
"Restarting system..." and its OK end the program (exit 0) for the
restart, and the next start runs with the restored 24-row set and the
staging folder gone. Exits 77 (skipped) when Xvfb, ImageMagick or xdotool
is missing.

    orvane_backup_restore_test.py ORVANE RUNTIME"""
import contextlib
import os
import shutil
import sys
import tempfile

from data_export_import_test import DATA_TAB, DATA_WINDOW, SETUP_CELL, SETUP_WINDOW, screenshot_popup
from orvane_staged_restore_test import planter_rows, save_24_row_set
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, fail, light, popup_key, read_text, skip_without,
                            switch_line, tap_and_wait, text_width, wait_for_log)

OPTIONS = ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
BACKUP_WINDOW = 68
YES_BUTTON = 1
BACKUP_TILE = (405, 416)
RESTORE_CONFIG_TILE = (135, 288)
ENTER = (590, 140)
# The list of backup sets: the name cell of its first row.
FIRST_SET_ROW = (200, 141)
FIRST_SET_NAME = (5, 133, 60, 18)
SET_NAME = "1001"
OWN_CHANGE = "incab_module_expected=Yes"
CONFIG_FILES = ("config.txt", "planter_config.dat", "cff_config.dat", "config.manifest")


def config_bytes(work):
    return [open(os.path.join(work, "config", name), "rb").read() if os.path.exists(os.path.join(work, "config", name))
            else None for name in CONFIG_FILES]


def wait_for_own_change(run, work):
    """Waits until the program has saved its own change of a start: the
    in-cab module it found marked expected, some ten seconds after it came."""
    config = os.path.join(work, "config", "config.txt")
    run.wait_for(lambda: OWN_CHANGE in read_text(config), GIVE_UP_S,
                 "the program never saved the in-cab module it found as expected")


def put_on_drive(work, saved_config, damaged):
    """The saved configuration as the drive's only backup set, damaged or whole."""
    sets = os.path.join(work, "usb", "VTTrelix")
    shutil.rmtree(sets, ignore_errors=True)
    config = os.path.join(sets, SET_NAME, "config")
    shutil.copytree(saved_config, config)
    if not damaged:
        return
    planter = os.path.join(config, "planter_config.dat")
    data = open(planter, "rb").read()
    open(planter, "wb").write(data[:len(data) // 2])
    text = os.path.join(config, "config.txt")
    data = open(text, "rb").read()
    open(text, "wb").write(data[:len(data) // 2] + b"\x00spliced\xff" + data[len(data) // 2:])


def restore_config(run, shots, name):
    """Restore Config of the drive's one set, answered "Yes"."""
    run.tap(*RESTORE_CONFIG_TILE, window=BACKUP_WINDOW)
    run.wait_for_screen(os.path.join(shots, name + "_list.png"),
                        lambda png: None if text_width(png, FIRST_SET_NAME, light) > 20 else "no backup set listed",
                        GIVE_UP_S)
    run.tap(*FIRST_SET_ROW, window=BACKUP_WINDOW)
    question = popup_key(tap_and_wait(run, ENTER, r"Added popup.*Restoring this configuration", BACKUP_WINDOW))
    screenshot_popup(run, os.path.join(shots, name + "_question.png"), question)
    run.answer_popup(question, YES_BUTTON)


def answer_notice(run, png, line, after, then=None):
    """Answers the popup of the line past the offset once it shows."""
    notice = popup_key(wait_for_log(run, line, after, GIVE_UP_S))
    screenshot_popup(run, png, notice)
    return run.answer_popup(notice, 1, then)


def open_backup_screen(run):
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, DATA_TAB, switch_line(DATA_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, BACKUP_TILE, switch_line(BACKUP_WINDOW), DATA_WINDOW)


@contextlib.contextmanager
def saved_set_session(orvane, runtime):
    """A first session's saved 24-row configuration folder, and a second
    session with a "shots" folder: yields (that folder, session, shots)."""
    saved = tempfile.mkdtemp()
    try:
        save_24_row_set(orvane, runtime, OPTIONS, saved)
        with Session(runtime, 480) as session:
            shots = os.path.join(session.work, "shots")
            os.makedirs(shots)
            yield os.path.join(saved, "config"), session, shots
    finally:
        shutil.rmtree(saved, ignore_errors=True)


def restart_after_restore(session, orvane, run, png, after, name, told=None):
    """Answers "Restarting system..." shown past the log offset; once the
    program has ended (exit 0) with the 24-row set not yet in force, starts
    it again (its log named name) until the restore is put in place, and
    returns it. told: the pattern of the popup's line the new start must
    show first, waited for and left to the test."""
    answer_notice(run, png, r"Added popup.*Restarting system\.\.\.", after,
                  r"leaving the main loop so that the application restarts")
    if run.program.wait(timeout=GIVE_UP_S) != 0:
        fail("the program ended with %d for the restart" % run.program.returncode)
    if planter_rows(read_text(os.path.join(session.work, "config", "config.txt"))) == "DB24":
        fail("the restored set was in force before the restart")
    again = session.start(orvane, name, OPTIONS)
    if told is not None:
        wait_for_log(again, told, 0, GIVE_UP_S)
    again.wait_for_dashboard()
    wait_for_log(again, r"Restore: \d+ files put in place", 0, GIVE_UP_S)
    return again


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb", "convert", "xdotool")
    with saved_set_session(orvane, runtime) as (saved_config, session, shots):
        put_on_drive(session.work, saved_config, damaged=True)
        run = session.start(orvane, "damaged", OPTIONS)
        run.wait_for_dashboard()
        wait_for_own_change(run, session.work)
        before = config_bytes(session.work)
        open_backup_screen(run)
        after = len(run.text())
        restore_config(run, shots, "damaged")
        failed = popup_key(wait_for_log(run, r"Added popup.*Data restore failed\.", after, GIVE_UP_S))
        if "Restarting system..." in run.text()[after:]:
            fail("the damaged set was announced as restored")
        screenshot_popup(run, os.path.join(shots, "failed.png"), failed)
        run.answer_popup(failed)
        if os.path.exists(os.path.join(session.work, "restore")):
            fail("the damaged set is left staged")
        if config_bytes(session.work) != before:
            fail("the failed restore changed the configuration")

        put_on_drive(session.work, saved_config, damaged=False)
        after = len(run.text())
        restore_config(run, shots, "whole")
        again = restart_after_restore(session, orvane, run, os.path.join(shots, "restarting.png"), after, "restarted")
        again.stop()
        if planter_rows(read_text(os.path.join(session.work, "config", "config.txt"))) != "DB24":
            fail("the restart did not run with the restored set")
        if os.path.exists(os.path.join(session.work, "restore")):
            fail("./restore is still there after the restart")
    print("PASS: the damaged set failed and changed nothing; the whole one restarted into the 24-row set")


if __name__ == "__main__":
    main()
