#!/usr/bin/env python3
"""A boundary ring that crosses itself, recorded by taps from the run screen
on the simulator (--sim), and its headland on window 82.

The simulation file drives 400 m passes, the first one north. The six-tile
layout gets the boundary recorder tile third and the simulated headlands
tile fourth. On window 81 the recording offset is put 50 ft to the left;
"RECORD\\nField\\nBoundary" is tapped on the first pass, "Change\\nDirection"
30 m further on (the points jump to the planter's other side) and "END" 30 m
after that, still on the straight pass: the ring closes back across its own
jump, a bow tie. END's popup says the ring crosses itself, and the field's
"<name>_B00.shp" holds the ring as driven, edges crossing, and the field
names it. After a restart the headlands tile opens window 82; a 5 ft
headland created on the field boundary is drawn inside each lobe: every
green pixel lies between red ones on its row and its column, and both lobes
(the halves of the red area north and south of its middle) keep green
inside. Exits 77 (skipped) when Xvfb,
ImageMagick or xdotool is missing.

    self_crossing_boundary_test.py ORVANE RUNTIME SIMFILE_WRITER"""
import os
import sys

from boundary_recording_test import (GREEN, METRES_PER_DEGREE, PICTURE, RECORD_FIELD, RECORD_WINDOW, RED,
                                     boundary_files, crossing_edges, in_metres, latitudes, prepare, shapefile_rings,
                                     show_headlands, start_recording, status_is)
from screen_session import GIVE_UP_S, Session, box_pixels, fail, popup_key, read_text, skip_without

PASS_LENGTH_M = 400
RECORDING_S = 600
OFFSET_FT = "50"
HEADLAND_FT = "5"
# Window 81's "Change\nDirection" (content 400, 366, 125 x 50).
CHANGE_DIRECTION = (463, 442)
# Driven north before Change Direction and again before END.
STRETCH_M = 30.0
CROSSED_POPUP = r"Popup: (Added|Showing) popup \{\d+, \d+\}: The boundary crosses itself\. Headlands and section " \
                r"control use the areas it encloses\."


def north_of(run, after, start, metres):
    seen = latitudes(run, after)
    return bool(seen) and (seen[-1] - start) * METRES_PER_DEGREE > metres


def record_bow_tie(session, orvane_path):
    orvane, shot, started, start = start_recording(session, orvane_path, OFFSET_FT)
    orvane.wait_for(lambda: north_of(orvane, started, start, STRETCH_M), GIVE_UP_S,
                    "the planter never drove %.0f m north while recording" % STRETCH_M)
    orvane.tap(*CHANGE_DIRECTION, window=RECORD_WINDOW)
    orvane.wait_for(lambda: north_of(orvane, started, start, 2 * STRETCH_M), GIVE_UP_S,
                    "the planter never drove on north after Change Direction")
    crossed = orvane.tap_and_wait(RECORD_FIELD, CROSSED_POPUP, RECORD_WINDOW)
    orvane.answer_popup(popup_key(crossed))
    orvane.wait_for_screen(shot, status_is(GREEN, "green (READY) after the ring"), GIVE_UP_S)
    orvane.wait_for(lambda: any(f.endswith(".shp") for f in boundary_files(session.work)), GIVE_UP_S,
                    "the field folder holds no boundary")
    shp = [f for f in boundary_files(session.work) if f.endswith(".shp")][0]
    reference = "\tF/%s\t" % os.path.splitext(os.path.basename(shp))[0]
    config = os.path.join(session.work, "config", "config.txt")
    orvane.wait_for(lambda: reference in read_text(config), GIVE_UP_S,
                    "the field's configuration never names %s" % reference.strip())
    orvane.stop()
    return shp


def lobes_problem(png):
    """What the picture lacks of green lobes inside their red band."""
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
            return "the green pixel (%d, %d) lies outside the red area" % (PICTURE[0] + x, PICTURE[1] + y)
    middle = (min(y for _, y in red) + max(y for _, y in red)) / 2
    north = sum(1 for _, y in green if y < middle)
    south = len(green) - north
    if min(north, south) < 50:
        return "the lobes keep %d and %d green pixels north and south of the middle" % (north, south)
    return None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool")
    orvane_path, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    with Session(runtime, 480) as session:
        prepare(session, orvane_path, simfile_writer, PASS_LENGTH_M, RECORDING_S)

        shp = record_bow_tie(session, orvane_path)
        rings = shapefile_rings(shp)
        if len(rings) != 1 or crossing_edges(in_metres(rings[0])) is None:
            fail("%s holds %d rings, not the one ring as driven, crossing itself" % (os.path.basename(shp), len(rings)))
        show_headlands(session, orvane_path, HEADLAND_FT, lobes_problem)
    print("PASS: END tells the ring crosses itself and window 82 draws each lobe's headland inside it")


if __name__ == "__main__":
    main()
