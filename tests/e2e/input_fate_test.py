#!/usr/bin/env python3
"""What the harness reads from the debug log's input lines of one input
(operator_input.input_fate): a table of small logs, each with the fate it
must give; and which presses of a log it takes for taps the test did not
send (operator_input.SentTaps), by the taps sent. Needs nothing but
Python."""
import sys

from operator_input import LOST, TAKEN, SentTaps, input_fate, unsent_note


def log(*lines):
    return "".join("1798868000%06d: %s\n" % (at, line) for at, line in enumerate(lines))


BEFORE = log("Window: do_switch(11=ConfigPlantTab, 0, 0, -1)")
# (what, the log after the input was sent, the input: its keys or a tap's
# point, the fate, and for a tap on the cab switches strip, True)
CASES = [
    ("a tap not read yet", log(), (590, 140), None),
    ("a tap's press alone", log("Input: press 590,140"), (590, 140), None),
    ("a tap taken", log("Input: press 590,140", "Active Setting 0", "Input: release 590,140"), (590, 140), TAKEN),
    ("a tap under a popup", log("Input: press 590,140", "Input: release 590,140 refused"), (590, 140), LOST),
    ("a tap after the program switched windows", log("Window: do_switch(5=RowDetails, 0, 0, -1)",
                                                       "Input: press 590,140", "Input: release 590,140"), (590, 140),
     LOST),
    ("a tap whose press switched windows", log("Input: press 96,290", "Window: do_switch(12=CalvexUltraLog, 0, 0, -1)",
                                               "Input: release 96,290"), (96, 290), TAKEN),
    ("a tap whose release went to the window the program jumped to",
     log("Input: press 598,336", "do_jump_to_window show_window(id=5 p1=1 p2=0 p3=-1)",
         "Window: do_switch(5=RowDetails, 1, 0, -1)", "Input: release 598,336"), (598, 336), LOST),
    ("another tap, not the tap's", log("Input: press 161,398", "Input: release 161,398"), (590, 140), None),
    ("another tap, then the tap", log("Input: press 161,398", "Input: release 161,398", "Input: press 590,140",
                                      "Input: release 590,140"), (590, 140), TAKEN),
    ("another tap refused, then the tap", log("Input: press 161,398", "Input: release 161,398 refused",
                                              "Input: press 590,140", "Input: release 590,140"), (590, 140), TAKEN),
    ("another tap that switched windows before the tap",
     log("Input: press 161,398", "Window: do_switch(5=RowDetails, 0, 0, -1)", "Input: release 161,398",
         "Input: press 590,140", "Input: release 590,140"), (590, 140), LOST),
    ("a tap refused among a key's lines", log("Input: key press 1", "Input: press 161,398",
                                              "Input: release 161,398 refused", "Input: key release 1"), 1, TAKEN),
    ("a typed capital", log("Input: key press Shift_L", "Input: key press M", "Edit text: \"M\"",
                            "Input: key release M", "Input: key release Shift_L"), 1, TAKEN),
    ("two of three keys", log("Input: key press 1", "Input: key release 1", "Input: key press 5",
                              "Input: key release 5"), 3, None),
    ("a key refused", log("Input: key press 1", "Input: key release 1", "Input: key press 5 refused"), 3, LOST),
    ("a key pressed, its release to come", log("Input: key press Return"), 1, None),
    ("the marker key is no input", log("Input: key press F12", "Input: key release F12"), 1, None),
    ("a refused marker key", log("Input: key press F12 refused", "Input: press 10,10", "Input: release 10,10"),
     (10, 10), TAKEN),
    ("a cab switch tap after the program switched windows", log("Window: do_switch(5=RowDetails, 0, 0, -1)",
                                                                 "Input: press 90,526", "Input: release 90,526"),
     (90, 526), TAKEN, True),
    ("a cab switch tap whose release came after the program's jump",
     log("Input: press 90,526", "do_jump_to_window show_window(id=5 p1=1 p2=0 p3=-1)",
         "Window: do_switch(5=RowDetails, 1, 0, -1)", "Input: release 90,526"), (90, 526), TAKEN, True),
]

# (what, the taps sent, each before the log lines that follow it, and the
# presses the test did not send)
UNSENT_CASES = [
    ("each tap read back", [((590, 140), ["Input: press 590,140", "Input: release 590,140"]),
                            ((96, 290), ["Input: press 96,290", "Input: release 96,290"])], []),
    ("a tap not sent", [((590, 140), ["Input: press 161,398", "Input: release 161,398", "Input: press 590,140",
                                      "Input: release 590,140"])], [(161, 398)]),
    ("a refused tap not sent", [((590, 140), ["Input: press 590,140", "Input: release 590,140",
                                              "Input: press 161,398 refused"])], [(161, 398)]),
    ("a tap that went to a popup's window, then the next",
     [((270, 320), []), ((590, 140), ["Input: press 590,140", "Input: release 590,140"])], []),
    ("a press at the point of a tap that went to a popup's window, after the next",
     [((270, 320), []), ((590, 140), ["Input: press 590,140", "Input: release 590,140", "Input: press 270,320",
                                      "Input: release 270,320"])], [(270, 320)]),
    ("a second press of a point tapped once", [((590, 140), ["Input: press 590,140", "Input: release 590,140",
                                                              "Input: press 590,140", "Input: release 590,140"])],
     [(590, 140)]),
    ("one point tapped twice", [((590, 140), ["Input: press 590,140", "Input: release 590,140"]),
                                ((590, 140), ["Input: press 590,140", "Input: release 590,140"])], []),
]
# (the presses the test did not send, what a failure names first)
NOTES = [
    ([], None),
    ([(161, 398)], "an input the test did not send came at (161,398)"),
    ([(161, 398), (10, 10)], "inputs the test did not send came at (161,398) and (10,10)"),
]


def unsent_failures():
    failures = []
    for what, sent, unsent in UNSENT_CASES:
        taps, text = SentTaps(), BEFORE
        for point, lines in sent:
            taps.sent(point)
            text += log(*lines)
            taps.update(text)
        if taps.unsent_since(len(BEFORE)) != unsent:
            failures.append("%s: %s taken for taps not sent, not %s" % (what, taps.unsent_since(0), unsent))
    # A press whose line is not whole yet is read once it is.
    taps = SentTaps()
    if taps.update(BEFORE + "1798868000000009: Input: press 161,3").unsent or \
            taps.update(BEFORE + log("Input: press 161,398")).unsent_since(0) != [(161, 398)]:
        failures.append("a press read before its line was whole")
    for points, note in NOTES:
        if unsent_note(points) != note:
            failures.append("%s named %r, not %r" % (points, unsent_note(points), note))
    return failures


def main():
    failures = []
    for what, after_send, sent, fate, *anywhere in CASES:
        text = BEFORE + after_send
        keys, point = (0, sent) if isinstance(sent, tuple) else (sent, None)
        got = input_fate(text, len(BEFORE), keys, anywhere=bool(anywhere), point=point)
        if got != fate:
            failures.append("%s: %s, not %s" % (what, got, fate))
    # Lines past the end offset (after a marker key's line) do not count.
    text = BEFORE + log("Input: key press F12", "Input: press 1,1", "Input: release 1,1")
    marker_end = text.index("Input: press 1,1")
    if input_fate(text, len(BEFORE), 0, marker_end, point=(1, 1)) is not None:
        failures.append("a tap's lines past the end counted")
    failures += unsent_failures()
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d logs read" % (len(CASES) + len(UNSENT_CASES) + len(NOTES) + 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
