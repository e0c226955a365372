#!/usr/bin/env python3
"""Runs the orvane program with its GPS port fed by this script: a
pseudo-terminal named by --comm_port_gps ("pty"), or a loopback GPS server
named by --comm_connect on a port the system picks ("server"). GGA sentences go out five times a second
until the debug log shows the fix the GPS multiplexer built from them; the
program must then end by SIGTERM with status 0. With --simulation the
working folder is prepared from the whole of runtime/, as tools/run prepares
one, so ./simdata/sim_data.dat is there and the simulation runs: the named
receiver must still be the one read (no fix at the simulated place, and the
start-up line "GPS unit 0: ..." names its port), while the simulated
connectors reach their running state. It runs under a display of its own."""
import os
import pty
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from under_xvfb import ensure_under_xvfb

FIX_LINE = "GPS Mux: Latitude = GGA Latitude[48.117300]"
# The simulation file's drive is near 41.5 N; its connectors' start.
SIMULATED_FIX_LINE = "GPS Mux: Latitude = GGA Latitude[41.5"
CONNECTORS_RUNNING_LINE = "tessik_conn TK: TessikConnector subsystem moving to running state active=2"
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
        # A port nobody reads fills up: its sentences are then dropped, not waited for.
        os.set_blocking(self.controller, False)
        self.options = ["--comm_port_gps=" + os.ttyname(self.terminal), "--comm_connect=127.0.0.1"]
        self.source_line = "GPS unit 0: receiver on %s (--comm_port_gps)" % os.ttyname(self.terminal)

    def send(self, data):
        try:
            os.write(self.controller, data)
        except BlockingIOError:
            pass

    def close(self):
        os.close(self.controller)
        os.close(self.terminal)


class ServerFeed:
    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.listener.setblocking(False)
        self.peer = None
        address = "127.0.0.1:%d" % self.listener.getsockname()[1]
        self.options = ["--comm_connect=" + address]
        self.source_line = "GPS unit 0: receiver at %s (--comm_connect)" % address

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


def read_text(path):
    return open(path, errors="replace").read() if os.path.exists(path) else ""


def findings(text, feed, simulation):
    """What the debug log must show, each with whether it does."""
    found = {"the fix of the named receiver": FIX_LINE in text}
    if simulation:
        lines = text.splitlines()
        found["the start-up line naming the port, kept over the simulation"] = any(
            feed.source_line + ", not replaced by the simulation" in line for line in lines)
        found["the simulated connectors running"] = CONNECTORS_RUNNING_LINE in text
    return found


def main():
    orvane, runtime, mode = sys.argv[1:4]
    ensure_under_xvfb()
    simulation = "--simulation" in sys.argv[4:]
    work = tempfile.mkdtemp()
    try:
        os.chdir(work)
        if simulation:
            shutil.copytree(runtime, work, dirs_exist_ok=True)
            if not os.path.exists(os.path.join("simdata", "sim_data.dat")):
                fail("runtime/ holds no simdata/sim_data.dat")
        else:
            shutil.copytree(os.path.join(runtime, "etc"), "etc")
        feed = PtyFeed() if mode == "pty" else ServerFeed()
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--d_logfile=" + log, "--d_flush_log", "--d_gps_mux",
                                    "--comm_port_a=/dev/null"] + feed.options)
        found = findings("", feed, simulation)
        count = 0
        give_up = time.monotonic() + GIVE_UP_S
        while not all(found.values()) and time.monotonic() < give_up and program.poll() is None:
            feed.send(gga(count))
            count += 1
            time.sleep(0.2)
            found = findings(read_text(log), feed, simulation)
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        feed.close()
        text = read_text(log)
        missing = [name for name, seen in findings(text, feed, simulation).items() if not seen]
        if missing:
            fail("not in the debug log after %d sentences: %s\n%s" % (count, ", ".join(missing), text[-4000:]))
        if SIMULATED_FIX_LINE in text:
            fail("the simulation's GPS replaced the named receiver: %s" % text[-4000:])
        if status != 0:
            fail("orvane exited with status %d: %s" % (status, text[-4000:]))
        print("%s: fix seen after %d sentences%s" % (mode, count, " over the simulation" if simulation else ""))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
