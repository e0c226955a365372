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

from screen_session import Session, box_pixels, dark, fail, light, merge_into_planter_config, read_text, skip_without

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
# The popup is a light box in a dark frame around the middle of the screen
# area left of the navigation column, at least 300 x 200 pixels; its row
# LOW_Y, between the message and the buttons, holds no text, and neither
# does its right edge.
CENTRE = (270, 240)
LOW_Y = 290
FRAME_WIDTH = 3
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


def popup_frame(shot):
    """The popup's frame (left, top, right, bottom) when the screenshot shows one, else None."""
    row = box_pixels(shot, (0, LOW_Y, 640, 1))[0]
    if not light(*row[CENTRE[0]]):
        return None
    left = next((x for x in range(CENTRE[0], -1, -1) if dark(*row[x])), None)
    right = next((x for x in range(CENTRE[0], 640) if dark(*row[x])), None)
    if left is None or right is None or right - left < 300:
        return None
    column = [line[0] for line in box_pixels(shot, (right - 2 * FRAME_WIDTH, 0, 1, 480))]
    top = next((y for y in range(LOW_Y, -1, -1) if dark(*column[y])), None)
    bottom = next((y for y in range(LOW_Y, 480) if dark(*column[y])), None)
    if top is None or bottom is None or bottom - top < 200 or not top < CENTRE[1] < bottom:
        return None
    edges = [row[left - i] for i in range(FRAME_WIDTH)] + [row[right + i] for i in range(FRAME_WIDTH)]
    edges += [column[top - i] for i in range(FRAME_WIDTH)] + [column[bottom + i] for i in range(FRAME_WIDTH)]
    return (left, top, right, bottom) if all(dark(*pixel) for pixel in edges) else None


def wait_for_popup(orvane, shot):
    give_up = time.monotonic() + 10
    while time.monotonic() < give_up:
        orvane.screenshot(shot)
        frame = popup_frame(shot)
        if frame:
            return frame
        time.sleep(0.3)
    fail("no popup frame on the screen")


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
        frame = wait_for_popup(orvane, os.path.join(session.work, "shot.png"))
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
