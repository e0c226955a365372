#!/usr/bin/env python3
"""The harness's tap when the program switches windows by itself between
the harness's look at the screen and the tap (a row's details it opens for
a failed row): the tap lands on the other window, whatever that opened is
left by Back up to the window the tap was meant for, and the tap is given
again there. And a tap on a window that has not drawn since it showed
waits for its drawing: an operator taps what the screen shows. Played
against a scripted program on a log of its own; needs nothing but Python."""
import sys

from screen_session import FRAME_BACK, Orvane, ScreenLog, switch_line

ROW_DETAILS, SETUP, DIAGNOSE, POPULATION, RUN_SCREEN = 5, 11, 88, 160, 0
TAB = (135, 73)


class ScriptedProgram:
    """The program's side: windows, their history and what a tap opens;
    before the first tap it switches to its own window (None: it does not)."""

    def __init__(self, own_switch, opens, draw_after=0):
        self.history = []
        self.own_switch = own_switch
        self.opens = opens  # {(window, point): window}
        # Each window draws this many reads of the log after it showed.
        self.draw_after = draw_after
        self.undrawn = None
        self.taps_before_drawing = 0
        self.lines = []
        self.show(RUN_SCREEN)
        self.show(SETUP)

    def poll(self):
        return None

    def read(self):
        if self.undrawn is not None:
            window, reads = self.undrawn
            self.undrawn = (window, reads - 1) if reads > 0 else None
            if reads == 0:
                self.lines.append("Window: drawn %d" % window)

    def show(self, window):
        self.history.append(window)
        self.lines.append("Window: do_switch(%d=Screen, 0, 0, -1)" % window)
        self.undrawn = (window, self.draw_after)
        self.read()

    def click(self, point):
        if self.own_switch is not None:
            self.show(self.own_switch)
            self.own_switch = None
        current = self.history[-1]
        self.lines.append("Input: press %d,%d" % point)
        self.lines.append("Input: release %d,%d" % point)
        if self.undrawn is not None:
            # A screen not drawn yet has no buttons where the tap lands.
            self.taps_before_drawing += 1
        elif point == FRAME_BACK:
            self.history.pop()
            self.show(self.history.pop())
        elif (current, point) in self.opens:
            self.show(self.opens[(current, point)])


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
        self.program.read()
        return "".join("1798868%09d: %s\n" % (at, line) for at, line in enumerate(self.program.lines))

    def _xdotool(self, *arguments):
        point = (int(arguments[1]), int(arguments[2]))
        self.taps.append(point)
        self.program.click(point)


OPENS = {(SETUP, TAB): DIAGNOSE, (ROW_DETAILS, TAB): POPULATION}
# (what, the program's own switch before the tap, the reads of the log
# before a shown window draws, the taps it takes)
CASES = [
    ("no switch of its own", None, 0, [TAB]),
    ("its switch under the tap, which opened a window there", ROW_DETAILS, 0, [TAB, FRAME_BACK, FRAME_BACK, TAB]),
    ("each window drawing a while after it showed", None, 6, [TAB]),
]


def main():
    failures = []
    for what, own_switch, draw_after, taps in CASES:
        program = ScriptedProgram(own_switch, dict(OPENS), draw_after)
        run = ScriptedOrvane(program)
        run.tap(*TAB, window=SETUP, then=switch_line(DIAGNOSE))
        if run.taps != taps or run.current_window() != DIAGNOSE or program.taps_before_drawing:
            failures.append("%s: taps %r ending on window %s (%d before its drawing), not %r ending on %d" %
                            (what, run.taps, run.current_window(), program.taps_before_drawing, taps, DIAGNOSE))
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d cases" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
