#!/usr/bin/env python3
"""Restore Config by taps of a backup set that has no manifest (a set
copied by hand, or made before manifests; its "backup" folder gone too),
with "./usb" a folder standing for the drive. A first session saves a
working set of a 24-row planter; a second session puts its display back on
the factory 16-row set before each case: Setup, Data, "Backup / Restore",
"Restore Config", the set's row, Enter, "Yes", and the OK of "Restarting
system..." end the program (exit 0), and the next start puts the set in
place.

- The set whole: the next start runs the set's 24 rows, with no popup of a
  configuration fallback.
- The set with its planter file cut in half: the next start shows the
  popup saying the planter settings could not be read and were loaded from
  the configuration text, and runs what it says: the text's 24 rows, saved
  again in a planter file that reads.

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    orvane_restore_without_manifest_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import shutil
import sys

from data_export_import_test import screenshot_popup
from orvane_backup_restore_test import (OPTIONS, SET_NAME, open_backup_screen, restart_after_restore, restore_config,
                                        saved_set_session)
from orvane_staged_restore_test import planter_rows
from screen_session import (GIVE_UP_S, decoded_planter_config, decoded_section, fail, popup_key, read_text,
                            skip_without, wait_for_log)

# What the start after the restore may say of the configuration it loaded:
# the sentence under the popup's heading.
FALLBACK_POPUP = re.compile(r"Popup: Added popup \{\d+, \d+\}: (?:Configuration restored\.|Configuration error\.)\n\n"
                            r"([^\n]*)")
PLANTER_NOT_READ_SENTENCE = "The planter settings could not be read; they were loaded from the configuration text."
PLANTER_NOT_READ = r"Popup: Added popup \{\d+, \d+\}: Configuration restored\.\n\n" + re.escape(PLANTER_NOT_READ_SENTENCE)
CASES = [("whole", False), ("planter_cut", True)]


def put_hand_copied_set(work, saved_config, planter_cut):
    """The saved configuration as the drive's only set, without its manifest
    and its backups; its planter file cut in half when asked."""
    sets = os.path.join(work, "usb", "VTTrelix")
    shutil.rmtree(sets, ignore_errors=True)
    config = os.path.join(sets, SET_NAME, "config")
    shutil.copytree(saved_config, config, ignore=shutil.ignore_patterns("config.manifest", "backup"))
    if planter_cut:
        planter = os.path.join(config, "planter_config.dat")
        data = open(planter, "rb").read()
        open(planter, "wb").write(data[:len(data) // 2])


def restore_and_restart(session, orvane, shots, name, told):
    """Starts on the factory set, restores the drive's set by taps and
    starts again (told: the pattern of the popup that start must show, or
    None); returns the second program."""
    shutil.rmtree(os.path.join(session.work, "config"), ignore_errors=True)
    run = session.start(orvane, name, OPTIONS)
    run.wait_for_dashboard()
    open_backup_screen(run)
    after = len(run.text())
    restore_config(run, shots, name)
    return restart_after_restore(session, orvane, run, os.path.join(shots, name + "_restarting.png"), after,
                                 name + "_restarted", told)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with saved_set_session(orvane, runtime) as (saved_config, session, shots):
        for name, planter_cut in CASES:
            put_hand_copied_set(session.work, saved_config, planter_cut)
            run = restore_and_restart(session, orvane, shots, name, PLANTER_NOT_READ if planter_cut else None)
            if planter_cut:
                told = popup_key(wait_for_log(run, PLANTER_NOT_READ, 0, GIVE_UP_S))
                screenshot_popup(run, os.path.join(shots, name + "_told.png"), told)
                run.answer_popup(told)
            run.stop()
            said = FALLBACK_POPUP.findall(run.text())
            if said != ([PLANTER_NOT_READ_SENTENCE] if planter_cut else []):
                fail("%s: the start after the restore told %s" % (name, said))
            if planter_rows(read_text(os.path.join(session.work, "config", "config.txt"))) != "DB24":
                fail("%s: the start after the restore did not run the set's 24 rows" % name)
            planter = decoded_section(decoded_planter_config(session.work, proto_dir), "planter")
            if "num_rows: 24\n" not in planter:
                fail("%s: the planter file saved after the restore does not hold 24 rows: %r" % (name, planter))
    print("PASS: a set without manifest restored into 24 rows; with its planter file cut, the start said so and "
          "ran the text's 24 rows")


if __name__ == "__main__":
    main()
