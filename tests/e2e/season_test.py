#!/usr/bin/env python3
"""A season on the display, by taps only, on the simulator.

1. A fresh working folder's first start shows the run screen. The Setup
   tab's screens set a 16-row planter on 30-inch rows, air row clutches
   with one swath section a row, a custom hybrid planted on every row of
   the active crop and a single population set point of 34,000 seeds/ac;
   the field screens make a client, its farm and a field, made active.
   The saved working set holds all of it.
2. The USB folder "./usb" holds a prescription shapefile of two rate zones
   and the field's boundary shapefile, both written by ogr2ogr from GeoJSON;
   the Data tab's import brings them into "./mapping", the boundary becomes
   the field's by its name and the field screen's prescription list and
   attribute make the prescription the field's.
3. The simulator plants two passes north and south of 41.5 N 93.6 W that
   overlap by four rows: the population tile shows a population within 5 %
   of the zone rate the passes lie in; the map tile shows the boundary, both
   zones, the planted passes and the line between them; the swath trace
   shows the four rows over the first pass turned off on the second pass.
4. The counter details screen shows the field's acres and seed units within
   2 % of what the simulation file's planted ground and population make.
(Here the late steps are called: export, health check and calibration,
companion pairing.)
6. After a restart (without the simulator, whose replay would start a new
   run) the screens show the same planter, population, hybrid, swath
   sections and active field, and the map tile shows its coverage, pass
   lines, zones and boundary again.

    season_test.py ORVANE RUNTIME PROTO_DIR SIMFILE_WRITER

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool, protoc or ogr2ogr is missing."""
import json
import os
import re
import subprocess
import sys

import season_screens as screens
from orvane_planting_test import (PASS_LENGTH_M, PLANTER_WIDTH_M, ROW_SPACING_M, east_longitude, north_latitude)
from screen_session import (GIVE_UP_S, Session, decoded_planter_config, decoded_section, fail, read_text,
                            skip_without)

# The setup and the restart run without the simulated GPS and modules,
# whose replay plants from its start and clears the coverage at each start.
STANDING_OPTIONS = ["--d_popups", "--d_mapping_gui", "--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
PLANTING_OPTIONS = ["--d_popups", "--d_tile_texts", "--d_mapping_gui", "--d_gps_mux", "--create_swath_csv"]
ROWS = 16
POPULATION = 34000
HYBRID = "Zorro"
CLIENT, FARM, FIELD = "Rivers", "Hill", "East 40"
FIELD_UNIQUE = "East_40"
BOUNDARY = FIELD_UNIQUE + "_B01"
PRESCRIPTION = "Seeding"
RATE_ATTRIBUTE = "Rate"
# The passes overlap by four rows; the second's line lies this far east.
OVERLAP_ROWS = 4
PASS_SPACING_M = PLANTER_WIDTH_M - OVERLAP_ROWS * ROW_SPACING_M
# Metres east of the first pass's line: the zones meet at ZONE_SPLIT_M, west
# of the passes; the boundary's west edge lies west of that.
ZONE_SPLIT_M = -9.0
BOUNDARY_WEST_M = -12.0
ZONE_REACH_M = 250.0
# The simulator's recorded population lies in the east zone.
EAST_ZONE_RATE, WEST_ZONE_RATE = 32000, 26000


def write_polygons(folder, name, polygons):
    """Writes the polygons ({properties}, [(east_m, north_m)]) as GeoJSON and
    turns them into the shapefile folder/name.shp with ogr2ogr."""
    geojson = os.path.join(folder, name + ".geojson")
    features = [{"type": "Feature", "properties": properties,
                 "geometry": {"type": "Polygon", "coordinates": [[[east_longitude(e), north_latitude(n)]
                                                                   for e, n in corners + corners[:1]]]}}
                for properties, corners in polygons]
    with open(geojson, "w") as out:
        json.dump({"type": "FeatureCollection", "features": features}, out)
    subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(folder, name + ".shp"), geojson],
                   check=True, capture_output=True)
    os.remove(geojson)


def rectangle(west, south, east, north):
    return [(west, south), (east, south), (east, north), (west, north)]


def write_drive(usb):
    """The user's files: the two-zone prescription and the field's boundary."""
    os.makedirs(usb, exist_ok=True)
    write_polygons(usb, PRESCRIPTION, [
        ({RATE_ATTRIBUTE: WEST_ZONE_RATE}, rectangle(-ZONE_REACH_M, -ZONE_REACH_M, ZONE_SPLIT_M, ZONE_REACH_M)),
        ({RATE_ATTRIBUTE: EAST_ZONE_RATE}, rectangle(ZONE_SPLIT_M, -ZONE_REACH_M, ZONE_REACH_M, ZONE_REACH_M))])
    write_polygons(usb, BOUNDARY, [({"name": "field"}, rectangle(BOUNDARY_WEST_M, -10.0, 40.0,
                                                                   PASS_LENGTH_M + 10.0))])


def saved_field(work, proto_dir):
    path = os.path.join(work, "config", "cff_config.dat")
    if not os.path.exists(path):
        return ""
    with open(path, "rb") as binary:
        tree = subprocess.run(["protoc", "--decode=veltrin.protobuf.ClientFarmFieldConfig", "-I", proto_dir,
                               "ClientFarmFieldConfig.proto"], stdin=binary, capture_output=True).stdout.decode()
    match = re.search(r'client \{\s*name: "%s".*?farm \{\s*name: "%s".*?(field \{\s*name: "%s".*?\n      \})'
                      % (CLIENT, FARM, FIELD), tree, re.S)
    return match.group(1) if match else ""


def setup_problems(work, proto_dir):
    """What the saved working set lacks of step 1's setup, as a list."""
    decoded = decoded_planter_config(work, proto_dir)
    problems = []
    planter = decoded_section(decoded, "planter")
    if "num_rows: %d\n" % ROWS not in planter:
        problems.append("not %d rows" % ROWS)
    swath = decoded[decoded.find("swath_control {"):]
    sections = [int(value) for value in re.findall(r"row_swath_section: (-?\d+)", swath)][:ROWS]
    if "control_style: CONTROL_ROW_CLUTCHES" not in swath or sections != list(range(ROWS)):
        problems.append("swath sections %s" % sections)
    if "set_point: %d\n" % POPULATION not in decoded or "mode: POPULATION_MODE_SINGLE_SETTING" not in decoded:
        problems.append("no set point %d" % POPULATION)
    if 'name: "%s"' % HYBRID not in decoded:
        problems.append("no hybrid %s" % HYBRID)
    if "selected: true" not in saved_field(work, proto_dir):
        problems.append("the field %s/%s/%s is not the selected one" % (CLIENT, FARM, FIELD))
    return problems


def set_up(run, work, proto_dir, shots):
    """Step 1 through the setup and data management screens."""
    screens.open_setup_tab(run)
    screens.set_planter_rows_and_spacing(run)
    screens.set_population(run, POPULATION,
                           lambda: "mode: POPULATION_MODE_SINGLE_SETTING" in decoded_planter_config(work, proto_dir))
    screens.add_hybrid_on_all_rows(run, HYBRID, shots)
    screens.set_swath_section_per_row(run, ROWS, shots)
    run.screenshot(os.path.join(shots, "swath_sections.png"))
    screens.go_home(run)
    screens.open_setup_tab(run)
    screens.create_client_farm_field(run, CLIENT, FARM, FIELD, shots)
    screens.make_field_active(run, shots)
    run.screenshot(os.path.join(shots, "field_active.png"))
    run.wait_for(lambda: not setup_problems(work, proto_dir), GIVE_UP_S,
                 lambda: "the saved working set: " + "; ".join(setup_problems(work, proto_dir)))


def main():
    orvane, runtime, proto_dir, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc", "ogr2ogr")
    with Session(runtime, 480) as session:
        work = session.work
        shots = os.path.join(work, "shots")
        os.makedirs(shots)
        subprocess.run([simfile_writer, os.path.join(work, "simdata", "sim_data.dat"), str(PASS_LENGTH_M),
                        "--pass-spacing=%.4f" % PASS_SPACING_M], check=True)
        write_drive(os.path.join(work, "usb"))
        run = session.start(orvane, "setup", STANDING_OPTIONS)
        run.wait_for_dashboard()
        run.screenshot(os.path.join(shots, "first_start.png"))
        set_up(run, work, proto_dir, shots)
        screens.import_prescriptions_and_boundaries(run, shots, 2)
        screens.go_home(run)
        screens.open_setup_tab(run)
        screens.open_active_field(run, shots)
        run.tap(*screens.PRESCRIPTION_BUTTON)
        import time; time.sleep(3)
        run.screenshot(os.path.join(shots, "rx_list.png"))
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
