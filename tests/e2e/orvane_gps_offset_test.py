#!/usr/bin/env python3
"""The GPS setup screens reached by taps, end to end, with a planter off-center
distance kept over a restart.

The simulator runs with its GPS read from a loopback receiver that this
script feeds with GGA and RMC sentences five times a second. The test's
planter is made a dual-front frame between a first start and the next, so
that the planter geometry screen offers its off-center buttons. A tap on the
run screen's setup cell opens the Setup tab (window 11), its "Systems" tab
the Systems tab (63), its GPS button the GPS setup hub (22), whose "GPS
Communications" button opens the GPS communication screen (23): its
screenshot shows the GGA row's label and a GPS stability box in green, the
fix state "Good" rather than "Waiting Comm" (yellow). Back returns to 22,
whose "Planter" button opens the planter geometry (34), whose "Off Center
Distance 1" button opens window 24 on its entry; 18 (inches) is typed: the
saved binary planter file then holds an exit 1 offset y of 1.5 ft (-1.5
when the stored side was negative). Window 24 opened again shows the
entry's "18.0"; after a restart in the same folder it shows the same.
Each run must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool
or protoc is missing.

    orvane_gps_offset_test.py ORVANE RUNTIME PROTO_FOLDER"""
import os
import re
import sys
import threading
import time

from orvane_gps_ports_test import ServerFeed, gga, nmea
from planter_config_patch import protobuf_field
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, decoded_planter_config, decoded_section,
                            fail, first_mismatch, merge_into_planter_config, skip_without, switch_line, tap_and_wait,
                            wait_for_log)
from setup_hubs import leave_row_alarm_jumps

SETUP_CELL = (598, 336)
SYSTEMS_TAB = (135, 73)
GPS_BUTTON = (140, 200)
COMMUNICATION_BUTTON = (416, 396)
PLANTER_BUTTON = (416, 261)
OFF_CENTER_BUTTON = (377, 435)
BACK = (590, 430)
SETUP_WINDOW, SYSTEMS_WINDOW, HUB_WINDOW, COMMUNICATION_WINDOW, GEOMETRY_WINDOW, OFFSET_WINDOW = 11, 63, 22, 23, 34, 24
ENTRY_LINE = r"Active Setting 1$"
TYPED = "18"
# PlanterConfig.planter (3) . frame_type (2) = FRAME_TYPE_DUAL_FRONT (1).
DUAL_FRONT = protobuf_field(3, 2, protobuf_field(2, 0, 1))
# The GPS stability value box of window 23 and the GGA row's label, in screen coordinates.
STABILITY_GREEN = [(420, 380, (0, 255, 0), "the GPS stability box in green (Good)")]
GGA_LABEL = (26, 317, 48, 24)
# Window 24's entry box, in screen coordinates.
ENTRY_BOX = (353, 348, 96, 28)


class Receiver:
    """Feeds GGA and RMC sentences to the program five times a second until closed."""

    def __init__(self):
        self.feed = ServerFeed()
        self.options = self.feed.options
        self.running = True
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        count = 0
        while self.running:
            seconds = count // 5
            stamp = "12%02d%02d.%02d" % (seconds // 60 % 60, seconds % 60, (count % 5) * 20)
            rmc = nmea("GPRMC,%s,A,4807.038,N,01131.000,E,005.0,084.4,311226,003.1,W" % stamp).encode()
            try:
                self.feed.send(gga(count) + rmc)
            except OSError:
                self.feed.peer = None
            count += 1
            time.sleep(0.2)

    def close(self):
        self.running = False
        self.thread.join()
        self.feed.close()


def exit1_y(work, proto_dir):
    """The y of the planter section's exit 1 offset in the saved planter file, or None."""
    decoded = decoded_planter_config(work, proto_dir)
    start = decoded.find("\nplanter {\n")
    if start < 0:
        return None
    section = decoded_section(decoded[start:], "exit1_offset")
    found = re.search(r"\by: (-?[0-9.e+-]+)", section)
    return float(found.group(1)) if found else 0.0


def tap_to(run, tap, window, shown):
    """Taps window and waits for the switch to window shown."""
    tap_and_wait(run, tap, switch_line(shown), window)


def holds_ink(png, box):
    """Whether the box (x, y, w, h) holds a dark pixel: text on a light ground."""
    return any(sum(pixel) < 3 * 128 for row in box_pixels(png, box) for pixel in row)


def open_hub(run):
    for tap, window, shown in ((SETUP_CELL, DASHBOARD_WINDOW, SETUP_WINDOW),
                               (SYSTEMS_TAB, SETUP_WINDOW, SYSTEMS_WINDOW), (GPS_BUTTON, SYSTEMS_WINDOW, HUB_WINDOW)):
        tap_to(run, tap, window, shown)


def open_offset_entry(run, shot):
    """From window 22 to window 24's entry; returns the entry box's pixels
    once drawn and settled (the same in two screenshots running)."""
    tap_to(run, PLANTER_BUTTON, HUB_WINDOW, GEOMETRY_WINDOW)
    after = len(run.text())
    tap_to(run, OFF_CENTER_BUTTON, GEOMETRY_WINDOW, OFFSET_WINDOW)
    wait_for_log(run, ENTRY_LINE, after, GIVE_UP_S)
    last = [None]

    def problem(png):
        if not holds_ink(png, ENTRY_BOX):
            return "the entry box shows no text"
        pixels = box_pixels(png, ENTRY_BOX)
        settled = pixels == last[0]
        last[0] = pixels
        return None if settled else "the entry box is still being drawn"

    run.wait_for_screen(shot, problem, GIVE_UP_S)
    return last[0]


def check_communication(run, shots):
    tap_to(run, COMMUNICATION_BUTTON, HUB_WINDOW, COMMUNICATION_WINDOW)
    shot = os.path.join(shots, "communication.png")
    run.wait_for_screen(shot, lambda png: first_mismatch(png, STABILITY_GREEN), GIVE_UP_S)
    if not holds_ink(shot, GGA_LABEL):
        fail("window 23 shows no GGA row label")
    tap_to(run, BACK, COMMUNICATION_WINDOW, HUB_WINDOW)


def main():
    orvane, runtime, proto_dir = sys.argv[1:4]
    skip_without("Xvfb", "convert", "xdotool", "protoc")
    receiver = Receiver()
    options = ["--sim", "--comm_port_a=/dev/null"] + receiver.options
    try:
        with Session(runtime, 480) as session:
            shots = os.path.join(session.work, "shots")
            os.makedirs(shots)
            run = session.start(orvane, "first-start", options)
            run.wait_for_dashboard()
            run.stop()
            merge_into_planter_config(os.path.join(session.work, "config"), DUAL_FRONT)
            before = exit1_y(session.work, proto_dir) or 0.0
            expected = -1.5 if before < 0 else 1.5

            run = session.start(orvane, "change", options)
            # The rows' alarms on the moving simulated planter open the row details by themselves.
            leave_row_alarm_jumps(run)
            run.wait_for_dashboard()
            open_hub(run)
            check_communication(run, shots)
            open_offset_entry(run, os.path.join(shots, "entry-before.png"))
            run.enter_text(TYPED, OFFSET_WINDOW, holds=lambda: exit1_y(session.work, proto_dir) == expected)
            tap_to(run, BACK, OFFSET_WINDOW, GEOMETRY_WINDOW)
            tap_to(run, BACK, GEOMETRY_WINDOW, HUB_WINDOW)
            shown = open_offset_entry(run, os.path.join(shots, "entry-after.png"))
            run.stop()

            run = session.start(orvane, "restart", options)
            leave_row_alarm_jumps(run)
            run.wait_for_dashboard()
            open_hub(run)
            restarted = open_offset_entry(run, os.path.join(shots, "entry-restarted.png"))
            if restarted != shown:
                fail("after the restart window 24's entry does not show what it showed after the change")
            run.stop()
            if exit1_y(session.work, proto_dir) != expected:
                fail("after the restart the saved exit 1 offset y is %r" % exit1_y(session.work, proto_dir))
    finally:
        receiver.close()
    print("PASS")


if __name__ == "__main__":
    main()
