#!/usr/bin/env python3
"""Plants on the simulator with a VTLML prescription and checks the run
screen's map tile. The working folder is prepared from runtime/ with a
simulation file of 40 m passes (a 16-row planter drives north from
41.5 N 93.6 W). A two-zone VTLML file, written here in the file's current
layout, lies in ./mapping: a 30000-seed zone west of the first pass's line
and a 34000-seed zone east of it. The factory configuration's field names it
as its prescription, "M/two_zones.xml", with the attribute "population".

The mapping control thread loads the prescription when the field is
selected: the debug log tells of the prescription map being made and holds
no line of the popup that the file could not be loaded. On the first pass
the map tile comes to show on either side of the planter the colour of
the zone that lies there: two different colours, neither the plain
plantable ground of a field without a prescription.

Exits 77 (skipped) when Xvfb or ImageMagick is missing."""
import os
import subprocess
import sys

from screen_session import Session, fail, pixel, skip_without

PASS_LENGTH_M = 40.0
START_LATITUDE = 41.5
START_LONGITUDE = -93.6
# Each zone reaches this far (degrees) west or east of the pass's line, and
# north and south of the start.
ZONE_SIZE_DEG = 0.003
PRESCRIPTION = "two_zones.xml"
ATTRIBUTE = "population"
BUILT_LINE = "Mapping: Showing size"
NOT_LOADED = "could not be loaded"
GIVE_UP_S = 60
PLANTABLE = (173, 255, 173)
# The map tile in the six-tile cell, the planter in its middle: ground of the
# west and the east zone either side of it.
WEST = (240, 305)
EAST = (350, 305)


def ring(west, south, east, north):
    """A closed ring as VTLML coordinates, clockwise on the ground."""
    corners = [(west, south), (west, north), (east, north), (east, south), (west, south)]
    return " ".join("%.14f,%.14f" % corner for corner in corners)


def zone(number, rate, coordinates):
    return ("            <vtlml:zone>\n"
            "                <vtlml:id>%d</vtlml:id>\n"
            "                <vtlml:mapUnitId>%d</vtlml:mapUnitId>\n"
            "                <vtlml:attributes>\n"
            "                    <vtlml:attribute>\n"
            "                        <vtlml:name>%s</vtlml:name>\n"
            "                        <vtlml:value>%d.000000</vtlml:value>\n"
            "                        <vtlml:uom></vtlml:uom>\n"
            "                    </vtlml:attribute>\n"
            "                </vtlml:attributes>\n"
            "                <vtlml:geometry srsName=\"http://www.opengis.net/gml/srs/epsg.xml#4326\">\n"
            "                    <gml:Polygon>\n"
            "                        <gml:exterior>\n"
            "                            <gml:LinearRing>\n"
            "                                <gml:coordinates>%s</gml:coordinates>\n"
            "                            </gml:LinearRing>\n"
            "                        </gml:exterior>\n"
            "                    </gml:Polygon>\n"
            "                </vtlml:geometry>\n"
            "                <vtlml:insidePivot>false</vtlml:insidePivot>\n"
            "            </vtlml:zone>\n" % (number, number, ATTRIBUTE, rate, coordinates))


def two_zone_document(west, south, split, east, north, owner=""):
    """A VTLML prescription of field Field0 (owner: the client and farm
    elements after its name, if any) with a 30000-seed zone west of the
    longitude split and a 34000-seed zone east of it, between the latitudes
    south and north."""
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<vtlml:field xmlns:vtlml=\"http://vtlml.example/vtlml/1.2.0\" xmlns:gml=\"http://www.opengis.net/gml\">\n"
            "    <vtlml:name>Field0</vtlml:name>\n" + owner +
            "    <vtlml:exteriorMultiBoundary srsName=\"http://www.opengis.net/gml/srs/epsg.xml#4326\">\n"
            "        <gml:Envelope>\n"
            "            <gml:lowerCorner>%.14f %.14f</gml:lowerCorner>\n"
            "            <gml:upperCorner>%.14f %.14f</gml:upperCorner>\n"
            "        </gml:Envelope>\n"
            "    </vtlml:exteriorMultiBoundary>\n"
            "    <vtlml:mapUnitVRPrescription>\n"
            "        <vtlml:attributes>\n"
            "            <vtlml:attribute>\n"
            "                <vtlml:id>1</vtlml:id>\n"
            "                <vtlml:type>Seed</vtlml:type>\n"
            "                <vtlml:name>%s</vtlml:name>\n"
            "            </vtlml:attribute>\n"
            "        </vtlml:attributes>\n"
            "    </vtlml:mapUnitVRPrescription>\n"
            "    <vtlml:vrConfig>\n"
            "        <vtlml:zones>\n" % (west, south, east, north, ATTRIBUTE)
            + zone(1, 30000, ring(west, south, split, north))
            + zone(2, 34000, ring(split, south, east, north))
            + "        </vtlml:zones>\n"
            "    </vtlml:vrConfig>\n"
            "</vtlml:field>\n")


def write_prescription(work):
    west = START_LONGITUDE - ZONE_SIZE_DEG
    east = START_LONGITUDE + ZONE_SIZE_DEG
    south = START_LATITUDE - ZONE_SIZE_DEG
    north = START_LATITUDE + ZONE_SIZE_DEG
    text = two_zone_document(west, south, START_LONGITUDE, east, north)
    os.makedirs(os.path.join(work, "mapping"), exist_ok=True)
    with open(os.path.join(work, "mapping", PRESCRIPTION), "w") as out:
        out.write(text)
    with open(os.path.join(work, "etc", "config.txt"), "a") as config:
        config.write("[Field Configurations]\n"
                     "field_selected\tfield_name\tfield_client_name\tfield_farm_name\tfield_prescription_name\t"
                     "field_prescription_attribute\n"
                     "Yes\tField0\tDefault Client\tDefault Farm\tM/%s\t%s\n"
                     "[Farm Configurations]\nfarm_name\tfarm_client_name\nDefault Farm\tDefault Client\n"
                     "[Client Configurations]\nclient_name\nDefault Client\n" % (PRESCRIPTION, ATTRIBUTE))


def main():
    orvane, runtime, simfile_writer = (os.path.abspath(path) for path in sys.argv[1:4])
    skip_without("Xvfb", "import", "convert")
    with Session(runtime, 480) as session:
        subprocess.run([simfile_writer, os.path.join(session.work, "simdata", "sim_data.dat"), str(PASS_LENGTH_M)],
                       check=True)
        write_prescription(session.work)
        program = session.start(orvane, "debug", [])
        program.wait_for_dashboard()
        program.wait_for(lambda: BUILT_LINE in program.text(), GIVE_UP_S, "no prescription map was made")
        shot = os.path.join(session.work, "shot.png")
        colours = [None, None]

        def zones_problem(png):
            colours[:] = [pixel(png, x, y) for x, y in (WEST, EAST)]
            if colours[0] == colours[1]:
                return "both zones show the same colour %s at %s and %s" % (colours[0], WEST, EAST)
            if PLANTABLE in colours:
                return "a zone shows plain plantable ground: west %s, east %s" % tuple(colours)
            return None

        program.wait_for_screen(shot, zones_problem, GIVE_UP_S)
        program.stop()
        if NOT_LOADED in program.text():
            fail("the debug log tells the prescription could not be loaded")
        print("PASS: the zones show %s west and %s east of the strip" % tuple(colours))


if __name__ == "__main__":
    main()
