#!/usr/bin/env python3
"""The field setup screen (window 49) end to end: a field renamed on the
screen is saved and shown again after a restart.

From the run screen the setup cell opens the Setup tab (window 11) and its
Field panel the field setup screen with its field list. Picking the
listed field shows its main view; "Field Name" asks whether to edit the
name, "Yes" opens the keyboard, and "North 40" typed with Enter becomes
the field's name: the name button shows it and the saved client/farm/field
file holds it under the client and farm. After a stop and a restart the
file still holds it, and window 49 shows it again. Exits 77 (skipped) when
Xvfb, ImageMagick, xdotool or protoc is missing.

    field_setup_name_test.py ORVANE RUNTIME PROTO_DIR"""
import os
import re
import subprocess
import sys

from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, SCREEN_POPUP_ADDED, Session, dark, fail, popup_frame,
                            popup_key, setting_line, skip_without, switch_line, tap_and_wait, text_width)

# The simulator's GPS keeps the "GPS data is not available." notice away.
OPTIONS = []
SETUP_WINDOW, FIELD_WINDOW = 11, 49
YES_BUTTON = 1
SETUP_CELL = (598, 336)
FIELD_PANEL = (406, 169)
# The one button of the field list of a fresh working set, centred below
# the "Client" and "Farm" row.
FIRST_LISTED_FIELD = (270, 333)
FIELD_NAME_BUTTON = (270, 98)
# Inside the value box of the "Field Name" button, within its border.
NAME_VALUE_BOX = (192, 89, 155, 44)
NEW_NAME = "North 40"


def saved_tree(work, proto_dir):
    path = os.path.join(work, "config", "cff_config.dat")
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as binary:
        return subprocess.run(["protoc", "--decode=veltrin.protobuf.ClientFarmFieldConfig", "-I", proto_dir,
                               "ClientFarmFieldConfig.proto"], stdin=binary, capture_output=True).stdout.decode()


def holds_new_name(tree):
    """The new name stands in a live field of a named client and farm."""
    return re.search(r'client \{\s*name: "[^"]+".*?farm \{\s*name: "[^"]+".*?name: "%s"' % NEW_NAME, tree,
                     re.S) is not None


def name_width(png):
    return text_width(png, NAME_VALUE_BOX, dark)


def open_field_setup(run, shots, name):
    """Setup tab, Field panel, the first listed field; returns the main view's screenshot."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    png = os.path.join(shots, name + "_list.png")
    run.wait_for_screen(png, lambda shot: None if popup_frame(shot) is None else "a popup covers the list",
                        GIVE_UP_S)
    tap_and_wait(run, FIRST_LISTED_FIELD, setting_line(0), FIELD_WINDOW)
    main_view = os.path.join(shots, name + "_field.png")
    run.wait_for_screen(main_view, lambda shot: None if name_width(shot) > 0 else "no name on the name button",
                        GIVE_UP_S)
    return main_view


def rename_after_yes(run, shots):
    """The name button's question answered "Yes"; the name keyboard opens."""
    question = popup_key(tap_and_wait(run, FIELD_NAME_BUTTON, SCREEN_POPUP_ADDED, FIELD_WINDOW))
    run.wait_for_screen(os.path.join(shots, "question.png"),
                        lambda png: None if popup_frame(png) else "the field name question is not shown", GIVE_UP_S)
    run.answer_popup(question, YES_BUTTON, setting_line(3))


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        before = name_width(open_field_setup(run, shots, "first"))
        rename_after_yes(run, shots)
        run.enter_text(NEW_NAME, FIELD_WINDOW, holds=lambda: holds_new_name(saved_tree(session.work, proto_dir)))
        renamed = os.path.join(shots, "renamed.png")
        run.wait_for_screen(renamed, lambda png: None if name_width(png) > before else "the old name still shows",
                            GIVE_UP_S)
        shown = name_width(renamed)
        run.stop()

        again = session.start(orvane, "second", OPTIONS)
        again.wait_for_dashboard()
        if not holds_new_name(saved_tree(session.work, proto_dir)):
            fail("the restart lost %r" % NEW_NAME)
        width = name_width(open_field_setup(again, shots, "second"))
        if width != shown:
            fail("after the restart the name button shows text %d pixels wide, not %d" % (width, shown))
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
