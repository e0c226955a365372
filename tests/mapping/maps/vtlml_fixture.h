// VTLML prescription files written by hand for the tests, one element per
// line with four blanks per level: the current layout (attributes under
// mapUnitVRPrescription, zones under vrConfig) and the older one
// (soilTypePrescriptions and mgmtZones).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vtlml_fixture {

// The tests fill this with nested braces in the order values, exterior, interiors, so moving a
// member would break them or change their meaning.
struct Zone {
  // Attribute name and value text, in file order.
  std::vector<std::pair<std::string, std::string>> values;
  // "lon,lat lon,lat ..." texts.
  std::string exterior;
  // One text for each hole, in the same form as the exterior. An empty list writes no interior
  // elements.
  std::vector<std::string> interiors;
};

// One Field can feed both layouts, and the defaults leave just the zones to fill in. Texts go into
// the XML unescaped, so they must not contain characters such as & or <.
struct Field {
  std::string client = "Hansen Farms";
  std::string farm = "Home";
  std::string name = "North 40";
  // The names announced in the file header. They are not checked against the names in the zones,
  // so a test can make the two differ.
  std::vector<std::string> attributes = {"population"};
  // Longitude, a blank, then latitude, whereas ring points put a comma between the two. The
  // corners are written as given and not worked out from the zones.
  std::string lower_corner = "-93.60200000000000 41.50000000000000";
  std::string upper_corner = "-93.60000000000000 41.50100000000000";
  std::vector<Zone> zones;
};

// Level 2 gives eight blanks. The line end is added here, so callers can simply join the results.
inline std::string line(int level, const std::string& text) { return std::string(4 * level, ' ') + text + "\n"; }

// The name is used in both tags and so cannot carry XML attributes; elements that need them are
// opened and closed with line(). An empty text gives an opening and a closing tag with nothing
// between.
inline std::string element(int level, const std::string& name, const std::string& text) {
  return line(level, "<" + name + ">" + text + "</" + name + ">");
}

// The text is put together from top to bottom, and nothing checks the nesting: each opening line()
// needs its closing one at the same level.
inline std::string current_layout(const Field& field) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += line(0,
              "<vtlml:field xmlns:vtlml=\"http://vtlml.example/vtlml/1.2.0\" "
              "xmlns:gml=\"http://www.opengis.net/gml\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">");
  xml += line(1, "<vtlml:systemOrigin>") + element(2, "vtlml:vendor", "Veltrin") +
         element(2, "vtlml:product", "Terravo Express") + element(2, "vtlml:version", "2017.1.3") +
         line(1, "</vtlml:systemOrigin>");
  xml += element(1, "vtlml:name", field.name) + element(1, "vtlml:id", "7") +
         element(1, "vtlml:tillableAcres", "40.000000");
  xml += line(1, "<vtlml:client>") + element(2, "vtlml:id", "1") + element(2, "vtlml:name", field.client) +
         line(1, "</vtlml:client>");
  xml += line(1, "<vtlml:farm>") + element(2, "vtlml:id", "2") + element(2, "vtlml:name", field.farm) +
         line(1, "</vtlml:farm>");
  // The extent of the whole field, taken from the two corner members.
  xml += line(1, "<vtlml:exteriorMultiBoundary srsName=\"http://www.opengis.net/gml/srs/epsg.xml#4326\">") +
         line(2, "<gml:Envelope>") + element(3, "gml:lowerCorner", field.lower_corner) +
         element(3, "gml:upperCorner", field.upper_corner) + line(2, "</gml:Envelope>") +
         line(1, "</vtlml:exteriorMultiBoundary>");
  xml += element(1, "vtlml:createdDate", "") + element(1, "vtlml:modifiedDate", "") +
         element(1, "vtlml:exportedDate", "") + line(1, "<vtlml:mapUnits>") + line(1, "</vtlml:mapUnits>");
  xml += line(1, "<vtlml:mapUnitVRPrescription>") + line(2, "<vtlml:attributes>");
  // Describes the attributes without any rates, the values element staying empty. The rates follow
  // with the zones, tied to these entries by name. The ids count from 1.
  for (std::size_t i = 0; i < field.attributes.size(); ++i) {
    xml += line(3, "<vtlml:attribute>") + element(4, "vtlml:id", std::to_string(i + 1)) +
           element(4, "vtlml:type", "Seed") + element(4, "vtlml:name", field.attributes[i]) +
           element(4, "vtlml:overPlantPct", "0.000000") + element(4, "vtlml:uom", "Seeds/Acre") +
           line(5, "<vtlml:values>") + line(5, "</vtlml:values>") + line(3, "</vtlml:attribute>");
  }
  xml += line(2, "</vtlml:attributes>") + line(1, "</vtlml:mapUnitVRPrescription>");
  xml += line(1, "<vtlml:vrConfig>") + line(2, "<vtlml:zones>");
  for (std::size_t z = 0; z < field.zones.size(); ++z) {
    const Zone& zone = field.zones[z];
    xml += line(3, "<vtlml:zone>") + element(4, "vtlml:id", std::to_string(z + 1)) +
           element(4, "vtlml:mapUnitId", "1") + line(4, "<vtlml:attributes>");
    for (const auto& [name, value] : zone.values) {
      xml += line(5, "<vtlml:attribute>") + element(6, "vtlml:name", name) + element(6, "vtlml:value", value) +
             element(6, "vtlml:uom", "") + line(5, "</vtlml:attribute>");
    }
    // The envelope of every zone is the same single point, whatever its ring. A reader that took
    // the zone's extent from here would get an area of zero; the true outline is in the
    // coordinates.
    xml += line(4, "</vtlml:attributes>") +
           line(4, "<vtlml:geometry srsName=\"http://www.opengis.net/gml/srs/epsg.xml#4326\">") +
           line(5, "<gml:Envelope>") + element(6, "gml:lowerCorner", "-93.6 41.5") +
           element(6, "gml:upperCorner", "-93.6 41.5") + line(5, "</gml:Envelope>") + line(5, "<gml:Polygon>") +
           line(6, "<gml:exterior>") + line(7, "<gml:LinearRing>") + element(8, "gml:coordinates", zone.exterior) +
           line(7, "</gml:LinearRing>") + line(6, "</gml:exterior>");
    // Holes follow the exterior inside the same polygon, each in an interior element of its own.
    for (const std::string& interior : zone.interiors) {
      xml += line(6, "<gml:interior>") + line(7, "<gml:LinearRing>") + element(8, "gml:coordinates", interior) +
             line(7, "</gml:LinearRing>") + line(6, "</gml:interior>");
    }
    xml += line(5, "</gml:Polygon>") + line(4, "</vtlml:geometry>") + element(4, "vtlml:insidePivot", "false") +
           line(3, "</vtlml:zone>");
  }
  xml += line(2, "</vtlml:zones>") + line(1, "</vtlml:vrConfig>") + line(0, "</vtlml:field>");
  return xml;
}

// The same data as current_layout but with plain element names, without namespace prefixes, ids or
// units.
inline std::string older_layout(const Field& field) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + line(0, "<field>");
  xml += element(1, "name", field.name) + line(1, "<client>") + element(2, "name", field.client) +
         line(1, "</client>") + line(1, "<farm>") + element(2, "name", field.farm) + line(1, "</farm>");
  // The lower corner becomes the south-west point and the upper one the north-east point, in the
  // same text form as in the current layout.
  xml += line(1, "<boundary>") + line(2, "<maxExtents>") + line(3, "<southWestCorner>") + line(4, "<Point>") +
         element(5, "coordinates", field.lower_corner) + line(4, "</Point>") + line(3, "</southWestCorner>") +
         line(3, "<northEastCorner>") + line(4, "<Point>") + element(5, "coordinates", field.upper_corner) +
         line(4, "</Point>") + line(3, "</northEastCorner>") + line(2, "</maxExtents>") + line(1, "</boundary>");
  xml += line(1, "<soilTypePrescriptions>");
  for (const std::string& attribute : field.attributes) {
    xml += line(2, "<soilPrescription>") + element(3, "name", attribute) + element(3, "type", "Seed") +
           line(2, "</soilPrescription>");
  }
  xml += line(1, "</soilTypePrescriptions>") + line(1, "<mgmtZones>");
  for (const Zone& zone : field.zones) {
    xml += line(2, "<zone>") + line(3, "<prescriptions>");
    // Here too a zone names its attribute by text, so the name has to match a soilPrescription
    // above for the two to belong together.
    for (const auto& [name, value] : zone.values) {
      xml += line(4, "<zonePrescription>") + element(5, "name", name) + element(5, "value", value) +
             line(4, "</zonePrescription>");
    }
    xml += line(3, "</prescriptions>") + line(3, "<boundary>") + line(4, "<Polygon>") + line(5, "<exterior>") +
           line(6, "<LinearRing>") + element(7, "coordinates", zone.exterior) + line(6, "</LinearRing>") +
           line(5, "</exterior>");
    for (const std::string& interior : zone.interiors) {
      xml += line(5, "<interior>") + line(6, "<LinearRing>") + element(7, "coordinates", interior) +
             line(6, "</LinearRing>") + line(5, "</interior>");
    }
    xml += line(4, "</Polygon>") + line(3, "</boundary>") + line(2, "</zone>");
  }
  xml += line(1, "</mgmtZones>") + line(0, "</field>");
  return xml;
}

// A closed square ring, its south-west corner at (longitude, latitude);
// clockwise on the ground unless counter_clockwise.
inline std::string square(double longitude, double latitude, double side, bool counter_clockwise = false) {
  // std::to_string writes six decimals, about 0.1 m of latitude, so finer differences between
  // coordinates vanish.
  const auto point = [](double lon, double lat) { return std::to_string(lon) + "," + std::to_string(lat); };
  // The order is south-west, north-west, north-east, south-east and back to the start. The first
  // point is repeated because a linear ring has to be closed.
  std::vector<std::string> points = {point(longitude, latitude), point(longitude, latitude + side),
                                     point(longitude + side, latitude + side), point(longitude + side, latitude),
                                     point(longitude, latitude)};
  // Reverses the direction but keeps the south-west corner first and last. The list copies the
  // points before the old ones are replaced.
  if (counter_clockwise) points = {points[0], points[3], points[2], points[1], points[0]};
  std::string text;
  // The blank goes before each point but the first, so the text has none at either end.
  for (const std::string& p : points) text += (text.empty() ? "" : " ") + p;
  return text;
}

// Two zones side by side, the west one at 30000 and the east one at 34000.
inline Field two_zone_field() {
  // The default corners fit these zones exactly: two squares of 0.001 degrees, from -93.602 to
  // -93.600 and from 41.500 to 41.501, sharing the edge at -93.601.
  Field field;
  field.zones = {{{{"population", "30000.000000"}}, square(-93.602, 41.5, 0.001), {}},
                 {{{"population", "34000.000000"}}, square(-93.601, 41.5, 0.001), {}}};
  return field;
}

}  // namespace vtlml_fixture
