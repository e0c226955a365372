#!/usr/bin/env python3
"""A field made active on the field setup screen (window 49) keeps its own
planting figures, and deleting it shows the field selected in its place.

From the run screen: Setup, Field, "Create New", "North" typed and
entered, then "Make Active" on its main view (the warning that no row has
a hybrid is answered). The simulator plants on: the new field's own
folder gets a "field_summary_<crop year>.dat" whose field holds acres (the
auto-save writes the first pass), and after a stop it holds at least as
many. Started again, the run screen's field box shows "North"; the field
list's "North", and once its main view shows the name it showed after the
create, Delete and "Yes" twice: the run screen's field box shows the
factory field's name again, pixel for pixel as at the first start. Exits
77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    field_change_summary_test.py ORVANE RUNTIME PROTO_DIR"""
import glob
import os
import re
import subprocess
import sys

from field_setup_name_test import saved_tree
from screen_session import (GIVE_UP_S, Session, box_pixels, dark, fail, light, pixel, popup_key, setting_line,
                            skip_without, switch_line, tap_and_wait, text_width, wait_for_log)
from season_screens import (DASHBOARD_WINDOW, ENTER_CELL, FIELD_NAME_VALUE_BOX, FIELD_PANEL, FIELD_WINDOW, HOME_CELL,
                            HYBRID_LIST_WINDOW, SETUP_CELL, SETUP_WINDOW, UP_CELL, answer_popup, type_on_keyboard,
                            wait_for_button)

OPTIONS = ["--d_popups"]
NEW_NAME = "North"
# The run screen's field box, white text on black, inside its border.
FIELD_BOX = (428, 393, 118, 11)
# A point of the name keyboard's space bar, off its label.
SPACE_BAR = (140, 400)
# The name keyboard's entry box, dark text on white.
NEW_NAME_BOX = (14, 96, 502, 34)
# The field list of the default farm: the factory's field, then the new one.
SECOND_LISTED_FIELD = (356, 333)
# The second question of a delete, taller than the usual popup: a point of
# its Yes button, beside its label, and a point of its body above it.
SECOND_YES_BUTTON = (150, 330)
SECOND_QUESTION_BODY = (150, 300)
# The first pass is auto-saved within a minute of planting.
SUMMARY_GIVE_UP_S = 150


def key_grey(r, g, b):
    return 50 < r < 90 and r == g == b


def field_box(run, png):
    """The pixels of the run screen's field box, or None while it shows no
    name; a popup the test does not expect is answered first."""
    run.settle()
    run.screenshot(png)
    return box_pixels(png, FIELD_BOX) if text_width(png, FIELD_BOX, light) > 0 else None


def settled_field_box(run, png):
    """A condition for wait_for: the field box's pixels once it shows a
    name, the same in two shots in a row, so a name drawn before the field's
    record arrived or a box half drawn is not taken; None before."""
    last = []

    def settled():
        shown = field_box(run, png)
        was = last[:]
        last[:] = [shown]
        return shown if shown is not None and was == [shown] else None

    return settled


def new_field_uuid(work, proto_dir):
    found = re.search(r'name: "%s".*?uuid: "([0-9A-Fa-f-]{36})"' % NEW_NAME, saved_tree(work, proto_dir), re.S)
    return found.group(1) if found else None


def summary_acres(work, uuid, proto_dir):
    """The acres of the field in the field's summary file, or None without one."""
    files = glob.glob(os.path.join(work, "data", uuid, "field_summary_*.dat"))
    if len(files) != 1:
        return None
    content = open(files[0], "rb").read()
    if b"\n[Data]\n" not in content:
        return None
    block = content[content.index(b"\n[Data]\n") + len(b"\n[Data]\n"):]
    decoded = subprocess.run(["protoc", "--decode=veltrin.protobuf.SummaryData", "-I", proto_dir, "SummaryData.proto"],
                             input=block, capture_output=True).stdout.decode()
    found = re.match(r"field \{\n(?:  .*\n)*?  acres: ([0-9.e+-]+)\n", decoded)
    return float(found.group(1)) if found else None


def wait_for_field_view(run, png, name=None):
    """Screenshots until the field's main view shows a name, the same in two
    shots in a row, or the name whose pixels name holds; returns the name's
    pixels."""
    last = []

    def problem(shot):
        shown = box_pixels(shot, FIELD_NAME_VALUE_BOX) if text_width(shot, FIELD_NAME_VALUE_BOX, dark) > 0 else None
        if shown is None:
            return "no field name shown"
        if name is not None:
            return None if shown == name else "the field view shows another field's name"
        settled = last == [shown]
        last[:] = [shown]
        return None if settled else "the field name is not yet settled"

    run.wait_for_screen(png, problem, GIVE_UP_S)
    return box_pixels(png, FIELD_NAME_VALUE_BOX)


def create_and_activate(run, work, proto_dir, shots):
    """Setup, Field, "Create New": the name typed once the keyboard shows and
    entered once the entry box holds it; once the store has saved the new
    field, "Make Active" on its main view, and its hybrid warning answered
    over the hybrids screen; then Home. Returns the new field's uuid and the
    pixels of its name on the main view."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    tap_and_wait(run, ENTER_CELL, setting_line(2), FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "keyboard.png"),
                        lambda png: None if key_grey(*pixel(png, *SPACE_BAR)) else "no keyboard", GIVE_UP_S)
    type_on_keyboard(run, NEW_NAME, FIELD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "typed.png"),
                        lambda png: None if text_width(png, NEW_NAME_BOX, dark) > 0 else "no name typed", GIVE_UP_S)
    tap_and_wait(run, ENTER_CELL, setting_line(0), FIELD_WINDOW)
    uuid = run.wait_for(lambda: new_field_uuid(work, proto_dir), GIVE_UP_S,
                        "the saved client/farm/field file never held %r" % NEW_NAME)
    name = wait_for_field_view(run, os.path.join(shots, "new_field.png"))
    after = len(run.text())
    run.tap(*ENTER_CELL, window=FIELD_WINDOW)
    wait_for_log(run, r"Popup: Showing popup .*Warning:", after, GIVE_UP_S)
    answer_popup(run, os.path.join(shots, "warning.png"), r"Popup: User pressed button")
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), HYBRID_LIST_WINDOW)
    return uuid, name


def delete_new_field(run, shots, name):
    """Setup, Field, the new field of the list, and once its main view shows
    its name (pixels name), Delete and "Yes" to both questions: the Setup
    tab shows; then Home."""
    tap_and_wait(run, SETUP_CELL, switch_line(SETUP_WINDOW), DASHBOARD_WINDOW)
    tap_and_wait(run, FIELD_PANEL, switch_line(FIELD_WINDOW), SETUP_WINDOW)
    wait_for_button(run, os.path.join(shots, "list.png"), SECOND_LISTED_FIELD)
    tap_and_wait(run, SECOND_LISTED_FIELD, setting_line(0), FIELD_WINDOW)
    wait_for_field_view(run, os.path.join(shots, "field.png"), name)
    after = len(run.text())
    run.tap(*UP_CELL, window=FIELD_WINDOW)
    wait_for_log(run, r"Popup: Showing popup .*Are you sure", after, GIVE_UP_S)
    answer_popup(run, os.path.join(shots, "delete.png"), r"Popup: User pressed button 1", button=1)
    # The second question: the delete cannot be undone.
    irreversible = popup_key(wait_for_log(run, r"Popup: Showing popup .*irreversible", after, GIVE_UP_S))
    run.wait_for_screen(os.path.join(shots, "irreversible.png"),
                        lambda png: None if dark(*pixel(png, *SECOND_YES_BUTTON)) and light(*pixel(png, *SECOND_QUESTION_BODY))
                        else "no second question", GIVE_UP_S)
    run.answer_popup(irreversible, 1, then=switch_line(SETUP_WINDOW))
    tap_and_wait(run, HOME_CELL, switch_line(DASHBOARD_WINDOW), SETUP_WINDOW)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        run = session.start(orvane, "first", OPTIONS)
        run.wait_for_dashboard()
        factory = run.wait_for(settled_field_box(run, os.path.join(shots, "first.png")), GIVE_UP_S,
                               "the run screen's field box never settled on the factory field")
        uuid, name = create_and_activate(run, session.work, proto_dir, shots)
        run.wait_for(lambda: (summary_acres(session.work, uuid, proto_dir) or 0) > 0, SUMMARY_GIVE_UP_S,
                     "the new field's summary file never held acres")
        saved = summary_acres(session.work, uuid, proto_dir)
        if "Skipping summary calc data" in run.text():
            fail("the summary refused the new field's data")
        run.stop()
        stopped = summary_acres(session.work, uuid, proto_dir)
        if stopped is None or stopped < saved:
            fail("after the stop the new field's summary holds %s acres, fewer than the %s saved" % (stopped, saved))

        again = session.start(orvane, "second", OPTIONS)
        again.wait_for_dashboard()
        def new_field_shown():
            box = field_box(again, os.path.join(shots, "second.png"))
            return box if box not in (None, factory) else None

        active = again.wait_for(new_field_shown, GIVE_UP_S, "the run screen's field box never showed the new field")
        delete_new_field(again, shots, name)
        shown = []

        def factory_shown():
            shown[:] = [field_box(again, os.path.join(shots, "deleted.png"))]
            return shown[0] == factory

        again.wait_for(factory_shown, GIVE_UP_S,
                       lambda: "the field box never showed the factory field again after the delete (it shows %s)" %
                       ("the deleted field" if shown[0] == active else "no name" if shown[0] is None else
                        "another name"))
        again.stop()
    print("PASS")


if __name__ == "__main__":
    main()
