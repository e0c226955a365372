#!/usr/bin/env python3
"""The harness's tap when the program switches windows by itself between
the harness's look at the screen and the tap (a row's details it opens for
a failed row): the tap lands on the other window, whatever that opened is
left by Back up to the window the tap was meant for, and the tap is given
again there. And a tap on a window that has not drawn since it showed
waits for its drawing: an operator taps what the screen shows.

A tap the test did not send that lands on a keypad during an entry has
the harness erase the box and type the whole entry again, and a failure
after it names it first; a failure without one names none. Played
against a scripted program on a log of its own; needs nothing but Python."""
import contextlib
import io
import sys

import e2e_basics
from operator_input import OperatorInput
from screen_session import FRAME_BACK, Orvane, ScreenLog, switch_line

ROW_DETAILS, SETUP, DIAGNOSE, POPULATION, RUN_SCREEN, KEYPAD_WINDOW = 5, 11, 88, 160, 0, 30
TAB = (135, 73)
# The keypad window's keys, its Back key, and a tap no test sends, on its 7.
KEYS = {"1": (114, 346), "5": (218, 266), "7": (114, 186)}
KEY_BACK = (425, 186)
UNSENT = KEYS["7"]


class ScriptedProgram:
    """The program's side: windows, their history and what a tap opens;
    before the first tap it switches to its own window (None: it does not)."""

    def __init__(self, own_switch, opens, draw_after=0, unsent_before=None, first=SETUP):
        self.history = []
        self.own_switch = own_switch
        self.opens = opens  # {(window, point): window}
        # The tap the test sent before which a tap at UNSENT comes (0: the first), or None.
        self.unsent_before = unsent_before
        self.clicks = 0
        # What the keypad of KEYPAD_WINDOW holds.
        self.edit = ""
        # Each window draws this many reads of the log after it showed.
        self.draw_after = draw_after
        self.undrawn = None
        self.taps_before_drawing = 0
        self.lines = []
        self.show(RUN_SCREEN)
        self.show(first)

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
        if window == KEYPAD_WINDOW:
            self.lines.append('Edit text: "%s"' % self.edit)
        self.read()

    def click(self, point):
        if self.clicks == self.unsent_before:
            self.take(UNSENT)
        self.clicks += 1
        self.take(point)

    def take(self, point):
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
        elif current == KEYPAD_WINDOW and (point in KEYS.values() or point == KEY_BACK):
            self.edit = self.edit[:-1] if point == KEY_BACK else self.edit + next(
                char for char, key in KEYS.items() if key == point)
            self.lines.append('Edit text: "%s"' % self.edit)


class ScriptedOrvane(Orvane):
    """The harness's start of the program, on the scripted program."""

    def __init__(self, program):
        OperatorInput.__init__(self)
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


def entry_problem():
    """What goes wrong with an entry on the keypad into which a tap the test
    did not send types a 7 before its second key, or None."""
    program = ScriptedProgram(None, {}, unsent_before=1, first=KEYPAD_WINDOW)
    run = ScriptedOrvane(program)
    run.tap_text("15", KEYPAD_WINDOW, KEYS.get, KEY_BACK)
    typed_again = [KEYS["1"], KEYS["5"], KEY_BACK, KEY_BACK, KEY_BACK, KEYS["1"], KEYS["5"]]
    if program.edit != "15" or run.taps != typed_again:
        return "the entry left %r after taps %r, not %r after %r" % (program.edit, run.taps, "15", typed_again)
    return None


def failure_message(unsent_before):
    """What a failed wait prints after a tap on SETUP, with a tap the test
    did not send before it (0) or none (None)."""
    program = ScriptedProgram(None, dict(OPENS), unsent_before=unsent_before)
    run = ScriptedOrvane(program)
    run.tap(*TAB, window=SETUP, then=switch_line(DIAGNOSE))
    printed = io.StringIO()
    with contextlib.redirect_stdout(printed), contextlib.suppress(SystemExit):
        run.wait_for_line("never logged", 0, 0)
    return printed.getvalue().strip()


NOT_LOGGED = "the debug log has no line matching 'never logged' (waited 0 s)"
# (what, the tap the test did not send before the tap (0) or None, the failure printed)
FAILURES = [
    ("a failure after a tap the test did not send", 0,
     "FAIL: an input the test did not send came at (%d,%d); %s" % (UNSENT + (NOT_LOGGED,))),
    ("a failure with no such tap", None, "FAIL: " + NOT_LOGGED),
]


def main():
    failures = []
    causes = list(e2e_basics.FAILURE_CAUSES)
    for what, unsent_before, printed in FAILURES:
        e2e_basics.FAILURE_CAUSES[:] = causes
        got = failure_message(unsent_before)
        if got != printed:
            failures.append("%s: printed %r, not %r" % (what, got, printed))
    e2e_basics.FAILURE_CAUSES[:] = causes
    problem = entry_problem()
    if problem:
        failures.append("a keypad entry with a tap the test did not send: " + problem)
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
    print("PASS: %d cases" % (len(CASES) + len(FAILURES) + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
