#!/usr/bin/env python3
"""Runs the orvane program in simulation mode on an X server of its own,
then stops the server (SIGTERM, on which it closes every client's
connection and removes its socket and lock file, which a SIGKILL would
leave in /tmp) while the worker threads run. The program must end at once
with status 1 and say why, and nothing may touch an object the process
already destroyed (the sanitizers would report it on stderr).
Exits 77 (skipped) when Xvfb is missing."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from screen_session import fail, read_text, start_server

RUNNING_LINE = "tessik_conn TK: TessikConnector subsystem moving to running state"
GIVE_UP_S = 30


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    if shutil.which("Xvfb") is None:
        print("SKIP: Xvfb is missing")
        sys.exit(77)
    work = tempfile.mkdtemp()
    server, display = start_server(480)
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        os.chdir(work)
        log = os.path.join(work, "debug.txt")
        errors = os.path.join(work, "stderr.txt")
        with open(errors, "w") as stderr:
            program = subprocess.Popen([orvane, "--sim", "--d_logfile=" + log, "--d_flush_log"],
                                       env=dict(os.environ, DISPLAY=display), stderr=stderr)
            give_up = time.monotonic() + GIVE_UP_S
            while RUNNING_LINE not in read_text(log) and time.monotonic() < give_up and program.poll() is None:
                time.sleep(0.5)
            if program.poll() is not None:
                fail("orvane ended before the display was stopped: %s" % read_text(errors)[-4000:])
            server.terminate()
            server.wait()
            try:
                status = program.wait(timeout=GIVE_UP_S)
            except subprocess.TimeoutExpired:
                program.kill()
                fail("orvane kept running without its display")
        text = read_text(errors)
        if "runtime error" in text or "Sanitizer" in text:
            fail("a destroyed object was used while the process ended:\n" + text[-4000:])
        if status != 1 or "Lost the connection to the display" not in text:
            fail("orvane ended with status %d:\n%s" % (status, text[-4000:]))
        print("orvane ended at once when its display went away")
    finally:
        if server.poll() is None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
