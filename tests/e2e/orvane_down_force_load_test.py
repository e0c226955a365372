#!/usr/bin/env python3
"""A row's load on the simulator, end to end. The simulation file written by
the simulation file writer is a planter whose first row has a load sensor;
its load is 300 lb until STEP_S seconds into the run, 1000 lb after. The
program runs on it with --d_downforce, and its "Pin events(0):" debug lines
give the row's figures at each row update: the recent window's average load
follows the step within 10 updates (and not sooner: the window holds ten
samples), the high-load flag sets at the first update whose short window
holds more than 9 samples averaging above 950 lb, and the row status becomes
6 (out of range) at the 10th update outside +-950 lb.

Exits 77 (skipped) when Xvfb is missing."""
import os
import re
import subprocess
import sys
import time

from screen_session import Session, fail, skip_without

# Late enough that the recent window fills before the step also when the
# modules come up slowly (10.7 s after the start seen on a starved machine).
STEP_S = 25
BEFORE_LB = 300
AFTER_LB = 1000
# The load figures are shown within +-999 lb.
SHOWN_AFTER_LB = 999
UPDATES_AFTER_STEP = 30
GIVE_UP_S = 120
OUT_OF_RANGE_STATUS = 6
PIN_LINE = re.compile(r"Pin events\(0\):\t(.*)")


def pin_updates(text):
    """Each update's fields: recent load, short window count and load sum, high-load flag, row status."""
    updates = []
    for match in PIN_LINE.finditer(text):
        numbers = [float(word) for word in match.group(1).split()]
        if len(numbers) != 19:
            fail("a Pin events line of %d fields: %s" % (len(numbers), match.group(0)))
        updates.append({"recent": numbers[0], "short_count": numbers[2], "short_sum": numbers[3],
                        "high_load": numbers[12], "status": numbers[18]})
    return updates


def first(updates, condition, what):
    for index, update in enumerate(updates):
        if condition(update):
            return index
    fail("no update with %s" % what)


def check(updates):
    step = first(updates, lambda u: u["recent"] > BEFORE_LB, "the recent load above %d lb" % BEFORE_LB)
    if step < 10 or any(u["recent"] != BEFORE_LB for u in updates[step - 10:step]):
        fail("the recent load was not a steady %d lb before the step: %s" % (BEFORE_LB, updates[:step]))
    followed = first(updates, lambda u: u["recent"] >= SHOWN_AFTER_LB, "the recent load at %d lb" % AFTER_LB)
    if followed - step != 9:
        fail("the recent load followed the step after %d updates, not 10: %s"
             % (followed - step + 1, [u["recent"] for u in updates[step:followed + 1]]))
    full_and_high = first(updates, lambda u: u["short_count"] > 9 and u["short_sum"] / u["short_count"] > 950,
                          "a full short window above 950 lb")
    flagged = first(updates, lambda u: u["high_load"] == 1, "the high-load flag")
    if flagged != full_and_high or any(u["high_load"] != 0 for u in updates[:flagged]):
        fail("the high-load flag set at update %d, the short window was full above 950 lb at %d"
             % (flagged - step + 1, full_and_high - step + 1))
    out_of_range = first(updates, lambda u: u["status"] == OUT_OF_RANGE_STATUS, "row status 6")
    if out_of_range - step != 9:
        fail("row status 6 came at update %d outside +-950 lb, not the 10th" % (out_of_range - step + 1))
    if any(u["status"] != OUT_OF_RANGE_STATUS for u in updates[out_of_range:]):
        fail("row status 6 did not hold while the load stayed at %d lb" % AFTER_LB)
    print("PASS: the step at update %d, followed 10 updates later; high load and status 6 at the 10th" % step)


def main():
    orvane, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"),
                        "--load-step=%d" % STEP_S], check=True)
        program = session.start(orvane, "debug", ["--d_downforce"])
        give_up = time.monotonic() + GIVE_UP_S
        while program.program.poll() is None and time.monotonic() < give_up:
            updates = pin_updates(program.text())
            above = [u for u in updates if u["recent"] > BEFORE_LB]
            if len(above) >= UPDATES_AFTER_STEP:
                break
            time.sleep(0.5)
        program.stop()
        check(pin_updates(program.text()))


main()
