#!/usr/bin/env python3
"""What the harness reads from a start's logs besides its input lines: the
debug log merged with what the detailed system log took over while it was
on (screen_session.merged_log), on a table of small logs and as both grow
line by line; and the folder picker a screen opened, by the picker's lines
(screen_session.ScreenLog). Needs nothing but Python."""
import sys

from screen_session import ScreenLog, merged_log


def log(*lines):
    return "".join("1798868000%06d: %s\n" % (at, line) for at, line in enumerate(lines))


ON = "Detailed system log enabled for 2017.1.3"
OFF = "Detailed system log disabled"
HEADER = "---- Log Started - Version 2017.1.3 - Sun Jan  3 10:00:00 2027\n"
# (what, the debug log, the detailed log since the start, the merged text)
MERGES = [
    ("no switch-on", log("Input: press 1,1"), "", log("Input: press 1,1")),
    ("a period being written", log("Window: drawn 58", ON), HEADER + log("Input: press 2,2"),
     log("Window: drawn 58", ON) + HEADER + log("Input: press 2,2")),
    ("a period over", log("Window: drawn 58", ON) + log(OFF, "Input: press 3,3"), HEADER + log("Input: press 2,2"),
     log("Window: drawn 58", ON) + HEADER + log("Input: press 2,2") + log(OFF, "Input: press 3,3")),
    ("two periods, the second not opened yet", log(ON) + log(OFF) + log(ON), HEADER + log("a"),
     log(ON) + HEADER + log("a") + log(OFF) + log(ON)),
    ("two periods", log(ON) + log(OFF) + log(ON), HEADER + log("a") + HEADER + log("b"),
     log(ON) + HEADER + log("a") + log(OFF) + log(ON) + HEADER + log("b")),
    ("a switch-on line not whole yet", log("x") + "1798868000000001: Detailed system log ena", HEADER,
     log("x") + "1798868000000001: Detailed system log ena"),
]
# The lines of a start, in the order the program writes them: to the debug
# log ("main") or the detailed log.
WRITES = [("main", log("Window: drawn 58")), ("main", log(ON)), ("detailed", HEADER),
          ("detailed", log("Input: press 2,2")), ("detailed", log("Input: release 2,2")), ("main", log(OFF)),
          ("main", log("Input: press 3,3")), ("main", log(ON)), ("detailed", HEADER), ("detailed", log("c"))]
TITLE = "Select the Field Map Data Folder"
# (what, the picker lines, the title of the picker then open)
PICKERS = [
    ("none", [], None),
    ("opened", ['Folder picker: "%s" opened' % TITLE], TITLE),
    ("cancelled", ['Folder picker: "%s" opened' % TITLE, 'Folder picker: "%s" cancelled' % TITLE], None),
    ("a folder chosen", ['Folder picker: "%s" opened' % TITLE, 'Folder picker: "%s" chose /tmp/a b' % TITLE], None),
    ("opened again", ['Folder picker: "%s" opened' % TITLE, 'Folder picker: "%s" cancelled' % TITLE,
                      'Folder picker: "%s" opened' % TITLE], TITLE),
]


def merge_failures():
    failures = []
    for what, main, detailed, merged in MERGES:
        if merged_log(main, detailed) != merged:
            failures.append("%s: merged into %r" % (what, merged_log(main, detailed)))
    # Read as the harness reads them (the debug log first) after each write,
    # the merged text only ever grows at its end.
    written = {"main": "", "detailed": ""}
    before = ""
    for file, text in WRITES:
        written[file] += text
        now = merged_log(written["main"], written["detailed"])
        if not now.startswith(before):
            failures.append("after %r the merged text changed before its end" % text)
        before = now
    return failures


def picker_failures():
    failures = []
    for what, lines, title in PICKERS:
        screen = ScreenLog().update(log(*lines))
        if screen.picker != title:
            failures.append("%s: picker %r, not %r" % (what, screen.picker, title))
    opened = log("Window: drawn 64", 'Folder picker: "%s" opened' % TITLE)
    screen = ScreenLog().update(opened)
    if screen.picker_at != opened.index("1798868000000001"):
        failures.append("the picker's opening read at %d" % screen.picker_at)
    # A line not whole yet is read once it is.
    if ScreenLog().update(log("Window: drawn 64") + '1798868000000001: Folder picker: "%s" op' % TITLE).picker:
        failures.append("a picker line read before it was whole")
    return failures


def main():
    failures = merge_failures() + picker_failures()
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d logs read" % (len(MERGES) + len(PICKERS) + 3))
    return 0


if __name__ == "__main__":
    sys.exit(main())
