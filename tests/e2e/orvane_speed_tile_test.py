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
import shutil
import subprocess
import sys
import tempfile
import time

from orvane_screen_test import DASHBOARD_LINE, fail, read_text, start_server

GIVE_UP_S = 60
SIM_SETTLE_S = 20
NO_GPS_SETTLE_S = 8
# The Speed tile in the corner cell at 558, 0, inside its frame: the whole
# tile and the band of its units line.
TILE = "76x88+560+2"
UNITS_BAND = "70x16+563+68"


def dark_pixels(png, geometry):
    """How many pixels of the region of the PNG are dark (text)."""
    text = subprocess.run(["convert", png, "-crop", geometry, "+repage", "-threshold", "30%", "-negate", "-format",
                           "%[fx:int(mean*w*h+0.5)]", "info:"], check=True, capture_output=True, text=True).stdout
    return int(text)


def same_region(first, second, geometry):
    """Whether the region is pixel for pixel the same in both PNGs."""
    result = subprocess.run(["compare", "-metric", "AE", "(", first, "-crop", geometry, "+repage", ")",
                             "(", second, "-crop", geometry, "+repage", ")", "null:"],
                            capture_output=True, text=True)
    return result.stderr.strip().split()[0] == "0"


def screenshot(orvane, runtime, options, settle_s, shot):
    """Runs the program with options until settle_s after the dashboard shows, saves the screen, stops it."""
    work = tempfile.mkdtemp()
    server, display = start_server(480)
    program = None
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        os.chdir(work)
        log = os.path.join(work, "debug.txt")
        env = dict(os.environ, DISPLAY=display)
        program = subprocess.Popen([orvane, "--d_window", "--d_logfile=" + log, "--d_flush_log"] + options, env=env,
                                   stderr=subprocess.DEVNULL)
        give_up = time.monotonic() + GIVE_UP_S
        while DASHBOARD_LINE not in read_text(log) and time.monotonic() < give_up and program.poll() is None:
            time.sleep(0.25)
        if DASHBOARD_LINE not in read_text(log):
            fail("the splash screen never handed over to the dashboard with %s" % options)
        time.sleep(settle_s)
        subprocess.run(["import", "-window", "root", shot], env=env, check=True)
        program.terminate()
        if program.wait(timeout=30) != 0:
            fail("orvane exited %d with %s" % (program.returncode, options))
        program = None
    finally:
        if program is not None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    for tool in ("Xvfb", "import", "convert", "compare"):
        if shutil.which(tool) is None:
            print("SKIP: %s is missing" % tool)
            sys.exit(77)
    shots = tempfile.mkdtemp()
    try:
        simulated = os.path.join(shots, "simulated.png")
        no_receiver = os.path.join(shots, "no_receiver.png")
        screenshot(orvane, runtime, ["--sim"], SIM_SETTLE_S, simulated)
        screenshot(orvane, runtime, ["--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"], NO_GPS_SETTLE_S,
                   no_receiver)
        units_simulated = dark_pixels(simulated, UNITS_BAND)
        units_no_receiver = dark_pixels(no_receiver, UNITS_BAND)
        if units_simulated == 0:
            fail("the simulator's Speed tile shows no units line")
        if units_no_receiver != 0:
            fail("without a receiver the Speed tile shows a units line (%d dark pixels)" % units_no_receiver)
        if same_region(simulated, no_receiver, TILE):
            fail("the Speed tile looks the same with the simulated fix and without a receiver")
        print("PASS: the simulator's Speed tile shows a figure and units (%d dark pixels in the units line)"
              % units_simulated)
    finally:
        shutil.rmtree(shots, ignore_errors=True)


if __name__ == "__main__":
    main()
