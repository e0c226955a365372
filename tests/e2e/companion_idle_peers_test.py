#!/usr/bin/env python3
"""The companion link's server (the link harness, with the program's own
limits) while six idle TCP connections, from 127.0.0.2 to 127.0.0.7, are
each closed and opened again every 4 s, as strangers on the Wi-Fi would keep
every handshake place taken: the paired tablet (gnutls-cli with the key)
connects ten times, each just after the server accepted an idle peer, and
each time a frame of it reaches the program within 5 s of its start. The
log shows that idle peers took every place, the oldest giving way to each
newcomer, and that nothing was refused. Exits 77 (skipped) when gnutls-cli
is missing.

    companion_idle_peers_test.py HARNESS"""
import re
import sys
import tempfile
import threading
import time

from companion_link_test import Harness, check
from hostile_companions import raw_connection
from paired_companion import PairedCompanion, gnutls_cli_available, wait_until

IDLE_ADDRESSES = ["127.0.0.%d" % n for n in range(2, 8)]
REOPEN_S = 4.0
ATTEMPTS = 10
GETS_IN_WITHIN_S = 5.0
IDLE_PEER = "(?:%s):[0-9]+" % "|".join(re.escape(address) for address in IDLE_ADDRESSES)
IDLE_ACCEPTED = re.compile("connection from %s as " % IDLE_PEER)
TAKEOVER = re.compile("closed: oldest handshake, its place taken by %s" % IDLE_PEER)
TABLET_ID = 0x0C0FFEE1


class IdlePeers:
    """One idle connection from each address, closed and opened again every
    REOPEN_S, the addresses' turns spread evenly over the period."""

    def __init__(self, port):
        self._port = port
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._stop.set()
        self._thread.join(timeout=10)

    def _run(self):
        sockets = {}
        start = time.monotonic()
        due = {address: start + REOPEN_S * n / len(IDLE_ADDRESSES) for n, address in enumerate(IDLE_ADDRESSES)}
        while True:
            address = min(due, key=due.get)
            if self._stop.wait(max(0.0, due[address] - time.monotonic())):
                break
            if address in sockets:
                sockets.pop(address).close()
            try:
                sockets[address] = raw_connection(self._port, address)
            except OSError:
                pass  # tried again at its next turn
            due[address] += REOPEN_S
        for sock in sockets.values():
            sock.close()


def idle_accepted(harness):
    """How many idle connections the server has accepted."""
    return len(IDLE_ACCEPTED.findall(harness.log()))


def tablet_gets_in(harness, key, attempt):
    """Seconds from the tablet's start until a frame of it reached the
    program, or None when that took longer than GETS_IN_WITHIN_S."""
    started = time.monotonic()
    payload = bytes([attempt])
    with PairedCompanion(harness.port, key) as tablet:
        if not tablet.wait_paired(GETS_IN_WITHIN_S):
            return None
        tablet.send_frame(TABLET_ID, payload)
        try:
            harness.expect("frame %x %s" % (TABLET_ID, payload.hex()),
                           timeout=max(0.0, started + GETS_IN_WITHIN_S - time.monotonic()))
        except AssertionError:
            return None
        return time.monotonic() - started


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not gnutls_cli_available():
        print("gnutls-cli is missing: skipped")
        return 77
    with tempfile.TemporaryDirectory(prefix="companion-idle-peers-") as folder:
        harness = Harness(sys.argv[1], folder, limits=None)
        key = harness.command("pair", "key ").split()[1]
        harness.expect("listening")
        times = []
        with IdlePeers(harness.port):
            check(wait_until(lambda: all("connection from %s:" % address in harness.log()
                                         for address in IDLE_ADDRESSES), 2 * REOPEN_S),
                  "not every idle peer was accepted")
            for attempt in range(ATTEMPTS):
                before = idle_accepted(harness)
                check(wait_until(lambda: idle_accepted(harness) > before, 2 * REOPEN_S),
                      "no idle peer was accepted for %d s" % (2 * REOPEN_S))
                took = tablet_gets_in(harness, key, attempt)
                print("attempt %d: %s" % (attempt + 1, "in after %.2f s" % took if took is not None else "kept out"))
                times.append(took)
        code = harness.quit()
        log = harness.log()
        check(code == 0, "the harness ended with %d" % code)
        for sanitizer_line in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
            check(sanitizer_line not in log, "the harness reports: " + sanitizer_line)
        kept_out = sum(took is None for took in times)
        if kept_out:
            print("FAILED: the tablet was kept out %d times of %d" % (kept_out, ATTEMPTS))
            return 1
        check(TAKEOVER.search(log), "the idle peers never took every place")
        check(" refused: " not in log, "a connection was refused")
    print("companion idle peers: the tablet got in %d times of %d" % (ATTEMPTS, ATTEMPTS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
