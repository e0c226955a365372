// Tests of the soil-map feature's shapefile layer: rings sorted into outer
// polygons and holes by the sign of their area, the entity limit, the open
// failures, attribute rows, damaged files refused with ShapeErrorException,
// and cells written back through DBFile.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/shapefile_fixture.h"
#include "mapping/geo/geo_factory.h"
#include "mapping/terravo/shapefile/db_file.h"
#include "mapping/terravo/shapefile/shape_exceptions.h"
#include "mapping/terravo/shapefile/shape_file.h"
#include "mapping/terravo/shapefile/shape_poly_handler.h"
#include "mapping/terravo/recording_logger.h"
#include "support/temp_dir.h"

namespace {

using shapefile_fixture::Ring;
using shapefile_fixture::Shape;

// Columns are 0.002 degree apart and a square is 0.001 wide, so neighbours never touch: column 0
// spans -93.000 to -92.999 and column 1 starts at -92.998. Clockwise is the winding of an outer
// ring in a shapefile.
Ring layer_square(int column, bool clockwise = true) {
  return shapefile_fixture::square_ring(41.0, -93.0 + 0.002 * column, 0.001, clockwise);
}

// A square with a smaller square inside it, for holes.
Ring layer_inner_square(int column) {
  // Lies 0.0002 degree inside the same column's square and is 0.0004 wide, so it ends at 0.0006 of
  // 0.001. It runs counter-clockwise, which marks it as a hole.
  return shapefile_fixture::square_ring(41.0002, -93.0 + 0.002 * column + 0.0002, 0.0004, false);
}

// One reading of a shapefile with a ShapePolyHandler.
class ShapeReading {
 public:
  // Members are initialised in the order they are declared, not the order written here. The logger
  // must come first, then the provider, the factory and the handler, each using the one before.
  // That is why the public handler is declared after the private members; moving it up would hand
  // it a factory that is not yet set.
  ShapeReading() : provider_(&logger), factory_(provider_.get_factory()), handler(factory_.get(), &logger) {}

  // The ShapeFile lives only for this call, while the handler and logger outlive it. A test can
  // therefore look at the shapes and log lines after a read that threw.
  void read(const std::string& path, int32_t limit = 0, bool read_dbf = true) {
    shapefile::ShapeFileConfig config;
    config.shape_path = path + ".shp";
    // The table is named with the .shp ending too. Shapelib swaps the extension when it opens a
    // table, so the .dbf is the one read, while log lines about the table show the .shp name.
    config.dbf_path = path + ".shp";
    config.handler = &handler;
    config.factory = factory_.get();
    config.logger = &logger;
    config.entity_limit = limit;
    config.read_dbf = read_dbf;
    shapefile::ShapeFile file(config);
    file.read();
  }

  RecordingLogger logger;

 private:
  geo::GeoFactoryProvider provider_;
  std::unique_ptr<geo::GeoFactory> factory_;

 public:
  shapefile::ShapePolyHandler handler;
};

// Outer polygons and, for each, its hole count.
std::vector<size_t> holes_per_outer(const shapefile::ShapePoly& poly) {
  // Keeps the order of the outer polygons, so the result can be compared with a literal list.
  std::vector<size_t> holes;
  for (const geo::GeoPoly* outer : poly.get_polys()) holes.push_back(outer->get_interiors().size());
  return holes;
}

// Each case writes one shape whose rings are given in file order, and expects the hole count of
// each resulting outer polygon.
TEST(ShapefileLayerTest, RingsAreOuterPolygonsOrHolesByTheSignOfTheirArea) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Ring unclosed_outer = layer_square(0);
  unclosed_outer.pop_back();
  unclosed_outer.pop_back();  // three corners, clockwise, not closed
  // The same three-corner ring run the other way round, so closing it must give a hole.
  Ring unclosed_hole = layer_square(0, false);
  unclosed_hole.pop_back();
  unclosed_hole.pop_back();
  Ring not_a_number = layer_square(1);
  // One bad corner makes any area computed from it not a number, and such a value compares as
  // neither above, below nor equal to zero.
  not_a_number[1].longitude = nan;
  struct Case {
    std::string name;
    Shape shape;
    std::vector<size_t> holes_per_outer;
    // True when a hole comes before any outer ring, so there is no polygon to put it in.
    bool holes_ignored;
    bool skipped_trace;
  };
  // Holes are matched by order and not by position. The hole after two outer rings lies only
  // within column 0, yet both polygons are expected to count it. In the same way, the unclosed
  // hole at column 0 counts for the outer ring at column 1. The 2-point ring and the one with a
  // bad coordinate both drop out, but only the first leaves a trace line.
  const std::vector<Case> cases = {
      {"one outer ring", {layer_square(0)}, {0}, false, false},
      {"a hole after its outer ring", {layer_square(0), layer_inner_square(0)}, {1}, false, false},
      {"a hole before its outer ring", {layer_inner_square(0), layer_square(0)}, {0}, true, false},
      {"a hole after two outer rings", {layer_square(0), layer_square(1), layer_inner_square(0)}, {1, 1}, false, false},
      {"an unclosed clockwise ring of 3 points", {unclosed_outer}, {0}, false, false},
      {"an unclosed counter-clockwise ring of 3 points after an outer", {layer_square(1), unclosed_hole}, {1}, false, false},
      {"a ring of 2 points", {{layer_square(1)[0], layer_square(1)[1]}, layer_square(0)}, {0}, false, true},
      {"a ring with a coordinate that is not a number", {not_a_number, layer_square(0)}, {0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("rings");
    shapefile_fixture::write_shapes(path, {c.shape});
    shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"32"}});
    ShapeReading reading;
    reading.read(path);
    const auto polys = reading.handler.get_polys();
    // Must stop the case here if it fails, since the next line takes the first element.
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(holes_per_outer(*polys[0]), c.holes_per_outer);
    EXPECT_EQ(reading.handler.holes_ignored(), c.holes_ignored);
    EXPECT_FALSE(reading.handler.has_error());
    EXPECT_EQ(reading.logger.has_line(::logging::kLogTrace, "Shape does not form a closed line std::string."),
              c.skipped_trace);
  }
}

TEST(ShapefileLayerTest, AClosedRingRepeatsItsFirstPointAndShapesComeInRecordOrder) {
  TempDir dir;
  const std::string path = dir.file("order");
  Ring unclosed = layer_square(2);
  // Drops the closing point, so the file holds four points for this ring.
  unclosed.pop_back();
  shapefile_fixture::write_shapes(path, {{layer_square(0)}, {unclosed}, {layer_square(4)}});
  shapefile_fixture::write_records(path, {{"ZONE", 'C'}}, {{"a"}, {"b"}, {"c"}});
  ShapeReading reading;
  reading.read(path);
  const auto polys = reading.handler.get_polys();
  ASSERT_EQ(polys.size(), 3u);
  std::string zones;
  for (shapefile::ShapePoly* poly : polys) zones += poly->get_attribute("ZONE").get_value();
  // Joining the cells in shape order shows two things at once: the shapes keep file order, and
  // each one got the table row with its own number.
  EXPECT_EQ(zones, "abc");
  geo::GeoSequence ring;
  polys[1]->get_polys().at(0)->get_sequence(&ring);
  // Four points were stored, so the fifth can only be the first one repeated by the reader.
  ASSERT_EQ(ring.get_points().size(), 5u);
  EXPECT_EQ(ring.get_points().front().get_latitude(), ring.get_points().back().get_latitude());
  EXPECT_EQ(ring.get_points().front().get_longitude(), ring.get_points().back().get_longitude());
  const geo::GeoExtents* extents = reading.handler.get_extents();
  ASSERT_NE(extents, nullptr);
  // The extents span all the shapes. Column 0 gives the western edge at -93.0, and all squares
  // share the top edge, 41.0 + 0.001.
  EXPECT_DOUBLE_EQ(extents->get_min()->get_longitude(), -93.0);
  EXPECT_DOUBLE_EQ(extents->get_max()->get_latitude(), 41.001);
}

TEST(ShapefileLayerTest, AZeroAreaRingFailsTheReadingAndKeepsTheShapesBeforeIt) {
  TempDir dir;
  const std::string path = dir.file("flat");
  // The points all lie on longitude -93, so the enclosed area is exactly 0 and its sign names
  // neither an outer ring nor a hole.
  const Ring line{{41.0, -93.0}, {42.0, -93.0}, {43.0, -93.0}, {41.0, -93.0}};
  shapefile_fixture::write_shapes(path, {{layer_square(0)}, {line}, {layer_square(2)}});
  shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"1"}, {"2"}, {"3"}});
  ShapeReading reading;
  EXPECT_THROW(reading.read(path), shapefile::ShapeErrorException);
  EXPECT_TRUE(reading.handler.has_error());
  // The first shape was already stored when the second one failed, and the third is never reached,
  // so one of three remains.
  EXPECT_EQ(reading.handler.get_polys().size(), 1u);
  EXPECT_TRUE(reading.logger.has_line(::logging::kLogError, "Shape is in error."));
  EXPECT_TRUE(
      reading.logger.has_line(::logging::kLogError, "Shape error exception found in shape file: " + path + ".shp"));
}

TEST(ShapefileLayerTest, MoreShapesThanAPositiveLimitAreRefused) {
  struct Case {
    int32_t limit;
    bool refused;
  };
  TempDir dir;
  const std::string path = dir.file("three");
  shapefile_fixture::write_shapes(path, {{layer_square(0)}, {layer_square(1)}, {layer_square(2)}});
  shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"1"}, {"2"}, {"3"}});
  // The limit itself is still allowed: 3 shapes pass a limit of 3 and fail a limit of 2. Zero and
  // negative values switch the check off.
  for (const Case c : {Case{2, true}, Case{3, false}, Case{0, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.limit);
    ShapeReading reading;
    if (c.refused) {
      try {
        reading.read(path, c.limit);
        // Reached only if the read returns normally, which would be a failure in a refused case.
        ADD_FAILURE() << "no exception";
      } catch (const shapefile::ShapeLimitException& error) {
        EXPECT_STREQ(error.what(), "Too many shapes");
      }
      // The count is checked before any shape is handled, so a refusal leaves nothing half read.
      EXPECT_TRUE(reading.handler.get_polys().empty());
      // The 2 is written out because only the case with limit 2 is refused; another refused case
      // would need its own text.
      EXPECT_TRUE(reading.logger.has_line(
          ::logging::kLogError, "Shape file: " + path + ".shp contains 3 entities exceeding the 2 entity limit."));
    } else {
      reading.read(path, c.limit);
      EXPECT_EQ(reading.handler.get_polys().size(), 3u);
    }
  }
}

TEST(ShapefileLayerTest, FilesThatDoNotOpenAreReportedWhenClosing) {
  struct Case {
    std::string name;
    bool shp;
    bool dbf;
    bool read_dbf;
    std::string message;  // empty: read
    std::string log_line;
  };
  // When both files are absent, the table's message is the one expected. The last case shows that
  // an absent table matters only when rows are asked for.
  const std::vector<Case> cases = {
      {"no shape file", false, true, true, "Unable to open shape file.", "Unable to open shape file: "},
      {"no dbf file", true, false, true, "Unable to open dbf file.", "Unable to open dbf file: "},
      {"neither", false, false, true, "Unable to open dbf file.", "Unable to open dbf file: "},
      {"no dbf file and none asked for", true, false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.file("open");
    shapefile_fixture::write_shapes(path, {{layer_square(0)}});
    shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"7"}});
    // The full set is written first and files are then taken away, so just the removed one can
    // cause the failure. The .shx stays in place.
    if (!c.shp) std::filesystem::remove(path + ".shp");
    if (!c.dbf) std::filesystem::remove(path + ".dbf");
    ShapeReading reading;
    if (c.message.empty()) {
      reading.read(path, 0, c.read_dbf);
      ASSERT_EQ(reading.handler.get_polys().size(), 1u);
      EXPECT_TRUE(reading.handler.get_polys()[0]->get_attributes().empty());
      continue;
    }
    try {
      reading.read(path, 0, c.read_dbf);
      ADD_FAILURE() << "no exception";
    } catch (const shapefile::ShapeFileException& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // The path ends in .shp even for the table's message, because the reading passes that name for
    // both files.
    EXPECT_TRUE(reading.logger.has_line(::logging::kLogError, c.log_line + path + ".shp"));
  }
}

TEST(ShapefileLayerTest, AttributeRowsKeepTypesRecordsAndTheLastFieldOfAName) {
  TempDir dir;
  const std::string path = dir.file("cells");
  shapefile_fixture::write_shapes(path, {{layer_square(0)}, {layer_square(1)}});
  // RATE appears twice, as column 2 and again as column 4, to see which one survives.
  shapefile_fixture::write_records(path,
                                   {{"NAME", 'C'}, {"COUNT", 'I'}, {"RATE", 'N'}, {"DONE", 'L'}, {"RATE", 'C'}},
                                   {{"north", "4", "1.5", "T", "first"}, {"south", "5", "2.5", "F", "second"}});
  ShapeReading reading;
  reading.read(path);
  const auto polys = reading.handler.get_polys();
  ASSERT_EQ(polys.size(), 2u);
  struct Expected {
    std::string name;
    std::string value;
    int32_t field;
    int32_t type;
  };
  // Listed in the order of the row's keys, since the loop below walks both side by side. Five
  // columns give four entries: the later RATE, text from column 4, has replaced the number 2.5
  // from column 2.
  const std::vector<Expected> second = {
      {"", "F", 3, shapefile::kFieldLogical}, {"COUNT", "5", 1, shapefile::kFieldInteger},
      {"NAME", "south", 0, shapefile::kFieldText}, {"RATE", "second", 4, shapefile::kFieldText}};
  const shapefile::ShapeAttributes& row = polys[1]->get_attributes();
  // Equal sizes keep the iterator from running past the end of the row in the loop.
  ASSERT_EQ(row.size(), second.size());
  auto cell = row.begin();
  for (const Expected& expected : second) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(cell->first, expected.name);
    EXPECT_EQ(cell->second.get_value(), expected.value);
    // The second shape has record 1, as records count from 0.
    EXPECT_EQ(cell->second.get_record(), 1);
    EXPECT_EQ(cell->second.get_field(), expected.field);
    EXPECT_EQ(cell->second.get_type(), expected.type);
    ++cell;
  }
  // Asking for an unknown name adds an entry of the invalid type to the row, as the count of 1
  // below shows. The lookup therefore changes the row, and it is made on the first shape, after
  // the second shape's size was checked.
  const shapefile::ShapeAttribute& missing = polys[0]->get_attribute("ABSENT");
  EXPECT_EQ(missing.get_value(), "");
  EXPECT_EQ(missing.get_type(), shapefile::kFieldInvalid);
  EXPECT_EQ(polys[0]->get_attributes().count("ABSENT"), 1u);
}

TEST(ShapefileLayerTest, ATableWithoutFieldsGivesShapesWithoutAttributes) {
  TempDir dir;
  const std::string path = dir.file("bare");
  shapefile_fixture::write_shapes(path, {{layer_square(0)}});
  shapefile_fixture::write_records(path, {}, {});
  // Shows that the library itself can open a table without columns, so the exception below does
  // not come from a failed open.
  DBFHandle db = DBFOpen((path + ".dbf").c_str(), "rb+");
  ASSERT_NE(db, nullptr);
  DBFClose(db);
  ShapeReading reading;
  EXPECT_THROW(reading.read(path), shapefile::ShapeErrorException);  // 0 records for 1 shape
  // The trace line is there although the reading threw, so it was logged before the record count
  // was refused.
  EXPECT_TRUE(reading.logger.has_line(::logging::kLogTrace, "Shape dbf file " + path + ".shp does not contain any fields"));
}

// Bytes of a file, to damage and write back.
void put_layer_word(std::string& bytes, size_t at, uint32_t value, bool big_endian) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (big_endian ? 24 - 8 * i : 8 * i));
  }
}

TEST(ShapefileLayerTest, DamagedFilesFailWithAShapeExceptionAndNeverReadOutOfBounds) {
  TempDir dir;
  const std::string good = dir.file("good");
  // The first shape has three parts: starts 0, 5, 10 at .shp bytes 152.
  shapefile_fixture::write_shapes(good, {{layer_square(0), layer_square(1), layer_square(2)}, {layer_square(3)}});
  shapefile_fixture::write_records(good, {{"RATE", 'C'}}, {{"30"}, {"31"}});
  // The intact bytes are kept in memory, so each damage starts from good files and shows its own
  // effect alone.
  const std::string shp = read_file_text(good + ".shp");
  const std::string shx = read_file_text(good + ".shx");
  const std::string dbf = read_file_text(good + ".dbf");
  ASSERT_GT(shp.size(), 160u);

  struct Damage {
    std::string name;
    std::function<void(std::string& shp, std::string& shx, std::string& dbf)> apply;
    bool shape_error;  // else any shape exception
  };
  // Byte 108 of the .shx is the second record's offset, after the 100-byte header and one 8-byte
  // entry. The part starts 0, 5, 10 sit at 152, 156 and 160 of the .shp: 1000 lies beyond the 15
  // vertices, and 12 in the middle gives 0, 12, 10, which falls. Byte 4 of the .dbf is the record
  // count, 2 when intact.
  std::vector<Damage> damages = {
      {"shx offset past the end", [](auto&, auto& x, auto&) { put_layer_word(x, 108, 0x10000000, true); }, true},
      {"part start beyond the vertices", [](auto& s, auto&, auto&) { put_layer_word(s, 160, 1000, false); }, true},
      {"part starts decreasing", [](auto& s, auto&, auto&) { put_layer_word(s, 156, 12, false); }, true},
      {"first part start not 0", [](auto& s, auto&, auto&) { put_layer_word(s, 152, 1, false); }, true},
      {"dbf with fewer records than shapes", [](auto&, auto&, auto& d) { put_layer_word(d, 4, 1, false); }, true},
      {"dbf counting more records than it holds",
       [](auto&, auto&, auto& d) { put_layer_word(d, 4, 1000000, false); }, false},
  };
  // Cuts the file at each multiple of 8 below its full size, so at least the end of the last shape
  // is lost in each case. The lambda takes cut by value because it runs after the loop has moved
  // on.
  for (size_t cut = 0; cut < shp.size(); cut += 8) {
    damages.push_back({"shp cut at " + std::to_string(cut), [cut](auto& s, auto&, auto&) { s.resize(cut); }, false});
  }
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::string damaged_shp = shp;
    std::string damaged_shx = shx;
    std::string damaged_dbf = dbf;
    damage.apply(damaged_shp, damaged_shx, damaged_dbf);
    // One name serves all the cases, so all three files must be rewritten each time, the undamaged
    // ones included.
    const std::string path = dir.file("damaged");
    write_file_text(path + ".shp", damaged_shp);
    write_file_text(path + ".shx", damaged_shx);
    write_file_text(path + ".dbf", damaged_dbf);
    ShapeReading reading;
    if (damage.shape_error) {
      EXPECT_THROW(reading.read(path), shapefile::ShapeErrorException);
    } else {
      // The base class is enough here, since where the cut falls decides which step notices it.
      EXPECT_THROW(reading.read(path), shapefile::ShapeException);
    }
  }
}

TEST(ShapefileLayerTest, AShapeWithAPartThatIsNotARingIsInError) {
  TempDir dir;
  const std::string path = dir.file("patch");
  SHPHandle shp = SHPCreate(path.c_str(), SHPT_MULTIPATCH);
  ASSERT_NE(shp, nullptr);
  // Part 0 has points 0 to 3, a closed clockwise triangle that would pass as an outer ring alone.
  // Part 1 has points 4 to 6, a triangle strip, so it alone puts the shape in error.
  const int starts[] = {0, 4};
  const int types[] = {SHPP_OUTERRING, SHPP_TRISTRIP};
  const double x[] = {-93.0, -92.0, -92.0, -93.0, -93.0, -92.0, -92.5};
  const double y[] = {41.0, 41.0, 40.0, 41.0, 41.0, 41.0, 40.5};
  SHPObject* object = SHPCreateObject(SHPT_MULTIPATCH, -1, 2, starts, types, 7, x, y, nullptr, nullptr);
  // An index of -1 appends the shape, and the call returns its new index, or a negative number on
  // failure.
  ASSERT_GE(SHPWriteObject(shp, -1, object), 0);
  SHPDestroyObject(object);
  // The file must be closed before it is read, since closing completes the headers and the index.
  SHPClose(shp);
  shapefile_fixture::write_records(path, {{"RATE", 'C'}}, {{"1"}});
  ShapeReading reading;
  EXPECT_THROW(reading.read(path), shapefile::ShapeErrorException);
  // The good first part is not kept either: a shape in error is dropped whole.
  EXPECT_TRUE(reading.handler.get_polys().empty());
}

TEST(ShapefileLayerTest, DBFileWritesCellsOfEachKind) {
  TempDir dir;
  const std::string path = dir.file("rates");
  shapefile_fixture::write_shapes(path, {{layer_square(0)}, {layer_square(1)}});
  shapefile_fixture::write_records(path, {{"COUNT", 'I'}, {"RATE", 'N'}, {"NOTE", 'C'}},
                                   {{"1", "1.0", "a"}, {"2", "2.0", "b"}});
  EXPECT_FALSE(shapefile::DBFile(dir.file("absent.dbf")).open());
  shapefile::DBFile file(path + ".dbf");
  ASSERT_TRUE(file.open());
  // The arguments are record, field, value, both counted from 0.
  EXPECT_TRUE(file.write_integer(1, 0, 32000));
  EXPECT_TRUE(file.write_double(0, 1, 31.5));
  EXPECT_TRUE(file.write_string(1, 2, "33000"));
  // The table has records 0 and 1 and fields 0 to 2. Record 2, field 3 and record -1 are out of
  // range, and field 1 is numeric, so it refuses a string.
  EXPECT_FALSE(file.write_integer(2, 0, 1));
  EXPECT_FALSE(file.write_string(0, 3, "x"));
  EXPECT_FALSE(file.write_string(1, 1, "7.5"));
  EXPECT_FALSE(file.write_double(-1, 1, 1.0));
  // Closing comes before the table is opened again below, so that the changes are in the file.
  file.close();
  DBFHandle db = DBFOpen((path + ".dbf").c_str(), "rb");
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(DBFReadIntegerAttribute(db, 1, 0), 32000);
  EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(db, 0, 1), 31.5);
  EXPECT_STREQ(DBFReadStringAttribute(db, 1, 2), "33000");
  // This cell and the next were never successfully written, so their first values show that the
  // refused writes left no mark.
  EXPECT_STREQ(DBFReadStringAttribute(db, 0, 2), "a");
  EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(db, 1, 1), 2.0);
  DBFClose(db);
}

}  // namespace
