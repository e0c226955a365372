#!/usr/bin/env python3
"""Runs the orvane program three times in one working folder. The first
start, in a folder without a working set, loads the factory configuration
and saves the working set; the second starts from that set and saves the
seeding and liquid modes it applied; the third, from the set the second
left, must leave a byte-identical planter file. Every run must end by
SIGTERM with status 0."""
import os
import sys

from screen_session import Session, fail, skip_without


def run_until_dashboard(session, orvane, name):
    """Starts the program until its run screen shows, stops it; returns the
    bytes of the saved binary planter file."""
    program = session.start(orvane, name, ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"])
    program.wait_for_dashboard()
    program.stop()
    path = os.path.join(session.work, "config", "planter_config.dat")
    if not os.path.exists(path):
        fail("the %s run saved no planter file" % name)
    with open(path, "rb") as planter:
        return planter.read()


def main():
    orvane, runtime = sys.argv[1:3]
    skip_without("Xvfb")
    with Session(runtime, 480) as session:
        if os.path.exists(os.path.join(session.work, "config")):
            fail("the runtime folder already holds a working set")
        first = run_until_dashboard(session, orvane, "first")
        if not first:
            fail("the first run saved an empty planter file")
        second = run_until_dashboard(session, orvane, "second")
        third = run_until_dashboard(session, orvane, "third")
        if third != second:
            fail("the planter file changed over a restart: %d bytes, then %d" % (len(second), len(third)))
    print("PASS")


if __name__ == "__main__":
    main()
