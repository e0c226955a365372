#!/usr/bin/env python3
"""Runs the orvane program with --d_gps_popups and its GPS read from a
loopback GPS server (--comm_connect) that this script feeds five times a
second. With "gga" the server sends GGA sentences only: before the
program has taken 45 s of fixes (counted in the debug log) the log must
show the GPS monitor's popup line "GPS Popup - Speed data is not available
from GPS" and the working set the program saves in config/ must hold the
GPS correction mode 0 (speed from the positions). With "gga_rmc" the server
sends RMC sentences too: neither may show while it takes as many. The
program must end by SIGTERM with status 0. It runs under a
display of its own."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from orvane_gps_ports_test import FIX_LINE, ServerFeed, fail, gga, nmea, read_text
from under_xvfb import ensure_under_xvfb

POPUP_LINE = "GPS Popup - Speed data is not available from GPS"
# GPS_CORRECTION_MODE_ENABLED: the speed from the positions; the default is 2, the GPS speed.
SWITCHED_MODE = 0
DEFAULT_MODE = 2
# The check needs 30 s of sentence rates without RMC and VTG; the program's
# fixes (five a second) are counted, so a slow program is watched longer.
WATCHED_FIXES = 45 * 5
# Time enough for a program that takes no fixes at all.
GIVE_UP_S = 240


def sentences(count, with_rmc):
    """The GGA sentence of the count-th fifth of a second, with an RMC sentence of the same time."""
    data = gga(count)
    if with_rmc:
        seconds = count // 5
        stamp = "12%02d%02d.%02d" % (seconds // 60 % 60, seconds % 60, (count % 5) * 20)
        data += nmea("GPRMC,%s,A,4807.038,N,01131.000,E,005.0,084.4,191226,003.1,W" % stamp).encode()
    return data


def varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def wire_fields(data):
    """(number, value) of each field of a serialised protobuf message; bytes for a length-delimited one."""
    at = 0
    while at < len(data):
        key, at = varint(data, at)
        number, kind = key >> 3, key & 7
        if kind == 0:
            value, at = varint(data, at)
        elif kind == 1:
            value, at = data[at:at + 8], at + 8
        elif kind == 2:
            length, at = varint(data, at)
            value, at = data[at:at + length], at + length
        elif kind == 5:
            value, at = data[at:at + 4], at + 4
        else:
            raise ValueError("wire type %d" % kind)
        yield number, value


def saved_correction_mode(work):
    """correction_mode of the GPS section (field 1, its field 1) of the saved planter configuration."""
    path = os.path.join(work, "config", "planter_config.dat")
    if not os.path.exists(path):
        return None
    mode = DEFAULT_MODE
    with open(path, "rb") as saved:
        data = saved.read()
    try:
        for number, gps in wire_fields(data):
            if number == 1 and isinstance(gps, bytes):
                for inner, value in wire_fields(gps):
                    if inner == 1:
                        mode = value
    except (IndexError, ValueError):
        return None
    return mode


def main():
    orvane, runtime, variant = sys.argv[1:4]
    ensure_under_xvfb()
    with_rmc = variant == "gga_rmc"
    feed = ServerFeed()
    work = tempfile.mkdtemp()
    program = None
    try:
        os.chdir(work)
        shutil.copytree(os.path.join(runtime, "etc"), "etc")
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--d_logfile=" + log, "--d_flush_log", "--d_gps_mux", "--d_gps_popups",
                                    "--comm_port_a=/dev/null"] + feed.options)
        count = 0
        deadline = time.monotonic() + GIVE_UP_S
        fixes = 0
        while program.poll() is None and fixes < WATCHED_FIXES:
            if time.monotonic() > deadline:
                fail("the program took %d fixes of %d sentences in %d s" % (fixes, count, GIVE_UP_S))
            feed.send(sentences(count, with_rmc))
            count += 1
            time.sleep(0.2)  # the receiver's rate, five fixes a second
            text = read_text(log)
            fixes = text.count(FIX_LINE)
            if not with_rmc and POPUP_LINE in text and saved_correction_mode(work) == SWITCHED_MODE:
                break
        if fixes == 0:
            fail("no fix of the server's receiver after %d sentences\n%s" % (count, read_text(log)[-4000:]))
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        program = None
        text = read_text(log)
        popup = POPUP_LINE in text
        switched = saved_correction_mode(work) == SWITCHED_MODE
        if with_rmc and (popup or switched):
            fail("with RMC sentences: popup line %s, correction mode switched %s" % (popup, switched))
        if not with_rmc and not (popup and switched):
            fail("GGA only: popup line %s, correction mode switched %s\n%s" % (popup, switched, text[-4000:]))
        if status != 0:
            fail("orvane exited with status %d" % status)
        print("%s: %s after %d sentences" % (variant, "switched" if switched else "kept the GPS speed", count))
    finally:
        if program is not None:
            program.kill()
            program.wait()
        feed.close()
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
