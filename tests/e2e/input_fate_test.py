#!/usr/bin/env python3
"""What the harness reads from the debug log's input lines of one input
(operator_input.input_fate): a table of small logs, each with the fate it
must give. Needs nothing but Python."""
import sys

from operator_input import LOST, TAKEN, input_fate


def log(*lines):
    return "".join("1798868000%06d: %s\n" % (at, line) for at, line in enumerate(lines))


BEFORE = log("Window: do_switch(11=ConfigPlantTab, 0, 0, -1)")
# (what, the log after the input was sent, its keys (0: a tap), the fate,
# and for a tap on the cab switches strip, True)
CASES = [
    ("a tap not read yet", log(), 0, None),
    ("a tap's press alone", log("Input: press 590,140"), 0, None),
    ("a tap taken", log("Input: press 590,140", "Active Setting 0", "Input: release 590,140"), 0, TAKEN),
    ("a tap under a popup", log("Input: press 590,140", "Input: release 590,140 refused"), 0, LOST),
    ("a tap after the program switched windows", log("Window: do_switch(5=RowDetails, 0, 0, -1)",
                                                       "Input: press 590,140", "Input: release 590,140"), 0, LOST),
    ("a tap whose press switched windows", log("Input: press 96,290", "Window: do_switch(12=CalvexUltraLog, 0, 0, -1)",
                                               "Input: release 96,290"), 0, TAKEN),
    ("a tap whose release went to the window the program jumped to",
     log("Input: press 598,336", "do_jump_to_window show_window(id=5 p1=1 p2=0 p3=-1)",
         "Window: do_switch(5=RowDetails, 1, 0, -1)", "Input: release 598,336"), 0, LOST),
    ("a typed capital", log("Input: key press Shift_L", "Input: key press M", "Edit text: \"M\"",
                            "Input: key release M", "Input: key release Shift_L"), 1, TAKEN),
    ("two of three keys", log("Input: key press 1", "Input: key release 1", "Input: key press 5",
                              "Input: key release 5"), 3, None),
    ("a key refused", log("Input: key press 1", "Input: key release 1", "Input: key press 5 refused"), 3, LOST),
    ("a key pressed, its release to come", log("Input: key press Return"), 1, None),
    ("the marker key is no input", log("Input: key press F12", "Input: key release F12"), 1, None),
    ("a refused marker key", log("Input: key press F12 refused", "Input: press 10,10", "Input: release 10,10"), 0,
     TAKEN),
    ("a cab switch tap after the program switched windows", log("Window: do_switch(5=RowDetails, 0, 0, -1)",
                                                                 "Input: press 90,526", "Input: release 90,526"), 0,
     TAKEN, True),
    ("a cab switch tap whose release came after the program's jump",
     log("Input: press 90,526", "do_jump_to_window show_window(id=5 p1=1 p2=0 p3=-1)",
         "Window: do_switch(5=RowDetails, 1, 0, -1)", "Input: release 90,526"), 0, TAKEN, True),
]


def main():
    failures = []
    for what, after_send, keys, fate, *anywhere in CASES:
        text = BEFORE + after_send
        got = input_fate(text, len(BEFORE), keys, anywhere=bool(anywhere))
        if got != fate:
            failures.append("%s: %s, not %s" % (what, got, fate))
    # Lines past the end offset (after a marker key's line) do not count.
    text = BEFORE + log("Input: key press F12", "Input: press 1,1", "Input: release 1,1")
    marker_end = text.index("Input: press 1,1")
    if input_fate(text, len(BEFORE), 0, marker_end) is not None:
        failures.append("a tap's lines past the end counted")
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d logs read" % (len(CASES) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
