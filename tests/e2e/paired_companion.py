"""A companion tablet for end-to-end tests of the companion link, played by
gnutls-cli: TLS 1.3 with the pairing key under the identity "companion".
The bytes written to its standard input go to the display as they are, and
what the display sends arrives on its standard output (its own messages go
to its log file), so frames are written and read here. The log file is a
pseudo-terminal, which gnutls-cli writes line by line, so the end of the
handshake shows while the connection lasts.

    with PairedCompanion(port, key_hex) as tablet:
        tablet.wait_paired()
        tablet.send_frame(0xFEA57001, b"\\x01\\x02")
        frame = tablet.read_frame()

Frames: a 32-bit little-endian payload length, the 32-bit little-endian
message id, the payload."""
import os
import pty
import queue
import shutil
import socket
import struct
import subprocess
import threading
import time

IDENTITY = "companion"
# What a paired tablet offers: the ephemeral exchange, and plain PSK too.
PRIORITY = "NORMAL:-KX-ALL:+ECDHE-PSK:+PSK"
HANDSHAKE_DONE = "- Handshake was completed"


def gnutls_cli_available():
    return shutil.which("gnutls-cli") is not None


def port_open(port):
    """Whether something listens on the loopback port."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


def new_pairing_key(work):
    """Writes a fresh pairing key into the program's working folder (mode
    0600) and returns its 32 bytes."""
    key = os.urandom(32)
    os.makedirs(os.path.join(work, "config"), exist_ok=True)
    key_path = os.path.join(work, "config/companion_pairing.key")
    with open(os.open(key_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600), "wb") as key_file:
        key_file.write(key)
    return key


def wait_until(condition, timeout):
    """Polls the condition until it holds or the time is up; its last value."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


# The message id of a SystemCommand.
SYSTEM_COMMAND = 0xE0001000


def system_mode_command(proto, mode):
    """A SystemCommand switching the display to the system mode, encoded
    with protoc from the schemas in the proto folder."""
    return subprocess.run(["protoc", "-I", proto, "--encode=veltrin.protobuf.SystemCommand",
                           os.path.join(proto, "ConnectCommands.proto")],
                          input=("system_mode: %d" % mode).encode(), capture_output=True, check=True).stdout


def frame(message_id, payload=b""):
    return struct.pack("<II", len(payload), message_id) + bytes(payload)


class FrameReader:
    """Cuts a byte stream into (message id, payload) frames."""

    def __init__(self):
        self._bytes = b""

    def feed(self, data):
        self._bytes += data
        frames = []
        while len(self._bytes) >= 8:
            length, message_id = struct.unpack_from("<II", self._bytes)
            if len(self._bytes) < 8 + length:
                break
            frames.append((message_id, self._bytes[8:8 + length]))
            self._bytes = self._bytes[8 + length:]
        return frames


class PairedCompanion:
    """gnutls-cli connected to host:port with a key given as hexadecimal
    digits; identity and priorities may be changed to play a hostile one."""

    def __init__(self, port, key_hex, identity=IDENTITY, priority=PRIORITY, host="localhost"):
        # The parent holds the terminal's far side too, so that reading the
        # log does not end before gnutls-cli has opened it.
        self._log_master, self._log_slave = pty.openpty()
        self._log = ""
        self._log_lock = threading.Lock()
        self._process = subprocess.Popen(
            ["gnutls-cli", "--pskusername=" + identity, "--pskkey=" + key_hex, "--priority=" + priority,
             "--logfile=" + os.ttyname(self._log_slave), host, "-p", str(port)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self._received = queue.Queue()
        self._reader = FrameReader()
        self._pending = []
        threading.Thread(target=self._read_output, daemon=True).start()
        self._log_pump = threading.Thread(target=self._read_log, daemon=True)
        self._log_pump.start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read_output(self):
        while True:
            data = os.read(self._process.stdout.fileno(), 65536)
            if not data:
                self._received.put(None)
                return
            self._received.put(data)

    def _read_log(self):
        while True:
            try:
                data = os.read(self._log_master, 4096)
            except OSError:
                return
            if not data:
                return
            with self._log_lock:
                self._log += data.decode(errors="replace").replace("\r\n", "\n")

    def log(self):
        """What gnutls-cli has logged so far."""
        with self._log_lock:
            return self._log

    def wait_paired(self, timeout=10):
        """True once the handshake has completed; False when gnutls-cli
        ended or the time ran out first."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if HANDSHAKE_DONE in self.log():
                return True
            if self._process.poll() is not None:
                self._end_log()
                return HANDSHAKE_DONE in self.log()
            time.sleep(0.02)
        return HANDSHAKE_DONE in self.log()

    def send(self, data):
        """False when the tablet has gone."""
        try:
            self._process.stdin.write(bytes(data))
            self._process.stdin.flush()
            return True
        except (BrokenPipeError, ValueError):
            return False

    def send_frame(self, message_id, payload=b""):
        return self.send(frame(message_id, payload))

    def read_frame(self, timeout=10):
        """The next frame from the display, or None when none came in time
        or the connection ended."""
        deadline = time.monotonic() + timeout
        while not self._pending:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            try:
                data = self._received.get(timeout=left)
            except queue.Empty:
                return None
            if data is None:
                self._received.put(None)
                return None
            self._pending.extend(self._reader.feed(data))
        return self._pending.pop(0)

    def ended(self, timeout=10):
        """Whether gnutls-cli ends (the display closed the connection, or
        the handshake failed) within the time."""
        try:
            self._process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def close(self):
        if self._process.poll() is None:
            try:
                self._process.stdin.close()
            except BrokenPipeError:
                pass
            try:
                self._process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._process.stdout.close()
        self._end_log()
        os.close(self._log_master)

    def _end_log(self):
        """Once gnutls-cli has gone: closes the terminal's far side, so that the
        log ends after its last lines, and waits for those."""
        if self._log_slave is not None:
            os.close(self._log_slave)
            self._log_slave = None
            self._log_pump.join(timeout=5)
