"""Input given as an operator gives it, the one way the end-to-end tests tap,
press keys and type.

Each input goes to its window once that window is current and no popup the
test does not expect covers it (the session's settle), and counts once the
program's debug log says the screen took it (its input lines, --d_window).
A popup that shows between that check and the input may take the input, or
a part of it: the popup is answered as an operator would, and the input
given again, a text from an erased box, never over a half-typed one. Then
the input waits for what it must cause: a line in the debug log, a
condition (a stored value), the text of a keyboard or keypad.

A tap the debug log holds that the test did not send is named by every
failure from then on, and an entry it disturbed is typed again from an
erased box, as after a popup.

ORV_E2E_INPUT_DELAY_S, when set, holds every input that many seconds
between that check and the input, as a slow operator or a slow X server
does: popups then take input often, and the tests must pass all the same."""
import math
import os
import re
import subprocess
import time

import e2e_basics
from e2e_basics import GIVE_UP_S, POLL_S, fail, popup_key, wait_until

DELAY_VARIABLE = "ORV_E2E_INPUT_DELAY_S"


def input_delay(text):
    """The seconds of the operator's delay that the text of
    ORV_E2E_INPUT_DELAY_S gives (0 when empty); fails on a text that is no
    number of seconds from 0."""
    try:
        delay = float(text or 0)
    except ValueError:
        delay = math.nan
    if not 0 <= delay < math.inf:
        fail("%s is %r, not a number of seconds from 0" % (DELAY_VARIABLE, text))
    return delay


INPUT_DELAY_S = input_delay(os.environ.get(DELAY_VARIABLE))
# An input the main window got, "refused" when no screen took it (a popup
# showed), and the window switches that may come between.
INPUT_LINE = re.compile(r"Input: (press|release|key press|key release) (\S+)( refused)?$|(Window: do_switch\()|"
                        r"(do_jump_to_window show_window)", re.M)
EDIT_TEXT_MARK = 'Edit text: "'
# The line of a keyboard or keypad shown: a tap that opens one waits for it.
KEYPAD_SHOWN = EDIT_TEXT_MARK
POPUP_SHOWING = re.compile(r"Popup: Showing popup \{\d+, \d+\}")
POPUP_ANSWERED = re.compile(r"Popup: User pressed button")
# Keys that come with a typed character and type none themselves.
MODIFIER = re.compile(r"(Shift|Control|Alt|Meta|Super|Hyper|ISO_Level3|Mode_switch|Caps_Lock)")
# A key no screen acts on: once the screen has its line, every input sent
# before it has reached the program.
MARKER_KEY = "F12"
MARKER_LINE = re.compile(r"Input: key press %s( refused)?$" % MARKER_KEY, re.M)
# How often one input is given again after a popup took it.
ATTEMPTS = 8
# Taps of one point this far apart are not taken for a double click.
TAP_GAP_S = 0.4
# The cab switches strip below the screen (--virtual_incab) works on every
# window and under popups: no window switch takes a tap there.
STRIP_TOP = 480
TAKEN, LOST = "taken", "lost"
# The log offset of an event that has not happened.
NEVER = float("inf")
# A press the main window got, at its point.
PRESS_LINE = re.compile(r"Input: press (-?\d+),(-?\d+)(?: refused)?$", re.M)


class SentTaps:
    """The taps a start was sent, read back from its debug log in order: a
    press at the point of the next tap sent is that tap's (taps before it
    that left no line went to a popup's window), any other press is an input
    the test did not send."""

    def __init__(self):
        self.pending = []
        self.read = 0
        # The log offset and point of each press the test did not send.
        self.unsent = []

    def sent(self, point):
        self.pending.append(point)

    def update(self, text):
        end = text.rfind("\n") + 1
        for line in PRESS_LINE.finditer(text, self.read, max(end, self.read)):
            point = (int(line.group(1)), int(line.group(2)))
            if point in self.pending:
                del self.pending[:self.pending.index(point) + 1]
            else:
                self.unsent.append((line.start(), point))
        self.read = max(end, self.read)
        return self

    def unsent_since(self, offset):
        """The points of the presses past the offset that the test did not send."""
        return [point for at, point in self.unsent if at >= offset]


def unsent_note(points):
    """What a failure says of the inputs the test did not send, or None."""
    if not points:
        return None
    places = " and ".join("(%d,%d)" % point for point in points)
    return ("an input the test did not send came at " if len(points) == 1 else
            "inputs the test did not send came at ") + places


def input_fate(text, after, keys, end=None, anywhere=False, point=None):
    """What the debug log text past the offset after (up to end) tells of
    one input: TAKEN once the screen took a tap at point (keys 0: its
    release) or all of keys key presses and releases, LOST once the screen
    refused one, the window switched before the input's first line or the
    program jumped to a window of its own before the input's last (neither
    for a tap anywhere: on the cab switches strip); None while it tells
    neither. Lines of a tap at another point are another input's."""
    presses = releases = 0
    received = False
    for line in INPUT_LINE.finditer(text, after, len(text) if end is None else end):
        kind, name, refused, switch, jump = line.groups()
        if jump or switch:
            if not anywhere and (jump or not received):
                return LOST
            continue
        if name == MARKER_KEY or (kind.startswith("key") and MODIFIER.match(name)):
            continue
        if not kind.startswith("key") and (keys or name != "%d,%d" % point):
            continue
        if refused:
            return LOST
        received = True
        if kind == "release" and not keys:
            return TAKEN
        if kind == "key press":
            presses += 1
        elif kind == "key release":
            releases += 1
        if keys and presses >= keys and releases >= keys:
            return TAKEN
    return None


class OperatorInput:
    """The input methods of an Orvane start, on its settle, wait_for,
    wait_for_line, answer_unexpected_popup, cancel_picker, its screen log
    and the popups it expects."""

    def __init__(self):
        # The point of the last tap and when it was sent (time.monotonic()).
        self._last_tap = (None, 0.0)
        self.sent_taps = SentTaps()
        e2e_basics.FAILURE_CAUSES.append(lambda: unsent_note(self._unsent_since(0)))

    def _xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def _hold(self):
        """The operator's time between the look at the screen and the input."""
        if INPUT_DELAY_S > 0:
            time.sleep(INPUT_DELAY_S)

    def _clicking(self, x, y):
        """The sending of a tap at (x, y); a tap on the point of the last one
        goes TAP_GAP_S after it at the soonest, as an operator's finger does,
        so that no two taps are taken for a double click."""
        def click():
            point, sent = self._last_tap
            if point == (x, y):
                time.sleep(max(0.0, sent + TAP_GAP_S - time.monotonic()))
            # Noted before it is sent: its press may reach the log first.
            self.sent_taps.sent((x, y))
            self._xdotool("mousemove", str(x), str(y), "click", "1")
            self._last_tap = ((x, y), time.monotonic())
        return click

    def _unsent_since(self, offset):
        """The points of the taps past the log offset that the test did not send."""
        return self.sent_taps.update(self.text()).unsent_since(offset)

    def _popup_since(self, offset):
        """Whether a popup the test does not expect showed past the log offset."""
        return any(popup_key(line) not in self.expected for line in POPUP_SHOWING.finditer(self.text(), offset))

    def _deliver(self, window, send, keys=0, caused=None, ready=None, anywhere=False, point=None):
        """Sends one input (send(), of keys keys; 0: a tap at point) on window once
        settle lets it go, INPUT_DELAY_S later (sent only when window is
        still current then: the operator sees the program switch windows,
        not a popup about to show). Returns the log offset before it once the
        screen took it or caused(offset) tells that it had its effect, or
        None when a popup took it or a part of it, or when ready() says that
        what the input needs is gone."""
        while True:
            checked = self.settle(window)
            self._hold()
            # The offset before the look at the window: a switch the log
            # holds by then is seen there, a later one by the input's fate.
            after = len(self.text())
            if window is None or self.current_window() == window:
                break
        if ready is not None and not ready():
            return None
        # A window switch from now on is the input's, not a popup answer's.
        self.answered_at = NEVER
        send()
        give_up = time.monotonic() + GIVE_UP_S
        while True:
            fate = input_fate(self.text(), after, keys, anywhere=anywhere, point=point)
            if fate is not None:
                if fate is LOST and self.screen.update(self.text()).switched_at > after:
                    # The program switched windows under the input: what it opened is left again.
                    self.strayed_at = after
                return after if fate is TAKEN else None
            if caused is not None and caused(after):
                return after
            # A popup showed, or one was answered, or a folder picker opened:
            # the input may have gone to it.
            if (self._popup_since(checked) or POPUP_ANSWERED.search(self.text(), after) or
                    self.screen.update(self.text()).picker_at > checked):
                self.settle()
                return after if self._fate_by_marker(after, keys, anywhere, point) is TAKEN else None
            if self.poll() is not None:
                fail("orvane ended (status %d) before window %s got an input" % (self.returncode, window))
            if time.monotonic() > give_up:
                fail("window %s never got an input (waited %d s)" % (window, GIVE_UP_S))
            time.sleep(POLL_S)

    def _fate_by_marker(self, after, keys, anywhere, point):
        """The fate of the input sent at the offset after, told by the log up
        to the line of a marker key sent after it (a popup that takes the
        marker is answered, and another sent): an input with no line of its
        own by then went to a popup."""
        mark = None
        give_up = time.monotonic() + GIVE_UP_S
        while True:
            if mark is None:
                mark = len(self.text())
                self._xdotool("key", MARKER_KEY)
            found = MARKER_LINE.search(self.text(), mark)
            if found:
                return input_fate(self.text(), after, keys, found.start(), anywhere, point) or LOST
            if self.answer_unexpected_popup() or self.cancel_picker():
                mark = None
            if time.monotonic() > give_up:
                fail("the marker key never reached the program (waited %d s)" % GIVE_UP_S)
            time.sleep(POLL_S)

    def _caused(self, after, what, then, holds):
        """Waits for what the input sent at the offset after must cause: a
        line matching the pattern then past it (returns its match), or holds()
        a true value (returns it); without either, returns the offset."""
        if then is not None:
            return self.wait_for_line(then, after, GIVE_UP_S)
        if holds is not None:
            return self.wait_for(holds, GIVE_UP_S, "%s never had its effect" % what)
        return after

    def _effect_seen(self, then, holds):
        """What tells, from the offset of an input, that it had its effect already, or None."""
        if then is not None:
            line = re.compile(then, re.M)
            return lambda after: line.search(self.text(), after)
        return (lambda after: holds()) if holds is not None else None

    def _give(self, window, send, keys, what, then=None, holds=None, anywhere=False, point=None):
        """Delivers the input, again after each popup that took it, then waits for what it causes."""
        for _ in range(ATTEMPTS):
            after = self._deliver(window, send, keys, self._effect_seen(then, holds), anywhere=anywhere, point=point)
            if after is not None:
                return self._caused(after, what, then, holds)
        fail("popups took %s on window %s %d times" % (what, window, ATTEMPTS))

    def tap(self, x, y, window, then=None, holds=None):
        """A press and release at (x, y) of window (ANY_WINDOW: whatever
        shows) as an operator gives it; then waits for the line of the
        pattern then past the tap and returns its match, or until holds()
        returns a true value, and returns that."""
        return self._give(window, self._clicking(x, y), 0, "the tap at (%d, %d)" % (x, y), then, holds,
                          anywhere=y >= STRIP_TOP, point=(x, y))

    def tap_and_wait(self, point, pattern, window):
        """Taps point of window as tap does; returns the match of the line
        matching the pattern that the tap brings. A popup whose line the
        pattern is counts as expected."""
        return self.tap(*point, window=window, then=pattern)

    def tap_times(self, x, y, count, window, then=None):
        """Taps (x, y) of window count times, as tap does, far enough apart
        that none is taken for a double click; the last tap waits for the
        line of the pattern then, when given, and returns its match."""
        for tap in range(count):
            found = self.tap(x, y, window, then=then if tap == count - 1 else None)
        return found if then is not None else None

    def keys(self, *keys, window, then=None, holds=None):
        """Presses the keys (xdotool key names) on window as tap gives a tap
        (all of them again when a popup took one), then waits as tap does."""
        return self._give(window, lambda: self._xdotool("key", "--delay", "100", *keys), len(keys),
                          "the keys %s" % " ".join(keys), then, holds)

    def edit_text(self):
        """The text of the keyboard or keypad shown last, by the debug log; None before one showed."""
        text = self.text()
        at = text.rfind(EDIT_TEXT_MARK)
        if at < 0:
            return None
        end = text.find("\n", at)
        line = text[at + len(EDIT_TEXT_MARK):end if end >= 0 else len(text)]
        return line[:-1] if line.endswith('"') else line

    def type_text(self, text, window):
        """Makes the keyboard or keypad of window hold exactly text, typed on
        the keyboard: what it holds is erased with BackSpace, then text typed."""
        def erase(count):
            return (lambda: self._xdotool("key", "--delay", "100", *["BackSpace"] * count)), count, None
        steps = [(lambda: self._xdotool("type", "--", text), len(text), None, text)] if text else []
        self._edit(window, text, erase, steps)

    def tap_text(self, text, window, key_point, erase_point):
        """Makes the on-screen keyboard or keypad of window hold exactly text:
        erase_point's key (Back) tapped until it is empty, then the key of
        each character (key_point(char)) tapped."""
        steps = [(self._clicking(*key_point(char)), 0, key_point(char), text[:at + 1])
                 for at, char in enumerate(text)]
        self._edit(window, text, lambda count: (self._clicking(*erase_point), 0, erase_point), steps)

    def _edit(self, window, text, erase, steps):
        """Erases the box of window (erase(length) gives one input, its keys
        and its point), then gives each (send, keys, point, text then shown)
        of steps, each checked by the text the box then holds; from the start
        again when a popup took an input or a tap the test did not send came."""
        for _ in range(ATTEMPTS):
            if self._edit_once(window, text, erase, steps):
                return
        fail("popups took the keys of %r on window %s %d times" % (text, window, ATTEMPTS))

    def _edit_once(self, window, text, erase, steps):
        began = len(self.text())
        shown = self.edit_text()
        if shown is None:
            fail("window %s shows no keyboard or keypad to type %r on" % (window, text))
        while shown:
            send, keys, point = erase(len(shown))
            if self._deliver(window, send, keys, point=point) is None:
                return False
            erased = self.edit_text()
            if len(erased) >= len(shown):
                if self._unsent_since(began):
                    return False
                fail("erasing left %r of %r on window %s" % (erased, shown, window))
            shown = erased
        for send, keys, point, expected in steps:
            after = self._deliver(window, send, keys, point=point)
            if after is None:
                return False
            if self.edit_text() != expected:
                if self._popup_since(after) or self._unsent_since(began):
                    return False
                fail("window %s's keypad holds %r, not %r" % (window, self.edit_text(), expected))
        return True

    def enter_text(self, text, window, then=None, holds=None, enter="Return", keypad=None):
        """The whole entry of text on window: type_text (tap_text on the
        on-screen keypad=(key_point, erase_point)), then the input that enters
        it, the key enter or a tap at the point enter, and waits as tap does;
        when a popup took the input that enters, the text is typed again from
        an erased box and entered again."""
        if isinstance(enter, str):
            send, keys, point, what = (lambda: self._xdotool("key", enter)), 1, None, enter
        else:
            send, keys, point, what = self._clicking(*enter), 0, enter, "the tap at %s" % (enter,)
        for _ in range(ATTEMPTS):
            if keypad is None:
                self.type_text(text, window)
            else:
                self.tap_text(text, window, *keypad)
            # The box may have lost the text meanwhile: the program showed
            # another window, and the box opened afresh on the way back.
            after = self._deliver(window, send, keys, self._effect_seen(then, holds),
                                  lambda: self.edit_text() == text, point=point)
            if after is not None:
                return self._caused(after, "%s entering %r" % (what, text), then, holds)
        fail("popups took the entry of %r on window %s %d times" % (text, window, ATTEMPTS))

    def _wait_quietly(self, condition, within_s, what):
        """wait_until that answers no popup: the harness's waits on a popup itself."""
        return wait_until(condition, within_s, what, self)
