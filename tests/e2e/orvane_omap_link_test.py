#!/usr/bin/env python3
"""Runs the orvane program with --omap on this desktop, where a simulated
display-unit gateway answers under the gateway bus: the gateway must be
identified, booted and running, the link must report itself ready, and with
no row modules behind it the readiness tracker must post the missing ready
packet after about 8 s. The program must then end by SIGTERM with status 0.
It runs under a display of its own."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from under_xvfb import ensure_under_xvfb

EXPECTED_IN_ORDER = [
    "DUG: PGN_BL_DU_Identify",
    "DUG state transition: DUG_STATE_BOOTING -> DUG_STATE_RUNNING",
    "Gateway is ready, enable drivers",
    "CommReady: sending DC_PACKET_TYPE_READY packet to data_proc reset=0 source=MISSING",
]
GIVE_UP_S = 60


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def in_order(text, lines):
    position = 0
    for line in lines:
        found = text.find(line, position)
        if found < 0:
            return False
        position = found + len(line)
    return True


def main():
    orvane, runtime = sys.argv[1:3]
    ensure_under_xvfb()
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        shutil.copytree(os.path.join(runtime, "etc"), "etc")
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--d_logfile=" + log, "--d_flush_log", "--omap", "--d_dug",
                                    "--d_comm_ready"])
        seen = False
        give_up = time.monotonic() + GIVE_UP_S
        while not seen and time.monotonic() < give_up and program.poll() is None:
            time.sleep(0.5)
            seen = os.path.exists(log) and in_order(open(log, errors="replace").read(), EXPECTED_IN_ORDER)
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        text = open(log, errors="replace").read() if os.path.exists(log) else ""
        if not seen:
            fail("the link did not come up as expected: %s" % text[-4000:])
        if status != 0:
            fail("orvane exited with status %d: %s" % (status, text[-4000:]))
        print("omap link up and the missing ready packet posted")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
