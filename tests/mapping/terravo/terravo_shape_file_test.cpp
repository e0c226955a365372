// Tests of prescription shapefiles: rates by column and shape, the result
// statuses, and saves that write the edited rates back while leaving label
// and non-number cells as they were.
#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geo/prescription/shapefile_fixture.h"
#include "mapping/terravo/model/shape/rx_shape_attribute.h"
#include "mapping/terravo/model/shape/rx_shape_zone.h"
#include "mapping/terravo/model/shape/shape_field.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_reader.h"
#include "mapping/terravo/persistence/shape/terravo_shape_file_updater.h"
#include "mapping/terravo/recording_logger.h"
#include "mapping/terravo/shapefile/shape_attribute.h"
#include "ogr_shapefile.h"
#include "support/temp_dir.h"

namespace {

using terravo::model::TerravoField;
using terravo::model::shape::RxShapeAttributeValue;
using terravo::model::shape::RxShapeZone;
using terravo::persistence::FieldWriteResult;
using terravo::persistence::shape::ShapeReadResult;
using terravo::persistence::shape::TerravoShapeFileReader;
using terravo::persistence::shape::TerravoShapeFileUpdater;

// What a read gave: the status, and the field, which is null when the status reports a failure.
struct ReadField {
  int32_t status = 0;
  std::unique_ptr<TerravoField> field;
};

ReadField read_prescription(const std::string& path) {
  RecordingLogger logger;
  // The result object is freed on return, while the field passes to the caller in its own
  // unique_ptr.
  const std::unique_ptr<ShapeReadResult> result(TerravoShapeFileReader(path, &logger).read());
  return {result->get_status(), std::unique_ptr<TerravoField>(result->get_field())};
}

std::vector<double> rates_of(const TerravoField& field, const std::string& name) {
  std::vector<double> rates;
  const terravo::model::RxAttribute* attribute = field.get_rx()->get_attribute(name);
  // A missing column gives an empty list, the same as a column without values.
  if (attribute == nullptr) return rates;
  for (const auto* value : attribute->get_values()) rates.push_back(value->get_value());
  return rates;
}

std::string plan_feature(int column, const std::string& properties) {
  // Squares 0.001 degrees wide start every 0.002 degrees, so neighbours do not touch. Column 2
  // spans -92.996 to -92.995.
  return ogr_shapefile::square_feature(41.0, -93.0 + 0.002 * column, 0.001, properties);
}

class TerravoShapeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so machines without the tool report a
    // skip and not a failure.
    if (!ogr_shapefile::available()) GTEST_SKIP() << "ogr2ogr is not installed";
  }
  TempDir dir;
};

TEST_F(TerravoShapeFileTest, ColumnsBecomeSeedingRatesInThousandsBelow250) {
  const std::string path = dir.file("plan.shp");
  ASSERT_TRUE(ogr_shapefile::write(
      path, {plan_feature(0, R"("RATE":32,"REAL":32.5,"Notes":"abc","SOIL_TYPE":"A","SOIL_DESCR":"Clay loam")"),
             plan_feature(1, R"("RATE":250,"REAL":250.5,"Notes":"31","SOIL_TYPE":"B","SOIL_DESCR":"Silt")"),
             plan_feature(2, R"("RATE":-5,"REAL":0.25,"SOIL_TYPE":"C","SOIL_DESCR":"Sand")")}));
  const ReadField read = read_prescription(path);
  ASSERT_EQ(read.status, 1);
  ASSERT_NE(read.field, nullptr);
  // Numbers below 250 are taken as thousands: 32 becomes 32000, and 250 itself stays. The rule has
  // no lower bound, so -5 becomes -5000 and 0.25 becomes 250.
  EXPECT_EQ(rates_of(*read.field, "RATE"), (std::vector<double>{32000, 250, -5000}));
  EXPECT_EQ(rates_of(*read.field, "REAL"), (std::vector<double>{32500, 250.5, 250}));
  // Text columns are read as well: "abc" gives 0 and "31" gives 31000. The third feature has no
  // Notes, so it adds no value, and positions in this list need not be shape numbers.
  EXPECT_EQ(rates_of(*read.field, "Notes"), (std::vector<double>{0, 31000}));
  EXPECT_EQ(rates_of(*read.field, "SOIL_TYPE"), (std::vector<double>{0, 0, 0}));

  const auto* second =
      static_cast<const RxShapeAttributeValue*>(read.field->get_rx()->get_attribute("RATE")->get_values().at(1));
  EXPECT_EQ(second->get_soil_symbol(), "B");
  EXPECT_EQ(second->get_label(), "B");
  EXPECT_EQ(second->get_soil_description(), "Silt");
  EXPECT_EQ(second->get_record(), 1);
  EXPECT_EQ(second->get_zone(), 1);
  EXPECT_EQ(second->get_type(), shapefile::kFieldInteger);
  EXPECT_EQ(read.field->get_rx()->get_attribute("RATE")->get_units(), "Seeds/Acre");
  ASSERT_NE(second->get_prod_index(), nullptr);
  // The index object exists, but its mode is not available, so code that wants a productivity
  // figure must ask the mode and not just test the pointer.
  EXPECT_FALSE(second->get_prod_index()->get_mode()->is_available());

  const auto zones = read.field->get_rx()->get_zones();
  ASSERT_EQ(zones.size(), 3u);
  const terravo::model::RxAttribute* notes = read.field->get_rx()->get_attribute("Notes");
  EXPECT_TRUE(zones[1]->has_value(notes));
  EXPECT_FALSE(zones[2]->has_value(notes));
  // has_value answers before this call, from the values that were read. The zones' own values are
  // checked after it.
  read.field->get_rx()->update_zone_values();
  ASSERT_NE(zones[2]->get_value("RATE"), nullptr);
  EXPECT_EQ(zones[2]->get_value("RATE")->get_value(), -5000);
  EXPECT_EQ(zones[2]->get_value("Notes"), nullptr);
  ASSERT_NE(read.field->get_extents(), nullptr);
  EXPECT_NEAR(read.field->get_extents()->get_min()->get_longitude(), -93.0, 1e-9);
  EXPECT_NEAR(read.field->get_extents()->get_max()->get_longitude(), -92.995, 1e-9);
}

TEST_F(TerravoShapeFileTest, NumberColumnsReadTheirRightAlignedDigits) {
  const std::string base = dir.file("numbers");
  std::vector<shapefile_fixture::Shape> shapes;
  // The last argument makes an outer ring; the status test below passes false for a hole.
  for (int i = 0; i < 4; ++i) shapes.push_back({shapefile_fixture::square_ring(41.0, -93.0 + 0.002 * i, 0.001, true)});
  shapefile_fixture::write_shapes(base, shapes);
  // Each 'N' cell is its digits padded on the left to the column's width.
  shapefile_fixture::write_records(base, {{"RATE", 'N'}, {"SOIL_TYPE", 'C'}},
                                   {{"32.500", "A"}, {"-1.5", "B"}, {"+34", "C"}, {"31000", "D"}});
  const ReadField read = read_prescription(base + ".shp");
  ASSERT_EQ(read.status, 1);
  ASSERT_NE(read.field, nullptr);
  // Trailing zeros and a leading plus sign do not matter: "32.500" gives 32500 and "+34" gives
  // 34000. 31000 is not below 250 and stays.
  EXPECT_EQ(rates_of(*read.field, "RATE"), (std::vector<double>{32500, -1500, 34000, 31000}));
  const auto* first =
      static_cast<const RxShapeAttributeValue*>(read.field->get_rx()->get_attribute("RATE")->get_values().at(0));
  EXPECT_EQ(first->get_type(), shapefile::kFieldDouble);
  EXPECT_EQ(first->get_soil_symbol(), "A");
}

// Each status has a smallest file that causes it, written straight through the fixture so that
// holes and flat rings reach the reader unchanged.
TEST_F(TerravoShapeFileTest, StatusesTellWhatTheFileLacked) {
  const auto squares = [](int count) {
    std::vector<shapefile_fixture::Shape> shapes;
    for (int i = 0; i < count; ++i) {
      // Lays the squares out 20 to a row. Square 45 falls in row 2, column 5, with its corner at
      // 41.004, -92.99.
      shapes.push_back(
          {shapefile_fixture::square_ring(41.0 + 0.002 * (i / 20), -93.0 + 0.002 * (i % 20), 0.001, true)});
    }
    return shapes;
  };
  const auto rows = [](int count) { return std::vector<std::vector<std::string>>(count, {"30"}); };
  // The ring is closed, but its points share one longitude, so its area is 0.
  const shapefile_fixture::Ring flat{{41.0, -93.0}, {42.0, -93.0}, {43.0, -93.0}, {41.0, -93.0}};
  struct Case {
    std::string name;
    std::vector<shapefile_fixture::Shape> shapes;
    std::vector<shapefile_fixture::Field> fields;
    std::vector<std::vector<std::string>> rows;
    int32_t status;
  };
  // 200 shapes are the most that still read. Columns of an unusable type and cells without content
  // end in the same status, 4. One flat ring fails the whole file, even after two good shapes.
  const std::vector<Case> cases = {
      {"200 shapes", squares(200), {{"RATE", 'C'}}, rows(200), 1},
      {"201 shapes", squares(201), {{"RATE", 'C'}}, rows(201), 10},
      {"no shapes", {}, {{"RATE", 'C'}}, {}, 3},
      {"only logical columns", squares(2), {{"DONE", 'L'}}, {{"T"}, {"F"}}, 4},
      {"only empty cells", squares(2), {{"RATE", 'C'}}, {{""}, {""}}, 4},
      {"a zero-area ring after good shapes", {{squares(2)[0]}, {squares(2)[1]}, {{flat}}}, {{"RATE", 'C'}}, rows(3), 8},
      {"a hole before every outer ring",
       {{shapefile_fixture::square_ring(41.0002, -92.9998, 0.0004, false), squares(1)[0][0]}},
       {{"RATE", 'C'}},
       rows(1),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = dir.file("status");
    shapefile_fixture::write_shapes(base, c.shapes);
    shapefile_fixture::write_records(base, c.fields, c.rows);
    const ReadField read = read_prescription(base + ".shp");
    EXPECT_EQ(read.status, c.status);
    // Status 2, where a hole comes before the outer ring, still delivers a field. A caller must
    // not treat every status but 1 as a failure.
    EXPECT_EQ(read.field != nullptr, c.status == 1 || c.status == 2);
  }
  const ReadField missing = read_prescription(dir.file("absent.shp"));
  EXPECT_EQ(missing.status, 6);
  EXPECT_EQ(missing.field, nullptr);
}

TEST_F(TerravoShapeFileTest, ASaveWritesEditedRatesAndLeavesLabelsAndNonNumbersAsRead) {
  const std::string path = dir.file("plan.shp");
  ASSERT_TRUE(ogr_shapefile::write(
      path, {plan_feature(0, R"("RATE":32,"REAL":32.5,"TXT":"31","LONG":"1234567","NOTE":"abc","SOIL_TYPE":"A",)"
                             R"("SOIL_DESCR":"Clay loam")"),
             plan_feature(1, R"("RATE":34,"REAL":30.0,"TXT":"33.5","LONG":"7","NOTE":"x1","SOIL_TYPE":"12",)"
                             R"("SOIL_DESCR":"9")")}));
  ReadField read = read_prescription(path);
  ASSERT_EQ(read.status, 1);
  for (auto* attribute : read.field->get_rx()->get_attributes()) {
    // Raises each value in memory, labels and notes included. It is then up to the save to leave
    // those cells alone.
    for (auto* value : attribute->get_values()) value->set_value(value->get_value() + 1000);
  }
  // Saves twice, by the full name and by the base name. Both lead to plan.dbf, so the second save
  // meets cells that the first one already changed.
  for (const std::string& target : {path, dir.file("plan")}) {
    SCOPED_TRACE(target);
    const std::unique_ptr<FieldWriteResult> written(TerravoShapeFileUpdater(target).write(read.field.get()));
    EXPECT_EQ(written->get_status(), FieldWriteResult::kWritten);
  }

  // Reads the table with the shapefile library itself. The project's reader would scale small
  // numbers by 1000 and could hide a wrong cell.
  DBFHandle db = DBFOpen(dir.file("plan.dbf").c_str(), "rb");
  ASSERT_NE(db, nullptr);
  const auto cell = [db](int record, const char* name) {
    // The library returns a pointer to its own buffer, which the next read may overwrite, so the
    // text is copied at once.
    return std::string(DBFReadStringAttribute(db, record, DBFGetFieldIndex(db, name)));
  };
  struct Expected {
    const char* column;
    std::string first;
    std::string second;
  };
  // Each save adds nothing: the field's rates were edited once.
  const std::vector<Expected> expected = {
      {"RATE", "33000", "35000"}, {"TXT", "32000", "34500"}, {"LONG", "1234567", "8000"},
      {"NOTE", "abc", "x1"},      {"SOIL_TYPE", "A", "12"},  {"SOIL_DESCR", "Clay loam", "9"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.column);
    EXPECT_EQ(cell(0, e.column), e.first);
    EXPECT_EQ(cell(1, e.column), e.second);
  }
  // Compared as a number, because the cell's text depends on how many decimals the column has:
  // 32.5 was read as 32500, plus 1000.
  EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(db, 0, DBFGetFieldIndex(db, "REAL")), 33500.0);
  DBFClose(db);
}

TEST_F(TerravoShapeFileTest, ASaveThatCannotWriteEveryCellReportsNotWritten) {
  const std::string path = dir.file("plan.shp");
  ASSERT_TRUE(ogr_shapefile::write(path, {plan_feature(0, R"("RATE":32)"), plan_feature(1, R"("RATE":33)")}));
  const ReadField read = read_prescription(path);
  ASSERT_EQ(read.status, 1);
  // Replaces the table after the read, so the field still holds a rate for record 1, which the
  // table no longer has.
  shapefile_fixture::write_records(dir.file("plan"), {{"RATE", 'C'}}, {{"30"}});  // one record for two shapes
  const std::unique_ptr<FieldWriteResult> short_table(TerravoShapeFileUpdater(path).write(read.field.get()));
  EXPECT_EQ(short_table->get_status(), FieldWriteResult::kNotWritten);
  // With the table gone, the save reports the same status as for a table that is too short.
  std::filesystem::remove(dir.file("plan.dbf"));
  const std::unique_ptr<FieldWriteResult> no_table(TerravoShapeFileUpdater(path).write(read.field.get()));
  EXPECT_EQ(no_table->get_status(), FieldWriteResult::kNotWritten);
}

// Here the last dot of the file name counts, unlike in the soil survey's dbf_path_for:
// "plan.v1.shp" keeps ".v1". A dot in a folder name is not taken for an extension, so
// "usb.v2/plan" just gets ".dbf" added.
TEST(TerravoShapeFileUpdaterTest, TheTableIsTheShapefileBaseWithDbf) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/media/usb/plan.shp", "/media/usb/plan.dbf"},
      {"/media/usb/plan", "/media/usb/plan.dbf"},
      {"/media/usb.v2/plan", "/media/usb.v2/plan.dbf"},
      {"plan.v1.shp", "plan.v1.dbf"},
  };
  for (const auto& [path, dbf] : cases) EXPECT_EQ(TerravoShapeFileUpdater(path).dbf_path(), dbf) << path;
}

}  // namespace
