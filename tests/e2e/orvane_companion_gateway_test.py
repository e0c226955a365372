#!/usr/bin/env python3
"""The running orvane program against a paired companion tablet (gnutls-cli,
see paired_companion.py) on a free companion port (--companion_port).

Without a pairing key file the program logs "Companion link: not paired"
and does not listen. With one, a tablet pairs and, no sooner than a second
after the handshake, receives the display's ASInfo (as_version 6, version
"2017.1.3"), then its ASDevice ("Trelix"), the 752-byte planter-control
record, the active field and crop and the planter configuration; a sync
start brings the display's clients, farms and fields. A command and a
configuration that do not decode are dropped and change nothing. The
link's table of hostile clients runs against the program: each is closed
for its reason, the configuration files and the key file keep their CRCs,
no command shows in the debug log, and the paired tablet keeps getting the
client/farm/field tree it asks for. Then a PlanterConfigChanges that
selects the second crop is saved in the working set within 5 s, and the
record and an active field and crop naming that crop come back; a
SystemCommand that resets the modules reaches the data processing thread
(its line in the debug log). The key never shows in the debug log.

The program changes its configuration itself while its modules come up
(the seed sensors' mode, the in-cab module), so the files are compared only
once both changes are logged (--d_config_changes) and saved.

Messages are encoded and decoded with protoc from the project's schemas.
Exits 77 (skipped) when Xvfb, gnutls-cli or protoc is missing.

    orvane_companion_gateway_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import subprocess
import sys
import time
import zlib

from hostile_companions import Target, hostile_cases
from paired_companion import PairedCompanion, frame, new_pairing_key, port_open, wait_until
from screen_session import Session, fail, free_port, read_text, skip_without

GIVE_UP_S = 60
# The changes the program makes itself while its modules come up (the seed
# sensors' mode, the in-cab module); the files are compared once both are saved.
OWN_CHANGES = ("last_seed_mode: SEED_MODE_TESSIK_CONN", "incab_module_expected: true")
SETTLE_GIVE_UP_S = 120
SAVE_LINE = "CONFIG: Sending config"
CHANGE_WITHIN_S = 5
ASINFO_AFTER_HANDSHAKE_S = 1.0
# The client's clock reads the handshake's end a little after the display does.
CLOCK_SLACK_S = 0.1
# The program's own limits (LinkTimeouts).
HANDSHAKE_MS = 3000
FRAME_MS = 30000

AS_INFO = 0xFEA57001
AS_DEVICE = 0xFEA57009
PLANTER_CONTROL_RECORD = 0xE0000007
ACTIVE_FIELD_CROP = 0xFEA5700C
PLANTER_CONFIG = 0xE0010001
PLANTER_CONFIG_CHANGES = 0xE0010002
CFF_TREE = 0xE0010000
CFF_TREE_REQUEST = 0xF1E1D500
SYSTEM_COMMAND = 0xE0001000
SYNC_START = 0x60000012
AS_CONFIG_TREE = 0xFEA57003
RECORD_SIZE = 752
SESSION_GREETING = [AS_INFO, AS_DEVICE, PLANTER_CONTROL_RECORD, ACTIVE_FIELD_CROP, PLANTER_CONFIG]

NOT_PAIRED_LINE = "Companion link: not paired"
SYSTEM_COMMAND_LINE = "RESET: COMM_IN_RESET initiated due to PROC_CMD_SYSTEM_COMMAND"
# Lines that show a companion message acted on or taken apart.
COMMAND_LINES = (SYSTEM_COMMAND_LINE, "CONFIG: Replacing config", "Companion command 0x", "Companion message 0x")
CONFIG_FILES = ("config/config.txt", "config/planter_config.dat", "config/cff_config.dat", "config/config.manifest",
                "config/companion_pairing.key")
LINK_LOGGERS = ("com.veltrin.mfi.inetserver", "com.veltrin.mfi.InetClient")
OPTIONS = ["--common_logging=1", "--d_reset", "--d_config_changes"]


class Schemas:
    """protoc over the project's schema folder."""

    FILES = ("PlanterConfigMsg.proto", "ConnectCommands.proto", "accessorysync.proto", "PlanterConfig.proto")

    def __init__(self, folder):
        self.folder = folder

    def _run(self, mode, message, data):
        command = ["protoc", "-I", self.folder, "--%s=%s" % (mode, message)] + [
            os.path.join(self.folder, name) for name in self.FILES]
        return subprocess.run(command, input=data, capture_output=True, check=True).stdout

    def encode(self, message, text):
        return self._run("encode", message, text.encode())

    def decode(self, message, data):
        return self._run("decode", message, data).decode()


def check(condition, what):
    if not condition:
        fail(what)


def frames_until(tablet, wanted, timeout):
    """The frames under the wanted ids, each with its arrival time, from now
    until each id has come once or the time is up; others are skipped."""
    got = []
    deadline = time.monotonic() + timeout
    while set(wanted) - {message_id for _, message_id, _ in got}:
        left = deadline - time.monotonic()
        received = tablet.read_frame(timeout=max(left, 0.01)) if left > 0 else None
        if received is None:
            break
        if received[0] in wanted:
            got.append((time.monotonic(), received[0], received[1]))
    return got


def first_of(frames, message_id):
    return next((payload for _, got_id, payload in frames if got_id == message_id), None)


def settle(program):
    """Waits until the program's own configuration changes are logged and a save follows the last."""
    def saved():
        text = program.text()
        at = [text.find(change) for change in OWN_CHANGES]
        return min(at) >= 0 and SAVE_LINE in text[max(at):]

    check(wait_until(saved, SETTLE_GIVE_UP_S),
          "the program's own configuration changes %s were not logged and saved" % (OWN_CHANGES,))


def crcs(work):
    return {name: zlib.crc32(open(os.path.join(work, name), "rb").read()) for name in CONFIG_FILES}


def log_since(program, start):
    return program.text()[start:]


def no_key_no_listener(session, orvane, port):
    program = session.start(orvane, "no-key", OPTIONS + ["--companion_port=%d" % port])
    check(wait_until(lambda: NOT_PAIRED_LINE in program.text(), GIVE_UP_S), "no %r line without a key" % NOT_PAIRED_LINE)
    check(not port_open(port), "the program listens without a key file")
    program.stop()


def session_greeting(tablet, schemas, paired_at):
    """The ASInfo, then the rest of the greeting in its order; a save may
    send the record and the active field and crop before it too."""
    greeting = frames_until(tablet, [AS_INFO], 10)
    check(greeting != [], "no ASInfo after the handshake")
    info_at = greeting[0][0]
    check(info_at - paired_at >= ASINFO_AFTER_HANDSHAKE_S - CLOCK_SLACK_S,
          "the ASInfo came %.2f s after the handshake" % (info_at - paired_at))
    for message_id in SESSION_GREETING[1:]:
        greeting += frames_until(tablet, [message_id], 10)
        check(greeting[-1][1] == message_id, "no 0x%08X after the ASInfo" % message_id)
    info = schemas.decode("veltrin.accessorysync.protobuf.ASInfo", first_of(greeting, AS_INFO))
    check("as_version: 6" in info and 'version: "2017.1.3"' in info, "the ASInfo is %r" % info)
    device = schemas.decode("veltrin.accessorysync.protobuf.ASDevice", first_of(greeting, AS_DEVICE))
    check('type: "Trelix"' in device and 'version: "2017.1.3"' in device, "the ASDevice is %r" % device)
    check(len(first_of(greeting, PLANTER_CONTROL_RECORD)) == RECORD_SIZE, "the record is not 752 bytes long")


def sync_start(tablet, schemas):
    """A sync start is answered with the display's clients, farms and fields."""
    tablet.send_frame(SYNC_START)
    tree = first_of(frames_until(tablet, [AS_CONFIG_TREE], 10), AS_CONFIG_TREE)
    check(tree is not None, "no ASConfig after the sync start")
    text = schemas.decode("veltrin.accessorysync.protobuf.ASConfig", tree)
    check('name: "Default Client"' in text, "the sync's ASConfig is %r" % text)


def saved_planter_config(work, schemas):
    with open(os.path.join(work, "config/planter_config.dat"), "rb") as saved:
        return schemas.decode("veltrin.config.PlanterConfig", saved.read())


def configuration_change(tablet, schemas, work):
    change = schemas.encode("veltrin.config.PlanterConfigChanges", "changes { crop_active_index: 1 }")
    tablet.send_frame(PLANTER_CONFIG_CHANGES, change)
    answer = frames_until(tablet, [PLANTER_CONTROL_RECORD, ACTIVE_FIELD_CROP], CHANGE_WITHIN_S)
    check(wait_until(lambda: "crop_active_index: 1" in saved_planter_config(work, schemas), CHANGE_WITHIN_S),
          "the change was not saved in config/planter_config.dat")
    crop = first_of(answer, ACTIVE_FIELD_CROP)
    check(first_of(answer, PLANTER_CONTROL_RECORD) is not None, "no record after the change")
    check(crop is not None, "no active field and crop after the change")
    text = schemas.decode("veltrin.accessorysync.protobuf.ASActiveFieldCrop", crop)
    check('crop_name: "Soybeans"' in text, "the active field and crop is %r" % text)


def system_command(tablet, schemas, program):
    tablet.send_frame(SYSTEM_COMMAND, schemas.encode("veltrin.protobuf.SystemCommand", "reset_modules: true"))
    check(wait_until(lambda: SYSTEM_COMMAND_LINE in program.text(), CHANGE_WITHIN_S),
          "the system command did not reach the data processing thread")


def damaged_frames(tablet, program, work):
    """A command and a configuration that do not decode: dropped, logged, nothing changed."""
    before = crcs(work)
    start = len(program.text())
    truncated = b"\x08"  # a field key without its value
    tablet.send_frame(SYSTEM_COMMAND, truncated)
    tablet.send_frame(PLANTER_CONFIG, truncated)
    expected = ("Companion command 0xE0001000 dropped", "Companion message 0xE0010001 dropped")
    check(wait_until(lambda: all(line in log_since(program, start) for line in expected), CHANGE_WITHIN_S),
          "the damaged frames' drops are not logged: %r" % log_since(program, start))
    logged = log_since(program, start)
    check(SYSTEM_COMMAND_LINE not in logged and "CONFIG: Replacing config" not in logged,
          "a damaged frame was acted on")
    check(crcs(work) == before, "a damaged frame changed the configuration files")


def tree_arrives(tablet):
    """Whether the tree the paired tablet asks for comes."""
    tablet.send_frame(CFF_TREE_REQUEST)
    return first_of(frames_until(tablet, [CFF_TREE], 10), CFF_TREE) is not None


def hostile_clients(tablet, schemas, program, work, key, port):
    plain = (frame(SYSTEM_COMMAND, schemas.encode("veltrin.protobuf.SystemCommand", "reset_modules: true")) +
             frame(PLANTER_CONFIG_CHANGES,
                   schemas.encode("veltrin.config.PlanterConfigChanges", "changes { crop_active_index: 0 }")))
    target = Target(port=port, key=key, handshake_ms=HANDSHAKE_MS, frame_ms=FRAME_MS, plain_frames=plain,
                    message_id=SYSTEM_COMMAND,
                    paired_round_trip=lambda: check(tree_arrives(tablet), "the paired tablet got no tree"))
    failures = []
    for name, run, reasons in hostile_cases(target):
        before = crcs(work)
        start = len(program.text())
        closed = run()
        # The paired tablet's answer comes after anything the closed client had dispatched.
        problems = [] if tree_arrives(tablet) else ["the paired tablet stopped working"]
        logged = log_since(program, start)
        after = crcs(work)
        problems += ["not closed"] if not closed else []
        problems += ["%s changed" % name for name in CONFIG_FILES if after[name] != before[name]]
        problems += ["the log shows %r" % line for line in COMMAND_LINES if line in logged]
        problems += ["no log line %r" % reason for reason in reasons if reason not in logged]
        print("%-55s %s" % (name, "ok" if not problems else ", ".join(problems)))
        if problems:
            failures.append(name)
    check(not failures, "hostile clients: " + "; ".join(failures))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "gnutls-cli", "protoc")
    schemas = Schemas(proto)
    port = free_port()
    with Session(runtime, 480) as session:
        with open(os.path.join(session.work, "log4cplus.properties"), "a") as properties:
            properties.writelines("log4cplus.logger.%s=INFO\n" % name for name in LINK_LOGGERS)
        no_key_no_listener(session, orvane, port)

        key = new_pairing_key(session.work)
        program = session.start(orvane, "paired", OPTIONS + ["--companion_port=%d" % port])
        program.wait_for_dashboard()
        check(wait_until(lambda: port_open(port), GIVE_UP_S), "the program does not listen with a key file")
        settle(program)
        with PairedCompanion(port, key.hex()) as tablet:
            check(tablet.wait_paired(), "the tablet did not pair: " + tablet.log())
            session_greeting(tablet, schemas, time.monotonic())
            sync_start(tablet, schemas)
            # The module reset of the system command makes the program change
            # its configuration itself, so it comes last.
            damaged_frames(tablet, program, session.work)
            hostile_clients(tablet, schemas, program, session.work, key, port)
            configuration_change(tablet, schemas, session.work)
            system_command(tablet, schemas, program)
        program.stop()
        check(key.hex() not in read_text(program.log).lower(), "the key appears in the debug log")
    print("PASS: the running program answers its paired companion and no hostile one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
