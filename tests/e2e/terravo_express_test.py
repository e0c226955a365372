#!/usr/bin/env python3
"""The Terravo Express screen reached by taps from the run screen, end to
end: a county soil map loaded from the USB drive's folder, a rate changed,
saved, and found again after a restart.

Before the first start the factory configuration puts the Lintrel tile
first on the run screen and gives the field the boundary "M/field_boundary",
a square that ogr2ogr writes from GeoJSON into ./mapping. The drive's
folder ./usb holds the unpacked county data set "IA001": a soil shapefile
(also from GeoJSON) of two soil types, A and B, each covering half of the
field, and its three survey tables. With --enable_terravo_express, a tap on
the Lintrel tile opens window 77 and Up opens window 83, whose map shows the
red boundary. "Get USDA Soil Map for Field" lists the county; its row starts
the soil-map load on a worker thread, which ends in the editing state with
both soil types at the factory population of 29,000 seeds. "Select All Soil Types" and
"+500" raise both rates, and Enter ("Save Rx To Field") writes the field's
"<unique name>_TVE.xml" and assigns it to the field. After a restart the
same taps reach window 83, which asks whether to edit or delete the
prescription; "Edit" loads it, the map shows both soil types' colours, and
"Edit Existing Zones" lists them again. Each run must exit 0. Exits 77
(skipped) when Xvfb, ImageMagick, xdotool or ogr2ogr is missing.

    terravo_express_test.py ORVANE RUNTIME"""
import glob
import json
import os
import subprocess
import sys
import tempfile

from orvane_lintrel_control_test import place_lintrel_tile
from screen_session import (DASHBOARD_WINDOW, GIVE_UP_S, SCREEN_POPUP_ADDED, Session, box_pixels, fail, popup_key,
                            read_text, skip_without, tap_and_wait, wait_for_log)

LINTREL_TILE = (95, 60)
UP_CELL = (590, 240)
ENTER_CELL = (590, 140)
SOIL_MAP_BUTTON = (460, 183)
COUNTY_ROW = (300, 120)
SELECT_ALL_BUTTON = (344, 443)
STEP_UP_BUTTON = (149, 443)
LOAD_BUTTON = 1
CONTROL_WINDOW, EXPRESS_WINDOW = 77, 83
CONTROL_LINE = r"Window: do_switch\(77="
EXPRESS_LINE = r"Window: do_switch\(83="
CREATING_LINE = r"Creating new prescription"
LOADED_LINE = r"about to load rx file: .*_TVE\.xml"
MAP = (11, 100, 368, 306)
FIRST_ROW_SWATCH = (520, 112)
RED = (255, 0, 0)
WHITE = (255, 255, 255)
OUTLINE_FILL = (255, 255, 127)
SOUTH, WEST, SIDE = 41.5, -93.6, 0.004
POPULATION = 29000  # the factory configuration's population
STEP = 500


def square(south, west, side):
    return [[[west, south], [west + side, south], [west + side, south + side], [west, south + side],
             [west, south]]]


def write_shapefile(path, features):
    """path (.shp, .shx, .dbf) from GeoJSON polygon features given as (rings, properties)."""
    collection = {"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": properties, "geometry": {"type": "Polygon", "coordinates": rings}}
        for rings, properties in features]}
    with tempfile.TemporaryDirectory() as source_dir:
        source = os.path.join(source_dir, "features.geojson")
        with open(source, "w") as out:
            json.dump(collection, out)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", path, source], check=True)


def survey_line(cells):
    """A survey table line with cells at their positions, empty ones between."""
    return "|".join(cells.get(i, "") for i in range(max(cells) + 1)) + "\n"


def quoted(text):
    return '"%s"' % text


def write_county(work):
    folder = os.path.join(work, "usb", "terravo-express", "IA001", "soil_ia001")
    half = SIDE / 2
    write_shapefile(os.path.join(folder, "spatial", "soilmu_a_ia001.shp"),
                    [(square(SOUTH - 0.001, WEST - 0.001, half + 0.001), {"MUKEY": "100"}),
                     (square(SOUTH - 0.001, WEST + half, half + 0.002), {"MUKEY": "200"})])
    tables = os.path.join(folder, "tabular")
    os.makedirs(tables, exist_ok=True)
    lines = {
        "mapunit.txt": [{0: quoted("A"), 1: quoted("Clay loam"), 23: quoted("100")},
                        {0: quoted("B"), 1: quoted("Sand"), 23: quoted("200")}],
        "comp.txt": [{1: "80", 3: quoted("Clarion"), 52: "90", 107: quoted("100"), 108: quoted("co1")},
                     {1: "60", 3: quoted("Webster"), 52: "70", 107: quoted("200"), 108: quoted("co2")}],
        "ccrpyd.txt": [{0: quoted("Corn"), 3: "180", 8: "1", 10: quoted("co1"), 11: quoted("y1")},
                       {0: quoted("Corn"), 3: "150", 8: "1", 10: quoted("co2"), 11: quoted("y2")}],
    }
    for name, rows in lines.items():
        with open(os.path.join(tables, name), "w") as out:
            out.write("".join(survey_line(row) for row in rows))


def prepare(work):
    config = os.path.join(work, "etc", "config.txt")
    place_lintrel_tile(config)
    write_shapefile(os.path.join(work, "mapping", "field_boundary.shp"), [(square(SOUTH, WEST, SIDE), {"ID": 1})])
    with open(config, "a") as out:
        out.write("[Field Configurations]\n"
                  "field_selected\tfield_name\tfield_client_name\tfield_farm_name\tfield_boundary_name\n"
                  "Yes\tField0\tDefault Client\tDefault Farm\tM/field_boundary\n"
                  "[Farm Configurations]\nfarm_name\tfarm_client_name\nDefault Farm\tDefault Client\n"
                  "[Client Configurations]\nclient_name\nDefault Client\n")
    write_county(work)


def open_express(orvane):
    """From the run screen to window 83; returns the log offset before the tap that opens it."""
    orvane.wait_for_dashboard()
    tap_and_wait(orvane, LINTREL_TILE, CONTROL_LINE, DASHBOARD_WINDOW)
    after = len(orvane.text())
    tap_and_wait(orvane, UP_CELL, EXPRESS_LINE, CONTROL_WINDOW)
    return after


def map_colours(png):
    return {tuple(pixel) for row in box_pixels(png, MAP) for pixel in row}


def red_boundary(png):
    return None if RED in map_colours(png) else "the map shows no red boundary"


def soil_colours(png):
    """The map's colours other than the white ground, the outline's and the zone edges'."""
    return map_colours(png) - {WHITE, OUTLINE_FILL, RED, (0, 0, 0)}


def two_soil_types(png):
    found = soil_colours(png)
    return None if len(found) >= 2 else "the map shows %d soil colours" % len(found)


def row_swatch_in(colours):
    """The first soil-type row's swatch shows one of the map's soil colours."""
    def problem(png):
        seen = tuple(box_pixels(png, (FIRST_ROW_SWATCH[0], FIRST_ROW_SWATCH[1], 1, 1))[0][0])
        return None if seen in colours else "the first row's swatch is %r, no soil colour of the map" % (seen,)
    return problem


def dismiss_popup(orvane, shot, after):
    """Answers the screen's popup posted past the log offset, once it shows."""
    popup = popup_key(wait_for_log(orvane, SCREEN_POPUP_ADDED, after, GIVE_UP_S))
    orvane.wait_for_popup(popup, shot)
    orvane.answer_popup(popup)


def saved_prescription(work):
    files = glob.glob(os.path.join(work, "data", "*", "*_TVE.xml"))
    return files[0] if len(files) == 1 else None


def main():
    skip_without("Xvfb", "import", "convert", "xdotool", "ogr2ogr")
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    with Session(runtime, 480) as session:
        prepare(session.work)
        shot = os.path.join(session.work, "screen.png")
        orvane = session.start(orvane_path, "soil-map", ["--enable_terravo_express"])
        open_express(orvane)
        orvane.wait_for_screen(os.path.join(session.work, "boundary.png"), red_boundary, GIVE_UP_S)

        orvane.tap(*SOIL_MAP_BUTTON, window=EXPRESS_WINDOW)
        orvane.wait_for(lambda: os.path.isdir(os.path.join(session.work, "usb", "terravo-express")), GIVE_UP_S,
                        "no drive folder")
        orvane.screenshot(os.path.join(session.work, "county_list.png"))
        after = len(orvane.text())
        tap_and_wait(orvane, COUNTY_ROW, CREATING_LINE, EXPRESS_WINDOW)
        dismiss_popup(orvane, shot, after)
        orvane.wait_for_screen(os.path.join(session.work, "soil_map.png"), two_soil_types, GIVE_UP_S)

        orvane.tap(*SELECT_ALL_BUTTON, window=EXPRESS_WINDOW)
        orvane.tap(*STEP_UP_BUTTON, window=EXPRESS_WINDOW)
        orvane.screenshot(os.path.join(session.work, "raised.png"))
        orvane.tap(*ENTER_CELL, window=EXPRESS_WINDOW)
        orvane.wait_for(lambda: saved_prescription(session.work), GIVE_UP_S, "no _TVE.xml was written")
        saved = saved_prescription(session.work)
        rate = str(POPULATION + STEP)
        orvane.wait_for(lambda: rate in read_text(saved), GIVE_UP_S, "the saved prescription holds no %s" % rate)
        cff = os.path.join(session.work, "config", "cff_config.dat")
        reference = ("F/" + os.path.basename(saved)).encode()
        orvane.wait_for(lambda: os.path.exists(cff) and reference in open(cff, "rb").read(), GIVE_UP_S,
                        "the field was not given its prescription %s" % reference)
        orvane.stop()

        orvane = session.start(orvane_path, "restarted", ["--enable_terravo_express", "--d_detailed_log"])
        question = popup_key(wait_for_log(orvane, SCREEN_POPUP_ADDED, open_express(orvane), GIVE_UP_S))
        orvane.wait_for_popup(question, shot)
        orvane.answer_popup(question, LOAD_BUTTON, LOADED_LINE)
        orvane.wait_for_screen(os.path.join(session.work, "reloaded.png"), two_soil_types, GIVE_UP_S)
        reloaded = soil_colours(os.path.join(session.work, "reloaded.png"))
        orvane.tap(*SOIL_MAP_BUTTON, window=EXPRESS_WINDOW)
        orvane.wait_for_screen(os.path.join(session.work, "edit_again.png"), row_swatch_in(reloaded), GIVE_UP_S)
        orvane.stop()


if __name__ == "__main__":
    main()
