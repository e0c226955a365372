#!/usr/bin/env python3
"""The boundary recording and simulated headlands screens reached by taps
from the run screen, end to end, on the simulator (--sim).

The simulation file (orv_make_simfile) drives two 100 m passes of the
16-row planter joined by a headland turn: north, a turn east, south. A
first start writes the working set's configuration text; its six-tile
layout then gets the boundary recorder tile third and the simulated
headlands tile fourth. After the next start a tap on the recorder tile
opens window 81, whose status box turns green ("READY") once the simulated
fix has let the recorder prepare its file. On the offset pad (Up) "Flip"
puts the recording offset on the left and 20 ft, half the planter's width,
is typed, so the recorded points follow the planted ground's outer edge. A
tap on "RECORD\\nField\\nBoundary" on the first pass turns the status red;
once the planter is back on the second pass south of where the recording
began, a second tap ends the ring: the field's folder "./data/<uuid>/" holds
"<name>_B00.shp", ".shx" and ".dbf", which ogrinfo reads as one feature,
whose one polygon, read here, has no two edges crossing and spans both
passes, and the status box is green again. After a restart in the same
folder the headlands tile opens window 82, whose picture shows the red
boundary; a headland width of 20 ft typed and "CREATE\\nField\\nBoundary\\n
Headland" draw the field inside its headland band: every green pixel lies
between red ones on its row and its column, and across the middle row each
side's band is the typed width less half a row spacing at the picture's
scale (the ring's extent fitted into the picture with its margin). Each run
must exit 0. Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or ogrinfo
is missing.

    boundary_recording_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import glob
import math
import os
import re
import struct
import subprocess
import sys

from orvane_planting_test import FIX_LATITUDE as LATITUDE
from orvane_planting_test import METERS_PER_DEGREE as METRES_PER_DEGREE
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, Session, box_pixels, fail, read_text, setting_line,
                            skip_without, switch_line, tap_and_wait, write_config_text)

RECORD_WINDOW, HEADLANDS_WINDOW = 81, 82
RECORDER_TILE = (97, 190)
HEADLANDS_TILE = (293, 190)
UP_CELL = (590, 240)
ENTER_CELL = (590, 140)
RECORD_FIELD = (463, 157)
# The offset pad's "Flip" (content 30, 335, 60 x 60): the offset's side.
FLIP_SIDE = (61, 416)
OFFSET_PAD_ITEM = 1
OFFSET_FT = "20"
# Window 82's "Headland\nWidth" and "CREATE\nField\nBoundary\nHeadland".
HEADLAND_WIDTH = (463, 157)
CREATE_FIELD_HEADLAND = (463, 275)
HEADLAND_WIDTH_ITEM = 1
HEADLAND_FT = "20"
# The band drawn: the width less half the 30 in row spacing.
BAND_FT = 20 - 15 / 12.0
FEET_PER_METRE = 1 / 0.3048
# Window 82's picture fits the boundary's extent into 376 x 372 pixels and
# then that with a 5-pixel margin on each side.
PICTURE_SIZE = (376, 372)
PICTURE_MARGIN = 5
# Window 81's status box and window 82's picture, in screen coordinates.
STATUS_PIXEL = (410, 90)
PICTURE = (11, 100, 372, 368)
GREEN = (0, 255, 0)
RED = (255, 0, 0)
LAYOUT = re.compile(r"^dashboard_layout_6x4x4=(.*)$", re.M)

PASS_LENGTH_M = 100
# Long enough that the replay does not start over while the ring is recorded.
RECORDING_S = 400
PLANTER_WIDTH_M = 16 * 0.762
# The first pass's heading is north: latitudes this far apart tell the direction.
MOVED_M = 2.0
# The second pass ends the ring this far south of where it began.
CLOSING_MARGIN_M = 3.0
# South of the northmost fix by this much the planter is on the second pass.
TURNED_BACK_M = 20.0
# The simulated planter drives both passes and the turn in this time (5 mph).
DRIVE_S = 180

SHAPE_POLYGON = 5


def status_is(colour, name):
    def problem(png):
        seen = box_pixels(png, (STATUS_PIXEL[0], STATUS_PIXEL[1], 1, 1))[0][0]
        return None if tuple(seen) == colour else "the status box is %r, not %s" % (seen, name)
    return problem


def put_tiles(config):
    """The six-tile layout with the recorder and headlands tiles third and fourth."""
    text = read_text(config)
    found = LAYOUT.search(text)
    if found is None:
        fail("the configuration text holds no six-tile layout")
    tiles = [tile.strip() for tile in found.group(1).split(",")]
    tiles[2:4] = ["BoundaryRecording", "SimulatedHeadlands"]
    write_config_text(os.path.dirname(config),
                      (text[:found.start(1)] + ", ".join(tiles) + text[found.end(1):]).encode())


def boundary_files(work):
    return sorted(glob.glob(os.path.join(work, "data", "*", "*_B00.*")))


def latitudes(run, after):
    return [float(value) for value in LATITUDE.findall(run.text(), after)]


def heading_north(run, after):
    """True once the latitudes past the offset rise by MOVED_M, False once they fall by it, else None."""
    seen = latitudes(run, after)
    if len(seen) < 2:
        return None
    moved = (seen[-1] - seen[0]) * METRES_PER_DEGREE
    return None if abs(moved) < MOVED_M else moved > 0


def shapefile_rings(path):
    """The rings (lists of (x, y)) of the polygons of a shapefile, read
    with every length and bound checked."""
    data = open(path, "rb").read()
    if len(data) < 100 or struct.unpack(">i", data[0:4])[0] != 9994:
        fail("%s is not a shapefile" % path)
    rings, at = [], 100
    while at < len(data):
        if at + 8 > len(data):
            fail("%s ends inside a record header" % path)
        words = struct.unpack(">i", data[at + 4:at + 8])[0]
        content = data[at + 8:at + 8 + 2 * words]
        if words < 2 or len(content) != 2 * words:
            fail("%s has a record of %d words past its end" % (path, words))
        at += 8 + 2 * words
        if struct.unpack("<i", content[0:4])[0] != SHAPE_POLYGON:
            fail("%s holds a shape that is no polygon" % path)
        if len(content) < 44:
            fail("%s has a polygon record too short for its counts" % path)
        parts, points = struct.unpack("<ii", content[36:44])
        if parts < 1 or points < parts or len(content) != 44 + 4 * parts + 16 * points:
            fail("%s has a polygon of %d parts and %d points in %d bytes" % (path, parts, points, len(content)))
        starts = list(struct.unpack("<%di" % parts, content[44:44 + 4 * parts])) + [points]
        xy = [struct.unpack("<2d", content[44 + 4 * parts + 16 * i:44 + 4 * parts + 16 * (i + 1)])
              for i in range(points)]
        for first, end in zip(starts, starts[1:]):
            if not 0 <= first < end <= points:
                fail("%s has a polygon part from %d to %d of %d points" % (path, first, end, points))
            rings.append(xy[first:end])
    return rings


def in_metres(ring):
    """The ring's points as metres east and north of its first, flat earth."""
    lon0, lat0 = ring[0]
    scale = math.cos(math.radians(lat0))
    return [((lon - lon0) * METRES_PER_DEGREE * scale, (lat - lat0) * METRES_PER_DEGREE) for lon, lat in ring]


def side(a, b, c):
    value = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    return (value > 0) - (value < 0)


def on_segment(a, b, c):
    return min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= c[1] <= max(a[1], b[1])


def segments_meet(p1, p2, q1, q2):
    """Whether the segments p1-p2 and q1-q2 cross or touch."""
    d1, d2, d3, d4 = side(q1, q2, p1), side(q1, q2, p2), side(p1, p2, q1), side(p1, p2, q2)
    if d1 * d2 < 0 and d3 * d4 < 0:
        return True
    return any(d == 0 and on_segment(a, b, c)
               for d, a, b, c in ((d1, q1, q2, p1), (d2, q1, q2, p2), (d3, p1, p2, q1), (d4, p1, p2, q2)))


def crossing_edges(ring):
    """The first pair of edges of the closed ring that are not neighbours
    and meet, or None; repeated points are one point."""
    points = [point for i, point in enumerate(ring) if i == 0 or point != ring[i - 1]]
    if points[0] == points[-1]:
        points.pop()
    edges = [(points[i], points[(i + 1) % len(points)]) for i in range(len(points))]
    for i in range(len(edges)):
        for j in range(i + 2, len(edges)):
            if i == 0 and j == len(edges) - 1:
                continue
            if segments_meet(*edges[i], *edges[j]):
                return i, j
    return None


def ring_problem(rings):
    if len(rings) != 1 or len(rings[0]) < 4:
        return "the shapefile holds %d rings, not one of four points or more" % len(rings)
    ring = in_metres(rings[0])
    crossing = crossing_edges(ring)
    if crossing:
        return "edges %d and %d of the ring cross" % crossing
    east = max(x for x, _ in ring) - min(x for x, _ in ring)
    north = max(y for _, y in ring) - min(y for _, y in ring)
    if east < 1.5 * PLANTER_WIDTH_M or north < PASS_LENGTH_M / 4:
        return "the ring spans %.1f m east and %.1f m north, not both passes" % (east, north)
    return None


def band_pixels(ring):
    """The headland band's width in picture pixels for the ring's extent."""
    metres = in_metres(ring)
    extent = [(max(axis) - min(axis)) * FEET_PER_METRE for axis in zip(*metres)]
    fitted = min(size / length for size, length in zip(PICTURE_SIZE, extent))
    return BAND_FT * fitted * PICTURE_SIZE[1] / (PICTURE_SIZE[1] + 2 * PICTURE_MARGIN)


def headland_problem(png, band):
    """What the picture lacks of a green field inside a red headland band
    band pixels wide on the left and right of its middle row."""
    pixels = box_pixels(png, PICTURE)
    green = [(x, y) for y, row in enumerate(pixels) for x, pixel in enumerate(row) if tuple(pixel) == GREEN]
    red = [(x, y) for y, row in enumerate(pixels) for x, pixel in enumerate(row) if tuple(pixel) == RED]
    if len(green) < 20 or len(red) < 20:
        return "window 82's picture holds %d green and %d red pixels" % (len(green), len(red))
    rows, columns = {}, {}
    for x, y in red:
        rows.setdefault(y, []).append(x)
        columns.setdefault(x, []).append(y)
    for x, y in green:
        across, down = rows.get(y, []), columns.get(x, [])
        if not (across and min(across) < x < max(across) and down and min(down) < y < max(down)):
            return "the green pixel (%d, %d) lies outside the red headland band" % (PICTURE[0] + x, PICTURE[1] + y)
    middle = (min(y for _, y in red) + max(y for _, y in red)) // 2
    across = [x for x, pixel in enumerate(pixels[middle]) if tuple(pixel) == GREEN]
    if not across or middle not in rows:
        return "the picture's middle row %d holds no green inside red" % (PICTURE[1] + middle)
    sides = (min(across) - min(rows[middle]), max(rows[middle]) - max(across))
    if any(abs(side - band) > max(3, band / 4) for side in sides):
        return "the headland band is %d and %d pixels wide across the middle row, not about %.1f" % (sides + (band,))
    return None


def red_picture(png):
    reds = sum(1 for row in box_pixels(png, PICTURE) for pixel in row if tuple(pixel) == RED)
    return None if reds > 20 else "window 82's picture holds %d red pixels" % reds


def start_recording(session, orvane_path, offset_ft):
    """Window 81 by taps from the run screen once its status is green, the
    recording offset offset_ft on the left, and "RECORD" tapped on the first
    pass; returns the program, its screenshot's path, the log's length at the
    tap and the first latitude after it."""
    shot = os.path.join(session.work, "screen.png")
    orvane = session.start(orvane_path, "recording", ["--sim", "--d_gps_mux"])
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, RECORDER_TILE, switch_line(RECORD_WINDOW), DASHBOARD_WINDOW)
    orvane.wait_for_screen(shot, status_is(GREEN, "green (READY)"), GIVE_UP_S)
    tap_and_wait(orvane, UP_CELL, setting_line(OFFSET_PAD_ITEM), RECORD_WINDOW)
    orvane.tap(*FLIP_SIDE, window=RECORD_WINDOW)
    orvane.enter_text(offset_ft, RECORD_WINDOW, then=setting_line(0), enter=ENTER_CELL)

    before = len(orvane.text())
    if orvane.wait_for(lambda: heading_north(orvane, before) is not None, GIVE_UP_S,
                       "the simulated planter does not move") is not True:
        fail("the planter had left the first pass before the recording")
    orvane.tap(*RECORD_FIELD, window=RECORD_WINDOW)
    started = len(orvane.text())
    orvane.wait_for_screen(shot, status_is(RED, "red (RECORDING)"), GIVE_UP_S)
    start = orvane.wait_for(lambda: latitudes(orvane, started)[:1], GIVE_UP_S, "no fix after the record tap")[0]
    return orvane, shot, started, start


def record_ring(session, orvane_path):
    """The ring recorded around both passes; returns its shapefile."""
    orvane, shot, started, start = start_recording(session, orvane_path, OFFSET_FT)

    def back_south_of_start():
        seen = latitudes(orvane, started)
        turned = (max(seen) - seen[-1]) * METRES_PER_DEGREE > TURNED_BACK_M
        return turned and (start - seen[-1]) * METRES_PER_DEGREE > CLOSING_MARGIN_M

    orvane.wait_for(back_south_of_start, DRIVE_S, "the planter never came back south of the ring's start")
    orvane.tap(*RECORD_FIELD, window=RECORD_WINDOW)
    orvane.wait_for_screen(shot, status_is(GREEN, "green (READY) after the ring"), GIVE_UP_S)
    orvane.wait_for(lambda: [os.path.splitext(f)[1] for f in boundary_files(session.work)] == [".dbf", ".shp", ".shx"],
                    GIVE_UP_S, lambda: "the field folder holds %r" % boundary_files(session.work))
    shp = [f for f in boundary_files(session.work) if f.endswith(".shp")][0]
    summary = subprocess.run(["ogrinfo", "-ro", "-al", "-so", shp], capture_output=True, text=True).stdout
    if "Feature Count: 1" not in summary:
        fail("ogrinfo does not read the recorded set as one feature: %s" % summary)
    orvane.stop()
    return shp


def show_headlands(session, orvane_path, headland_ft, problem):
    """Window 82 after a restart: the recorded boundary, then the headland
    headland_ft wide created on it, drawn without the problem the function
    problem of a screenshot finds."""
    shot = os.path.join(session.work, "headlands.png")
    orvane = session.start(orvane_path, "restart", ["--sim"])
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, HEADLANDS_TILE, switch_line(HEADLANDS_WINDOW), DASHBOARD_WINDOW)
    orvane.wait_for_screen(shot, red_picture, GIVE_UP_S)
    tap_and_wait(orvane, HEADLAND_WIDTH, setting_line(HEADLAND_WIDTH_ITEM), HEADLANDS_WINDOW)
    orvane.enter_text(headland_ft, HEADLANDS_WINDOW, then=setting_line(0))
    orvane.tap(*CREATE_FIELD_HEADLAND, window=HEADLANDS_WINDOW)
    orvane.wait_for_screen(shot, problem, GIVE_UP_S)
    orvane.stop()


def prepare(session, orvane_path, simfile_writer, pass_length_m, recording_s):
    """The simulation file of passes pass_length_m long, recording_s long,
    and the configuration text's six-tile layout with the recorder and
    headlands tiles, written by a first start."""
    subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), str(pass_length_m),
                    "--duration=%d" % recording_s], check=True, capture_output=True)
    config = os.path.join(session.work, "config", "config.txt")
    orvane = session.start(orvane_path, "first-start", ["--sim"])
    orvane.wait_for_dashboard()
    orvane.wait_for(lambda: LAYOUT.search(read_text(config)), GIVE_UP_S, "no configuration text was written")
    orvane.stop()
    put_tiles(config)


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "ogrinfo")
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    with Session(runtime, 480) as session:
        prepare(session, orvane_path, simfile_writer, PASS_LENGTH_M, RECORDING_S)

        shp = record_ring(session, orvane_path)
        rings = shapefile_rings(shp)
        problem = ring_problem(rings)
        if problem:
            fail("%s: %s" % (os.path.basename(shp), problem))
        show_headlands(session, orvane_path, HEADLAND_FT, lambda png: headland_problem(png, band_pixels(rings[0])))
    print("PASS: the ring %s recorded around both passes is kept and drawn with its headland on window 82"
          % os.path.basename(shp))


if __name__ == "__main__":
    main()
