#!/usr/bin/env python3
"""Runs the orvane program on an X server of its own until the splash screen
has handed over to the dashboard, then saves the screen as a PNG and checks
the run screen's pixels: the six-tile layout of the runtime's settings with
its planting-figure tiles (population, singulation, spacing, down force,
skips and multiples, ride quality), field tiles (date and time, speed),
status tiles (acres per hour, gyro) green in their bevelled frames and the
near-black planter flip action tile, the map in its
near-black frame showing the mapping thread's image (plantable ground
everywhere, as no field map is loaded), on black where a cell has no tile
yet. With --incab the window is
640x576 and the simulated cab-switch strip is checked below the screen.
Exits 77 (skipped) when Xvfb or ImageMagick is missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

DASHBOARD_LINE = "Window: do_switch(0=Dashboard"
GIVE_UP_S = 60


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def read_text(path):
    return open(path, errors="replace").read() if os.path.exists(path) else ""


def start_server(height):
    """Starts Xvfb on a free display; returns the process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x%dx24" % height,
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


def pixel(png, x, y):
    """The (r, g, b) of one pixel of the PNG, through ImageMagick."""
    text = subprocess.run(["convert", png, "-format", "%%[fx:int(255*p{%d,%d}.r)],%%[fx:int(255*p{%d,%d}.g)],"
                           "%%[fx:int(255*p{%d,%d}.b)]" % (x, y, x, y, x, y), "info:"],
                          check=True, capture_output=True, text=True).stdout
    return tuple(int(part) for part in text.split(","))


def first_mismatch(png, expected):
    """The first of the (x, y, colour, what) entries the PNG does not show, as a message, or None."""
    for x, y, colour, what in expected:
        got = pixel(png, x, y)
        if got != colour:
            return "pixel (%d, %d) (%s) is %s, expected %s" % (x, y, what, got, colour)
    return None


GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
RUN_SCREEN_PIXELS = [
    # Down force in the six-tile cell 0, 256, 196 x 128.
    (187, 375, GREEN, "the down force tile's corner"),
    (3, 300, GREEN, "its frame band"),
    (1, 300, (0, 230, 0), "its highlight edge"),
    (192, 300, (0, 128, 0), "its shadow edge"),
    (0, 300, BLACK, "between the frames"),
    # Ride quality in the small cell 392, 192, 83 x 96.
    (465, 280, GREEN, "the ride quality tile's corner"),
    (394, 240, GREEN, "its frame band"),
    # The strip's singulation gauge tile, dark red.
    (300, 430, (102, 27, 24), "the bottom strip"),
    # The population, singulation and spacing tiles' corners in the cells
    # 0, 0 / 196, 0 / 196, 128, and the skips and multiples tile.
    (187, 119, GREEN, "the population tile's corner"),
    (383, 119, GREEN, "the singulation tile's corner"),
    (383, 247, GREEN, "the spacing tile's corner"),
    (465, 88, GREEN, "the skips and multiples tile's corner"),
    # Field, status and action tiles in the small cells at x 475 and the corner.
    (550, 88, GREEN, "the acres per hour tile's corner"),
    (550, 180, (20, 20, 20), "the planter flip tile's near-black body"),
    (550, 280, GREEN, "the date and time tile's corner"),
    (550, 370, GREEN, "the gyro tile's corner"),
    (600, 80, GREEN, "the speed tile in the corner cell"),
    # The map in the six-tile cell 196, 256, 196 x 128, away from the tractor in its middle.
    (215, 360, (173, 255, 173), "the map's plantable ground (RGB 5-6-5 0xAFF5)"),
    (380, 270, (173, 255, 173), "the map's top-right corner"),
    (199, 300, (20, 20, 20), "the map's frame band"),
    # The right column.
    (600, 200, BLACK, "the right column"),
]
INCAB_PIXELS = [
    (161, 520, (9, 100, 33), "the in-cab strip between its cells, dark green"),
    (8, 487, GREEN, "Master Plant on"),
]
SETTLE_S = 10


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    incab = "--incab" in sys.argv[3:]
    for tool in ("Xvfb", "import", "convert"):
        if shutil.which(tool) is None:
            print("SKIP: %s is missing" % tool)
            sys.exit(77)
    work = tempfile.mkdtemp()
    server, display = start_server(576 if incab else 480)
    program = None
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        os.chdir(work)
        log = os.path.join(work, "debug.txt")
        options = ["--d_window", "--d_logfile=" + log, "--d_flush_log", "--comm_port_gps=/dev/null",
                   "--comm_port_a=/dev/null"]
        if incab:
            options.append("--virtual_incab")
        env = dict(os.environ, DISPLAY=display)
        program = subprocess.Popen([orvane] + options, env=env, stderr=subprocess.DEVNULL)
        give_up = time.monotonic() + GIVE_UP_S
        while DASHBOARD_LINE not in read_text(log) and time.monotonic() < give_up and program.poll() is None:
            time.sleep(0.25)
        if DASHBOARD_LINE not in read_text(log):
            fail("the splash screen never handed over to the dashboard")
        shot = os.path.join(work, "shot.png")
        expected = RUN_SCREEN_PIXELS + (INCAB_PIXELS if incab else [])
        # A few GUI ticks and the expose; a loaded machine may take longer.
        settle = time.monotonic() + SETTLE_S
        while True:
            subprocess.run(["import", "-window", "root", shot], env=env, check=True)
            problem = first_mismatch(shot, expected)
            if problem is None:
                break
            if time.monotonic() > settle:
                fail(problem)
            time.sleep(0.5)
        program.terminate()
        if program.wait(timeout=30) != 0:
            fail("orvane exited %d" % program.returncode)
        program = None
        print("PASS")
    finally:
        if program is not None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
