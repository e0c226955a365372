#!/usr/bin/env python3
"""Random taps over the screens on the simulator, end to end: the program
plants the shipped simulation file while taps fall at random places of the
screen for --seconds (default 45; the soak runs 1800), a tap on Home now and
then bringing it back to the run screen, as a restless operator would. The
program must stay up and end with status 0 on SIGTERM, without a sanitizer
report in its error output; a start that ends by itself must have ended with
status 0 for a restart the taps asked for (a reboot, say), and is started
again, as the display unit would, and tapped on. It is then started twice more: each start loads
the working set the taps left (its planter file decodes), the two starts
save the same planter file, and the Setup tab, once drawn (the same in two
screenshots running), shows the same picture in both but for its Acres
Planted figure, which a start shows as 0.0 until it has loaded the field's
summary, and which the simulator's planting changes at every start.
The seed (--seed, else ORV_E2E_SEED, which tools/test sets to its own seed,
else the time) is printed so a failure can be replayed.
Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing.

    random_taps_test.py ORVANE RUNTIME PROTO_FOLDER [--seconds N] [--seed S]"""
import argparse
import os
import random
import sys
import time

from screen_session import (ANY_WINDOW, DASHBOARD_WINDOW, GIVE_UP_S, Restarted, Session, box_pixels,
                            decoded_planter_config, fail, read_text, skip_without, tap_and_wait)

HOME = (590, 48)
SETUP_CELL = (598, 336)
SETUP_LINE = r"Window: do_switch\(11="
# The Setup tab's content under its title, left of the navigation column.
SETUP_CONTENT = (1, 51, 538, 428)
# The inside of the field panel's Acres Planted box.
ACRES_PLANTED_BOX = (286, 204, 240, 27)
TAP_GAP_S = 0.25
SEED_VARIABLE = "ORV_E2E_SEED"
HOME_EVERY = 40
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")


def sanitizer_report(run):
    errors = read_text(run.errors)
    return next((mark for mark in SANITIZER_MARKS if mark in errors), None)


def seed_of(text):
    """The seed the text of ORV_E2E_SEED gives, the time when it is empty;
    fails on a text that is no whole number."""
    if not text:
        return int(time.time())
    try:
        return int(text)
    except ValueError:
        fail("%s is %r, not a whole number" % (SEED_VARIABLE, text))


def start_tapped(session, orvane, name):
    """A start for the taps, on its run screen, that may end for a restart they ask for."""
    run = session.start(orvane, name, ["--sim"])
    run.allow_restarts()
    run.wait_for_dashboard()
    return run


def ended_for_restart(run, taps, seed):
    """Whether the start ended for a restart its taps asked for; fails when it ended otherwise."""
    try:
        status = run.poll()
    except Restarted:
        return True
    if status is not None:
        fail("orvane ended (status %d) after %d taps (seed %d)" % (status, taps, seed))
    return False


def lasting_pixels(png):
    """The Setup tab's content, its Acres Planted figure left out (None)."""
    rows = box_pixels(png, SETUP_CONTENT)
    x, y, w, h = ACRES_PLANTED_BOX
    left = x - SETUP_CONTENT[0]
    for row in rows[y - SETUP_CONTENT[1]:y - SETUP_CONTENT[1] + h]:
        row[left:left + w] = [None] * w
    return rows


def setup_tab_picture(run, shot):
    """lasting_pixels of the Setup tab once two screenshots running show it the same."""
    tap_and_wait(run, SETUP_CELL, SETUP_LINE, DASHBOARD_WINDOW)
    shown = []

    def problem(png):
        picture = lasting_pixels(png)
        was = shown[:]
        shown[:] = [picture]
        return None if was == [picture] else "the Setup tab changed between two screenshots"

    run.wait_for_screen(shot, problem, GIVE_UP_S)
    return shown[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("orvane")
    parser.add_argument("runtime")
    parser.add_argument("proto")
    parser.add_argument("--seconds", type=float, default=45)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    orvane, runtime, proto = (os.path.abspath(path) for path in (args.orvane, args.runtime, args.proto))
    seed = args.seed if args.seed is not None else seed_of(os.environ.get(SEED_VARIABLE))
    skip_without("Xvfb", "import", "convert", "xdotool", "protoc")
    print("seed %d (ORV_E2E_SEED=%d taps the same again)" % (seed, seed), flush=True)
    chance = random.Random(seed)
    with Session(runtime, 480) as session:
        shots = os.path.join(session.work, "shots")
        os.makedirs(shots)
        runs = [start_tapped(session, orvane, "taps")]
        end = time.monotonic() + args.seconds
        taps = 0
        while time.monotonic() < end:
            if ended_for_restart(runs[-1], taps, seed):
                print("orvane restarted after %d taps, as they asked" % taps, flush=True)
                runs.append(start_tapped(session, orvane, "taps-%d" % len(runs)))
                continue
            taps += 1
            point = HOME if taps % HOME_EVERY == 0 else (chance.randrange(640), chance.randrange(480))
            # A restless operator taps whatever window shows.
            try:
                runs[-1].tap(*point, window=ANY_WINDOW)
            except Restarted:
                continue
            time.sleep(TAP_GAP_S)
        runs[-1].stop()
        for run in runs:
            mark = sanitizer_report(run)
            if mark:
                fail("a sanitizer reported %r during the taps (seed %d)" % (mark, seed))
        pictures = []
        saved = []
        for name in ("reload-1", "reload-2"):
            again = session.start(orvane, name, ["--sim"])
            again.wait_for_dashboard()
            pictures.append(setup_tab_picture(again, os.path.join(shots, name + ".png")))
            again.stop()
            decoded = decoded_planter_config(session.work, proto)
            if not decoded:
                fail("the working set's planter file does not decode after %s" % name)
            saved.append(decoded)
        if saved[0] != saved[1]:
            fail("two starts on the working set the taps left saved different planter files")
        if pictures[0] != pictures[1]:
            fail("the Setup tab shows differently after the second start on the same working set")
        print("PASS after %d taps" % taps)
    return 0


if __name__ == "__main__":
    sys.exit(main())
