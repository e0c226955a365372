// Tests of the attribute index table: rows found or added by exact value,
// rows of the wrong width, values and searches by motor (also for motors
// and attributes outside the rows), the first row and the dump.
#include "geo/prescription/index_table.h"

#include <gtest/gtest.h>

#include <limits>

#include "logging/logger.h"
#include "support/named_log_capture.h"

namespace veltrin::mapping {
namespace {

// Two attributes; motor 0 follows attribute 0, motor 1 none, motor 2
// attribute 1.
PrescriptionAttributeTable index_table_attributes() {
  PrescriptionAttributeTable attributes("Corn", kProductSeeding);
  attributes.attributes.push_back({"Starter", kProductFluid});
  attributes.motor_attribute[1] = -1;
  attributes.motor_attribute[2] = 1;
  return attributes;
}

TEST(IndexTableTest, RowsAreFoundByExactValueOrAdded) {
  IndexTable table(index_table_attributes());
  EXPECT_EQ(table.find_or_add({-1.0, -1.0}), 0);
  EXPECT_EQ(table.find_or_add({120.0, 5.0}), 1);
  EXPECT_EQ(table.find_or_add({120.0, 5.0}), 1);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.find_or_add({120.0, 5.0, 1.0}), 0);  // wrong width: nothing stored
  EXPECT_EQ(table.find_or_add({120.0}), 0);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.find_or_add({120.0000001, 5.0}), 2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(table.find_or_add({nan, 5.0}), 3);
  EXPECT_EQ(table.find_or_add({nan, 5.0}), 4);
}

TEST(IndexTableTest, ValuesAndSearchesFollowTheMotorsAttribute) {
  IndexTable table(index_table_attributes());
  table.find_or_add({-1.0, -1.0});
  table.find_or_add({120.0, 5.0});
  struct Case {
    int32_t index;
    int32_t motor;
    double value;
  };
  const Case cases[] = {
      {1, 0, 120.0}, {1, 2, 5.0}, {0, 0, -1.0}, {2, 0, -1.0},  // index beyond the rows
      {-1, 0, -1.0},                                           // negative index
      {1, 1, -1.0},                                            // motor following no attribute
      {1, 28, -1.0},                                           // motors outside 0 to 27
      {1, -1, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(table.value(c.index, c.motor), c.value) << c.index << " motor " << c.motor;
  }
  EXPECT_EQ(table.find(120.0, 0), 1);
  EXPECT_EQ(table.find(5.0, 2), 1);
  EXPECT_EQ(table.find(7.0, 0), -1);
  EXPECT_EQ(table.find(120.0, 1), -1);
  EXPECT_EQ(table.find(120.0, 28), -1);
}

TEST(IndexTableTest, AMotorNamingAnAttributeBeyondTheRowsReadsNoRate) {
  PrescriptionAttributeTable attributes = index_table_attributes();
  attributes.motor_attribute[3] = 5;
  IndexTable table(attributes);
  table.find_or_add({120.0, 5.0});
  EXPECT_DOUBLE_EQ(table.value(0, 3), -1.0);
  EXPECT_EQ(table.find(120.0, 3), -1);
}

TEST(IndexTableTest, TheFirstRowIsAppendedOrReplaced) {
  IndexTable table(index_table_attributes());
  table.set_first_row({1.0, 2.0});
  EXPECT_EQ(table.size(), 1u);
  table.find_or_add({3.0, 4.0});
  table.set_first_row({-1.0, -1.0});
  table.set_first_row({9.0});  // wrong width: ignored
  EXPECT_EQ(table.size(), 2u);
  EXPECT_DOUBLE_EQ(table.value(0, 0), -1.0);
  EXPECT_EQ(table.find_or_add({3.0, 4.0}), 1);
}

TEST(IndexTableTest, DumpWritesEveryValueRowByRow) {
  IndexTable table(index_table_attributes());
  table.find_or_add({-1.0, -1.0});
  table.find_or_add({120.5, 1234567.0});
  NamedLogCapture capture("orv.test.index_table", 1);
  table.dump(veltrin::logging::Logger("orv.test.index_table"));
  const auto records = capture.take_records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].message, "Value 0, Attribute 0 = -1");
  EXPECT_EQ(records[2].message, "Value 1, Attribute 0 = 120.5");
  EXPECT_EQ(records[3].message, "Value 1, Attribute 1 = 1.23457e+06");
  EXPECT_EQ(records[0].source, "../src/IndexTable");
  EXPECT_EQ(records[0].line, 96);
}

}  // namespace
}  // namespace veltrin::mapping
