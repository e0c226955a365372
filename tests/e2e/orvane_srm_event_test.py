#!/usr/bin/env python3
"""A row module's event, end to end. The simulation file written by the
simulation file writer is a planter on kRotor drives whose row module of
simulated row SIM_ROW reports SRM event 903 ("Load Pin on ... missing") in
every status record. A first start saves the working set; the test puts its
planter on kRotor drives, so that the simulator builds a chain of row
modules, and starts the program again with --d_srm_events. The module of row SIM_ROW sits at slot
SIM_ROW + 1 (slot 0 heads the chain): only that slot's event status reports
may carry the bit, naming that row; the event must be raised once for that
slot, its popup must show on the screen (a light box in a dark frame around
the middle of the screen area), and after the program ends the system log
file must hold the event once, at that slot and row.

Exits 77 (skipped) when Xvfb or ImageMagick is missing."""
import os
import re
import subprocess
import sys
import time

from screen_session import EVENT_POPUP_GROUP, Session, fail, merge_into_planter_config, read_text, skip_without

# The simulated planter row whose module reports the event, and its module slot.
SIM_ROW = 2
SIM_SLOT = SIM_ROW + 1
EVENT_CODE = 903
# PlanterConfig.planter (3, length 3) . drive_system (21: key 168 as a varint) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = bytes([0x1A, 3, 0xA8, 0x01, 2])
RAISED = re.compile(r"srm_events process_srm_new_event user=(\d+) comp=-?\d+ code=%d active=1" % EVENT_CODE)
# The module slot and planter row of each event status report with a bit set.
REPORTED = re.compile(r"process_srm_events_packet srm=(\d+) row=(-?\d+) data=(?!00 00 00 00 00 00 00 00)")
GIVE_UP_S = 60
# The component index: the SRM in bits 0-7 under flag bit 27, the row in bits 8-15 under flag bit 30.
HAS_SRM = 1 << 27
HAS_ROW = 1 << 30
def component_part(index, flag, shift):
    word = index & 0xFFFFFFFF
    return (word >> shift) & 0xFF if word & flag else None


def logged_events(work, code):
    """(active, component index) of each line of the system log file with the code."""
    found = []
    for line in read_text(os.path.join(work, "system_log.txt")).splitlines():
        fields = line.split("\t")
        if len(fields) > 4 and fields[0] == str(code):
            found.append((fields[1] == "Y", int(fields[4])))
    return found


def main():
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), "--krotor",
                        "--srm-event=%d,%d" % (SIM_ROW, EVENT_CODE)], check=True)
        orvane = session.start(orvane_path, "first-start", [])
        orvane.wait_for_dashboard()
        orvane.stop()
        merge_into_planter_config(os.path.join(session.work, "config"), KROTOR_DRIVES)

        orvane = session.start(orvane_path, "events", ["--d_srm_events"])
        give_up = time.monotonic() + GIVE_UP_S
        while not RAISED.search(orvane.text()) and time.monotonic() < give_up and orvane.program.poll() is None:
            time.sleep(0.25)
        reports = {(int(slot), int(row)) for slot, row in REPORTED.findall(orvane.text())}
        slot, row = SIM_SLOT, SIM_ROW
        if reports != {(slot, row)}:
            fail("the event bit came from (slot, row) %s, not %s\n%s" % (sorted(reports), (slot, row),
                                                                         orvane.text()[-3000:]))
        frame, _ = orvane.wait_for_popup((EVENT_POPUP_GROUP, EVENT_CODE), os.path.join(session.work, "shot.png"))
        orvane.stop()
        raised = RAISED.findall(orvane.text())
        if raised != [str(slot)]:
            fail("event %d raised for slots %s while one module's bit stayed set" % (EVENT_CODE, raised))
        logged = logged_events(session.work, EVENT_CODE)
        if len(logged) != 1 or component_part(logged[0][1], HAS_SRM, 0) != slot or \
                component_part(logged[0][1], HAS_ROW, 8) != row:
            fail("the system log holds %s for event %d, expected one at SRM %d, row %d" % (logged, EVENT_CODE, slot,
                                                                                       row))
    print("PASS: event %d of SRM %d logged once at row %d; its popup framed %s" % (EVENT_CODE, slot, row + 1, frame))


main()
