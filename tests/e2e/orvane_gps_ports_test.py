#!/usr/bin/env python3
"""Runs the orvane program with its GPS port fed by this script: a
pseudo-terminal named by --comm_port_gps ("pty"), or a loopback GPS server
named by --comm_connect ("server"). GGA sentences go out five times a second
until the debug log shows the fix the GPS multiplexer built from them; the
program must then end by SIGTERM with status 0. Exits 77 (skipped) when the
GPS server's port is taken on this machine. Run it under a display
(xvfb-run)."""
import os
import pty
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

GPS_SERVER_PORT = 59004
FIX_LINE = "GPS Mux: Latitude = GGA Latitude[48.117300]"
GIVE_UP_S = 60


def nmea(body):
    checksum = 0
    for char in body.encode():
        checksum ^= char
    return "$%s*%02X\r\n" % (body, checksum)


def gga(count):
    seconds = count // 5
    hundredths = (count % 5) * 20
    stamp = "12%02d%02d.%02d" % (seconds // 60 % 60, seconds % 60, hundredths)
    return nmea("GPGGA,%s,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,," % stamp).encode()


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class PtyFeed:
    def __init__(self):
        self.controller, self.terminal = pty.openpty()
        self.options = ["--comm_port_gps=" + os.ttyname(self.terminal), "--comm_connect=127.0.0.1"]

    def send(self, data):
        os.write(self.controller, data)

    def close(self):
        os.close(self.controller)
        os.close(self.terminal)


class ServerFeed:
    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            self.listener.bind(("127.0.0.1", GPS_SERVER_PORT))
        except OSError:
            print("SKIP: port %d is taken" % GPS_SERVER_PORT)
            sys.exit(77)
        self.listener.listen(1)
        self.listener.setblocking(False)
        self.peer = None
        self.options = ["--comm_connect=127.0.0.1"]

    def send(self, data):
        if self.peer is None:
            try:
                self.peer, _ = self.listener.accept()
            except BlockingIOError:
                return
        self.peer.sendall(data)

    def close(self):
        if self.peer is not None:
            self.peer.close()
        self.listener.close()


def main():
    orvane, runtime, mode = sys.argv[1:4]
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        shutil.copytree(os.path.join(runtime, "etc"), "etc")
        feed = PtyFeed() if mode == "pty" else ServerFeed()
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--d_logfile=" + log, "--d_flush_log", "--d_gps_mux",
                                    "--comm_port_a=/dev/null"] + feed.options)
        seen = False
        count = 0
        give_up = time.monotonic() + GIVE_UP_S
        while not seen and time.monotonic() < give_up and program.poll() is None:
            feed.send(gga(count))
            count += 1
            time.sleep(0.2)
            seen = os.path.exists(log) and FIX_LINE in open(log, errors="replace").read()
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        feed.close()
        text = open(log, errors="replace").read() if os.path.exists(log) else ""
        if not seen:
            fail("no fix in the debug log after %d sentences: %s" % (count, text[-4000:]))
        if status != 0:
            fail("orvane exited with status %d: %s" % (status, text[-4000:]))
        print("%s: fix seen after %d sentences" % (mode, count))
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
