#!/usr/bin/env python3
"""The companion link's server (the link harness: an InetServer on a
loopback port, its key file in a temporary folder) against gnutls-cli as the
paired tablet, and against hostile clients.

Paired: the frames the tablet writes are dispatched from the companion, and
what the program sends arrives as frames; the accepted peer and the
handshake's outcome are logged, the key never. A TLS record altered on the
wire closes that connection, and the next one works. Each hostile client of
the table is closed, no frame of it reaches the program, the key file stays
as it was, and a paired tablet connected all along keeps working.

The harness runs with short limits (handshake 1.5 s, frame 2 s, write 1 s)
so that the slow clients are closed in a few seconds. Exits 77 (skipped)
when gnutls-cli is missing.

    companion_link_test.py HARNESS"""
import os
import queue
import socket
import subprocess
import sys
import tempfile
import threading
import time

from hostile_companions import CLOSE_WITHIN_S, Target, closes_only_failed_handshakes, hostile_cases
from paired_companion import PairedCompanion, frame, gnutls_cli_available
from screen_session import free_port

HANDSHAKE_MS = 1500
FRAME_MS = 2000
WRITE_MS = 1000
# The id of the paired tablet's own frames, told apart from any hostile one.
PAIRED_ID = 0x0C0FFEE0


class Harness:
    """The link harness, driven line by line; with the short limits, or the
    program's own when limits is None."""

    def __init__(self, binary, folder, limits=(HANDSHAKE_MS, FRAME_MS, WRITE_MS)):
        self.key_file = os.path.join(folder, "companion_pairing.key")
        self.port = free_port()
        self._stderr_path = os.path.join(folder, "harness.log")
        self._stderr = open(self._stderr_path, "w")
        self._process = subprocess.Popen(
            [binary, str(self.port), self.key_file] + [str(limit) for limit in limits or ()],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._stderr, text=True)
        self._lines = queue.Queue()
        self.seen = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self._process.stdout:
            self._lines.put(line.rstrip("\n"))

    def expect(self, prefix, timeout=CLOSE_WITHIN_S):
        """The next line beginning with prefix; the lines before it are kept
        in seen. Fails when none comes in time."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no line %r from the harness; seen %r" % (prefix, self.seen[-10:]))
            try:
                line = self._lines.get(timeout=left)
            except queue.Empty:
                continue
            self.seen.append(line)
            if line.startswith(prefix):
                return line

    def drain(self):
        """Every line that has come and was not read yet."""
        lines = []
        while True:
            try:
                lines.append(self._lines.get_nowait())
            except queue.Empty:
                self.seen.extend(lines)
                return lines

    def command(self, line, answer):
        self._process.stdin.write(line + "\n")
        self._process.stdin.flush()
        return self.expect(answer)

    def log(self):
        if not self._stderr.closed:
            self._stderr.flush()
        with open(self._stderr_path, errors="replace") as log:
            return log.read()

    def quit(self):
        self._process.stdin.write("quit\n")
        self._process.stdin.flush()
        code = self._process.wait(timeout=30)
        self._stderr.close()
        return code


def check(condition, what):
    if not condition:
        raise AssertionError(what)


class Relay:
    """A loopback relay between a tablet and the server that flips one byte
    of the first chunk the tablet sends once armed."""

    def __init__(self, server_port):
        self._listener = socket.socket()
        self._listener.bind(("127.0.0.1", 0))
        self._listener.listen(1)
        self.port = self._listener.getsockname()[1]
        self._server_port = server_port
        self.armed = threading.Event()
        self.flipped = threading.Event()
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        tablet, _ = self._listener.accept()
        server = socket.create_connection(("127.0.0.1", self._server_port))
        threading.Thread(target=self._pipe, args=(server, tablet, False), daemon=True).start()
        self._pipe(tablet, server, True)

    def _pipe(self, source, target, from_tablet):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                if from_tablet and self.armed.is_set() and not self.flipped.is_set():
                    data = data[:-1] + bytes([data[-1] ^ 0x01])
                    self.flipped.set()
                target.sendall(data)
        except OSError:
            pass
        for sock in (source, target):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def paired_round_trip(harness, tablet, n):
    """The paired tablet's frame reaches the program and the program's
    frame reaches it."""
    payload = bytes([n & 0xFF, 0xA5])
    check(tablet.send_frame(PAIRED_ID, payload), "the paired tablet could not send")
    harness.expect("frame %x %s" % (PAIRED_ID, payload.hex()))
    harness.command("send %x %s" % (PAIRED_ID + 1, payload.hex()), "sent")
    check(tablet.read_frame() == (PAIRED_ID + 1, payload), "the paired tablet got no frame")


def hostile_frames(lines):
    return [line for line in lines if line.startswith("frame ") and not line.startswith("frame %x " % PAIRED_ID)]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not gnutls_cli_available():
        print("gnutls-cli is missing: skipped")
        return 77
    with tempfile.TemporaryDirectory(prefix="companion-link-") as folder:
        harness = Harness(sys.argv[1], folder)
        key = harness.command("pair", "key ").split()[1]
        harness.expect("listening")
        port = harness.port
        with open(harness.key_file, "rb") as key_file:
            key_bytes = key_file.read()
        check(key_bytes.hex() == key and len(key_bytes) == 32, "the key file holds the key shown")

        # A paired tablet: frames both ways.
        with PairedCompanion(port, key) as tablet:
            check(tablet.wait_paired(), "gnutls-cli did not pair: " + tablet.log())
            harness.expect("event 60000007")
            harness.expect("event 60000008")
            tablet.send_frame(0xFEA57001, b"\x01\x02")
            harness.expect("frame fea57001 0102")
            harness.command("send a 6f6e65", "sent")
            harness.command("send b 74776f", "sent")
            check(tablet.read_frame() == (0x0A, b"one"), "first frame")
            check(tablet.read_frame() == (0x0B, b"two"), "second frame")
        harness.expect("event 60000009")
        log = harness.log()
        check("Companion link: connection from 127.0.0.1:" in log, "the peer is logged")
        check(" paired: TLS1.3, ECDHE-PSK over " in log, "the handshake's outcome is logged")

        # A record altered on the wire closes that connection only.
        log_before = len(harness.log())
        relay = Relay(port)
        with PairedCompanion(relay.port, key) as tablet:
            check(tablet.wait_paired(), "no pairing through the relay")
            harness.expect("event 60000008")
            relay.armed.set()
            tablet.send_frame(0x0A17E2ED, b"\x00" * 16)
            check(relay.flipped.wait(5), "the relay flipped nothing")
            harness.expect("event 60000009")
            check(tablet.ended(CLOSE_WITHIN_S), "the tablet's connection stayed open")
        # The close's event comes after any frame of the connection.
        check(hostile_frames(harness.drain()) == [], "a frame of an altered record was dispatched")
        check("closed: Decryption has failed." in harness.log()[log_before:], "the altered record's close is logged")

        # Hostile clients, with a paired tablet connected throughout.
        with PairedCompanion(port, key) as tablet:
            check(tablet.wait_paired(), "the paired tablet did not pair")
            harness.expect("event 60000008")
            paired_round_trip(harness, tablet, 0)
            target = Target(port=port, key=key_bytes, handshake_ms=HANDSHAKE_MS, frame_ms=FRAME_MS,
                            plain_frames=frame(0xFEA57001, b"\x01\x02") * 3, message_id=0x01,
                            paired_round_trip=lambda: paired_round_trip(harness, tablet, 1))
            cases = hostile_cases(target)
            failures = []
            for number, (name, run, reasons) in enumerate(cases, start=2):
                harness.drain()
                seen_before = len(harness.seen)
                log_before = len(harness.log())
                closed = run()
                # The paired tablet's frame comes after anything the closed client had dispatched.
                problems = []
                try:
                    paired_round_trip(harness, tablet, number)
                except AssertionError as error:
                    problems.append("the paired tablet stopped working: %s" % error)
                harness.drain()
                lines = harness.seen[seen_before:]
                logged = harness.log()[log_before:]
                with open(harness.key_file, "rb") as key_file:
                    key_kept = key_file.read() == key_bytes
                problems += [what for what, bad in (("not closed", not closed),
                                                    ("a frame reached the program", hostile_frames(lines)),
                                                    ("the key file changed", not key_kept)) if bad]
                problems += ["no log line %r" % reason for reason in reasons if reason not in logged]
                # A connection that never finished its handshake dispatches no connection event.
                if closes_only_failed_handshakes(reasons):
                    problems += ["connection event %s" % line for line in lines if line.startswith("event ")]
                print("%-55s %s" % (name, "ok" if not problems else ", ".join(problems)))
                if problems:
                    failures.append(name)
        code = harness.quit()
        log = harness.log()
        check(key not in log, "the key appears in the log")
        for sanitizer_line in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"):
            check(sanitizer_line not in log, "the harness reports: " + sanitizer_line)
        check(code == 0, "the harness ended with %d" % code)
        if failures:
            print("FAILED: " + "; ".join(failures))
            return 1
    print("companion link: all cases passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
