// The VTLML prescription input map: what parse takes from either layout,
// the zones and indexes render makes, ring winding and damaged coordinates,
// files that fail, and documents that try to reach outside the file.
#include "mapping/maps/vtlml_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "geo/geometry/point_geometry.h"
#include "geo/polygon/ring_orientation.h"
#include "geo/prescription/index_table.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "io/safe_xml_input.h"
#include "mapping/maps/vtlml_fixture.h"
#include "mapping/maps/vtlml_text_pass.h"
#include "mapping/maps/vtlml_zone_builder.h"
#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace Mapping {
namespace {

using veltrin::mapping::IndexTable;
using veltrin::mapping::LatLon;
using veltrin::mapping::MapPoint;
using veltrin::mapping::PrescriptionAttributeTable;
using Zones = std::vector<veltrin::mapping::MultipartPolygon<MapPoint>>;
using Lines = std::vector<std::string>;

// Takes the place of a real rasterizer and keeps a copy of each multipart polygon handed to it, so
// a test can compare what was drawn with what was listed. A call to draw_polygon or draw_line
// fails the test: zones must be drawn as multipart shapes.
class RecordingRasterizer : public veltrin::mapping::Rasterizer<MapPoint> {
 public:
  void draw_polygon(const std::vector<MapPoint>&, uint32_t, const veltrin::mapping::OutlineColor*, int32_t) override {
    ADD_FAILURE();
  }
  void draw_multipart_polygon_xy(const veltrin::mapping::MultipartPolygon<MapPoint>& shape, uint8_t fill,
                                 uint8_t mask_interiors) override {
    // An EXPECT rather than an ASSERT, so a shape drawn with the wrong flags is still recorded and
    // later comparisons stay meaningful.
    EXPECT_TRUE(fill != 0 && mask_interiors != 0);
    drawn.push_back(shape);
  }
  void draw_line(MapPoint, MapPoint, uint32_t, float) override { ADD_FAILURE(); }

  Zones drawn;
};

// The parser under test and map_point both work from this format. Expected and parsed points
// therefore pass through the same conversion and can be compared exactly, without a tolerance.
veltrin::mapping::TileMapFormat zone_format() {
  veltrin::mapping::TileMapFormat format;
  format.zoom = 20;
  format.bits_per_pixel = 8;
  return format;
}

// Builds a table in which motor n runs attribute n. The count is read before the name is pushed,
// so the first name links motor 0 to attribute 0 and the second motor 1 to attribute 1. An empty
// list gives a table with nothing to match.
PrescriptionAttributeTable table_of(const std::vector<std::string>& names) {
  PrescriptionAttributeTable table;
  for (const std::string& name : names) {
    table.motor_attribute[table.attribute_count()] = table.attribute_count();
    table.attributes.push_back({name, veltrin::mapping::kProductSeeding});
  }
  return table;
}

// Compares values, ring kinds and points in order, so the same ring started at another corner
// counts as different. Sizes are checked before elements, which keeps the indexes into b in range.
bool same_zones(const Zones& a, const Zones& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].value != b[i].value || a[i].parts.size() != b[i].parts.size()) return false;
    for (std::size_t k = 0; k < a[i].parts.size(); ++k) {
      if (a[i].parts[k].kind != b[i].parts[k].kind || a[i].parts[k].points != b[i].parts[k].points) return false;
    }
  }
  return true;
}

// Takes longitude first, as the coordinate text does, whereas LatLon is filled latitude first.
// Swapping them here would shift all the expected points.
MapPoint map_point(double longitude, double latitude) {
  return veltrin::mapping::geo_to_map_point(zone_format(), LatLon{latitude, longitude});
}

class VtlmlParserTest : public ::testing::Test {
 protected:
  // The log is emptied at the end so that tests comparing the complete list of lines see only what
  // they caused themselves.
  VtlmlParserTest() {
    EXPECT_TRUE(register_safe_xml_input());
    take_log_lines();
  }

  std::string write(const std::string& name, const std::string& text) const {
    write_file_text(dir_.file(name), text);
    return dir_.file(name);
  }

  // Zones of the file rendered against names into a fresh list and table.
  Zones zones_of(const std::string& path, const std::vector<std::string>& names, IndexTable* table = nullptr) {
    // No parse call comes first: render on a fresh parser has to read the file by itself. A failed
    // render is reported here, but the zones gathered so far are still returned.
    VtlmlParser parser(path);
    Zones zones;
    EXPECT_TRUE(parser.render(zone_format(), table_of(names), nullptr, &zones, nullptr, table));
    return zones;
  }

  TempDir dir_;
};

TEST_F(VtlmlParserTest, ParseTakesNamesCornersAndAttributesFromEitherLayout) {
  vtlml_fixture::Field field = vtlml_fixture::two_zone_field();
  // The repeated name is deliberate. The parser has to keep the file's order and its duplicates,
  // not a set of names.
  field.attributes = {"population", "liquid", "population"};
  // Written escaped because the fixture puts the name into XML as it stands; it has to come back
  // as "Back & 40".
  field.name = "Back &amp; 40";
  for (const auto& [file, text] : {std::pair{"current.xml", vtlml_fixture::current_layout(field)},
                                   std::pair{"older.xml", vtlml_fixture::older_layout(field)}}) {
    SCOPED_TRACE(file);
    VtlmlParser parser(write(file, text));
    ASSERT_TRUE(parser.parse());
    EXPECT_EQ(parser.attributes(), (std::vector<std::string>{"population", "liquid", "population"}));
    EXPECT_EQ(parser.client_name(), "Hansen Farms");
    EXPECT_EQ(parser.farm_name(), "Home");
    EXPECT_EQ(parser.field_name(), "Back & 40");
    // The zones are squares 0.001 degrees wide, starting at -93.602 and -93.601, so together they
    // reach from -93.602 to -93.6 and from 41.5 to 41.501.
    LatLon lower;
    LatLon upper;
    parser.extents(lower, upper);
    EXPECT_DOUBLE_EQ(lower.longitude, -93.602);
    EXPECT_DOUBLE_EQ(lower.latitude, 41.5);
    EXPECT_DOUBLE_EQ(upper.longitude, -93.6);
    EXPECT_DOUBLE_EQ(upper.latitude, 41.501);
    EXPECT_EQ(parser.path(), dir_.file(file));
  }
}

TEST_F(VtlmlParserTest, BothLayoutsRenderTheSameZonesAndIndexes) {
  vtlml_fixture::Field field = vtlml_fixture::two_zone_field();
  // The hole spans -93.6008 to -93.6004 and 41.5002 to 41.5006, inside the second zone. Its last
  // argument winds it the way an interior ring should run, so it needs no reversal.
  field.zones[1].interiors = {vtlml_fixture::square(-93.6008, 41.5002, 0.0004, true)};
  const std::vector<std::string> names = {"population"};
  // Each layout fills its own table. With a shared one the second render would find its
  // combinations already there, and the comparison would prove nothing.
  IndexTable current_table(table_of(names));
  IndexTable older_table(table_of(names));
  const Zones current = zones_of(write("current.xml", vtlml_fixture::current_layout(field)), names, &current_table);
  const Zones older = zones_of(write("older.xml", vtlml_fixture::older_layout(field)), names, &older_table);
  EXPECT_TRUE(same_zones(current, older));
  ASSERT_EQ(current.size(), 2u);
  EXPECT_EQ(current[0].value, 1u);
  EXPECT_EQ(current[1].value, 2u);
  ASSERT_EQ(current[1].parts.size(), 2u);
  EXPECT_EQ(current[1].parts[0].kind, veltrin::mapping::kExteriorRing);
  EXPECT_EQ(current[1].parts[1].kind, veltrin::mapping::kInteriorRing);
  EXPECT_EQ(current[0].parts[0].points.size(), 5u);
  EXPECT_EQ(current[0].parts[0].points[0], map_point(-93.602, 41.5));
  // Record 0 reads -1 and belongs to no zone; the rates of the two zones follow as records 1 and
  // 2. That is why two zones make a table of three.
  for (IndexTable* table : {&current_table, &older_table}) {
    ASSERT_EQ(table->size(), 3u);
    EXPECT_EQ(table->value(0, 0), -1.0);
    EXPECT_EQ(table->value(1, 0), 30000.0);
    EXPECT_EQ(table->value(2, 0), 34000.0);
  }
}

TEST_F(VtlmlParserTest, ZoneIndexesFollowTheCombinationsOfTheTableAttributes) {
  vtlml_fixture::Field field;
  field.attributes = {"population", "liquid"};
  // All three zones share one ring, since only their attribute values decide the index here.
  const std::string ring = vtlml_fixture::square(-93.602, 41.5, 0.001);
  // The first two zones both give population 30000 with liquid 5.5, whatever their order in the
  // file, and share index 1. The third differs in liquid alone, 7 instead of 5.5, and gets index
  // 2. With record 0 the table then holds three entries.
  field.zones = {
      {{{"population", "30000"}, {"liquid", "5.5"}}, ring, {}},
      {{{"nitrogen", "120"}, {"liquid", "5.5"}, {"population", "30000"}}, ring, {}},
      {{{"liquid", "7"}, {"population", "30000"}}, ring, {}},
  };
  const std::string path = write("rx.xml", vtlml_fixture::current_layout(field));
  const std::vector<std::string> names = {"population", "liquid"};
  IndexTable table(table_of(names));
  const Zones zones = zones_of(path, names, &table);
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[0].value, 1u);
  EXPECT_EQ(zones[1].value, 1u);  // nitrogen is not in the table
  EXPECT_EQ(zones[2].value, 2u);
  EXPECT_EQ(table.size(), 3u);
  // Without an index table there is nowhere to look up combinations, and each zone carries the
  // value 1.
  for (const auto& zone : zones_of(path, names)) EXPECT_EQ(zone.value, 1u);
  // One attribute of the two: every zone completes on its population.
  IndexTable population_only(table_of({"population"}));
  for (const auto& zone : zones_of(path, {"population"}, &population_only)) EXPECT_EQ(zone.value, 1u);
}

TEST_F(VtlmlParserTest, AZoneMissingATableAttributeGetsNoRecordAndKeepsItsRings) {
  vtlml_fixture::Field field = vtlml_fixture::two_zone_field();
  field.attributes = {"population", "liquid"};
  // Only the first zone gets a liquid value. The second has a population alone and cannot complete
  // the pair the table asks for.
  field.zones[0].values.push_back({"liquid", "5"});
  const std::string path = write("rx.xml", vtlml_fixture::current_layout(field));
  const Zones zones = zones_of(path, {"population", "liquid"});
  ASSERT_EQ(zones.size(), 1u);
  // A single part shows that the ring of the incomplete zone was not added to the record before
  // it.
  ASSERT_EQ(zones[0].parts.size(), 1u);
  EXPECT_EQ(zones[0].parts[0].points[0], map_point(-93.602, 41.5));
  // Without attributes to match, each zone is one record.
  const Zones outlines = zones_of(path, {});
  ASSERT_EQ(outlines.size(), 2u);
  EXPECT_EQ(outlines[1].parts.size(), 1u);
}

TEST_F(VtlmlParserTest, RingsWoundAgainstTheirKindAreReversed) {
  vtlml_fixture::Field field;
  // Three points on one line and back again enclose no area, so the ring has no winding of its
  // own. As an exterior it is treated as not clockwise and reversed: -93.602, -93.601, -93.6
  // becomes -93.602, -93.6, -93.601.
  const std::string collinear = "-93.602,41.5 -93.601,41.5 -93.600,41.5 -93.602,41.5";
  // The exterior and the first hole are wound against their kind and have to be turned round; the
  // second hole already runs the right way and has to stay as it is.
  field.zones = {
      {{{"population", "1"}},
       vtlml_fixture::square(-93.602, 41.5, 0.001, true),
       {vtlml_fixture::square(-93.6018, 41.5002, 0.0004), vtlml_fixture::square(-93.6012, 41.5002, 0.0004, true)}},
      {{{"population", "2"}}, collinear, {}}};
  RecordingRasterizer rasterizer;
  Zones zones;
  VtlmlParser parser(write("rx.xml", vtlml_fixture::current_layout(field)));
  ASSERT_TRUE(parser.render(zone_format(), table_of({"population"}), &rasterizer, &zones, nullptr, nullptr));
  // The rasterizer and the list must receive the same zones in the same order, after the reversal
  // and not before it.
  EXPECT_TRUE(same_zones(rasterizer.drawn, zones));
  ASSERT_EQ(zones.size(), 2u);
  ASSERT_EQ(zones[0].parts.size(), 3u);
  EXPECT_EQ(veltrin::mapping::orientation(zones[0].parts[0].points), veltrin::mapping::kRingClockwise);
  // Reversing a closed ring keeps its first corner, because first and last point are equal. The
  // second point tells the directions apart: it now lies north of the start instead of east.
  EXPECT_EQ(zones[0].parts[0].points[1], map_point(-93.602, 41.501));
  EXPECT_EQ(veltrin::mapping::orientation(zones[0].parts[1].points), veltrin::mapping::kRingCounterClockwise);
  EXPECT_EQ(veltrin::mapping::orientation(zones[0].parts[2].points), veltrin::mapping::kRingCounterClockwise);
  EXPECT_EQ(zones[1].parts[0].points, (std::vector<MapPoint>{map_point(-93.602, 41.5), map_point(-93.6, 41.5),
                                                             map_point(-93.601, 41.5), map_point(-93.602, 41.5)}));
}

TEST_F(VtlmlParserTest, EmptyAndUnreadableCoordinateTokensAreSkipped) {
  // In the first text the outer and doubled blanks make empty tokens, leaving three points. In the
  // second, "x", the three-number token and ",41.5" are all dropped, leaving two; a ring that
  // short is still delivered.
  const struct {
    const char* text;
    std::size_t points;
  } cases[] = {
      {" -93.602,41.5  -93.601,41.5 -93.601,41.501 ", 3},
      {"-93.602,41.5 x -93.601,41.5,0 ,41.5 -93.601,41.501", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    vtlml_fixture::Field field;
    field.zones = {{{{"population", "1"}}, c.text, {}}};
    const Zones zones = zones_of(write("rx.xml", vtlml_fixture::current_layout(field)), {"population"});
    ASSERT_EQ(zones.size(), 1u);
    ASSERT_EQ(zones[0].parts.size(), 1u);
    EXPECT_EQ(zones[0].parts[0].points.size(), c.points);
    // A skipped token must vanish altogether and not leave a point at longitude 0, latitude 0,
    // which would stretch the zone across the globe.
    for (const MapPoint& point : zones[0].parts[0].points) EXPECT_NE(point, map_point(0.0, 0.0));
  }
}

TEST_F(VtlmlParserTest, WritingIsRefusedAndTheMapIsNeverEmpty) {
  // No such file is written: these answers must not depend on the map existing on disk.
  VtlmlParser parser(dir_.file("rx.xml"));
  EXPECT_FALSE(parser.create());
  EXPECT_FALSE(parser.save());
  EXPECT_FALSE(parser.add_polygon({}));
  EXPECT_FALSE(parser.is_empty());
  EXPECT_TRUE(parser.has_db());
  // The full list is compared, so is_empty and has_db must also log nothing.
  EXPECT_EQ(take_log_line_texts(),
            (Lines{"ERROR: VtlmlParser::create not implemented", "Error: VtlmlParser::save not implemented",
                   "Error: VtlmlParser::add_polygon not implemented"}));
}

TEST_F(VtlmlParserTest, TraceLinesNeedTheirOptions) {
  vtlml_fixture::Field field = vtlml_fixture::two_zone_field();
  // Winding one exterior the wrong way provides the single reversal that the line count below
  // includes.
  field.zones[0].exterior = vtlml_fixture::square(-93.602, 41.5, 0.001, true);
  const std::string path = write("rx.xml", vtlml_fixture::current_layout(field));
  // d_dump has no effect by itself; its text lines appear only when d_vtlml is on as well.
  const struct {
    int d_vtlml;
    int d_dump;
    int vtlml_lines;
    bool text_lines;
  } cases[] = {{0, 0, 0, false}, {0, 1, 0, false}, {1, 0, 9, false}, {1, 1, 9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d_vtlml << c.d_dump);
    const ScopedOption vtlml(opt::d_vtlml, c.d_vtlml);
    const ScopedOption dump(opt::d_dump, c.d_dump);
    take_log_lines();
    VtlmlParser parser(path);
    ASSERT_TRUE(parser.parse());
    ASSERT_TRUE(parser.render(zone_format(), table_of({"population"}), nullptr, nullptr, nullptr, nullptr));
    const Lines lines = take_log_line_texts();
    // parse, render, two passes, two entities, two exteriors, one reversal.
    EXPECT_EQ(count_lines_containing(lines, "VTLML: "), c.vtlml_lines);
    // The division turns the expected total into one or none: 9 / 9 is 1 and 0 / 9 is 0.
    EXPECT_EQ(count_lines_containing(lines, "VTLML: Warning: reversed points on part of polygon 0"), c.vtlml_lines / 9);
    // Once in each pass.
    EXPECT_EQ(count_lines_containing(lines,
                                     "XML_TEXT_NODE: /field/vrConfig/zones/zone/attributes/attribute/value: "
                                     "30000.000000"),
              c.text_lines ? 2 : 0);
  }
}

// The result is well-formed XML, so nothing but its depth can make the parser refuse it.
std::string nested(int depth) {
  std::string xml = "<field>";
  for (int i = 0; i < depth; ++i) xml += "<a>";
  for (int i = 0; i < depth; ++i) xml += "</a>";
  return xml + "</field>";
}

// Each entity names the one before it ten times, so e9 stands for 10^9 copies of "lol", about 3 GB
// of text from a file of less than a kilobyte. The parser has to give up instead of expanding it.
std::string entity_bomb() {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE field [\n<!ENTITY e0 \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    xml += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) xml += "&e" + std::to_string(i - 1) + ";";
    xml += "\">\n";
  }
  return xml + "]>\n<field><name>&e9;</name></field>\n";
}

TEST_F(VtlmlParserTest, DamagedFilesFailAndKeepWhatWasReadBefore) {
  const std::string whole = vtlml_fixture::current_layout(vtlml_fixture::two_zone_field());
  // Cut inside the second zone's ring.
  const std::string cut = whole.substr(0, whole.rfind("<gml:coordinates>") + 30);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"cut.xml", cut},
      {"deep.xml", nested(300)},
      {"bomb.xml", entity_bomb()},
      {"not_xml.xml", "population,30000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(c.name, c.text);
    VtlmlParser parser(path);
    EXPECT_FALSE(parser.parse());
    Zones zones;
    EXPECT_FALSE(parser.render(zone_format(), table_of({"population"}), nullptr, &zones, nullptr, nullptr));
    // One line comes from parse and one from render, which reads the file again instead of
    // trusting the earlier failure.
    EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Failed to parse " + path), 2);
    // A false result does not mean empty output: names, attributes and both zones, even the one
    // cut short, are still there. Callers have to go by the return value.
    if (c.text == cut) {
      EXPECT_EQ(parser.field_name(), "North 40");
      EXPECT_EQ(parser.attributes(), std::vector<std::string>{"population"});
      EXPECT_EQ(zones.size(), 2u);
    }
  }
}

TEST_F(VtlmlParserTest, OverlongRingsAndOversizedFilesFailUnreadMissingFilesDoNotOpen) {
  std::string points;
  // The loop includes its bound and so writes one point more than a ring may hold.
  for (std::size_t i = 0; i <= kVtlmlMaxRingPoints; ++i) points += "1,2 ";
  vtlml_fixture::Field field;
  field.zones = {{{{"population", "1"}}, points, {}}};
  const std::string long_ring = write("long_ring.xml", vtlml_fixture::current_layout(field));
  const std::string oversized = dir_.file("oversized.xml");
  write_file_text(oversized, "<field/>");
  // Growing a tiny file sets its size to one byte over the limit without writing 64 MiB from the
  // test.
  std::filesystem::resize_file(oversized, kVtlmlMaxFileBytes + 1);
  Zones zones;
  EXPECT_FALSE(
      VtlmlParser(long_ring).render(zone_format(), table_of({"population"}), nullptr, &zones, nullptr, nullptr));
  EXPECT_FALSE(VtlmlParser(oversized).parse());
  EXPECT_FALSE(VtlmlParser(dir_.file("missing.xml")).parse());
  // The size limit adds its own line before the general failure, whereas a file that cannot be
  // opened gets only the opening error.
  EXPECT_EQ(take_log_line_texts(),
            (Lines{"Failed to parse " + long_ring,
                   oversized + " holds 67108865 bytes, more than the 67108864 bytes a VTLML file may hold",
                   "Failed to parse " + oversized, "Error opening XML file: " + dir_.file("missing.xml")}));
}

TEST_F(VtlmlParserTest, ExternalEntitiesAndDtdsAreNeverRead) {
  // The secret is the very attribute name the table looks for. If the entity were read, the first
  // zone would match and a second record would appear below.
  const std::string secret = write("secret.txt", "population");
  const std::string dtd = write("rx.dtd", "<!ENTITY y \"population\">");
  vtlml_fixture::Field field = vtlml_fixture::two_zone_field();
  field.name = "&x;";
  field.zones[0].values = {{"&x;", "30000"}};
  std::string text = vtlml_fixture::current_layout(field);
  // The DOCTYPE goes in after the first line, because XML wants it behind the declaration and
  // ahead of the root element.
  text.insert(text.find('\n') + 1,
              "<!DOCTYPE vtlml:field SYSTEM \"" + dtd + "\" [\n<!ENTITY x SYSTEM \"file://" + secret + "\">\n]>\n");
  const std::string path = write("rx.xml", text);
  VtlmlParser parser(path);
  ASSERT_TRUE(parser.parse());
  // Parsing succeeds all the same; the unread entity simply adds no text to the name.
  EXPECT_EQ(parser.field_name(), "");
  const Zones zones = zones_of(path, {"population"});
  ASSERT_EQ(zones.size(), 1u);
  // The one record starts at the second zone's corner, so the first zone, whose attribute name
  // stayed unresolved, was the one left out.
  EXPECT_EQ(zones[0].parts[0].points[0], map_point(-93.601, 41.5));
}

}  // namespace
}  // namespace Mapping
