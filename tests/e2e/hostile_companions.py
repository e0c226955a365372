"""The hostile clients of the companion link's end-to-end tests, as one table
of cases: unpaired plain frames, a wrong key or identity, TLS 1.2, plain
PSK, frame lengths at and far above the bound inside TLS, a byte every
900 ms during the handshake and inside a frame, and 20 raw connections, two
from each of 10 addresses, that never finish their handshake. Each case
returns whether the server closed it in time; the log lines that must give
its reason come with it.

    for name, run, reasons in hostile_cases(Target(...)):
        closed = run()"""
import socket
import struct
import time
from dataclasses import dataclass
from typing import Callable

from paired_companion import HANDSHAKE_DONE, PairedCompanion, frame

BOUND = 4 * 1024 * 1024
SLOW_BYTE_S = 0.9
# Long enough for any close the server owes, well short of a hang.
CLOSE_WITHIN_S = 8


@dataclass
class Target:
    """The server under test and what the hostile clients send it."""
    port: int
    key: bytes
    handshake_ms: int
    frame_ms: int
    # What an unpaired client sends as plain bytes, and the id of the frames
    # sent inside TLS.
    plain_frames: bytes
    message_id: int
    # Checks, while the 20 raw connections wait, that a paired tablet still works.
    paired_round_trip: Callable[[], None]


def raw_connection(port, source="127.0.0.1"):
    """A TCP connection to the loopback port from the source address (any
    of 127.0.0.0/8)."""
    return socket.create_connection(("127.0.0.1", port), timeout=5, source_address=(source, 0))


def closed_by_server(sock, timeout=CLOSE_WITHIN_S, trickle=None):
    """Whether the server closes the socket within the time; trickle, when
    given, is a byte string sent one byte every SLOW_BYTE_S meanwhile."""
    deadline = time.monotonic() + timeout
    sent = 0
    while time.monotonic() < deadline:
        if trickle is not None and sent < len(trickle):
            try:
                sock.sendall(trickle[sent:sent + 1])
            except OSError:
                return True
            sent += 1
        sock.settimeout(SLOW_BYTE_S if trickle is not None else 0.2)
        try:
            if sock.recv(4096) == b"":
                return True
        except socket.timeout:
            continue
        except OSError:
            return True
    return False


def hostile_cases(target):
    """(name, run, reasons) for each hostile client."""
    key_hex = target.key.hex()
    other_key = bytes(b ^ 0xFF for b in target.key).hex()
    # Slow clients keep trickling until the server's limit has passed.
    handshake_s = target.handshake_ms / 1000
    frame_s = target.frame_ms / 1000
    slow_handshake = b"\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03"
    slow_handshake += b"\x00" * int(handshake_s / SLOW_BYTE_S)
    slow_frame = frame(target.message_id, b"slow frame" + b"\x00" * int(frame_s / SLOW_BYTE_S))

    def hostile_tablet(key=key_hex, **options):
        def run():
            with PairedCompanion(target.port, key, **options) as hostile:
                return hostile.ended(CLOSE_WITHIN_S) and HANDSHAKE_DONE not in hostile.log()
        return run

    def paired_then(data, trickle=False):
        def run():
            with PairedCompanion(target.port, key_hex) as hostile:
                if not hostile.wait_paired():
                    return False
                if not trickle:
                    hostile.send(data)
                    return hostile.ended(CLOSE_WITHIN_S)
                # The frame's time runs from its first byte; the close must
                # come well before the whole frame has trickled in.
                first_byte_at = None
                sent = 0
                for byte in data:
                    if hostile.ended(SLOW_BYTE_S):
                        break
                    hostile.send(bytes([byte]))
                    sent += 1
                    if first_byte_at is None:
                        first_byte_at = time.monotonic()
                ended = hostile.ended(CLOSE_WITHIN_S)
                took = time.monotonic() - first_byte_at
                if not ended or sent == len(data) or took > frame_s + CLOSE_WITHIN_S:
                    print("  slow frame: ended %s after %.1f s, %d of %d bytes sent" % (ended, took, sent, len(data)))
                    return False
                return True
        return run

    def raw(data, trickle=False):
        def run():
            with raw_connection(target.port) as sock:
                if trickle:
                    return closed_by_server(sock, timeout=handshake_s + CLOSE_WITHIN_S, trickle=data)
                sock.sendall(data)
                return closed_by_server(sock)
        return run

    def many_raw(count):
        # Two in a row from each address: the first gives way to the second,
        # and, once four wait, the oldest to each newcomer.
        def run():
            sockets = [raw_connection(target.port, "127.0.0.%d" % (2 + n // 2)) for n in range(count)]
            try:
                target.paired_round_trip()  # while they wait
                return all(closed_by_server(sock, timeout=handshake_s + CLOSE_WITHIN_S) for sock in sockets)
            finally:
                for sock in sockets:
                    sock.close()
        return run

    handshake_failed = "closed: handshake failed: "
    return [
        ("unpaired: plain frames, no TLS", raw(target.plain_frames), [handshake_failed]),
        ("a wrong key", hostile_tablet(key=other_key), [handshake_failed]),
        ("a wrong identity", hostile_tablet(identity="tablet"), [handshake_failed]),
        ("TLS 1.2 only", hostile_tablet(priority="NORMAL:-VERS-ALL:+VERS-TLS1.2:-KX-ALL:+ECDHE-PSK:+PSK"),
         [handshake_failed]),
        ("plain PSK only", hostile_tablet(priority="NORMAL:-KX-ALL:+PSK"), [handshake_failed]),
        ("L = 0xFFFFFFF8 inside TLS", paired_then(struct.pack("<II", 0xFFFFFFF8, target.message_id)),
         ["closed: frame length 4294967288 above the bound of 4194304"]),
        ("L just above the bound inside TLS", paired_then(struct.pack("<II", BOUND + 1, target.message_id)),
         ["closed: frame length 4194305 above the bound of 4194304"]),
        ("a byte every 900 ms during the handshake", raw(slow_handshake, trickle=True),
         ["closed: handshake not finished within %d ms" % target.handshake_ms]),
        ("a byte every 900 ms inside a frame", paired_then(slow_frame, trickle=True),
         ["closed: frame not complete within %d ms" % target.frame_ms]),
        ("20 idle raw connections, two from each address", many_raw(20),
         ["closed: handshake replaced by a newer connection from 127.0.0.",
          "closed: oldest handshake, its place taken by 127.0.0.",
          "closed: handshake not finished within %d ms" % target.handshake_ms]),
    ]


def closes_only_failed_handshakes(reasons):
    """Whether every reason of a case is a failed or unfinished handshake,
    so that the case may raise no connection event."""
    return all("handshake" in reason for reason in reasons)
