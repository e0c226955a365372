#!/usr/bin/env python3
"""The harness's operator input against a popup that the program raises
0.3 s before an input, end to end.

The program starts with a popup of its own (--d_generate_popup) that shows
again GENERATED_REPEAT_S after each answer. From the run screen the setup
cell, the "Crops" tab (window 32), "Economic Adjustments" (33) and "Ears
per Bushel" open the ears keypad (item 5). Each case enters a value there
while one of its inputs is held until that popup has shown and 0.3 s more:
the text typed on the keyboard, the Return that enters it, the second digit
tapped on the on-screen keypad. The popup takes that input; the harness
must answer it, erase the keypad (its text empty in the debug log after the
answer) and enter the whole value again, so that the saved planter file
holds the value. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or
protoc is missing.

    operator_input_test.py ORVANE RUNTIME PROTO_FOLDER"""
import re
import sys
import time

from crop_setup_test import CROPS_WINDOW, EARS_BUTTON, ECONOMICS_BUTTON, ECONOMICS_WINDOW, ENTER, open_crops_tab
from screen_session import (ANSWER_LINE, GIVE_UP_S, Session, decoded_planter_config, fail, popup_frame,
                            skip_without, switch_line, tap_and_wait, wait_until)
from season_screens import KEYPAD, NUMBER_KEYPAD

GENERATED = "A popup by the program"
GENERATED_REPEAT_S = 20
OPTIONS = ["--d_generate_popup=" + GENERATED, "--d_generate_popup_repeat_s=%d" % GENERATED_REPEAT_S]
EARS_KEYPAD = r"Active Setting 5$"
SHOWING = re.compile(r"Popup: Showing popup \{1, \d+\}: " + re.escape(GENERATED))
EDIT_TEXT = re.compile(r'Edit text: "(.*)"$', re.M)
HELD_BEFORE_S = 0.3


def is_type(arguments):
    return arguments[0] == "type"


def is_return(arguments):
    return arguments[:2] == ("key", "Return")


def taps(point):
    return lambda arguments: arguments[:3] == ("mousemove", str(point[0]), str(point[1]))


# Each case: what is held, the value, whether it is tapped on the keypad, the held input.
CASES = [
    ("the typed text", "151", False, is_type),
    ("the Return that enters it", "162", False, is_return),
    ("the second digit tapped", "173", True, taps(KEYPAD["7"])),
]


class HeldInput:
    """Stands in for the session's sending of inputs: the first input
    held() accepts waits until the program's popup shows past the log
    offset armed_at, and 0.3 s more; each input sent is recorded."""

    def __init__(self, run):
        self.run = run
        self.send = run._xdotool
        self.held = None
        self.sent = []
        run._xdotool = self

    def arm(self, held):
        self.held, self.armed_at, self.sent = held, len(self.run.text()), []

    def __call__(self, *arguments):
        self.sent.append(arguments)
        if self.held is None or not self.held(arguments):
            return self.send(*arguments)
        self.held, self.held_input = None, arguments
        run = self.run
        # Waits that answer no popup: the popup is to take the held input.
        shown = wait_until(lambda: SHOWING.search(run.text(), self.armed_at), GIVE_UP_S + GENERATED_REPEAT_S,
                           "the program's popup never showed again", run.program)
        shot = run.log + "-held.png"

        def on_screen():
            run.screenshot(shot)
            return popup_frame(shot)

        wait_until(on_screen, GIVE_UP_S, "the program's popup never showed on the screen", run.program)
        self.shown_at = shown.start()
        time.sleep(HELD_BEFORE_S)
        self.send(*arguments)


def stored_ears(work, proto_dir):
    found = re.search(r"ears_per_bushel: (\d+)", decoded_planter_config(work, proto_dir))
    return found.group(1) if found else None


def check_entered_again(run, held, what, value):
    """The popup was answered after it showed, the held input was sent
    again, and the keypad was erased after the answer before the whole
    value was typed, one character after the other."""
    text = run.text()
    answer = re.compile(ANSWER_LINE, re.M).search(text, held.shown_at)
    if answer is None:
        fail("%s: the program's popup was never answered" % what)
    if held.sent.count(held.held_input) < 2:
        fail("%s: the held input %s was not sent again: %s" % (what, held.held_input, held.sent))
    # After the answer the box is erased; from then on it holds only what
    # typing the value from an empty box shows (more popups may come and
    # have it erased again), and after its last erasing the whole value.
    edits = EDIT_TEXT.findall(text, answer.end())
    typed = [value[:at + 1] for at in range(len(value))]
    last_erased = len(edits) - 1 - edits[::-1].index("") if "" in edits else None
    since = edits[edits.index(""):] if "" in edits else []
    tail = edits[last_erased + 1:] if last_erased is not None else []
    if last_erased is None or any(not value.startswith(edit) for edit in since) or tail[:len(typed)] != typed or \
            any(edit != value for edit in tail[len(typed):]):
        fail("%s: after the popup's answer the keypad held %r, not an erased box and then %r typed" %
             (what, edits, value))


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    with Session(runtime, 480) as session:
        run = session.start(orvane, "held", OPTIONS)
        run.wait_for_dashboard()
        held = HeldInput(run)
        open_crops_tab(run)
        tap_and_wait(run, ECONOMICS_BUTTON, switch_line(ECONOMICS_WINDOW), CROPS_WINDOW)
        for what, value, tapped, input_held in CASES:
            tap_and_wait(run, EARS_BUTTON, EARS_KEYPAD, ECONOMICS_WINDOW)
            held.arm(input_held)
            run.enter_text(value, ECONOMICS_WINDOW, holds=lambda: stored_ears(session.work, proto_dir) == value,
                           enter=ENTER if tapped else "Return", keypad=NUMBER_KEYPAD if tapped else None)
            if held.held is not None:
                fail("%s: the held input was never sent" % what)
            check_entered_again(run, held, what, value)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
