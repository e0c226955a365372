// Tests of the shapefile reader and writer: lookup tables from attribute
// fields, rendering with zone values, holes and forced exteriors, empty
// parts, the refusals, a written shapefile read back by shapelib's own
// tools, damaged files refused without reading out of bounds, and the
// zones whose rate text holds no number.
#include "geo/prescription/shape_file.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "geo/geo_log.h"
#include "geo/prescription/index_table.h"
#include "geo/prescription/prescription_attributes.h"
#include "geo/raster/rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "shapefile_fixture.h"
#include "support/named_log_capture.h"
#include "support/temp_dir.h"

namespace veltrin::mapping {
namespace {

using shapefile_fixture::Ring;
using shapefile_fixture::Shape;

// Keeps what it is asked to draw.
class ShapeRecordingRasterizer : public Rasterizer<MapPoint> {
 public:
  // Shapes must arrive through the multipart call; a single polygon or a line drawn by the reader
  // fails the test.
  void draw_polygon(const std::vector<MapPoint>&, uint32_t, const OutlineColor*, int32_t) override { ADD_FAILURE(); }
  void draw_multipart_polygon_xy(const MultipartPolygon<MapPoint>& shape, uint8_t fill,
                                 uint8_t mask_interiors) override {
    // The reader must ask for filled shapes with their holes masked out, otherwise a hole would be
    // painted like the zone around it.
    EXPECT_TRUE(fill != 0 && mask_interiors != 0);
    shapes.push_back(shape);
  }
  void draw_line(MapPoint, MapPoint, uint32_t, float) override { ADD_FAILURE(); }

  std::vector<MultipartPolygon<MapPoint>> shapes;
};

TileMapFormat shape_format(uint32_t bits_per_pixel) {
  TileMapFormat format;
  // The zoom has to agree with the to_pixel(20) calls that compute the expected points below.
  format.zoom = 20;
  format.bits_per_pixel = bits_per_pixel;
  return format;
}

Ring shape_square(int column, bool clockwise = true) {
  // Squares are 0.001 degrees wide and start 0.002 apart, so neighbouring columns leave a gap and
  // never share an edge.
  return shapefile_fixture::square_ring(41.0, -93.0 + 0.002 * column, 0.001, clockwise);
}

std::vector<std::string> shape_messages_at(const std::vector<NamedLogCapture::Record>& records, int line) {
  std::vector<std::string> messages;
  for (const auto& record : records) {
    // Log records are picked out by the line number they carry, so the tests depend on those
    // numbers as well as on the texts.
    if (record.line == line) messages.push_back(record.message);
  }
  return messages;
}

// A template because map point and latitude/longitude polygons both carry a value and are compared
// in the same way.
template <typename P>
std::vector<uint32_t> shape_values(const std::vector<MultipartPolygon<P>>& polygons) {
  std::vector<uint32_t> values;
  for (const auto& polygon : polygons) values.push_back(polygon.value);
  return values;
}

// Three squares with RATE and ZONE texts.
std::string write_three_zones(const TempDir& dir) {
  const std::string path = dir.file("zones");
  shapefile_fixture::write_shapes(path, {{shape_square(0)}, {shape_square(1)}, {shape_square(2)}});
  // One record per shape, in the same order. The first and third zones share the rate 32, so they
  // must end up with one index between them.
  shapefile_fixture::write_records(path, {{"RATE", 'C'}, {"ZONE", 'N'}}, {{"32", "1"}, {"34", "2"}, {"32", "3"}});
  return path;
}

PrescriptionAttributeTable rate_and_fert() {
  PrescriptionAttributeTable attributes("RATE", kProductSeeding);
  // FERT is not a column of the file written above, which is how the tests reach the handling of a
  // missing attribute.
  attributes.attributes.push_back({"FERT", kProductGranular});
  return attributes;
}

TEST(ShapeFileTest, ParseReadsCountsBoundsAndFieldNames) {
  TempDir dir;
  const std::string path = write_three_zones(dir);
  NamedLogCapture capture("veltrin.mapping.shapefile", 5);
  // The path is given with its extension here and without it in other tests; parse accepts both.
  ShapeFile file(path + ".shp");
  EXPECT_TRUE(file.is_empty());
  ASSERT_TRUE(file.parse());
  EXPECT_FALSE(file.is_empty());
  EXPECT_TRUE(file.has_db());
  EXPECT_EQ(file.entity_count(), 3);
  EXPECT_EQ(file.shape_type(), 5);
  EXPECT_EQ(file.attributes(), (std::vector<std::string>{"RATE", "ZONE"}));
  LatLon minimum;
  LatLon maximum;
  file.extents(minimum, maximum);
  EXPECT_DOUBLE_EQ(minimum.latitude, 41.0);
  EXPECT_DOUBLE_EQ(minimum.longitude, -93.0);
  EXPECT_DOUBLE_EQ(maximum.latitude, 41.001);
  // The third square starts 0.004 degrees east of the first and is 0.001 wide, which puts the
  // eastern bound at 0.005.
  EXPECT_DOUBLE_EQ(maximum.longitude, -93.0 + 0.005);
  const auto records = capture.take_records();
  // Stops the test before the first record is indexed if the log holds too little.
  ASSERT_GE(records.size(), 6u);
  EXPECT_EQ(records[0].message, "Parsing " + path + ".shp");
  EXPECT_EQ(records[0].source, "../src/ShapeFile");
  EXPECT_EQ(records[0].line, 67);
  EXPECT_EQ(shape_messages_at(records, 94), (std::vector<std::string>{"Shapefile: num entities = 3"}));
  EXPECT_EQ(shape_messages_at(records, 95), (std::vector<std::string>{"Min bound = 41, -93"}));
  EXPECT_EQ(shape_messages_at(records, 114),
            (std::vector<std::string>{"Shapefile attribute: RATE", "Shapefile attribute: ZONE"}));
}

TEST(ShapeFileTest, OnlyBoundsOfLatitudesAndLongitudesAreParsed) {
  TempDir dir;
  const struct {
    const char* what;
    double south;
    double west;
    double side;
    // The limits themselves are allowed, so a square from latitude -90 to 90 is parsed, while 89.5
    // + 0.6 = 90.1 and 179.5 + 0.6 = 180.1 are refused. Projected coordinates in metres or feet
    // fall far outside.
    bool parsed;
  } cases[] = {
      {"a field in Iowa", 41.0, -93.0, 0.01, true},
      {"the whole globe", -90.0, -180.0, 180.0, true},
      {"UTM zone 15 in metres", 4540000.0, 448000.0, 400.0, false},
      {"a state plane in feet", 590000.0, 1650000.0, 1300.0, false},
      {"a latitude past the pole", 89.5, 10.0, 0.6, false},
      {"a longitude past the date line", 10.0, -180.5, 0.6, false},
      {"a longitude past the other side", 10.0, 179.5, 0.6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("bounds");
    shapefile_fixture::write_shapes(path, {{shapefile_fixture::square_ring(c.south, c.west, c.side, true)}});
    shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32"}});
    NamedLogCapture capture("veltrin.mapping.shapefile", kMapFatal);
    ShapeFile file(path);
    EXPECT_EQ(file.parse(), c.parsed);
    const auto messages = capture.take();
    if (c.parsed) {
      EXPECT_TRUE(messages.empty());
    } else {
      // The refusal logs exactly one message, naming the path as it was given.
      EXPECT_EQ(messages, std::vector<std::string>{"Shapefile: bounds of " + path +
                                                   " are not latitudes and longitudes"});
      IndexTable table(PrescriptionAttributeTable("RATE", kProductSeeding));
      std::vector<MultipartPolygon<MapPoint>> polygons;
      // After a refused parse the object must count as not parsed, so render fails and adds no
      // polygon.
      EXPECT_FALSE(file.render(shape_format(8), table.attributes(), nullptr, &polygons, nullptr, &table));
      EXPECT_TRUE(polygons.empty());
    }
  }
}

TEST(ShapeFileTest, LookupTableNumbersZonesByConvertedRatesAndFillsMissingColumns) {
  TempDir dir;
  ShapeFile file(write_three_zones(dir));
  ASSERT_TRUE(file.parse());
  const PrescriptionAttributeTable attributes = rate_and_fert();
  // The table is made from the same attributes that are passed to render; a table of another width
  // would not be filled, as the next test shows.
  IndexTable table(attributes);
  NamedLogCapture capture("veltrin.mapping.shapefile", 5);
  ShapeRecordingRasterizer rasterizer;
  std::vector<MultipartPolygon<MapPoint>> polygons;
  ASSERT_TRUE(file.render(shape_format(8), attributes, &rasterizer, &polygons, nullptr, &table));
  // Rates 32, 34 and 32 get the indexes 1, 2 and 1: a rate seen before reuses its row, and index 0
  // is kept for out of prescription.
  EXPECT_EQ(shape_values(polygons), (std::vector<uint32_t>{1, 2, 1}));
  EXPECT_EQ(shape_values(rasterizer.shapes), (std::vector<uint32_t>{1, 2, 1}));
  // Row 0 and one row for each of the two different rates.
  ASSERT_EQ(table.size(), 3u);
  // The table stores converted rates, not the texts: 32 is below 750 and is therefore read as
  // thousands of seeds.
  EXPECT_DOUBLE_EQ(table.value(1, 0), 32000.0);
  EXPECT_DOUBLE_EQ(table.value(2, 0), 34000.0);
  const auto records = capture.take_records();
  EXPECT_EQ(shape_messages_at(records, 560), (std::vector<std::string>{"Attribute RATE is at index 0"}));
  EXPECT_EQ(shape_messages_at(records, 565),
            (std::vector<std::string>{"ERROR: Did not find attribute FERT in map fields, filling with [out of "
                                      "prescription]"}));
  const auto values = shape_messages_at(records, 686);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[1], "Entity 1, values = 34 * , index value = 2");
  EXPECT_EQ(shape_messages_at(records, 614).at(0), "Entity: 0, Attribute: RATE, Value: 32 (32)");
  EXPECT_EQ(shape_messages_at(records, 581).at(0),
            "Shapefile: entity 0: type = Polygon, number parts = 1, number of vertices = 5");
  EXPECT_EQ(shape_messages_at(records, 777).at(0), "Shapefile: part 0: type = Ring, starting index = 0");
  // The clockwise square starts at its north-west corner, so the first vertex has the northern
  // latitude and the western longitude.
  const MapPoint corner = LatLon{41.001, -93.0}.to_pixel(20);
  EXPECT_EQ(shape_messages_at(records, 814).at(0), "Part 0: Vertice 0, Long = -93, Lat = 41.001, X = " +
                                                       std::to_string(corner.x) + ", Y = " + std::to_string(corner.y));
  EXPECT_EQ(shape_messages_at(records, 832).size(), 3u);

  // A second render reuses the lookup; the second column is -1 in every row.
  PrescriptionAttributeTable fert_motor = attributes;
  // The second argument of value is a motor, not a column. Motor 0 has to follow attribute 1
  // before the filled FERT column can be read.
  fert_motor.motor_attribute[0] = 1;
  IndexTable by_fert(fert_motor);
  // Both attribute tables hold two attributes, so the widths agree although their motors differ.
  ASSERT_TRUE(file.build_lookup_table(attributes, by_fert));
  for (int32_t index = 0; index < 3; ++index) EXPECT_DOUBLE_EQ(by_fert.value(index, 0), -1.0);
}

TEST(ShapeFileTest, ATableOfAnotherWidthPaintsEveryZoneOutOfPrescription) {
  TempDir dir;
  ShapeFile file(write_three_zones(dir));
  ASSERT_TRUE(file.parse());
  IndexTable narrow(PrescriptionAttributeTable("RATE", kProductSeeding));
  std::vector<MultipartPolygon<MapPoint>> polygons;
  // The table has one column and the render asks for two attributes. The render still succeeds,
  // but no row is added and each zone gets index 0.
  ASSERT_TRUE(file.render(shape_format(8), rate_and_fert(), nullptr, &polygons, nullptr, &narrow));
  EXPECT_EQ(shape_values(polygons), (std::vector<uint32_t>{0, 0, 0}));
  EXPECT_EQ(narrow.size(), 0u);
}

TEST(ShapeFileTest, AOneBitRenderIgnoresTheTableAndPaintsOnes) {
  TempDir dir;
  ShapeFile file(write_three_zones(dir));
  ASSERT_TRUE(file.parse());
  IndexTable table(rate_and_fert());
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  std::vector<MultipartPolygon<MapPoint>> polygons;
  std::vector<MultipartPolygon<LatLon>> lat_lon;
  // Passes both outputs at once to show that the value 1 reaches the map points and the latitudes
  // and longitudes alike.
  ASSERT_TRUE(file.render(shape_format(1), rate_and_fert(), nullptr, &polygons, &lat_lon, &table));
  EXPECT_EQ(shape_values(polygons), (std::vector<uint32_t>{1, 1, 1}));
  EXPECT_EQ(shape_values(lat_lon), (std::vector<uint32_t>{1, 1, 1}));
  // The table must stay without rows, not even row 0, because a one-bit map cannot hold its
  // indexes.
  EXPECT_EQ(table.size(), 0u);
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].message, "Warning, index tables are not used with 1-bit maps");
  EXPECT_EQ(records[0].line, 709);
}

TEST(ShapeFileTest, RingsBecomeMapPointsWithKindsByWinding) {
  TempDir dir;
  const std::string path = dir.file("rings");
  const Ring exterior = shape_square(0);
  // Lies inside the first square and winds counter-clockwise, which is what marks it as a hole.
  const Ring hole = shapefile_fixture::square_ring(41.0002, -92.9998, 0.0005, false);
  shapefile_fixture::write_shapes(path, {{exterior, hole}});
  for (const bool forced : {false, true}) {
    SCOPED_TRACE(forced);
    ShapeFile file(path);
    // Set before parse and render; when true, each ring is taken as an exterior whatever its
    // winding.
    file.set_value(forced);
    ASSERT_TRUE(file.parse());
    EXPECT_FALSE(file.has_db());
    std::vector<MultipartPolygon<MapPoint>> polygons;
    std::vector<MultipartPolygon<LatLon>> lat_lon;
    ShapeRecordingRasterizer rasterizer;
    ASSERT_TRUE(file.render(shape_format(8), PrescriptionAttributeTable(), &rasterizer, &polygons, &lat_lon, nullptr));
    ASSERT_EQ(polygons.size(), 1u);
    ASSERT_EQ(polygons[0].parts.size(), 2u);
    ASSERT_EQ(lat_lon[0].parts.size(), 2u);
    // With no lookup table the shape gets the value 1, even in an 8-bit map.
    EXPECT_EQ(polygons[0].value, 1u);
    EXPECT_EQ(polygons[0].parts[0].kind, kExteriorRing);
    EXPECT_EQ(polygons[0].parts[1].kind, forced ? kExteriorRing : kInteriorRing);
    EXPECT_EQ(lat_lon[0].parts[1].kind, polygons[0].parts[1].kind);
    Ring stored_hole = hole;
    // A ring forced to be an exterior is also turned clockwise, so its points come back in reverse
    // order and kind and winding still agree.
    if (forced) std::reverse(stored_hole.begin(), stored_hole.end());
    ASSERT_EQ(lat_lon[0].parts[1].points.size(), stored_hole.size());
    for (size_t i = 0; i < stored_hole.size(); ++i) {
      // Compared exactly, not nearly: a shapefile stores coordinates as 64-bit doubles, so writing
      // and reading must not change them.
      EXPECT_EQ(lat_lon[0].parts[1].points[i].latitude, stored_hole[i].latitude);
      EXPECT_EQ(lat_lon[0].parts[1].points[i].longitude, stored_hole[i].longitude);
      EXPECT_EQ(polygons[0].parts[1].points[i], stored_hole[i].to_pixel(20));
    }
    ASSERT_EQ(rasterizer.shapes.size(), 1u);
    EXPECT_EQ(rasterizer.shapes[0].parts[1].points, polygons[0].parts[1].points);
  }
}

TEST(ShapeFileTest, AShapeWithAnEmptyPartIsRefusedAsUnreadable) {
  // shapelib itself refuses part starts that do not grow, so a part of no
  // points never reaches the reader's own drop rule.
  TempDir dir;
  const std::string path = dir.file("empty_parts");
  shapefile_fixture::write_shapes(path, {{shape_square(0)}, {shape_square(0), {}, shape_square(1)}});
  ShapeFile file(path);
  ASSERT_TRUE(file.parse());
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  std::vector<MultipartPolygon<MapPoint>> polygons;
  ShapeRecordingRasterizer rasterizer;
  // The second shape fails after the first has been drawn. The result is false, but what was
  // already delivered is not taken back.
  EXPECT_FALSE(file.render(shape_format(8), PrescriptionAttributeTable(), &rasterizer, &polygons, nullptr, nullptr));
  // The output has an entry for each entity, the unreadable one included, so a caller finds an
  // empty polygon there and must check the return value.
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].parts.size(), 1u);  // the shape before it stays
  EXPECT_TRUE(polygons[1].parts.empty());
  EXPECT_EQ(rasterizer.shapes.size(), 1u);
  EXPECT_EQ(capture.take(), (std::vector<std::string>{"Shapefile: unable to read entity 1 of " + path}));
}

TEST(ShapeFileTest, APartThatIsNotARingStopsTheRenderAndKeepsEarlierShapes) {
  TempDir dir;
  const std::string path = dir.file("patches");
  // A multipatch is the shape type whose parts carry their own types, so it can hold a part that
  // is not a ring.
  SHPHandle handle = SHPCreate(path.c_str(), SHPT_MULTIPATCH);
  ASSERT_NE(handle, nullptr);
  const Ring square = shape_square(0);
  std::vector<double> x;
  std::vector<double> y;
  for (const LatLon& point : square) {
    x.push_back(point.longitude);
    y.push_back(point.latitude);
  }
  const int start = 0;
  // The ring is written first so that one good shape precedes the unsupported triangle strip.
  for (const int type : {SHPP_RING, SHPP_TRISTRIP}) {
    // The id -1 marks a new shape, and the two null pointers leave out the Z and M values.
    SHPObject* object = SHPCreateObject(SHPT_MULTIPATCH, -1, 1, &start, &type, static_cast<int>(x.size()), x.data(),
                                        y.data(), nullptr, nullptr);
    ASSERT_GE(SHPWriteObject(handle, -1, object), 0);
    // SHPWriteObject does not take ownership, so each object is destroyed here after it is
    // written.
    SHPDestroyObject(object);
  }
  // Closing writes the final headers, so this must happen before the reader opens the file.
  SHPClose(handle);

  ShapeFile file(path);
  ASSERT_TRUE(file.parse());
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  std::vector<MultipartPolygon<MapPoint>> polygons;
  EXPECT_FALSE(file.render(shape_format(8), PrescriptionAttributeTable(), nullptr, &polygons, nullptr, nullptr));
  // As with an unreadable entity, the output already has two entries and the failed one is left
  // without parts.
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].parts.size(), 1u);
  EXPECT_TRUE(polygons[1].parts.empty());
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].message, "Unsupported shape type TriangleStrip");
  EXPECT_EQ(records[0].line, 767);
}

TEST(ShapeFileTest, RenderAndLookupBeforeParseAnswerFalseAndLeaveTheOutputs) {
  TempDir dir;
  ShapeFile file(write_three_zones(dir));
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  // Starts with two entries so that a render which cleared or resized the output before its check
  // would be noticed.
  std::vector<MultipartPolygon<MapPoint>> polygons(2);
  IndexTable table;
  EXPECT_FALSE(file.render(shape_format(8), PrescriptionAttributeTable(), nullptr, &polygons, nullptr, &table));
  EXPECT_EQ(polygons.size(), 2u);
  EXPECT_FALSE(file.build_lookup_table(PrescriptionAttributeTable(), table));
  EXPECT_EQ(table.size(), 0u);
  // Closed again after a parse: the handles are gone, so it is refused too.
  ASSERT_TRUE(file.parse());
  // After close the object is back in the state before parse, and render answers with the same
  // refusal as at first.
  file.close();
  EXPECT_FALSE(file.render(shape_format(8), PrescriptionAttributeTable(), nullptr, &polygons, nullptr, nullptr));
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].message, "Warning, tried to render a shapefile that has not been parsed yet");
  EXPECT_EQ(records[1].message, "Warning, tried to build a lookup table from a shapefile that has not been parsed yet");
  // The third record comes from the render after close and carries the line of the check that
  // stops a render without a parse.
  EXPECT_EQ(records[2].line, 704);
}

TEST(ShapeFileTest, ParsingTwiceClosesTheFirstHandles) {
  TempDir dir;
  ShapeFile file(write_three_zones(dir));
  ASSERT_TRUE(file.parse());
  // The second parse must release the shape and record handles of the first before it opens new
  // ones.
  ASSERT_TRUE(file.parse());
  EXPECT_TRUE(file.has_db());
  // Leak detection at exit finds the first handles if parse kept them.
}

TEST(ShapeFileTest, RecordCountsThatDifferAreRefused) {
  TempDir dir;
  const std::string path = write_three_zones(dir);
  // Replaces the three records with two. Records belong to shapes by position, so with unequal
  // counts no rate could be matched reliably.
  shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32"}, {"33"}});
  ShapeFile file(path);
  // Parsing accepts the mismatch; it is the lookup and the render that refuse it, each with its
  // own log line.
  ASSERT_TRUE(file.parse());
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  IndexTable table(PrescriptionAttributeTable("RATE", kProductSeeding));
  EXPECT_FALSE(file.build_lookup_table(table.attributes(), table));
  // Refused even without a lookup table or an output, so the count check does not depend on what
  // the caller asks for.
  EXPECT_FALSE(file.render(shape_format(8), table.attributes(), nullptr, nullptr, nullptr, nullptr));
  const std::string message = "Shapefile: Error db record count != shapefile field entries for " + path;
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].message, message);
  EXPECT_EQ(records[0].line, 530);
  EXPECT_EQ(records[1].message, message);
  EXPECT_EQ(records[1].line, 735);
}

TEST(ShapeFileTest, LogicalFieldsHaveNoNameAndAFileWithoutFieldsIsReported) {
  TempDir dir;
  const std::string path = write_three_zones(dir);
  shapefile_fixture::write_records(path, {{"DONE", 'L'}, {"RATE", 'N'}}, {{"T", "1"}, {"F", "2"}, {"T", "3"}});
  ShapeFile file(path);
  ASSERT_TRUE(file.parse());
  // The logical column keeps its place with an empty name. Leaving it out would shift RATE to
  // index 0, and its values would be read from the wrong column.
  EXPECT_EQ(file.attributes(), (std::vector<std::string>{"", "RATE"}));

  shapefile_fixture::write_records(path, {}, {});
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  // A table without fields is no failure: parse succeeds, replaces the earlier names with none and
  // logs a message.
  ASSERT_TRUE(file.parse());
  EXPECT_TRUE(file.attributes().empty());
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].message, "Shapefile " + path + " does not contain any fields");
}

// Runs a program without a shell; its standard output, or a failure.
std::string shape_tool_output(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers refer to the strings in arguments, which outlive the call. The cast is needed
  // because g_spawn_sync takes an array of non-const char pointers.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // The argument array must end with a null pointer.
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const gboolean ran =
      g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, &err, &status, &error);
  // Copied before out is freed; out can still be null if the program did not start.
  std::string text = out != nullptr ? out : "";
  g_free(out);
  g_free(err);
  if (!ran) {
    ADD_FAILURE() << arguments[0] << " did not run (" << (error != nullptr ? error->message : "?")
                  << "); tools/install-deps installs it";
    // The error is set when the spawn fails, and it is freed after its message has been used.
    g_clear_error(&error);
    return {};
  }
  // The status is a raw wait status and not an exit code, so GLib has to interpret it. A program
  // that ran but failed ends up here, not in the branch above.
  EXPECT_TRUE(g_spawn_check_wait_status(status, nullptr)) << arguments[0] << " failed";
  return text;
}

TEST(ShapeFileTest, CreatedShapefileIsReadBackByShapelibsTools) {
  TempDir dir;
  const std::string path = dir.file("boundary");
  ShapeFile file(path);
  // Must come before create. Without it the file is made, but shapes cannot be added, as the next
  // test shows.
  file.set_update(true);
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  ASSERT_TRUE(file.create());
  EXPECT_EQ(capture.take().at(0), "ShapeFile: no db file associated with " + path);
  EXPECT_TRUE(file.is_empty());
  MultipartPolygon<LatLon> polygon;
  polygon.parts.resize(2);
  polygon.parts[0].points = shape_square(0);
  // The part's kind is not set; the counter-clockwise winding alone makes it a hole when it is
  // read back.
  polygon.parts[1].points = shapefile_fixture::square_ring(41.0002, -92.9998, 0.0005, false);
  ASSERT_TRUE(file.add_polygon(polygon));
  // Shapes count once they are saved: the object then reports one entity and can be rendered
  // without a separate call to parse.
  ASSERT_TRUE(file.save());
  EXPECT_EQ(file.entity_count(), 1);
  EXPECT_FALSE(file.is_empty());
  std::vector<MultipartPolygon<LatLon>> read_back;
  ASSERT_TRUE(file.render(shape_format(1), PrescriptionAttributeTable(), nullptr, nullptr, &read_back, nullptr));
  ASSERT_EQ(read_back.at(0).parts.size(), 2u);
  EXPECT_EQ(read_back[0].parts[1].kind, kInteriorRing);
  EXPECT_EQ(read_back[0].parts[0].points.size() + read_back[0].parts[1].points.size(), 10u);

  const std::string shapes = shape_tool_output({"shpdump", path + ".shp"});
  EXPECT_NE(shapes.find("# of Shapes: 1"), std::string::npos) << shapes;
  // Two closed squares of five points each make ten vertices in two parts.
  EXPECT_NE(shapes.find("nVertices=10, nParts=2"), std::string::npos) << shapes;
  EXPECT_NE(shapes.find("-93"), std::string::npos) << shapes;
  // The northern edge of the hole: 41.0002 + 0.0005.
  EXPECT_NE(shapes.find("41.0007"), std::string::npos) << shapes;

  // The reader writes no attributes; a .dbf made beside it is read with it.
  shapefile_fixture::write_records(path, {{"NAME", 'C'}}, {{"north forty"}});
  const std::string records = shape_tool_output({"dbfdump", path + ".dbf"});
  EXPECT_NE(records.find("NAME"), std::string::npos) << records;
  EXPECT_NE(records.find("north forty"), std::string::npos) << records;
  // The records file appeared after the object had opened its shapes, so a new parse is needed to
  // find it.
  ASSERT_TRUE(file.parse());
  EXPECT_TRUE(file.has_db());
  // One record for one shape, so the count check passes now that a records file is present.
  EXPECT_TRUE(file.render(shape_format(8), PrescriptionAttributeTable(), nullptr, nullptr, nullptr, nullptr));
}

TEST(ShapeFileTest, AddingNeedsAFileOpenForUpdate) {
  TempDir dir;
  const std::string path = dir.file("read_only");
  NamedLogCapture capture("veltrin.mapping.shapefile", 1);
  ShapeFile closed(path);
  // No file is open here, so the call has to return false before it touches a handle.
  EXPECT_FALSE(closed.add_polygon({}));
  ShapeFile file(path);
  ASSERT_TRUE(file.create());
  // Discards the messages of create, so that those checked below come from the failed add.
  capture.take();
  MultipartPolygon<LatLon> polygon;
  polygon.parts.resize(1);
  polygon.parts[0].points = shape_square(0);
  // The file is open after create, but set_update was not called, so writing the shape fails.
  EXPECT_FALSE(file.add_polygon(polygon));
  const auto messages = capture.take();
  ASSERT_FALSE(messages.empty());
  // Only the last message is compared, which leaves room for others logged before it.
  EXPECT_EQ(messages.back(), "ShapeFile::add_polygon failed to write object");
  ASSERT_TRUE(file.save());
  EXPECT_EQ(file.entity_count(), 0);
  EXPECT_FALSE(ShapeFile(dir.file("no/such/folder/x")).create());
}

// Bytes of a file, to damage and write back.
std::string shape_bytes(const std::string& path) { return read_file_text(path); }

void put_big_endian(std::string& bytes, size_t at, uint32_t value) {
  // Highest byte first: i = 0 shifts by 24 and i = 3 by 0. The string must already hold four bytes
  // from at. The .shx offsets are stored this way.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}
void put_little_endian(std::string& bytes, size_t at, uint32_t value) {
  // Lowest byte first, as the part starts in the .shp and the record count in the .dbf are stored.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(ShapeFileTest, DamagedFilesAreRefusedWithTheirMessage) {
  TempDir dir;
  const std::string good = dir.file("good");
  // The first shape has three parts: starts 0, 5, 10 at .shp bytes 152.
  shapefile_fixture::write_shapes(good, {{shape_square(0), shape_square(1), shape_square(2)}, {shape_square(3)}});
  shapefile_fixture::write_records(good, {{"RATE", 'C'}}, {{"30"}, {"31"}});
  const std::string shp = shape_bytes(good + ".shp");
  const std::string shx = shape_bytes(good + ".shx");
  const std::string dbf = shape_bytes(good + ".dbf");
  ASSERT_GT(shp.size(), 160u);
  {
    // Shows that the undamaged set reads whole, so a refusal further down can be put down to the
    // damage.
    ShapeFile sound(good);
    ASSERT_TRUE(sound.parse());
    EXPECT_TRUE(sound.reads_whole());
  }

  struct Damage {
    std::string name;
    std::string shp;
    std::string shx;
    std::string dbf;
    bool has_shx = true;
    std::string message;
  };
  std::vector<Damage> damages;
  // Cuts run from an empty file upward in steps of 8 bytes, through the header and both records.
  // The stage that fails varies with the cut, so no particular message is expected.
  for (size_t cut = 0; cut < shp.size(); cut += 8) {
    damages.push_back({"shp cut at " + std::to_string(cut), shp.substr(0, cut), shx, dbf, true, ""});
  }
  Damage far_offset{"shx offset past the end", shp, shx, dbf, true, "Shapefile: unable to read entity 1 of "};
  // The index has a 100-byte header and 8 bytes per shape, offset first, so this is the offset of
  // the second shape.
  put_big_endian(far_offset.shx, 100 + 8, 0x10000000);
  damages.push_back(far_offset);
  Damage start_beyond{"part start beyond the vertices", shp, shx, dbf, true, "Shapefile: unable to read entity 0 of "};
  // The third part start, 10 before, now points far beyond the shape's 15 vertices.
  put_little_endian(start_beyond.shp, 160, 1000);
  damages.push_back(start_beyond);
  Damage decreasing{"part starts decreasing", shp, shx, dbf, true, "Shapefile: unable to read entity 0 of "};
  // The starts become 0, 12, 10: each lies within the vertices, but the second part would end
  // before it begins.
  put_little_endian(decreasing.shp, 156, 12);
  damages.push_back(decreasing);
  Damage first_not_zero{"first part start not 0", shp, shx, dbf, true, "Shapefile: unable to read entity 0 of "};
  // With the first start at 1, vertex 0 would belong to no part.
  put_little_endian(first_not_zero.shp, 152, 1);
  damages.push_back(first_not_zero);
  Damage many_records{"dbf counting more records than it holds", shp, shx, dbf, true, ""};
  // The .dbf record count is at byte 4. It now claims a million records where the file holds two.
  put_little_endian(many_records.dbf, 4, 1000000);
  damages.push_back(many_records);
  damages.push_back({"shx missing", shp, "", dbf, false, "ShapeFile: unable to open shape file "});

  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    const std::string path = dir.file("damaged");
    write_file_text(path + ".shp", damage.shp);
    // The same path is used for each case, so the index of the previous one has to go, or the
    // missing-index case would find it.
    std::filesystem::remove(path + ".shx");
    if (damage.has_shx) write_file_text(path + ".shx", damage.shx);
    write_file_text(path + ".dbf", damage.dbf);
    NamedLogCapture capture("veltrin.mapping.shapefile", 1);
    ShapeFile file(path);
    bool read = file.parse();
    IndexTable table(PrescriptionAttributeTable("RATE", kProductSeeding));
    std::vector<MultipartPolygon<MapPoint>> polygons;
    // Damage may show up while parsing or only when the shapes are read. Either is accepted, as
    // long as one of them answers false.
    if (read) read = file.render(shape_format(8), table.attributes(), nullptr, &polygons, nullptr, &table);
    EXPECT_FALSE(read);
    const auto messages = capture.take();
    ASSERT_FALSE(messages.empty());
    // Tests that the message starts with the expected text, as the path follows it. An empty
    // expectation matches whatever was logged.
    EXPECT_EQ(messages.back().rfind(damage.message, 0), 0u) << messages.back();
    ShapeFile checked(path);
    // reads_whole is asked only after a successful parse; together they must refuse each damaged
    // set without rendering it.
    EXPECT_FALSE(checked.parse() && checked.reads_whole());
  }
}

TEST(ShapeFileTest, ZonesWhoseRateTextHoldsNoNumberAreCounted) {
  TempDir dir;
  const std::string path = dir.file("rates");
  shapefile_fixture::write_shapes(path, {{shape_square(0)}, {shape_square(1)}, {shape_square(2)}, {shape_square(3)}});
  shapefile_fixture::write_records(path, {{"RATE", 'C'}, {"ZONE", 'C'}},
                                   {{"32000", "a"}, {"lots", "b"}, {"", "c"}, {" 1,5", "d"}});
  ShapeFile file(path);
  ASSERT_TRUE(file.parse());
  // The texts lots and the empty one hold no number; 1,5 does, with its comma as decimal point and
  // its leading space skipped.
  EXPECT_EQ(file.zones_without_number("RATE"), 2);
  EXPECT_EQ(file.zones_without_number("ZONE"), 4);
  // A name that is not among the columns gives 0, the same answer as a column full of numbers, so
  // the count does not prove that the attribute exists.
  EXPECT_EQ(file.zones_without_number("FERT"), 0) << "no such attribute";
  EXPECT_EQ(file.zones_without_number(""), 0);
  // The rates themselves are read as before: no number is 0.
  IndexTable table(PrescriptionAttributeTable("RATE", kProductSeeding));
  ASSERT_TRUE(file.build_lookup_table(table.attributes(), table));
  // The rate 0 has a row of its own above index 0, so a zone without a number is not the same as
  // one out of prescription.
  EXPECT_GT(table.find(0.0, 0), 0);
}

}  // namespace
}  // namespace veltrin::mapping
