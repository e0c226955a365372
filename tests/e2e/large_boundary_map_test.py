#!/usr/bin/env python3
"""The plantable map of a large field's boundary, by taps on the simulator's
display.

The test writes a 2.1 by 1.9 km rectangle around the simulator's field into
the USB folder "./usb" with the program's shapefile writer: about 5,000
tiles at zoom 20, which a tile file holds. The Data tab's import brings it
into "./mapping", and on the active field's screen (window 49) "Boundary
File" assigns it, which starts the first drawing of the plantable map. That
start holds the drawing after its first tile row (--d_hold_plantable_map),
its file made, and the program is killed with SIGKILL once it logs the
hold, so the kill lands inside the drawing however fast the build draws.
At the next start the map is drawn again: the run screen's map tile leaves
"Initializing Map..." within 60 s, the field's "plantable.tm" holds the
whole rectangle, and SIGTERM ends the program within 2 s. A start after
that draws the map again as soon.

The end is timed from SIGTERM to the program's own last line, "oRv
application done.", which it logs once every thread has stopped and saved
what it keeps. What follows that line is the process's exit: static
destructors and, in the sanitized build the tests run, the sanitizer's
scan of the heap at exit, which is no work of the program's and grows with
the heap and the machine's load. The exit itself must come with status 0
within 30 s.

    large_boundary_map_test.py ORVANE RUNTIME PROTO_DIR WRITE_BOUNDARY FIELD_REPORT

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool or protoc is missing."""
import glob
import math
import os
import re
import subprocess
import sys
import time

import season_screens as screens
from large_boundary_test import BOUNDARY, import_and_assign, saved_boundaries
from orvane_planting_test import EAST_METERS_PER_DEGREE, METERS_PER_DEGREE, START_LATITUDE, START_LONGITUDE
from screen_session import GIVE_UP_S, Session, fail, skip_without

OPTIONS = ["--d_popups", "--d_tile_texts"]
# The first start's drawing waits after its first tile row, logging HELD.
HOLD = "--d_hold_plantable_map"
HELD = "Mapping: drawing held after the"
WIDTH_M = 2100.0
HEIGHT_M = 1900.0
# The rectangle around the simulator's start, a little to its east and north.
SOUTH = START_LATITUDE - 500.0 / METERS_PER_DEGREE
NORTH = SOUTH + HEIGHT_M / METERS_PER_DEGREE
WEST = START_LONGITUDE - 500.0 / EAST_METERS_PER_DEGREE
EAST = WEST + WIDTH_M / EAST_METERS_PER_DEGREE
ZOOM = 20
# How long the map may take to show after a start, on two loaded cores.
MAP_SHOWN_S = 60
SIGTERM_END_S = 2.0
PROCESS_EXIT_S = 30.0
# The end's time is read from the debug log at this step.
END_POLL_S = 0.02
LAST_LINE = ": oRv application done.\n"
INITIALIZING = "Initializing Map..."
# The run screen's map tile, as the tile text lines name it.
MAP_TILE = "61"
DRAWN = re.compile(r"Mapping: map drawn, (\d+) tiles in (\d+) ms")
TILE_TEXTS = re.compile(r"^\d+: Tile (\d+): (.*)$", re.M)
REPORT = re.compile(r"tile_map plantable\.tm tiles=(\d+) pixels=(\d+) lat=([-\d.]+)\.\.([-\d.]+) "
                    r"lon=([-\d.]+)\.\.([-\d.]+)")


def map_pixel(latitude, longitude):
    """The spherical Mercator pixel of a position at the map's zoom."""
    side = 256.0 * 2 ** ZOOM
    sine = math.sin(math.radians(latitude))
    return ((longitude + 180.0) / 360.0 * side,
            (0.5 - math.log((1.0 + sine) / (1.0 - sine)) / (4.0 * math.pi)) * side)


def expected_drawing():
    """The tiles and the pixels the rectangle covers at the map's zoom."""
    west_x, north_y = map_pixel(NORTH, WEST)
    east_x, south_y = map_pixel(SOUTH, EAST)
    tiles = (int(east_x // 256) - int(west_x // 256) + 1) * (int(south_y // 256) - int(north_y // 256) + 1)
    return tiles, (east_x - west_x) * (south_y - north_y)


def plantable_file(work):
    files = glob.glob(os.path.join(work, "data", "*", "plantable.tm"))
    return files[0] if files else None


def kill_while_drawing(run, work):
    """SIGKILL once the drawing of the plantable map holds after its first
    tile row, its file made and its end not logged."""
    run.wait_for(lambda: HELD in run.text(), GIVE_UP_S, "the drawing of the plantable map never held")
    run.program.kill()
    run.program.wait()
    if plantable_file(work) is None:
        fail("the drawing held before its plantable.tm was made")
    if DRAWN.search(run.text()):
        fail("the drawing ended before the kill that was to cut it short")
    held = run.text()
    print("killed while the drawing held: " + held[held.index(HELD):].splitlines()[0])


def map_shown(run, started):
    """Whether the map tile has drawn its map at this start: a line of its
    texts without "Initializing Map...", which it shows until then."""
    if any(tile == MAP_TILE and INITIALIZING not in texts for tile, texts in TILE_TEXTS.findall(run.text())):
        print("the map tile showed the map %.1f s after the start" % (time.monotonic() - started))
        return True
    if time.monotonic() - started > MAP_SHOWN_S:
        fail("the map tile still reads %r %d s after the start" % (INITIALIZING, MAP_SHOWN_S))
    return False


def check_map_shown(run, started):
    run.wait_for(lambda: map_shown(run, started), MAP_SHOWN_S + GIVE_UP_S, "the map tile never drew a map")
    drawn = run.wait_for(lambda: DRAWN.search(run.text()), GIVE_UP_S, "no drawing of the plantable map ended")
    tiles, _ = expected_drawing()
    if abs(int(drawn.group(1)) - tiles) > tiles // 50:
        fail("the plantable map has %s tiles, not about %d" % (drawn.group(1), tiles))
    print("drawn: %s tiles in %s ms" % (drawn.group(1), drawn.group(2)))


def log_since(run, offset):
    with open(run.log, "rb") as log:
        log.seek(offset)
        return log.read().decode(errors="replace")


def stop_within(run, limit_s):
    """SIGTERM: the program's last line within limit_s, its exit with
    status 0 within PROCESS_EXIT_S (see the module's docstring)."""
    offset = os.path.getsize(run.log)
    started = time.monotonic()
    run.program.terminate()
    ended = None
    while run.program.poll() is None:
        if ended is None and LAST_LINE in log_since(run, offset):
            ended = time.monotonic()
        if time.monotonic() - started > PROCESS_EXIT_S:
            fail("orvane had not exited %.0f s after SIGTERM" % PROCESS_EXIT_S)
        time.sleep(END_POLL_S)
    exited = time.monotonic()
    if run.program.returncode != 0:
        fail("orvane exited %d on SIGTERM" % run.program.returncode)
    if ended is None:
        if LAST_LINE not in log_since(run, offset):
            fail("orvane exited on SIGTERM without logging %r" % LAST_LINE.strip(": \n"))
        ended = exited
    if ended - started > limit_s:
        fail("orvane took %.1f s to end on SIGTERM, more than %.1f s" % (ended - started, limit_s))
    print("orvane ended %.2f s after SIGTERM and exited %.2f s after that" % (ended - started, exited - ended))


def check_drawn_whole(work, field_report):
    """The field's plantable.tm holds the rectangle's pixels and bounds."""
    report = subprocess.run([field_report, os.path.dirname(plantable_file(work))], capture_output=True,
                            text=True, check=True).stdout
    found = REPORT.search(report)
    if found is None:
        fail("no readable plantable.tm in the field's report:\n" + report)
    tiles, pixels = expected_drawing()
    if int(found.group(1)) != tiles:
        fail("plantable.tm holds %s tiles, not %d" % (found.group(1), tiles))
    if abs(int(found.group(2)) - pixels) > 0.002 * pixels:
        fail("plantable.tm sets %s pixels, not about %.0f" % (found.group(2), pixels))
    # Bounds within two pixels (0.3 m) of the rectangle's.
    tolerance = 2.0 * 0.15 / METERS_PER_DEGREE
    bounds = [float(value) for value in found.groups()[2:]]
    for shown, wanted in zip(bounds, (SOUTH, NORTH, WEST, EAST)):
        degrees = tolerance * (1.0 if wanted in (SOUTH, NORTH) else METERS_PER_DEGREE / EAST_METERS_PER_DEGREE)
        if abs(shown - wanted) > degrees:
            fail("plantable.tm reaches %.7f where the boundary lies at %.7f" % (shown, wanted))


def main():
    orvane, runtime, proto_dir, write_boundary, field_report = (os.path.abspath(path) for path in sys.argv[1:6])
    skip_without("Xvfb", "convert", "xdotool", "protoc")

    def fill_drive(usb):
        os.makedirs(usb, exist_ok=True)
        subprocess.run([write_boundary, os.path.join(usb, BOUNDARY)] + ["%.9f" % v for v in (SOUTH, WEST, NORTH, EAST)],
                       check=True)

    with Session(runtime, 480) as session:
        work = session.work
        run, shots = screens.start_on_setup_tab(session, orvane, "first", OPTIONS + [HOLD], fill_drive)
        import_and_assign(run, shots)
        kill_while_drawing(run, work)
        if "M/" + BOUNDARY not in saved_boundaries(work, proto_dir):
            fail("the assigned boundary was not saved before the drawing")

        for name in ("second", "third"):
            started = time.monotonic()
            run = session.start(orvane, name, OPTIONS)
            run.wait_for_dashboard()
            check_map_shown(run, started)
            run.screenshot(os.path.join(shots, name + ".png"))
            stop_within(run, SIGTERM_END_S)
            check_drawn_whole(work, field_report)
    print("PASS")


if __name__ == "__main__":
    main()
