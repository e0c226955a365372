#!/usr/bin/env python3
"""The boundary recording and simulated headlands screens reached by taps
from the run screen, end to end, on the simulator (--sim).

A first start writes the working set's configuration text; its six-tile
layout then gets the boundary recorder tile third and the simulated
headlands tile fourth. After the next start a tap on the recorder tile opens
window 81, whose status box turns green ("READY") once the simulated fix has
let the recorder prepare its file. A recording offset of 30 ft is typed on
the offset pad (Up), so the recorded points lie beside the track. A tap on
"RECORD\\nField\\nBoundary" turns the status red; after ten cab heartbeats
(seconds of the program's own time) of driving "Change\\nDirection" puts the
points on the other side, and after ten more a second tap ends the ring: the
field's folder "./data/<uuid>/" holds "<name>_B00.shp" and ".shx" (the
recorder writes no attribute table), shpdump reads one polygon from it and the status box is green again. After a
restart in the same folder the headlands tile opens window 82, whose picture
shows the red boundary. Each run must exit 0. Exits 77 (skipped) when Xvfb,
ImageMagick, xdotool or shpdump is missing.

    boundary_recording_test.py ORVANE RUNTIME"""
import glob
import os
import re
import subprocess
import sys
import zlib

from screen_session import (GIVE_UP_S, Session, box_pixels, fail, read_text, skip_without, wait_for_heartbeats,
                            wait_for_log)

RECORDER_TILE = (97, 190)
HEADLANDS_TILE = (293, 190)
UP_CELL = (590, 240)
ENTER_CELL = (590, 140)
RECORD_FIELD = (463, 157)
CHANGE_DIRECTION = (463, 442)
RECORD_LINE = r"Window: do_switch\(81="
HEADLANDS_LINE = r"Window: do_switch\(82="
OFFSET_PAD_LINE = r"Active Setting 1$"
BROWSE_LINE = r"Active Setting 0$"
# Window 81's status box and window 82's picture, in screen coordinates.
STATUS_PIXEL = (410, 90)
PICTURE = (11, 100, 372, 368)
GREEN = (0, 255, 0)
RED = (255, 0, 0)
LAYOUT = re.compile(r"^dashboard_layout_6x4x4=(.*)$", re.M)


def status_is(colour, name):
    def problem(png):
        seen = box_pixels(png, (STATUS_PIXEL[0], STATUS_PIXEL[1], 1, 1))[0][0]
        return None if tuple(seen) == colour else "the status box is %r, not %s" % (seen, name)
    return problem


def red_picture(png):
    reds = sum(1 for row in box_pixels(png, PICTURE) for pixel in row if tuple(pixel) == RED)
    return None if reds > 20 else "window 82's picture holds %d red pixels" % reds


def put_tiles(config):
    """The six-tile layout with the recorder and headlands tiles third and fourth."""
    text = read_text(config)
    found = LAYOUT.search(text)
    if found is None:
        fail("the configuration text holds no six-tile layout")
    tiles = [tile.strip() for tile in found.group(1).split(",")]
    tiles[2:4] = ["BoundaryRecording", "SimulatedHeadlands"]
    with open(config, "w") as out:
        out.write(text[:found.start(1)] + ", ".join(tiles) + text[found.end(1):])
    write_text_manifest(os.path.dirname(config))


def write_text_manifest(folder):
    """Writes the configuration text's size and CRC-32 into the working set's manifest."""
    data = open(os.path.join(folder, "config.txt"), "rb").read()
    manifest = os.path.join(folder, "config.manifest")
    body = ""
    for line in open(manifest).read().splitlines():
        if line.startswith("config.txt "):
            line = "config.txt %d %08x" % (len(data), zlib.crc32(data))
        if not line.startswith("end "):
            body += line + "\n"
    with open(manifest, "w") as out:
        out.write(body + "end %08x\n" % zlib.crc32(body.encode()))


def tap_and_wait(orvane, point, pattern):
    after = len(orvane.text())
    orvane.tap(*point)
    wait_for_log(orvane, pattern, after, GIVE_UP_S)


def boundary_files(work):
    return sorted(glob.glob(os.path.join(work, "data", "*", "*_B00.*")))


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "shpdump")
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session(runtime, 480) as session:
        shot = os.path.join(session.work, "screen.png")
        config = os.path.join(session.work, "config", "config.txt")
        orvane = session.start(orvane_path, "first-start", ["--sim"])
        orvane.wait_for_dashboard()
        orvane.wait_for(lambda: LAYOUT.search(read_text(config)), GIVE_UP_S, "no configuration text was written")
        orvane.stop()
        put_tiles(config)

        orvane = session.start(orvane_path, "recording", ["--sim", "--d_detailed_log"])
        orvane.wait_for_dashboard()
        tap_and_wait(orvane, RECORDER_TILE, RECORD_LINE)
        orvane.wait_for_screen(shot, status_is(GREEN, "green (READY)"), GIVE_UP_S)
        tap_and_wait(orvane, UP_CELL, OFFSET_PAD_LINE)
        subprocess.run(["xdotool", "type", "30"], env=orvane.env, check=True)
        tap_and_wait(orvane, ENTER_CELL, BROWSE_LINE)

        orvane.tap(*RECORD_FIELD)
        orvane.wait_for_screen(shot, status_is(RED, "red (RECORDING)"), GIVE_UP_S)
        wait_for_heartbeats(orvane.text, len(orvane.text()), 10, GIVE_UP_S, orvane.program)
        orvane.tap(*CHANGE_DIRECTION)
        wait_for_heartbeats(orvane.text, len(orvane.text()), 10, GIVE_UP_S, orvane.program)
        orvane.tap(*RECORD_FIELD)
        orvane.wait_for_screen(shot, status_is(GREEN, "green (READY) after the ring"), GIVE_UP_S)
        orvane.wait_for(lambda: [os.path.splitext(f)[1] for f in boundary_files(session.work)] ==
                        [".shp", ".shx"], GIVE_UP_S,
                        lambda: "the field folder holds %r" % boundary_files(session.work))
        shp = [f for f in boundary_files(session.work) if f.endswith(".shp")][0]
        dump = subprocess.run(["shpdump", shp], capture_output=True, text=True).stdout
        if "Shape:0 (Polygon)" not in dump:
            fail("shpdump reads no polygon from %s:\n%s" % (shp, dump[:400]))
        orvane.stop()

        orvane = session.start(orvane_path, "restart", ["--sim"])
        orvane.wait_for_dashboard()
        tap_and_wait(orvane, HEADLANDS_TILE, HEADLANDS_LINE)
        orvane.wait_for_screen(shot, red_picture, GIVE_UP_S)
        orvane.stop()
    print("PASS: the recorded boundary %s is kept and drawn on window 82" % os.path.basename(shp))


if __name__ == "__main__":
    main()
