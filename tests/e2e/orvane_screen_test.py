#!/usr/bin/env python3
"""Runs the orvane program on an X server of its own until the splash screen
has handed over to the dashboard, then saves the screen as a PNG and checks
the frame's pixels: the dark red title bar, the dark grey navigation cells
and the dashboard's content area. With --incab the window is 640x576 and the
simulated cab-switch strip is checked below the screen. Exits 77 (skipped)
when Xvfb or ImageMagick is missing."""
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


def expect_pixel(png, x, y, expected):
    got = pixel(png, x, y)
    if got != expected:
        fail("pixel (%d, %d) is %s, expected %s" % (x, y, got, expected))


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
        time.sleep(1.5)  # a few GUI ticks and the expose
        shot = os.path.join(work, "shot.png")
        subprocess.run(["import", "-window", "root", shot], env=env, check=True)
        expect_pixel(shot, 300, 3, (102, 27, 24))    # title bar
        expect_pixel(shot, 545, 10, (20, 20, 20))    # Home
        expect_pixel(shot, 550, 106, (20, 20, 20))   # the Enter cell's fill
        expect_pixel(shot, 100, 300, (20, 20, 20))   # the content area
        if incab:
            expect_pixel(shot, 161, 520, (9, 100, 33))   # the strip between its cells, dark green
            expect_pixel(shot, 8, 487, (0, 255, 0))      # Master Plant on, green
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
