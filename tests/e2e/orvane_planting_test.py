#!/usr/bin/env python3
"""Plants on the simulator, end to end, and checks what the operator would
see. The working folder is prepared from runtime/ as tools/run prepares one,
with a simulation file of 60 m passes written by the simulation file writer:
a 16-row planter on 30-inch rows drives north from 41.5 N 93.6 W at 5 mph,
turns at the end of the pass and comes back one planter width east.

While the planter is on its first pass the run screen's map tile shows the
planted strip behind the planter, on plantable ground. After the first pass
and into the headland turn the program is stopped, and the field's folder
under ./data holds a field-map data file whose records were made while
planting at the fixes' positions along the pass, and a planted.tm whose set pixels lie along the pass: north of
the start, within half the planter's width of the pass's line, no farther
north than its end; nothing is overplanted.

The map tile also shows the planter's outline: its toolbar as a black line
about the planter's width across the strip, and the drawbar running ahead of
the toolbar's middle to the tractor.

With --pass-lines the selected field has a boundary: a rectangle a few
metres around both passes, written as GeoJSON and turned into the shapefile
"./mapping/boundary" with ogr2ogr, named "M/boundary" in the factory
configuration's field. The run goes on through the first turn and the second
pass, and is stopped once the line along the seam between the two passes is
finished. Just before, the map tile shows, on a row across both passes
along that line, the planted colour in each pass, the black pass line on the seam, the plantable
colour inside the boundary beside the passes and grey outside it. The
field's "passlines.vec" then starts with the version word 3, holds only
whole records, and one of them lies along the seam, within a few map units
of it; planted.tm covers both passes. A second start on the same field loads
those lines again.

Any sanitizer report, or an exit status other than 0, fails the test.
Exits 77 (skipped) when Xvfb, ImageMagick or (with --pass-lines) ogr2ogr is
missing. The program runs without the tests' leak suppressions."""
import glob
import json
import math
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

from screen_session import box_pixels, fail, first_mismatch, pixel, read_text, screenshot, wait_until
from under_xvfb import ensure_under_xvfb

PASS_LENGTH_M = 60.0
START_LATITUDE = 41.5
START_LONGITUDE = -93.6
METERS_PER_DEGREE = 111320.0
EAST_METERS_PER_DEGREE = METERS_PER_DEGREE * math.cos(math.radians(START_LATITUDE))
ROW_SPACING_M = 0.762
PLANTER_WIDTH_M = 16 * ROW_SPACING_M
HALF_WIDTH_M = PLANTER_WIDTH_M / 2
# The field-map records carry the fix's position: along the pass, into the turn after it.
RECORD_MARGIN_M = 5.0
READY_LINE = "TessikConnector subsystem moving to running state"
GIVE_UP_S = 60
# Where the planter is, from the GPS fixes in the debug log (--d_gps_mux).
FIX_LATITUDE = re.compile(r"GPS Mux: Latitude = GGA Latitude\[(-?[\d.]+)\]")
# Screenshots are taken from when the connectors run until the planter is
# this near the pass's end; the stop comes once it is this far into the turn.
LAST_SHOT_BEFORE_END_M = 2.0
STOP_INTO_TURN_M = 2.0
# The pass lines: zoom-20 map units, and how near the seam a line along it lies.
LINE_ZOOM = 20
SEAM_TOLERANCE_UNITS = 8
LINES_GIVE_UP_S = 150
LOADED_LINES = re.compile(r"VectorMap: Loaded vector map \((\d+) points, (\d+) polys\)")

PLANTED = (0, 255, 8)
PLANTABLE = (173, 255, 173)
UNPLANTABLE = (132, 130, 132)
BLACK = (0, 0, 0)
# The map tile in the six-tile cell 196, 256: the planter just below the
# tractor in its middle, the strip behind it, plantable ground either side.
MAP_PIXELS = [
    (292, 305, PLANTED, "the planted strip behind the planter"),
    (286, 330, PLANTED, "the strip's left half"),
    (298, 330, PLANTED, "the strip's right half"),
    (240, 305, PLANTABLE, "plantable ground left of the strip"),
    (350, 305, PLANTABLE, "plantable ground right of the strip"),
]
# The map image inside the six-tile map cell's frame: its top-left pixel and size.
MAP_IMAGE = (201, 261, 184, 116)
# The toolbar's black line spans nearly the planter's width (its outer rows) at
# 1.25 ft per pixel; the drawbar, a few pixels wide, runs at least this far
# ahead of it before the tractor's arrow.
TOOLBAR_PX = 24
DRAWBAR_PX = 10
DRAWBAR_WIDTH_PX = 4
TOOLBAR_LINE_PX = 2
# The boundary around both passes, metres beyond their outer edges; the seam
# between the passes and the pixels beside it searched for the line.
BOUNDARY_MARGIN_M = 3.0
BOUNDARY_NAME = "boundary"
SEAM_SEARCH_PX = 3
DISPLAY_UPDATE = re.compile(r"Map: Display Update: .* base=\[(\d+),(\d+)\], scale=([0-9.]+)")
# After the seam's line is finished the planter turns towards a third pass
# outside the boundary; the view across both passes is checked before it.
FIELD_VIEW_S = 20
# The row checked across both passes lies along the seam's line, this far
# from its ends: both passes are planted there. (Planting starts once the
# program runs, on a loaded machine metres into the first pass.)
SEAM_END_MARGIN_M = 2.0


class Run:
    """One start of the program in the working folder, with a debug log name.txt; killed if left running."""

    def __init__(self, orvane, work, name, options=()):
        self.log = os.path.join(work, name + ".txt")
        self.errors = os.path.join(work, name + "-stderr.txt")
        # No leak suppressions: the program frees what the toolkit's font caches hold.
        env = dict(os.environ, LSAN_OPTIONS="print_suppressions=0")
        with open(self.errors, "w") as stderr:
            self.program = subprocess.Popen([orvane, "--d_logfile=" + self.log, "--d_flush_log"] + list(options),
                                            stderr=stderr, env=env)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.program is not None:
            self.program.kill()
            self.program.wait()

    def text(self):
        return read_text(self.log)

    def wait_for(self, condition, seconds, what):
        """Waits up to seconds for condition, failing if the program ends first; returns its value."""
        return wait_until(condition, seconds, what, self.program)

    def north_m(self):
        """How far north of the start the last logged fix lies, None before the first."""
        fixes = FIX_LATITUDE.findall(self.text())
        return (float(fixes[-1]) - START_LATITUDE) * METERS_PER_DEGREE if fixes else None

    def stop(self):
        """Ends the program with SIGTERM; it must exit 0 without a sanitizer report."""
        self.program.send_signal(signal.SIGTERM)
        status = self.program.wait(timeout=60)
        self.program = None
        problems = read_text(self.errors)
        if re.search(r"ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:", problems):
            fail("a sanitizer report:\n" + problems[-4000:])
        if status != 0:
            fail("orvane exited with status %d:\n%s" % (status, problems[-2000:]))


def longest_run(line, wanted):
    """The (start, length) of the longest run of wanted pixels in the list."""
    best = (0, 0)
    start = None
    for i, value in enumerate(list(line) + [None]):
        if value == wanted and start is None:
            start = i
        elif value != wanted and start is not None:
            best = max(best, (start, i - start), key=lambda run: run[1])
            start = None
    return best


def run_through(line, x, wanted):
    """The length of the run of wanted pixels holding x, 0 when line[x] is not wanted."""
    if line[x] != wanted:
        return 0
    low = x
    while low > 0 and line[low - 1] == wanted:
        low -= 1
    high = x
    while high + 1 < len(line) and line[high + 1] == wanted:
        high += 1
    return high - low + 1


def outline_problem(shot):
    """What the map image lacks of the planter's outline, or None: a toolbar
    line across the strip, and ahead of its middle the thin drawbar to the
    tractor (not at once the tractor's wide arrow)."""
    rows = box_pixels(shot, MAP_IMAGE)
    width, y = max((longest_run(row, BLACK)[1], y) for y, row in enumerate(rows))
    if width < TOOLBAR_PX:
        return "no toolbar line: the longest black run across the map is %d pixels" % width
    start, _ = longest_run(rows[y], BLACK)
    middle = start + width // 2
    # The toolbar line is two pixels thick.
    for ahead in range(TOOLBAR_LINE_PX, min(TOOLBAR_LINE_PX + DRAWBAR_PX, y + 1)):
        bar = max(run_through(rows[y - ahead], x, BLACK) for x in range(middle - 2, middle + 3))
        if not 0 < bar <= DRAWBAR_WIDTH_PX:
            return "no drawbar %d pixels ahead of the toolbar's middle at (%d, %d): a black run of %d" % (
                ahead, MAP_IMAGE[0] + middle, MAP_IMAGE[1] + y, bar)
    return None


def check_map_tile(run, work):
    """Screenshots until one shows the strip and the planter; fails once the
    planter nears the pass's end without one."""
    shot = os.path.join(work, "shot.png")
    last = ["no screenshot taken"]

    def shown():
        north = run.north_m()
        if north is not None and north > PASS_LENGTH_M - LAST_SHOT_BEFORE_END_M:
            fail("the map tile did not show the planted strip and the planter on the pass: " + last[0])
        screenshot(shot)
        last[0] = first_mismatch(shot, MAP_PIXELS) or outline_problem(shot)
        return last[0] is None

    run.wait_for(shown, GIVE_UP_S, lambda: "the map tile does not show the planted strip and the planter: " + last[0])


def report(reporter, folder):
    """{file name: {key: value}} from the field report of the folder."""
    text = subprocess.run([reporter, folder], check=True, capture_output=True, text=True).stdout
    files = {}
    for line in text.splitlines():
        words = line.split()
        if len(words) >= 2 and words[0] in ("field_map", "tile_map"):
            files[words[1]] = dict(word.split("=", 1) for word in words[2:] if "=" in word)
    return files


def span(value):
    low, high = value.split("..")
    return float(low), float(high)


def metres_from_start(keys):
    """The lat and lon extents of a report line as metres north and east of the pass's start."""
    lat_low, lat_high = span(keys["lat"])
    east_low, east_high = planted_east_span(keys)
    return ((lat_low - START_LATITUDE) * METERS_PER_DEGREE, (lat_high - START_LATITUDE) * METERS_PER_DEGREE,
            east_low, east_high)


def field_folder(work):
    folders = [path for path in glob.glob(os.path.join(work, "data", "*")) if os.path.isdir(path)]
    if len(folders) != 1:
        fail("expected one field folder under ./data, found %s" % folders)
    return folders[0]


def planted_east_span(keys):
    """The lon extent of a report line as metres east of the first pass's line."""
    lon_low, lon_high = span(keys["lon"])
    return ((lon_low - START_LONGITUDE) * EAST_METERS_PER_DEGREE, (lon_high - START_LONGITUDE) * EAST_METERS_PER_DEGREE)


def check_field_folder(reporter, work):
    files = report(reporter, field_folder(work))
    maps = {name: keys for name, keys in files.items() if name.startswith("field_map_")}
    planting = sum(int(keys.get("planting", "0")) for keys in maps.values())
    if planting < 20:
        fail("the field maps hold %d planting records: %s" % (planting, maps))
    if any(keys.get("format") not in ("16", "30") for keys in maps.values()):
        fail("a field map of an unknown format: %s" % maps)
    planted = files.get("planted.tm")
    if planted is None or int(planted.get("pixels", "0")) == 0:
        fail("planted.tm holds no planted pixel: %s" % planted)
    north_low, north_high, east_low, east_high = metres_from_start(planted)
    if not (-1.0 <= north_low and north_high <= PASS_LENGTH_M + 1.0 and north_high - north_low >= 10.0):
        fail("the planted pixels lie %.1f m to %.1f m north of the start, not along the %.0f m pass"
             % (north_low, north_high, PASS_LENGTH_M))
    if not (-HALF_WIDTH_M - 1.0 <= east_low and east_high <= HALF_WIDTH_M + 1.0 and east_high - east_low >= 8.0):
        fail("the planted pixels lie %.1f m to %.1f m east of the pass's line, not across the planter"
             % (east_low, east_high))
    extents = [metres_from_start(keys) for keys in maps.values() if keys.get("lat", "none") != "none"]
    if not extents:
        fail("the field maps record no position: %s" % maps)
    north_low = min(extent[0] for extent in extents)
    north_high = max(extent[1] for extent in extents)
    east_low = min(extent[2] for extent in extents)
    east_high = max(extent[3] for extent in extents)
    if not (-RECORD_MARGIN_M <= north_low and north_high <= PASS_LENGTH_M + RECORD_MARGIN_M
            and north_high - north_low >= 10.0):
        fail("the field maps record positions %.1f m to %.1f m north of the start, not along the %.0f m pass"
             % (north_low, north_high, PASS_LENGTH_M))
    if not (-HALF_WIDTH_M <= east_low and east_high <= HALF_WIDTH_M):
        fail("the field maps record positions %.1f m to %.1f m east of the pass's line" % (east_low, east_high))
    overplanted = files.get("overplanted.tm")
    if overplanted is not None and int(overplanted.get("pixels", "0")) != 0:
        fail("one pass overplanted %s pixels" % overplanted["pixels"])
    return planting, planted


def check_one_pass(orvane, reporter, work):
    with Run(orvane, work, "debug", ["--d_gps_mux"]) as run:
        run.wait_for(lambda: READY_LINE in run.text(), GIVE_UP_S, "no running connectors")
        check_map_tile(run, work)
        run.wait_for(lambda: (run.north_m() or 0.0) >= PASS_LENGTH_M + STOP_INTO_TURN_M, GIVE_UP_S,
                     "the planter did not reach the turn after the pass")
        run.stop()
    planting, planted = check_field_folder(reporter, work)
    print("PASS: %d planting records, %s planted pixels at %s, %s" % (planting, planted["pixels"], planted["lat"],
                                                                      planted["lon"]))


def read_vector_records(path):
    """The lines of a .vec file, each a list of (x, y), and None; or None and
    what is wrong: missing, another version, a cut record."""
    data = open(path, "rb").read() if os.path.exists(path) else b""
    if data[:4] != b"\x03\x00\x00\x00":
        return None, "%s does not start with the version word 3: %r" % (path, data[:4])
    records = []
    offset = 4
    while offset < len(data):
        if offset + 4 > len(data):
            return None, "%s ends in a cut count word" % path
        (count,) = struct.unpack_from("<I", data, offset)
        offset += 4
        if offset + 8 * count > len(data):
            return None, "%s ends in a cut record of %d points" % (path, count)
        records.append([struct.unpack_from("<II", data, offset + 8 * i) for i in range(count)])
        offset += 8 * count
    return records, None


def vector_records(path):
    """read_vector_records, failing on what is wrong."""
    records, problem = read_vector_records(path)
    if problem is not None:
        fail(problem)
    return records


def seam_map_x():
    return map_x(east_longitude(HALF_WIDTH_M))


def lines_along_seam(records):
    return [line for line in records
            if len(line) >= 2 and all(abs(x - seam_map_x()) <= SEAM_TOLERANCE_UNITS for x, _ in line)]


def north_of_map_y(y):
    """How far north of the start a zoom-20 map row lies, in metres."""
    latitude = math.degrees(math.atan(math.sinh(math.pi * (1 - 2 * y / (256 * 2 ** LINE_ZOOM)))))
    return (latitude - START_LATITUDE) * METERS_PER_DEGREE


def seam_span_m(lines_path):
    """The metres north of the start from the south to the north end of the
    lines along the seam in the pass-line file, None while it holds none."""
    records, _ = read_vector_records(lines_path)
    along = lines_along_seam(records or [])
    if not along:
        return None
    norths = [north_of_map_y(y) for line in along for _, y in line]
    return min(norths), max(norths)


def map_x(longitude):
    return (longitude + 180.0) / 360.0 * 256 * 2 ** LINE_ZOOM


def map_y(latitude):
    sine = math.sin(math.radians(latitude))
    return (0.5 - math.log((1 + sine) / (1 - sine)) / (4 * math.pi)) * 256 * 2 ** LINE_ZOOM


def east_longitude(east_m):
    return START_LONGITUDE + east_m / EAST_METERS_PER_DEGREE


def north_latitude(north_m):
    return START_LATITUDE + north_m / METERS_PER_DEGREE


def write_boundary(work):
    """The field's boundary around both passes as ./mapping/boundary, named in the factory configuration."""
    west = -HALF_WIDTH_M - BOUNDARY_MARGIN_M
    east = PLANTER_WIDTH_M + HALF_WIDTH_M + BOUNDARY_MARGIN_M
    south = -BOUNDARY_MARGIN_M
    north = PASS_LENGTH_M + BOUNDARY_MARGIN_M
    corners = [(west, south), (east, south), (east, north), (west, north), (west, south)]
    ring = [[east_longitude(e), north_latitude(n)] for e, n in corners]
    geojson = os.path.join(work, "boundary.geojson")
    with open(geojson, "w") as out:
        json.dump({"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {"name": "field"}, "geometry": {"type": "Polygon", "coordinates": [ring]}}]},
            out)
    os.makedirs(os.path.join(work, "mapping"), exist_ok=True)
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(work, "mapping", BOUNDARY_NAME + ".shp"), geojson],
                   check=True)
    with open(os.path.join(work, "etc", "config.txt"), "a") as config:
        config.write("[Field Configurations]\n"
                     "field_selected\tfield_name\tfield_client_name\tfield_farm_name\tfield_boundary_name\n"
                     "Yes\tField0\tDefault Client\tDefault Farm\tM/%s\n"
                     "[Farm Configurations]\nfarm_name\tfarm_client_name\nDefault Farm\tDefault Client\n"
                     "[Client Configurations]\nclient_name\nDefault Client\n" % BOUNDARY_NAME)


def last_view(run):
    """The (base x, base y, scale) of the last map image sent to the tile, or None."""
    updates = DISPLAY_UPDATE.findall(run.text())
    return (int(updates[-1][0]), int(updates[-1][1]), float(updates[-1][2])) if updates else None


def settled_shot(run, shot):
    """A screenshot taken while the map view stood still, and that view; None when it moved."""
    before = last_view(run)
    screenshot(shot)
    return before if before is not None and last_view(run) == before else None


def view_placement(base_x, base_y, scale, south_m=5, north_m=PASS_LENGTH_M - 5):
    """The screen pixel of a point given in metres east and north of the
    start, in the map image of the view of that base and scale; and the
    whole metres north, from south_m to north_m, whose row lies nearest the
    image's middle."""
    image_x, image_y, _, image_h = MAP_IMAGE

    def on_screen(east_m, north_m):
        return (image_x + int(round((map_x(east_longitude(east_m)) - base_x) * scale)),
                image_y + int(round((map_y(north_latitude(north_m)) - base_y) * scale)))

    rows = [(abs(on_screen(0, n)[1] - (image_y + image_h // 2)), n)
            for n in range(math.ceil(south_m), math.floor(north_m) + 1)]
    return on_screen, min(rows)[1]


def field_view_problem(run, shot, seam_span):
    """What a screenshot of the tile lacks on a row across both passes, placed
    by the map view's base and scale, or None; and the seam's pixel. The row
    lies within the seam span (metres north), clear of its ends."""
    view = settled_shot(run, shot)
    if view is None:
        return "the map view moved during the screenshot", None
    on_screen, north = view_placement(*view, seam_span[0] + SEAM_END_MARGIN_M, seam_span[1] - SEAM_END_MARGIN_M)
    image_x, image_y, image_w, image_h = MAP_IMAGE
    seam_x, y = on_screen(HALF_WIDTH_M, north)
    checks = [
        (on_screen(0, north)[0], y, PLANTED, "the first pass"),
        (on_screen(PLANTER_WIDTH_M, north)[0], y, PLANTED, "the second pass"),
        (on_screen(-HALF_WIDTH_M - BOUNDARY_MARGIN_M / 2, north)[0], y, PLANTABLE, "inside the boundary, west"),
        (on_screen(PLANTER_WIDTH_M + HALF_WIDTH_M + BOUNDARY_MARGIN_M / 2, north)[0], y, PLANTABLE,
         "inside the boundary, east"),
        (on_screen(-HALF_WIDTH_M - 3 * BOUNDARY_MARGIN_M, north)[0], y, UNPLANTABLE, "outside the boundary, west"),
        (on_screen(PLANTER_WIDTH_M + HALF_WIDTH_M + 3 * BOUNDARY_MARGIN_M, north)[0], y, UNPLANTABLE,
         "outside the boundary, east"),
    ]
    for x, check_y, _, what in checks:
        if not (image_x <= x < image_x + image_w and image_y <= check_y < image_y + image_h):
            return "%s at (%d, %d) lies outside the map image %s" % (what, x, check_y, MAP_IMAGE), None
    problem = first_mismatch(shot, checks)
    if problem is not None:
        return problem, None
    seam = [pixel(shot, x, y) for x in range(seam_x - SEAM_SEARCH_PX, seam_x + SEAM_SEARCH_PX + 1)]
    if BLACK not in seam:
        return "no black pass line on the seam at (%d, %d): %s" % (seam_x, y, seam), None
    return None, (seam_x, y)


def check_field_view(run, work, seam_span):
    """Screenshots until one shows both passes, the seam line and the boundary
    (the map thread may send a view's image in parts)."""
    shot = os.path.join(work, "field.png")
    last = ["no screenshot taken"]

    def shown():
        last[0], seam = field_view_problem(run, shot, seam_span)
        return seam

    seam = run.wait_for(shown, FIELD_VIEW_S, lambda: "the map tile: " + last[0])
    print("PASS: the map tile shows both passes, the seam line at (%d, %d) and the boundary" % seam)


def check_pass_lines(orvane, reporter, work):
    lines_path = lambda: os.path.join(field_folder(work), "passlines.vec")
    write_boundary(work)
    with Run(orvane, work, "debug", ["--d_mapping_gui"]) as run:
        run.wait_for(lambda: READY_LINE in run.text(), GIVE_UP_S, "no running connectors")
        # A line reaches the file when it is finished: the edge has left the first pass's ground.
        span = run.wait_for(lambda: seam_span_m(lines_path()), LINES_GIVE_UP_S, "no finished pass line along the seam")
        if span[1] - span[0] < 2 * SEAM_END_MARGIN_M + 1:
            fail("the line along the seam runs only from %.1f m to %.1f m north" % span)
        check_field_view(run, work, span)
        run.stop()
    records = vector_records(lines_path())
    seam = seam_map_x()
    along = lines_along_seam(records)
    if not along:
        fail("no pass line lies along the seam at x=%.1f: %s" % (seam, records))
    planted = report(reporter, field_folder(work)).get("planted.tm")
    if planted is None:
        fail("no planted.tm")
    # Both passes, from the first's west row to the second's east row: an outer row
    # reaches no further than its centre without planted ground beside it.
    outer_row_m = HALF_WIDTH_M - ROW_SPACING_M / 2
    east_low, east_high = planted_east_span(planted)
    if not (east_low <= -outer_row_m + 1.0 and east_high >= PLANTER_WIDTH_M + outer_row_m - 1.0):
        fail("planted.tm lies %.1f m to %.1f m east of the first pass's line, not over both passes"
             % (east_low, east_high))

    points = sum(len(line) for line in records)
    with Run(orvane, work, "reopened") as run:
        run.wait_for(lambda: LOADED_LINES.search(run.text()), GIVE_UP_S, "no loaded pass lines")
        run.stop()
        loaded = LOADED_LINES.search(run.text())
    if (int(loaded.group(1)), int(loaded.group(2))) != (points, len(records)):
        fail("the reopened field loaded %s, not the %d points of %d lines written"
             % (loaded.group(0), points, len(records)))
    print("PASS: %d pass lines, %d along the seam at x=%.1f; planted %s" % (len(records), len(along), seam,
                                                                           planted["lon"]))


def main():
    orvane, runtime, simfile_writer, reporter = (os.path.abspath(path) for path in sys.argv[1:5])
    pass_lines = "--pass-lines" in sys.argv[5:]
    for tool in ("import", "convert") + (("ogr2ogr",) if pass_lines else ()):
        if shutil.which(tool) is None:
            print("SKIP: %s is missing" % tool)
            sys.exit(77)
    ensure_under_xvfb()
    work = tempfile.mkdtemp()
    try:
        shutil.copytree(runtime, work, dirs_exist_ok=True)
        subprocess.run([simfile_writer, os.path.join(work, "simdata", "sim_data.dat"), str(PASS_LENGTH_M)],
                       check=True)
        os.chdir(work)
        if pass_lines:
            check_pass_lines(orvane, reporter, work)
        else:
            check_one_pass(orvane, reporter, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
