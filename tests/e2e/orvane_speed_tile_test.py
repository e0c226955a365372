#!/usr/bin/env python3
"""Runs the orvane program twice on an X server of its own and compares the
run screen's Speed tile (the corner cell) between the runs: on the
simulator (--sim), whose simulated fix moves at 5 mph, the tile comes to
show a figure with its units; with no receiver
(--comm_port_gps=/dev/null, as the screen test runs it) the message "No
GPS" and no units. Each screenshot is taken once the tile texts in the
debug log (--d_tile_texts) show that, and again until the screen does. The units line of the tile holds text on the simulator and
none without a receiver, and the two tiles differ. Exits 77 (skipped) when
Xvfb or ImageMagick is missing."""
import os
import re
import subprocess
import sys
import tempfile

from screen_session import GIVE_UP_S, Session, dark, fail, skip_without, text_width

# The Speed tile's texts in the debug log: a figure and its units, or the message.
SIM_TEXTS = re.compile(r"Tile 48: \d+\.\d \| mph$", re.M)
NO_RECEIVER_TEXTS = re.compile(r"Tile 48: No\\nGPS$", re.M)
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


def screenshot(orvane, runtime, options, texts, units_shown, shot):
    """Runs the program with options until the Speed tile's texts in the log
    match texts and a screenshot shows the units line (or none, as
    units_shown says); keeps that screenshot and stops the program."""
    with Session(runtime, 480) as session:
        program = session.start(orvane, "debug", options + ["--d_tile_texts"])
        program.wait_for_dashboard()
        program.wait_for(lambda: texts.search(program.text()), GIVE_UP_S,
                         "the Speed tile's texts never matched %r" % texts.pattern)

        def problem(png):
            if (text_width(png, UNITS_BOX, dark) > 0) == units_shown:
                return None
            return "the Speed tile's units line %s" % ("is empty" if units_shown else "holds text")

        program.wait_for_screen(shot, problem, GIVE_UP_S)
        program.stop()


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "import", "convert", "compare")
    with tempfile.TemporaryDirectory() as shots:
        simulated = os.path.join(shots, "simulated.png")
        no_receiver = os.path.join(shots, "no_receiver.png")
        screenshot(orvane, runtime, ["--sim"], SIM_TEXTS, True, simulated)
        screenshot(orvane, runtime, ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"], NO_RECEIVER_TEXTS,
                   False, no_receiver)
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
