#!/usr/bin/env python3
"""Runs the orvane program under Xvfb with the in-cab module played by a
replay script (--tee_incab_packets_from_file) and checks the bring-up of the
default link in its debug log: the program asks the module to reset, takes
the scripted answer and reports, runs the in-cab driver up to RUNNING, the
gateway bus enables its drivers, and the readiness tracker, seeing only the
module's own traffic, declares the row source missing. The program must then
end by SIGTERM with status 0.

What it proves and what not: on this platform the gateway bus of the default
link reads and writes a dummy source, with the in-cab framing on it and the
replay above the framing. So the module's packets come from the script only,
nothing the program writes reaches anything, and no serial port or framing
is exercised. The run shows that the real program builds that stack from
its options, makes the in-cab driver the gateway bus's gateway, installs the
readiness tracker in its data communication thread, and runs them together
on the wall clock. It starts an X server of its own (Xvfb), and exits
77 (skipped) when Xvfb is missing."""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

from under_xvfb import ensure_under_xvfb

RESET_INCAB = 0x1000000
SEND_INCAB_DATA = 0x2000003
SEND_POWERUP_STATUS = 0x2000004
SEND_SPECIAL_RSP_CODE = 0x20000FE
# The module's notice that it reset, as the program asked it to at start-up.
RESET_NOTICE = bytes([0xFB])
# Radar 5.25 (stable), switches 0x05, 13.5 V, 42 pulses, period 20 ms, radar present.
RADAR_REPORT = bytes([0x0D, 0x82, 0x05, 135, 42, 20, 0x81])
# The script is timed from its loading, not from the program's first request,
# so the answers start late enough for a slow start (a loaded machine, the
# sanitizers) to have asked for the reset first. The reset answer is
# repeated: a link that starts over is answered again.
ANSWERS_AT_S = 3
SCRIPT = [
    ("read at 0.02", SEND_SPECIAL_RSP_CODE, RESET_NOTICE),
    ("read at %g period 1" % ANSWERS_AT_S, RESET_INCAB, bytes(5)),
    ("read at %g period 0.5" % (ANSWERS_AT_S + 0.2), SEND_POWERUP_STATUS, bytes(12)),
    ("read at %g period 0.2" % (ANSWERS_AT_S + 0.2), SEND_INCAB_DATA, RADAR_REPORT),
]
READY_LINE = "Gateway is ready, enable drivers"
MISSING_LINE = "CommReady: sending DC_PACKET_TYPE_READY packet to data_proc reset=0 source=MISSING"
GIVE_UP_S = 60


def incab_packet(message, data):
    """An InCab packet as the framing hands it over; the replay sits above
    the framing, so the CRC bytes stay zero."""
    packet = bytes([0xD4, len(data)]) + struct.pack("<I", message) + bytes(2) + data
    return packet + (bytes(2) if data else b"")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def line_index(lines, fragments, start=0):
    for index in range(start, len(lines)):
        if all(fragment in lines[index] for fragment in fragments):
            return index
    return -1


# The lines the bring-up must log, in this order, each given by fragments of it.
BRING_UP = [
    ("DU -> InCab: ", "data_len =  0", "INCAB_PGN_422_RESET_INCAB"),
    ("InCab -> DU: ", "data_len =  5", "INCAB_PGN_422_RESET_INCAB"),
    ("InCab state transition: INCAB_STATE_RESET -> INCAB_STATE_WAIT_FOR_FIRMWARE",),
    ("InCab -> DU: ", "INCAB_PGN_SEND_POWERUP_STATUS"),
    ("InCab state transition: INCAB_STATE_WAIT_FOR_FIRMWARE -> INCAB_STATE_RUNNING",),
    (READY_LINE,),
    (MISSING_LINE,),
]


def check_log(text):
    lines = text.splitlines()
    at = 0
    for fragments in BRING_UP:
        found = line_index(lines, fragments, at)
        if found < 0:
            fail("no line with %s after line %d of the debug log: %s" % (fragments, at, "\n".join(lines[-200:])))
        at = found + 1
    if line_index(lines, ("RESET: INCAB: RESET_NOTIFY",)) < 0:
        fail("the module's reset notice was not taken")
    if line_index(lines, ("InCab unexpected reset",)) >= 0:
        fail("the module's reset notice was taken as unexpected")


def main():
    orvane, runtime = sys.argv[1:3]
    ensure_under_xvfb()
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        shutil.copytree(os.path.join(runtime, "etc"), "etc")
        with open("module.txt", "w") as script:
            for words, message, data in SCRIPT:
                script.write("%s 0x%s\n" % (words, incab_packet(message, data).hex()))
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--d_logfile=" + log, "--d_flush_log", "--comm_port_gps=/dev/null",
                                    "--comm_port_a=/dev/null", "--tee_incab_packets_from_file=module.txt", "--d_incab",
                                    "--d_packet_incab", "--d_comm_ready"])
        text = ""
        give_up = time.monotonic() + GIVE_UP_S
        while MISSING_LINE not in text and time.monotonic() < give_up and program.poll() is None:
            time.sleep(0.2)
            text = open(log, errors="replace").read() if os.path.exists(log) else ""
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        text = open(log, errors="replace").read() if os.path.exists(log) else ""
        check_log(text)
        if status != 0:
            fail("orvane exited with status %d: %s" % (status, text[-4000:]))
        print("in-cab link brought up from the replay")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
