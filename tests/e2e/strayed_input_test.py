#!/usr/bin/env python3
"""The harness's tap when the program switches windows by itself between
the harness's look at the screen and the tap (a row's details it opens for
a failed row): the tap lands on the other window, whatever that opened is
left by Back up to the window the tap was meant for, and the tap is given
again there. Played against a scripted program on a log of its own; needs
nothing but Python."""
import sys

from screen_session import FRAME_BACK, Orvane, ScreenLog, switch_line

ROW_DETAILS, SETUP, DIAGNOSE, POPULATION, RUN_SCREEN = 5, 11, 88, 160, 0
TAB = (135, 73)


class ScriptedProgram:
    """The program's side: windows, their history and what a tap opens;
    before the first tap it switches to its own window (None: it does not)."""

    def __init__(self, own_switch, opens):
        self.lines = [switch_line_text(RUN_SCREEN), switch_line_text(SETUP)]
        self.history = [RUN_SCREEN, SETUP]
        self.own_switch = own_switch
        self.opens = opens  # {(window, point): window}

    def poll(self):
        return None

    def show(self, window):
        self.history.append(window)
        self.lines.append(switch_line_text(window))

    def click(self, point):
        if self.own_switch is not None:
            self.show(self.own_switch)
            self.own_switch = None
        current = self.history[-1]
        self.lines.append("Input: press %d,%d" % point)
        self.lines.append("Input: release %d,%d" % point)
        if point == FRAME_BACK:
            self.history.pop()
            self.lines.append(switch_line_text(self.history[-1]))
        elif (current, point) in self.opens:
            self.show(self.opens[(current, point)])


def switch_line_text(window):
    return "Window: do_switch(%d=Screen, 0, 0, -1)" % window


class ScriptedOrvane(Orvane):
    """The harness's start of the program, on the scripted program."""

    def __init__(self, program):
        self.program = program
        self.expected, self.unasked = set(), {}
        self.answered_switch = -1
        self.answered_at = self.strayed_at = float("inf")
        self.popups_drawn = False
        self.screen = ScreenLog()
        self.taps = []

    def text(self):
        return "".join("1798868%09d: %s\n" % (at, line) for at, line in enumerate(self.program.lines))

    def _xdotool(self, *arguments):
        point = (int(arguments[1]), int(arguments[2]))
        self.taps.append(point)
        self.program.click(point)


OPENS = {(SETUP, TAB): DIAGNOSE, (ROW_DETAILS, TAB): POPULATION}
# (what, the program's own switch before the tap, the taps it takes)
CASES = [
    ("no switch of its own", None, [TAB]),
    ("its switch under the tap, which opened a window there", ROW_DETAILS, [TAB, FRAME_BACK, FRAME_BACK, TAB]),
]


def main():
    failures = []
    for what, own_switch, taps in CASES:
        run = ScriptedOrvane(ScriptedProgram(own_switch, dict(OPENS)))
        run.tap(*TAB, window=SETUP, then=switch_line(DIAGNOSE))
        if run.taps != taps or run.current_window() != DIAGNOSE:
            failures.append("%s: taps %r ending on window %s, not %r ending on %d" %
                            (what, run.taps, run.current_window(), taps, DIAGNOSE))
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d cases" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
