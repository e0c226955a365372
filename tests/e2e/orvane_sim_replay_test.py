#!/usr/bin/env python3
"""Runs the orvane program in simulation mode in a working folder prepared
from runtime/ as tools/run prepares one, so it replays the shipped
simulation file ./simdata/sim_data.dat (a 16-row planter sensed by two
Tessik Connectors, driving near 41.5 N 93.6 W). Checks its debug log: the
GPS multiplexer takes fixes of the simulated receiver at the recorded
place, both simulated connectors run, the connectors' seed records (new
seeds with counts and the rows' calculation data) reach the program's
link, the data processing thread sends the connectors their start-up
record, and the connector driver then posts the rows' calculation and
new-seed figures, and that the field map starts recording what is
planted. Stops the program by SIGTERM as soon as all of that is
seen (at most 30 s); it must end with status 0. It starts an X server of
its own (Xvfb), and exits 77 (skipped) when Xvfb is missing."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from under_xvfb import ensure_under_xvfb

GIVE_UP_S = 30

GPS_FIX_LINE = "GPS Mux: Latitude = GGA Latitude[41.50"
GPS_QUALITY_LINE = "GPS Mux: Fix Quality = GGA Fix Quality[2]"
CONNECTORS_RUNNING_LINE = "tessik_conn TK: TessikConnector subsystem moving to running state active=2"
# Packet dumps of what the first simulated connector sends the display.
NEW_SEED_DUMP = ("InCab -> DU: ", "message_type = 0x1000008a, INCAB_PGN_485_TK_GET_NEW_SEED {")
CALC_DUMP = ("InCab -> DU: ", "message_type = 0x10000080, INCAB_PGN_485_TK_SEND_CALC_DATA_PT1 {")
# The start-up record (a connector reset with the row map) from the data
# processing thread, and the posted rows' figures it makes possible.
START_UP_RECORD_LINE = "RESET: sending COMM_IN_TK_RESET from data_proc thread"
POSTED_ROW_LINE = ": row["
POSTED_NEW_SEED_LINE = ": new["
# The field map starts recording once the rows' seeds show the planter planting.
FIELD_MAP_START_LINE = "FieldMap StartEvent"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def dump_bytes(line):
    """The data bytes of a packet dump line."""
    return [int(word, 16) for word in line[line.index("{") + 1:line.rindex("}")].split()]


def seeds_counted(line):
    """A new-seed dump whose 5-bit counts (the first ten bytes) are not all zero."""
    return any(dump_bytes(line)[:10])


def seeds_calculated(line):
    """A calculation dump whose rows (8-byte slots) report seed pulses."""
    data = dump_bytes(line)
    return any(data[slot + 7] for slot in range(0, len(data) - 7, 8))


def findings(text):
    lines = text.splitlines()
    return {
        "a GPS fix at the recorded place": any(GPS_FIX_LINE in line for line in lines),
        "the recorded fix quality": any(GPS_QUALITY_LINE in line for line in lines),
        "both simulated connectors running": any(CONNECTORS_RUNNING_LINE in line for line in lines),
        "new seeds counted by the first connector": any(
            all(part in line for part in NEW_SEED_DUMP) and seeds_counted(line) for line in lines),
        "seed pulses in its rows' calculation data": any(
            all(part in line for part in CALC_DUMP) and seeds_calculated(line) for line in lines),
        "the connectors' start-up record sent by data processing": any(
            START_UP_RECORD_LINE in line for line in lines),
        "posted rows' calculation lines": any(POSTED_ROW_LINE in line for line in lines),
        "posted new-seed lines": any(POSTED_NEW_SEED_LINE in line for line in lines),
        "the field map recording the planting": any(FIELD_MAP_START_LINE in line for line in lines),
    }


def read_text(path):
    return open(path, errors="replace").read() if os.path.exists(path) else ""


def main():
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    ensure_under_xvfb()
    work = tempfile.mkdtemp()
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        os.chdir(work)
        log = os.path.join(work, "debug.txt")
        program = subprocess.Popen([orvane, "--sim", "--d_logfile=" + log, "--d_flush_log", "--d_gps_mux",
                                    "--d_packet_tk", "--d_reset", "--d_calcdata", "--d_newseed", "--d_field_map"])
        found = findings("")
        give_up = time.monotonic() + GIVE_UP_S
        while not all(found.values()) and time.monotonic() < give_up and program.poll() is None:
            time.sleep(0.5)
            found = findings(read_text(log))
        program.send_signal(signal.SIGTERM)
        status = program.wait(timeout=60)
        text = read_text(log)
        missing = [name for name, seen in findings(text).items() if not seen]
        if missing:
            fail("not in the debug log: %s\n%s" % (", ".join(missing), text[-4000:]))
        if status != 0:
            fail("orvane exited with status %d: %s" % (status, text[-4000:]))
        print("the shipped simulation file replayed: GPS fixes, seed records and posted row figures seen")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
