#!/usr/bin/env python3
"""A season on the display, by taps only, on the simulator.

1. A fresh working folder's first start shows the run screen. The Setup
   tab's screens set a 16-row planter on 30-inch rows, air row clutches
   with one swath section a row, drive motor 1 seeding every row, a custom
   hybrid planted on every row of the active crop and a single population
   set point of 34,000 seeds/ac, in single setting until the display learns
   the Lintrel module that the row clutches and the drive motor need (the
   simulator builds it when its replay starts over), which makes it
   variable rate;
   the field screens make a client, its farm and a field, made active.
   The saved working set holds all of it.
2. The USB folder "./usb" holds a prescription shapefile of two rate zones
   and the field's boundary shapefile, both written by ogr2ogr from GeoJSON;
   the Data tab's import brings them into "./mapping", the boundary becomes
   the field's by its name, and the field screen's prescription and
   attribute lists make the prescription the field's, which makes the
   field's seeding rate automatic.
3. The simulator plants two adjacent 60 m passes north and south from
   41.5 N 93.6 W: on the first pass the seed drive is commanded the rate of
   the zone the passes lie in (not its default or the set point), the
   population tile's target is that rate and its population within 5 % of
   it (the simulated rows plant the simulation file's 32,000); once the line
   between the passes is finished, the map tile shows, on a row across
   both, the planted passes, the black line on the seam, both zones west of
   them inside the boundary and grey outside it.
4. The run screen's "Field Acres" tile (put in place of "Flip Planter"
   through the Dash View's button setup) shows the field's acres to its one
   decimal, and a tap on it opens the counter details, which show the
   field's acres and seed units; the Setup tab's field panel shows the
   acres planted, and the field's counters and summary hold acres and seeds
   within 2 % of what the simulation file makes of the seconds planted
   (40 ft at 5 mph, 32,000 seeds/ac).
6. After a restart (without the simulator, whose replay would start a new
   run and clear the coverage) the Setup tab shows the same planter,
   population, hybrid and field, and acres planted; the "Field Acres" tile
   shows the acres the stop stored (the Setup tab's figure before the
   restart was read while the simulator planted on), the program loads the
   field's pass lines, and the field's figures are kept.
5, 7. Then, on the simulator again (season_late_steps): the transfer and
   export screens copy the field's data to the drive, where the packed
   field-map files pass "lzip -t", the shapefiles open in ogrinfo and the
   CSV logs have their column titles; the GPS offset health check runs
   from the health-checks hub until its summary shows the measured offsets,
   and its Enter stores its time in the planter file and turns the hub's
   label of it from yellow to white; the calibration hub's row unit load
   sensor calibration zeroes the simulated first row's 300 lb: the row
   shows 0 lb, the planter file keeps the sensor's reading as its zero
   offset and the system log file the zeroing's event.
8. On the simulator with its cab strip (season_calibrations), once the
   planter screen has set the drive type Lintrel (the Lintrel checks are
   for hydraulic drives): the radar calibration finds the simulated
   radar's pulses per foot, the lift switch calibration the Lintrel
   module's lowered, lifted and planting heights, the swath timing
   calibration its clutches' delays, and the Lintrel voltage/current check
   passes, each stored, and once stopped the system log holds its event;
   these starts replay a recording long enough for a slow operator's
   taps (the simulated tractor and seed sensors end with the recording);
   after a restart the planter file holds the same,
   the calibration hub's radar and lift cells are green, the swath
   screen's "Run Cal" and the health-check hub's Lintrel label white.

The setup runs without the simulator too: its replay would plant while
the screens are tapped.

    season_test.py ORVANE RUNTIME PROTO_DIR SIMFILE_WRITER

Exits 77 (skipped) when Xvfb, ImageMagick, xdotool, protoc or ogr2ogr is missing."""
import json
import os
import re
import subprocess
import sys

import season_calibrations as calibrations
import season_late_steps as late_steps
import season_screens as screens
from orvane_field_summary_test import POPULATION as SIMULATED_POPULATION
from orvane_field_summary_test import (FEET_PER_SECOND, PLANTER_WIDTH_FT, SQUARE_FEET_PER_ACRE, close, counters,
                                       summary_field)
from orvane_planting_test import (BLACK, FIELD_VIEW_S, FIX_LATITUDE, HALF_WIDTH_M, LINES_GIVE_UP_S, MAP_IMAGE,
                                  METERS_PER_DEGREE, PASS_LENGTH_M, PLANTABLE, PLANTED, PLANTER_WIDTH_M, READY_LINE,
                                  SEAM_END_MARGIN_M, SEAM_SEARCH_PX, START_LATITUDE, UNPLANTABLE, east_longitude,
                                  north_latitude, LOADED_LINES, seam_span_m, settled_shot, vector_records, view_placement)
from screen_session import (EVENT_POPUP_GROUP, GIVE_UP_S, Session, box_pixels, dark, decoded_planter_config,
                            decoded_section, fail, pixel, skip_without, text_width)

# The setup and the restart run without the simulated GPS and modules,
# whose replay plants from its start and clears the coverage at each start.
STANDING_OPTIONS = ["--d_mapping_gui", "--d_window_texts", "--comm_port_gps=/dev/null", "--comm_port_a=/dev/null"]
PLANTING_OPTIONS = ["--d_popups", "--d_tile_texts", "--d_mapping_gui", "--d_gps_mux", "--d_planter_control"]
ROWS = 16
POPULATION = 34000
HYBRID = "Zorro"
CLIENT, FARM, FIELD = "Rivers", "Hill", "East 40"
FIELD_UNIQUE = "East_40"
BOUNDARY = FIELD_UNIQUE + "_B01"
PRESCRIPTION = "Seeding"
RATE_ATTRIBUTE = "Rate"
# Metres east of the first pass's line: the zones meet at ZONE_SPLIT_M, west
# of the passes; the boundary's west edge lies west of that.
ZONE_SPLIT_M = -9.0
BOUNDARY_WEST_M = -12.0
ZONE_REACH_M = 250.0
# The Setup tab's value boxes that a restart keeps as they were: rows,
# spacing, the population set points, the hybrids, the field's name. Not its
# acres planted, which grow until the stop.
FIELD_VALUE_BOX = (286, 148, 240, 28)
ACRES_PLANTED_BOX = (288, 206, 236, 24)
SETUP_TAB_BOXES = [(9, 148, 116, 29), (9, 203, 116, 29), (10, 275, 240, 105), (300, 270, 220, 105), FIELD_VALUE_BOX]
# The population tile: the population, then its scale's three figures,
# the target in the middle.
POPULATION_TILE = re.compile(r"Tile \d+: Population \| ([\d.]+) \| [\d.]+ \| ([\d.]+) \| [\d.]+ \|")
# The event popup a seeding drive's Lintrel module raises while its radar is
# not calibrated.
RADAR_EVENT = (EVENT_POPUP_GROUP, 784)
# The rate and command of drive motor 1's first row.
DRIVE_RATE = re.compile(r"VR drive 0\[0\]:  ([\d.]+) \((\d+)\)")
POPULATION_TOLERANCE = 0.05
PASS_GIVE_UP_S = 120
# Where the map tile is read, metres east of the first pass's line: each
# pass, the zones west of them and the ground outside the boundary; the
# pass line lies between the first pass's east edge and the second's west edge.
MAP_POINTS = [("first pass", 0.0), ("second pass", PLANTER_WIDTH_M), ("east zone", -7.6), ("west zone", -10.5),
              ("outside", -14.5)]
# The passes lie in the east zone, whose rate is neither the drive's default
# (32,000) nor the set point, and within 5 % of the simulation file's 32,000.
EAST_ZONE_RATE, WEST_ZONE_RATE = 31000, 26000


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
    match = re.search(r'client \{\s*name: "%s".*?farm \{\s*name: "%s".*?(field \{\s*name: "%s".*?\n    \})'
                      % (CLIENT, FARM, FIELD), tree, re.S)
    return match.group(1) if match else ""


def population_mode_of(decoded):
    """The population mode of a decoded planter configuration (its default when not written)."""
    block = re.search(r"^population \{\n(.*?)^\}", decoded, re.M | re.S)
    mode = re.search(r"^  mode: (\w+)$", block.group(1) if block else "", re.M)
    return mode.group(1) if mode else "POPULATION_MODE_SINGLE_SETTING"


def lintrel_expected(decoded):
    """Whether a decoded planter configuration expects a Lintrel module."""
    block = re.search(r"^lintrel \{\n(.*?)^\}", decoded, re.M | re.S)
    return block is not None and re.search(r"^  expected: true$", block.group(1), re.M) is not None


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
    if "set_point: %d\n" % POPULATION not in decoded:
        problems.append("no set point %d" % POPULATION)
    # A Lintrel module expected rules the single setting out.
    expected = lintrel_expected(decoded)
    mode = population_mode_of(decoded)
    if mode != ("POPULATION_MODE_VARIABLE_RATE" if expected else "POPULATION_MODE_SINGLE_SETTING"):
        problems.append("the population mode is %s with %s Lintrel module expected" % (mode, "a" if expected else "no"))
    drives = decoded[decoded.find("\nvariable_rate {"):]
    first_drive = decoded_section(drives, "planting_drive_section")
    driven = [int(value) for value in re.findall(r"\n  row_section: (-?\d+)", drives)][:ROWS]
    if "state: VR_DRIVE_STATE_SEEDING" not in first_drive or "rows: ACTIVE_ROWS_ALL" not in first_drive or \
            driven != [0] * ROWS:
        problems.append("drive motor 1 does not seed every row (rows driven by %s)" % driven)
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
    screens.set_seeding_drive_on_all_rows(run)
    screens.go_home(run, screens.DRIVE_MOTOR_WINDOW)
    screens.open_setup_tab(run)
    screens.add_hybrid_on_all_rows(run, HYBRID, shots)
    screens.set_swath_section_per_row(run, ROWS, shots)
    run.screenshot(os.path.join(shots, "swath_sections.png"))
    screens.go_home(run, screens.SWATH_WINDOW)
    screens.show_field_acres_tile(run, shots)
    screens.open_setup_tab(run)
    screens.create_client_farm_field(run, CLIENT, FARM, FIELD, shots)
    screens.make_field_active(run, shots)
    run.screenshot(os.path.join(shots, "field_active.png"))
    run.wait_for(lambda: not setup_problems(work, proto_dir), GIVE_UP_S,
                 lambda: "the saved working set: " + "; ".join(setup_problems(work, proto_dir)))


def prescription_saved(work, proto_dir):
    field = saved_field(work, proto_dir)
    return ('prescription_name: "M/%s"' % PRESCRIPTION in field and RATE_ATTRIBUTE in field
            and 'boundary_name: "M/%s"' % BOUNDARY in field)


def setup_tab_pixels(run, shots, name, expected=None):
    """The Setup tab's planter, population, hybrid and field boxes once it
    shows the field's name and acres planted (and, given expected boxes,
    once it shows those); then Home."""
    screens.open_setup_tab(run)
    png = os.path.join(shots, name + ".png")

    def problem(shot):
        if text_width(shot, FIELD_VALUE_BOX, dark) == 0 or text_width(shot, ACRES_PLANTED_BOX, dark) == 0:
            return "no field name or acres planted shown"
        if expected is not None and [box_pixels(shot, box) for box in SETUP_TAB_BOXES] != expected:
            return "the Setup tab does not show what it showed before the restart"
        return None

    run.wait_for_screen(png, problem, GIVE_UP_S)
    pixels = [box_pixels(png, box) for box in SETUP_TAB_BOXES]
    screens.go_home(run, screens.SETUP_WINDOW)
    return pixels


def north_m(run):
    fixes = FIX_LATITUDE.findall(run.text())
    return (float(fixes[-1]) - START_LATITUDE) * METERS_PER_DEGREE if fixes else None


def population_problem(run):
    """What the seed drive's latest command and the population tile's latest
    figures lack while planting the first pass, or None: the drive is
    commanded the east zone's rate, the tile's target is that rate and its
    population within 5 % of it."""
    text = run.text()
    drives = DRIVE_RATE.findall(text)
    if not drives or float(drives[-1][0]) != EAST_ZONE_RATE or int(drives[-1][1]) == 0:
        return "drive motor 1 is commanded %s, not the zone's %d" % (drives[-1:] or "nothing", EAST_ZONE_RATE)
    lines = POPULATION_TILE.findall(text)
    if not lines:
        return "no population tile line"
    shown, target = (float(value) * 1000 for value in lines[-1])
    if target != EAST_ZONE_RATE:
        return "the population tile's target is %.0f, not the zone's %d" % (target, EAST_ZONE_RATE)
    if abs(shown - EAST_ZONE_RATE) > POPULATION_TOLERANCE * EAST_ZONE_RATE:
        return "the population tile shows %.0f, not within 5 %% of the zone's %d" % (shown, EAST_ZONE_RATE)
    return None


def expect_radar_event(run):
    """Leaves the uncalibrated radar's event popup of this start to
    answer_radar_event: the waits before it answer no showing of it."""
    run.expect_popups(RADAR_EVENT)


def answer_radar_event(run):
    """Waits for the uncalibrated radar's event popup of a start on the
    simulator and answers it "OK", as the operator would."""
    run.answer_popup(RADAR_EVENT, 1)


def field_view_problem(run, shot, seam_span):
    """What a settled screenshot of the map tile lacks on the row across both
    passes nearest its middle, or None: the planted passes, the black line
    between them, both zones west of them inside the boundary and grey
    outside it."""
    view = settled_shot(run, shot)
    if view is None:
        return "the map view moved during the screenshot"
    on_screen, north = view_placement(*view, seam_span[0] + SEAM_END_MARGIN_M, seam_span[1] - SEAM_END_MARGIN_M)
    image_x, image_y, image_w, image_h = MAP_IMAGE
    points = {what: on_screen(east_m, north) for what, east_m in MAP_POINTS}
    outside = [what for what, (x, y) in points.items()
               if not (image_x <= x < image_x + image_w and image_y <= y < image_y + image_h)]
    if outside:
        return "%s lie outside the map image" % outside
    colours = {what: pixel(shot, x, y) for what, (x, y) in points.items()}
    # Planted ground over a zone is drawn in a colour of its own.
    if colours["first pass"] != colours["second pass"] or colours["first pass"] in (
            colours["east zone"], colours["west zone"], PLANTABLE, UNPLANTABLE):
        return "the passes show %s" % colours
    if colours["outside"] != UNPLANTABLE or colours["east zone"] == colours["west zone"] or \
            {colours["east zone"], colours["west zone"]} & {PLANTED, PLANTABLE, UNPLANTABLE}:
        return "west of the passes the tile shows %s, not two zones inside the boundary and grey outside" % colours
    seam_x, y = on_screen(HALF_WIDTH_M, north)
    if BLACK not in [pixel(shot, x, y) for x in range(seam_x - SEAM_SEARCH_PX, seam_x + SEAM_SEARCH_PX + 1)]:
        return "no black pass line on the seam at (%d, %d)" % (seam_x, y)
    return None


def field_data_folder(work, proto_dir):
    """The field's folder under ./data, named by its uuid."""
    uuid = re.search(r'uuid: "([^"]+)"', saved_field(work, proto_dir))
    if uuid is None:
        fail("the saved field has no uuid")
    return os.path.join(work, "data", uuid.group(1))


def planting(session, orvane, work, proto_dir, shots):
    """Step 3: the simulator plants the first pass, where the population
    tile is read, and the second; once the line between them is finished
    the map tile is read across both, and the program stopped."""
    run = session.start(orvane, "planting", PLANTING_OPTIONS)
    expect_radar_event(run)
    run.wait_for_dashboard()
    os.environ["DISPLAY"] = run.env["DISPLAY"]
    run.wait_for(lambda: READY_LINE in run.text(), GIVE_UP_S, "no running connectors")
    last = ["no check made"]

    def population_shown():
        if (north_m(run) or 0) > PASS_LENGTH_M:
            fail("the first pass ended before the population tile showed the zone's rate: " + last[0])
        last[0] = population_problem(run)
        return last[0] is None

    run.wait_for(population_shown, PASS_GIVE_UP_S, lambda: last[0])
    answer_radar_event(run)
    lines = os.path.join(field_data_folder(work, proto_dir), "passlines.vec")
    span = run.wait_for(lambda: seam_span_m(lines), LINES_GIVE_UP_S, "no finished pass line between the passes")

    def field_shown():
        last[0] = field_view_problem(run, os.path.join(shots, "both_passes.png"), span)
        return last[0] is None

    run.wait_for(field_shown, FIELD_VIEW_S, lambda: "the map tile: " + last[0])
    return run


def summary_problems(work, proto_dir):
    """What the field's summary and counters lack against the simulation
    file, as a list: the acres of its 40 ft planter at its 5 mph over the
    seconds planted, and its population times those acres, within 2 %."""
    values = counters(work)
    field = summary_field(work, proto_dir)
    expected = field["planting_time"] * FEET_PER_SECOND * PLANTER_WIDTH_FT / SQUARE_FEET_PER_ACRE
    problems = []
    if not close(values["acres_a"], expected) or not close(field["acres"], expected):
        problems.append("%.4f acres counted, %.4f in the summary, %.4f for %.0f s planted"
                        % (values["acres_a"], field["acres"], expected, field["planting_time"]))
    if not close(field["seeds"], SIMULATED_POPULATION * expected):
        problems.append("%d seeds in the summary, %.0f from the file" % (field["seeds"], SIMULATED_POPULATION * expected))
    return problems


def check_summary(work, proto_dir, tile_acres):
    """Step 4: the field's summary and counters hold the simulation file's
    figures, and the Field Acres tile showed the summary's acres just
    before the stop."""
    problems = summary_problems(work, proto_dir)
    acres = summary_field(work, proto_dir)["acres"]
    if tile_acres is None or abs(tile_acres - acres) > TILE_ACRES_TOLERANCE:
        problems.append("the Field Acres tile showed %s before the stop, the summary holds %.4f acres"
                        % (tile_acres, acres))
    if problems:
        fail("; ".join(problems))


FIELD_ACRES_TILE = re.compile(r"Tile \d+: Field \| Acres \| ([\d.]+)$", re.M)
# The population tile once no row plants: at a pass's end, or standing.
NOT_PLANTING_LINE = r"Tile \d+: Population \| 0\.0 \| Not Planting$"
FIELD_ACRES_CELL = (514, 145)
COUNTER_DETAILS_WINDOW = 10
# The counter details' field acres and seed units boxes.
FIELD_COUNTER_BOXES = [(96, 286, 96, 22), (276, 286, 136, 22)]


# The tile's one decimal, and what the simulator plants between the tile's
# last figure and the stop.
TILE_ROUNDING = 0.05 + 1e-9
TILE_ACRES_TOLERANCE = TILE_ROUNDING + 0.02


def field_acres_shown(run):
    """The Field Acres tile's latest figure, or None."""
    shown = FIELD_ACRES_TILE.findall(run.text())
    return float(shown[-1]) if shown else None


def wait_between_passes(run):
    """Waits until the population tile says the planter plants no more (at
    a pass's end), so that the summary at the stop holds whole passes: the
    first seconds of a pass count their time before their seeds."""
    run.wait_for_line(NOT_PLANTING_LINE, len(run.text()), PASS_GIVE_UP_S)


def check_field_counters_shown(run, shots):
    """Step 4 on the screen while planting: once the "Field Acres" tile
    shows acres, a tap on it opens the counter details, which show the
    field's acres and seed units."""
    run.wait_for(lambda: (field_acres_shown(run) or 0) > 0, GIVE_UP_S, "the Field Acres tile shows no acres")
    screens.tap_and_wait(run, FIELD_ACRES_CELL, screens.switch_line(COUNTER_DETAILS_WINDOW), screens.DASHBOARD_WINDOW)
    run.wait_for_screen(os.path.join(shots, "counter_details.png"),
                        lambda png: None if all(text_width(png, box, dark) > 0 for box in FIELD_COUNTER_BOXES)
                        else "the field counters show no acres or seed units", GIVE_UP_S)
    screens.go_home(run, COUNTER_DETAILS_WINDOW)


def restart(session, orvane, work, proto_dir, shots, setup_tab, lines):
    """Step 6: the restarted program shows the same Setup tab and, on the
    Field Acres tile, the acres the stop stored, and loads the field's pass
    lines; the field's figures are kept."""
    run = session.start(orvane, "restart", STANDING_OPTIONS + ["--d_tile_texts"])
    run.wait_for_dashboard()
    loaded = run.wait_for(lambda: LOADED_LINES.search(run.text()), GIVE_UP_S, "no loaded pass lines")
    if (int(loaded.group(1)), int(loaded.group(2))) != lines:
        fail("the restart loaded %s, not the %d points of %d pass lines written" % ((loaded.group(0),) + lines))
    setup_tab_pixels(run, shots, "setup_tab_again", setup_tab)
    stored = summary_field(work, proto_dir)["acres"]
    run.wait_for(lambda: abs((field_acres_shown(run) or -1.0) - stored) <= TILE_ROUNDING, GIVE_UP_S,
                 lambda: "the Field Acres tile shows %s, the stop stored %.4f acres" % (field_acres_shown(run), stored))
    if summary_problems(work, proto_dir):
        fail("after the restart: " + "; ".join(summary_problems(work, proto_dir)))
    run.stop()


def write_recording(simfile_writer, work, options=()):
    """The simulation file of the season's passes, with the writer's options given."""
    subprocess.run([simfile_writer, os.path.join(work, "simdata", "sim_data.dat"), str(PASS_LENGTH_M)] +
                   late_steps.SIMFILE_OPTIONS + list(options), check=True)


def main():
    orvane, runtime, proto_dir, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:5])
    skip_without("Xvfb", "convert", "xdotool", "protoc", "ogr2ogr")
    # The screen's height leaves room for the simulated cab strip.
    with Session(runtime, 576) as session:
        work = session.work
        shots = os.path.join(work, "shots")
        os.makedirs(shots)
        write_recording(simfile_writer, work)
        write_drive(os.path.join(work, "usb"))
        run = session.start(orvane, "setup", STANDING_OPTIONS)
        run.wait_for_dashboard()
        run.screenshot(os.path.join(shots, "first_start.png"))
        set_up(run, work, proto_dir, shots)
        screens.import_prescriptions_and_boundaries(run, shots, 2)
        screens.go_home(run, screens.IMPORT_WINDOW)
        screens.open_setup_tab(run)
        screens.open_active_field(run, shots)
        screens.pick_prescription(run, shots, PRESCRIPTION, RATE_ATTRIBUTE)
        run.wait_for(lambda: prescription_saved(work, proto_dir), GIVE_UP_S,
                     lambda: "the saved field does not name the prescription and boundary: %r"
                     % saved_field(work, proto_dir))
        screens.go_home(run, screens.FIELD_WINDOW)
        run.stop()

        run = planting(session, orvane, work, proto_dir, shots)
        check_field_counters_shown(run, shots)
        setup_tab = setup_tab_pixels(run, shots, "setup_tab_planted")
        wait_between_passes(run)
        tile_acres = field_acres_shown(run)
        run.stop()
        check_summary(work, proto_dir, tile_acres)
        records = vector_records(os.path.join(field_data_folder(work, proto_dir), "passlines.vec"))
        restart(session, orvane, work, proto_dir, shots, setup_tab,
                (sum(len(line) for line in records), len(records)))
        # The simulator's replay clears the field's coverage at its start,
        # so the export and the health check run after the restart's checks.
        run = session.start(orvane, "late", PLANTING_OPTIONS + [
            option for option in late_steps.OPTIONS if option not in PLANTING_OPTIONS])
        expect_radar_event(run)
        run.wait_for_dashboard()
        run.wait_for(lambda: READY_LINE in run.text(), GIVE_UP_S, "no running connectors")
        answer_radar_event(run)
        late_steps.export_field_to_usb(run, work, os.path.join(work, "usb"))
        late_steps.run_health_check(run, work, proto_dir)
        late_steps.run_calibration(run, work, proto_dir)
        run.stop()
        late_steps.check_calibration_logged(work)
        write_recording(simfile_writer, work, ["--duration=%d" % calibrations.RECORDING_S])
        calibration_options = PLANTING_OPTIONS + calibrations.OPTIONS
        run = session.start(orvane, "calibrations", calibration_options)
        run.wait_for_dashboard()
        screens.open_setup_tab(run)
        screens.set_lintrel_drives(run)
        run.wait_for(lambda: "drive_system: DRIVE_SYSTEM_HYDRAULIC\n" in decoded_planter_config(work, proto_dir),
                     GIVE_UP_S, "the saved planter never held the Lintrel drive type")
        screens.go_home(run, screens.SETUP_WINDOW)
        results = calibrations.run_calibrations(run, work, proto_dir, shots)
        run.stop()
        calibrations.check_lintrel_logged(work)
        run = session.start(orvane, "calibrations-kept", calibration_options)
        run.wait_for_dashboard()
        calibrations.check_kept(run, work, proto_dir, shots, results)
        run.stop()
    print("PASS")


if __name__ == "__main__":
    main()
