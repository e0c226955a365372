#!/usr/bin/env python3
"""A prescription and a boundary imported from the paired companion tablet
while the simulator plants (60 m passes north from 41.5 N 93.6 W, each next
pass one planter width east). The tablet delivers a shapefile zip holding a
two-zone VTLML prescription "rx.xml" that names the selected field (Default
Client, Default Farm, Field0) and the boundary shapefile "Field0_B01" that
ogr2ogr writes from GeoJSON, and names the zip for import.

Afterwards the files lie in ./mapping, the saved configuration gives the
field the prescription "M/rx.xml" and the boundary "M/Field0_B01", and the
run screen's map tile shows, west of the planted
strips where nothing is planted, the two zones in two colours inside the
boundary and the grey of unplantable ground outside it.

    orvane_rx_import_test.py ORVANE RUNTIME_FOLDER SIMFILE_WRITER

Exits 77 (skipped) when Xvfb, gnutls-cli, ImageMagick or ogr2ogr is missing."""
import io
import json
import os
import subprocess
import sys
import tempfile
import zipfile

from orvane_companion_files_test import SHAPE_FILE_INSTALL, check, complete_download, path_message
from orvane_planting_test import (MAP_IMAGE, PASS_LENGTH_M, PLANTABLE, UNPLANTABLE, east_longitude, north_latitude,
                                  settled_shot, view_placement)
from orvane_vtlml_prescription_test import two_zone_document
from paired_companion import PairedCompanion, new_pairing_key, port_open, wait_until
from screen_session import free_port, pixel, read_text, skip_without, Session

GIVE_UP_S = 60
OPTIONS = ["--common_logging=1", "--d_mapping_gui"]
BUILT_LINE = "Mapping: Showing size"
# East of the start in metres: the zones meet at ZONE_SPLIT_M, the boundary's
# west edge lies at BOUNDARY_WEST_M, and the first pass's strip starts east of
# STRIP_WEST_M. The pixels checked lie between them, clear of each edge.
ZONE_SPLIT_M = -9.0
BOUNDARY_WEST_M = -12.0
STRIP_WEST_M = -6.2
EAST_ZONE_M, WEST_ZONE_M, OUTSIDE_M = -7.6, -10.5, -14.5
ZONE_REACH_M = 250.0
BOUNDARY_NAME = "Field0_B01"


def prescription_text():
    return two_zone_document(east_longitude(-ZONE_REACH_M), north_latitude(-ZONE_REACH_M), east_longitude(ZONE_SPLIT_M),
                             east_longitude(ZONE_REACH_M), north_latitude(ZONE_REACH_M),
                             "    <vtlml:client>\n        <vtlml:name>Default Client</vtlml:name>\n    </vtlml:client>\n"
                             "    <vtlml:farm>\n        <vtlml:name>Default Farm</vtlml:name>\n    </vtlml:farm>\n")


def boundary_files(folder):
    """The boundary shapefile's parts written by ogr2ogr, as {name: bytes}."""
    corners = [(BOUNDARY_WEST_M, -10.0), (60.0, -10.0), (60.0, PASS_LENGTH_M + 10.0),
               (BOUNDARY_WEST_M, PASS_LENGTH_M + 10.0), (BOUNDARY_WEST_M, -10.0)]
    geojson = os.path.join(folder, "boundary.geojson")
    with open(geojson, "w") as out:
        json.dump({"type": "FeatureCollection", "features": [
            {"type": "Feature", "properties": {"name": "field"},
             "geometry": {"type": "Polygon",
                          "coordinates": [[[east_longitude(e), north_latitude(n)] for e, n in corners]]}}]}, out)
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(folder, BOUNDARY_NAME + ".shp"), geojson],
                   check=True)
    parts = {}
    for extension in ("shp", "shx", "dbf"):
        with open(os.path.join(folder, BOUNDARY_NAME + "." + extension), "rb") as part:
            parts[BOUNDARY_NAME + "." + extension] = part.read()
    return parts


def delivery(parts):
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w") as bundle:
        for name, data in parts.items():
            entry = zipfile.ZipInfo("rx/" + name)
            entry.create_system, entry.external_attr = 3, 0o100644 << 16
            bundle.writestr(entry, data)
    return archive.getvalue()


def field_line(work):
    """The saved configuration's line of the selected field, or ""."""
    text = read_text(os.path.join(work, "config", "config.txt"))
    lines = [line for line in text.splitlines() if "\tField0\t" in line or line.startswith("Yes\tField0")]
    return lines[0] if lines else ""


def check_files(work, parts):
    for name, data in parts.items():
        with open(os.path.join(work, "mapping", name), "rb") as stored:
            check(stored.read() == data, "./mapping/%s differs from the delivered file" % name)
    check(wait_until(lambda: "M/rx.xml" in field_line(work) and "M/" + BOUNDARY_NAME in field_line(work), 20),
          "the saved field does not name the imported files: %r" % field_line(work))


def tile_colours(program, shot):
    """The colours at the three points west of the strips in a settled
    screenshot, placed by the map view's base and scale; None while a point
    lies outside the map image or the view moved during the screenshot."""
    view = settled_shot(program, shot)
    if view is None:
        return None
    on_screen, north = view_placement(*view)
    image_x, image_y, image_w, image_h = MAP_IMAGE
    points = {what: on_screen(east_m, north) for what, east_m in
              (("east zone", EAST_ZONE_M), ("west zone", WEST_ZONE_M), ("outside", OUTSIDE_M))}
    if not all(image_x <= x < image_x + image_w and image_y <= y < image_y + image_h for x, y in points.values()):
        return None
    return {what: pixel(shot, x, y) for what, (x, y) in points.items()}


def shows_import(colours):
    if colours is None or colours["outside"] != UNPLANTABLE:
        return False
    zones = (colours["east zone"], colours["west zone"])
    return zones[0] != zones[1] and PLANTABLE not in zones and UNPLANTABLE not in zones


def check_map_tile(program, work):
    """The map tile, redrawn on its own time after the import, comes to show
    the zones inside the boundary and grey outside it."""
    os.environ["DISPLAY"] = program.env["DISPLAY"]
    shot = os.path.join(work, "imported.png")
    colours = [None]

    def shown():
        colours[0] = tile_colours(program, shot)
        return shows_import(colours[0])

    program.wait_for(shown, GIVE_UP_S, lambda: "west of the strips the map tile shows %s: not two zones inside the "
                     "boundary and grey outside" % colours[0])
    return colours[0]


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    orvane, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "gnutls-cli", "import", "ogr2ogr")
    port = free_port()
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), str(PASS_LENGTH_M)],
                       check=True)
        with tempfile.TemporaryDirectory() as folder:
            parts = dict(boundary_files(folder), **{"rx.xml": prescription_text().encode()})
        key = new_pairing_key(session.work)
        program = session.start(orvane, "import", OPTIONS + ["--companion_port=%d" % port])
        program.wait_for_dashboard()
        check(wait_until(lambda: port_open(port), GIVE_UP_S), "the program does not listen with a key file")
        with PairedCompanion(port, key.hex()) as tablet:
            check(tablet.wait_paired(), "the tablet did not pair: " + tablet.log())
            complete_download(tablet, "/tablet/rx.zip", delivery(parts), 9)
            delivered = os.path.join(session.work, "temp/rx.zip")
            check(wait_until(lambda: os.path.exists(delivered), 10), "the zip was not downloaded")
            log_before = len(program.text())
            tablet.send_frame(SHAPE_FILE_INSTALL, path_message("./temp/rx.zip"))
            check(wait_until(lambda: not os.path.exists(delivered), 20), "the delivery was not imported")
            check_files(session.work, parts)
            check(wait_until(lambda: program.text().find(BUILT_LINE, log_before) >= 0, GIVE_UP_S),
                  "no prescription map was made after the import")
            colours = check_map_tile(program, session.work)
        program.stop()
        log = program.text()
        check("could not be loaded" not in log, "the debug log tells a map could not be loaded")
    print("PASS: imported into ./mapping and the field; the map tile shows %s" % colours)
    return 0


if __name__ == "__main__":
    sys.exit(main())
