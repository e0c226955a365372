#!/usr/bin/env python3
"""The harness's spacing of taps (operator_input.OperatorInput's taps, on a
clock of its own): a tap on the point of the last tap goes TAP_GAP_S after
it at the soonest, so that the program never takes two taps for a double
click; a tap on another point goes at once. Needs nothing but Python."""
import sys

import operator_input
from operator_input import TAP_GAP_S, OperatorInput


class Clock:
    """Stands in for the time module: sleep only moves the clock on."""

    def __init__(self):
        self.now = 1000.0

    def monotonic(self):
        return self.now

    def sleep(self, seconds):
        self.now += max(0.0, seconds)


class RecordedTaps(OperatorInput):
    """Records when each tap is sent, each taking a few milliseconds."""

    def __init__(self, clock):
        super().__init__()
        self.clock = clock
        self.sent = []

    def _xdotool(self, *arguments):
        self.sent.append(((int(arguments[1]), int(arguments[2])), self.clock.now))
        self.clock.now += 0.004


A, B = (590, 140), (590, 240)
# (what, the taps, each a point and the time an operator waits before it,
# and the least time between each tap and the one before it)
CASES = [
    ("one point twice at once", [(A, 0.0), (A, 0.0)], [TAP_GAP_S]),
    ("one point again after a short wait", [(A, 0.0), (A, 0.1)], [TAP_GAP_S]),
    ("one point again after a long wait", [(A, 0.0), (A, 1.0)], [1.0]),
    ("two points", [(A, 0.0), (B, 0.0)], [0.0]),
    ("back to a point after another", [(A, 0.0), (B, 0.0), (A, 0.0)], [0.0, 0.0]),
    ("one point three times", [(A, 0.0), (A, 0.0), (A, 0.0)], [TAP_GAP_S, TAP_GAP_S]),
]


def gaps(taps):
    clock = Clock()
    operator_input.time = clock
    session = RecordedTaps(clock)
    for point, wait in taps:
        clock.sleep(wait)
        session._clicking(*point)()
    return [later[1] - earlier[1] for earlier, later in zip(session.sent, session.sent[1:])]


def main():
    real_time = operator_input.time
    failures = []
    try:
        for what, taps, least in CASES:
            got = gaps(taps)
            # A tap let go at once goes within the send of the one before it.
            if any(gap < want - 1e-9 or (want == 0.0 and gap > 0.01) for gap, want in zip(got, least)):
                failures.append("%s: gaps %s, not %s" % (what, ["%.3f" % gap for gap in got], least))
    finally:
        operator_input.time = real_time
    if failures:
        print("FAIL: " + "; ".join(failures))
        return 1
    print("PASS: %d tap sequences spaced" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
