#!/usr/bin/env python3
"""Switching the planter to the kPrism Select drive clears the hybrid
assignments and applies the field's prescription again.

The factory field is given the two-zone prescription "M/two_zones.xml".
From the run screen: Setup, hybrids, a new hybrid "Zorro" planted on every
row; Setup, Planter, Drive Type "kPrism Select", the first feed system and
"Yes" to the module reset question. The saved planter file holds the
kPrism Select drive and "Zorro" no longer planted, and the debug log tells
of the field's prescription applied again after the answer. After a stop
and a start the saved planter file still holds "Zorro" unplanted and the
drive. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is
missing.

    ksort_drive_prescription_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import sys

import season_screens as screens
from hybrid_choice_test import hybrid_blocks
from orvane_vtlml_prescription_test import PRESCRIPTION, write_prescription
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, fail, setting_line, skip_without, switch_line,
                            tap_and_wait, wait_for_log)

OPTIONS = ["--d_popups", "--d_vtlml"]
HYBRID = "Zorro"
KSORT_DRIVES = (96, 329)
FIRST_FEED_SYSTEM = (96, 285)
FEED_SYSTEM_ITEM = 22
KSORT_SAVED = "drive_system: DRIVE_SYSTEM_KSORT\n"
REFRESH_LINE = r"refresh_field_prescription\(.*%s" % re.escape(PRESCRIPTION)


def zorro_slot(work, proto_dir):
    """The slot the saved planter file plants Zorro in (-1: none), or None without Zorro."""
    slots = [slot for name, slot in hybrid_blocks(work, proto_dir) if name == HYBRID]
    return slots[0] if len(slots) == 1 else None


def switch_to_ksort(run, shots):
    """Setup tab, Planter: Drive Type "kPrism Select", its first feed system,
    and "Yes" to the module reset question; returns the log's length before
    the answer."""
    tap_and_wait(run, screens.PLANTER_PANEL, switch_line(screens.PLANTER_WINDOW), screens.SETUP_WINDOW)
    tap_and_wait(run, screens.DRIVE_TYPE_BUTTON, setting_line(screens.DRIVE_TYPE_ITEM), screens.PLANTER_WINDOW)
    tap_and_wait(run, KSORT_DRIVES, setting_line(FEED_SYSTEM_ITEM), screens.PLANTER_WINDOW)
    screens.wait_for_button(run, os.path.join(shots, "feed_list.png"), FIRST_FEED_SYSTEM)
    after = len(run.text())
    run.tap(*FIRST_FEED_SYSTEM, window=screens.PLANTER_WINDOW)
    wait_for_log(run, r"Popup: Showing popup .*modules connected", after, GIVE_UP_S)
    answered = len(run.text())
    screens.answer_popup(run, os.path.join(shots, "reset_question.png"), r"Popup: User pressed button 2", button=2)
    return answered


def main():
    orvane, runtime, proto_dir = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        work = session.work
        shots = os.path.join(work, "shots")
        os.makedirs(shots)
        write_prescription(work)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        screens.open_setup_tab(run)
        screens.add_hybrid_on_all_rows(run, HYBRID, shots)
        run.wait_for(lambda: zorro_slot(work, proto_dir) == 0, GIVE_UP_S,
                     lambda: "the saved planter file never planted Zorro: %s" % hybrid_blocks(work, proto_dir))
        answered = switch_to_ksort(run, shots)
        run.wait_for(lambda: KSORT_SAVED in decoded_planter_config(work, proto_dir), GIVE_UP_S,
                     "the saved planter file never held the kPrism Select drive")
        run.wait_for(lambda: zorro_slot(work, proto_dir) == -1, GIVE_UP_S,
                     lambda: "the drive change left Zorro planted: %s" % hybrid_blocks(work, proto_dir))
        wait_for_log(run, REFRESH_LINE, answered, GIVE_UP_S)
        run.stop()

        run = session.start(orvane, "second", OPTIONS)
        run.wait_for_dashboard()
        if KSORT_SAVED not in decoded_planter_config(work, proto_dir) or zorro_slot(work, proto_dir) != -1:
            fail("after the restart the saved planter file holds %s and %s the kPrism Select drive" %
                 (hybrid_blocks(work, proto_dir), "has" if KSORT_SAVED in decoded_planter_config(work, proto_dir)
                  else "not"))
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
