#!/usr/bin/env python3
"""Records a field on the simulator, then replays it at the same place, end
to end. The working folder is prepared from runtime/ as tools/run prepares
one; its simulation starts at the same place each run. The first run plants
until a field-map data file lies in the field's folder and 20 more
field-map records (--d_field_map logs each) have been handled after it
appeared; the file must still be there after the stop. The
second run starts with a pairing key; a paired companion switches the
display to replay mode (a SystemCommand with system_mode 1). Within 60 s
the debug log (--d_replay) shows a replayed record ("Replay:" with the
point, the positions and a distance of at most 100 ft) and the GUI's line
for the replay configuration it was sent (GUI data packet 58) names a file
that the first run recorded. Each run must exit 0. Exits 77 (skipped) when
Xvfb, gnutls-cli or protoc is missing.

    orvane_field_map_replay_test.py ORVANE RUNTIME PROTO_FOLDER"""
import glob
import os
import re
import sys

from paired_companion import SYSTEM_COMMAND, PairedCompanion, new_pairing_key, port_open, system_mode_command, wait_until
from screen_session import Session, fail, free_port, skip_without

RECORDS = 20
RECORD_LINE = re.compile(r"FieldMap (ProtoData|LegacyData)$", re.M)
GIVE_UP_S = 60
REPLAY_LINE = re.compile(r"Replay:\t(\d+)\t(\d+)\t(-?[\d.]+)\t(-?[\d.]+)\t(-?[\d.]+)\t(-?[\d.]+)\t([\d.]+)\t")
GUI_LINE = re.compile(r"GUI: replaying (\S+)")
REPLAY_RADIUS_FT = 100.0


def recorded_files(work):
    return {os.path.basename(path) for path in glob.glob(os.path.join(work, "data", "*", "field_map_*.dat"))}


def record(session, orvane):
    run = session.start(orvane, "record", ["--d_field_map"])
    run.wait_for_dashboard()
    run.wait_for(lambda: recorded_files(session.work), GIVE_UP_S, "the simulator recorded no field-map data file")
    after = len(run.text())
    run.wait_for(lambda: len(RECORD_LINE.findall(run.text(), after)) >= RECORDS, GIVE_UP_S,
                 "fewer than %d field-map records after the data file appeared" % RECORDS)
    run.stop()
    files = recorded_files(session.work)
    if not files:
        fail("the field-map data file is gone after the stop")
    return files


def replay(session, orvane, proto):
    new_pairing_key(session.work)
    key = open(os.path.join(session.work, "config/companion_pairing.key"), "rb").read()
    port = free_port()
    run = session.start(orvane, "replay", ["--d_replay", "--companion_port=%d" % port])
    run.wait_for_dashboard()
    if not wait_until(lambda: port_open(port), GIVE_UP_S):
        fail("the program does not listen for its companion")
    with PairedCompanion(port, key.hex()) as tablet:
        if not tablet.wait_paired():
            fail("the tablet did not pair: " + tablet.log())
        tablet.send_frame(SYSTEM_COMMAND, system_mode_command(proto, 1))
        found = wait_until(lambda: REPLAY_LINE.search(run.text()) and GUI_LINE.search(run.text()), GIVE_UP_S)
    text = run.text()
    run.stop()
    if not found:
        fail("no replayed record and GUI replay file in %d s of replay mode" % GIVE_UP_S)
    return REPLAY_LINE.search(text), GUI_LINE.search(text).group(1)


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, proto = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "gnutls-cli", "protoc")
    with Session(runtime, 480) as session:
        files = record(session, orvane)
        line, gui_file = replay(session, orvane, proto)
        distance_ft = float(line.group(7))
        if distance_ft > REPLAY_RADIUS_FT:
            fail("a record %.3f ft away was replayed" % distance_ft)
        if gui_file not in files:
            fail("the GUI was told of %s, not of a recorded file (%s)" % (gui_file, ", ".join(sorted(files))))
    print("PASS: %s replayed %.1f ft from the tractor" % (gui_file, distance_ft))
    return 0


if __name__ == "__main__":
    sys.exit(main())
