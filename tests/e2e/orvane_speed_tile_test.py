#!/usr/bin/env python3
"""Runs the orvane program twice on an X server of its own and compares the
run screen's Speed tile (the corner cell) between the runs: on the
simulator (--sim), whose simulated fix moves at 5 mph, the tile must show a
figure with its units after about 20 s; with no receiver
(--comm_port_gps=/dev/null, as the screen test runs it) it shows a message
and no units. The units line of the tile holds text on the simulator and
none without a receiver, and the two tiles differ. Exits 77 (skipped) when
Xvfb or ImageMagick is missing."""
import os
import subprocess
import sys
import tempfile
import time

from screen_session import Session, dark, fail, skip_without, text_width

SIM_SETTLE_S = 20
NO_GPS_SETTLE_S = 8
# The Speed tile in the corner cell at 558, 0, inside its frame, and the
# band of its units line (x, y, w, h).
TILE = (560, 2, 76, 88)
UNITS_BOX = (563, 68, 70, 16)


def same_region(first, second, box):
    """Whether the box is pixel for pixel the same in both PNGs."""
    crop = "%dx%d+%d+%d" % (box[2], box[3], box[0], box[1])
    result = subprocess.run(["compare", "-metric", "AE", "(", first, "-crop", crop, "+repage", ")",
                             "(", second, "-crop", crop, "+repage", ")", "null:"], capture_output=True, text=True)
    return result.stderr.strip().split()[0] == "0"


def screenshot(orvane, runtime, options, settle_s, shot):
    """Runs the program with options until settle_s after the run screen shows, saves the screen, stops it."""
    with Session(runtime, 480) as session:
        program = session.start(orvane, "debug", options)
        program.wait_for_dashboard()
        time.sleep(settle_s)
        program.screenshot(shot)
        program.stop()


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "import", "convert", "compare")
    with tempfile.TemporaryDirectory() as shots:
        simulated = os.path.join(shots, "simulated.png")
        no_receiver = os.path.join(shots, "no_receiver.png")
        screenshot(orvane, runtime, ["--sim"], SIM_SETTLE_S, simulated)
        screenshot(orvane, runtime, ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"], NO_GPS_SETTLE_S,
                   no_receiver)
        units_simulated = text_width(simulated, UNITS_BOX, dark)
        units_no_receiver = text_width(no_receiver, UNITS_BOX, dark)
        if units_simulated == 0:
            fail("the simulator's Speed tile shows no units line")
        if units_no_receiver != 0:
            fail("without a receiver the Speed tile shows a units line %d pixels wide" % units_no_receiver)
        if same_region(simulated, no_receiver, TILE):
            fail("the Speed tile looks the same with the simulated fix and without a receiver")
        print("PASS: the simulator's Speed tile shows a figure and its units (a units line %d pixels wide)"
              % units_simulated)


if __name__ == "__main__":
    main()
