// InsecticideData, VelloxData and wPrismData: the row range, empty
// elements for rows without a record, and the fields of each record.
#include <gtest/gtest.h>

#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/row_status_messages.h"
#include "comm/record_bytes.h"

using namespace veltrin::protobuf;

// The number of row elements is the smallest of the planter's row count, the highest reporting row
// plus one, and 54.
TEST(RowStatusMessagesTest, RowRangeStopsAtRowCountHighestRowOr54) {
  const RecordBytes record = std::move(RecordBytes(8).u16(0, 0x0300));
  // Every row has a record with a nonzero stamp, so a false return below can only come from an
  // empty row range.
  std::vector<StampedRecord> rows(60, record.stamped(5));
  struct Case {
    int num_rows;
    int highest_row;
    int elements;
  };
  // With 12 rows and highest row 7 the range is 0 to 7, so 8 elements. A row count of 4 cuts
  // highest row 10 down to 4, and a highest row of -1 gives none.
  const Case cases[] = {{12, 7, 8}, {4, 10, 4}, {60, 59, 54}, {12, -1, 0}, {0, 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.num_rows << " highest " << c.highest_row);
    InsecticideData message;
    const bool built = build_insecticide_data({3, c.num_rows, c.highest_row}, rows, message);
    EXPECT_EQ(built, c.elements > 0);
    EXPECT_EQ(message.row_size(), c.elements);
  }
}

TEST(RowStatusMessagesTest, InsecticideStatusAndRate) {
  // The status is taken from the upper byte of the first word: 0x0F00 >> 8 is 15. The rate word is
  // left unset, and a rate of 0 is omitted from the element.
  const RecordBytes zero_rate = std::move(RecordBytes(4).u16(0, 0x0F00));
  const RecordBytes rate = std::move(RecordBytes(4).u16(0, 0x0000).u16(2, 1250));
  // The message takes the stamp of the first row that has one, 70, even though row 2 carries the
  // lower stamp 60.
  const std::vector<StampedRecord> rows = {zero_rate.stamped(70), {}, rate.stamped(60)};
  InsecticideData message;
  ASSERT_TRUE(build_insecticide_data({11, 3, 2}, rows, message));
  EXPECT_EQ(message.monotonic_time_usec(), 70u);
  EXPECT_EQ(message.sequence_number(), 11u);
  EXPECT_EQ(message.row(0).product_status(), 15u);
  EXPECT_FALSE(message.row(0).has_actual_pounds_per_acre_x100());
  EXPECT_EQ(message.row(1).ByteSizeLong(), 0u);
  // A status of 0 is still written, unlike a rate of 0, so presence has to be asked for with
  // has_product_status().
  EXPECT_TRUE(message.row(2).has_product_status());
  EXPECT_EQ(message.row(2).actual_pounds_per_acre_x100(), 1250u);
  EXPECT_FALSE(message.row(2).has_commanded_pounds_per_acre_x100());
}

TEST(RowStatusMessagesTest, VelloxOnlyRowFiveReports) {
  const RecordBytes status = std::move(RecordBytes(8).u16(1, 0).u16(3, 0));
  // Each packed value differs from the others, so a wrong shift or two swapped fields would fail
  // below. The first word holds 480 from bit 22 and 999 from bit 12.
  const uint32_t w0 = (480u << 22) | (999u << 12);
  // 4095 fills the twelve bits from 20 to 31, 512 starts at bit 10 and 35 at bit 0, so a mask that
  // is too narrow or too wide shows up.
  const uint32_t w1 = (4095u << 20) | (512u << 10) | 35u;
  const RecordBytes diagnostics = std::move(RecordBytes(8).u32(0, w0).u32(4, w1));
  std::vector<VelloxRowRecords> rows(12);
  rows[5] = {status.stamped(0), diagnostics.stamped(44)};
  VelloxData message;
  // The status record's stamp is the one found; when it is 0 nothing is built.
  ASSERT_FALSE(build_vellox_data({2, 12, 7}, rows, message));
  rows[5].status.time_usec = 45;
  ASSERT_TRUE(build_vellox_data({2, 12, 7}, rows, message));
  EXPECT_EQ(message.monotonic_time_usec(), 45u);
  ASSERT_EQ(message.row_size(), 8);
  for (int row = 0; row < 8; ++row) {
    // Silent rows keep an empty element, which is what lets the element index serve as the row
    // number.
    if (row != 5) {
      EXPECT_EQ(message.row(row).ByteSizeLong(), 0u) << row;
    }
  }
  const auto& tube = message.row(5);
  // Both status words are 0, and the actual rate is nevertheless present with that value.
  EXPECT_TRUE(tube.has_actual_flights_per_sec_x100());
  EXPECT_FALSE(tube.has_commanded_flights_per_sec_x100());
  EXPECT_EQ(tube.voltage_supply_x40(), 480u);
  EXPECT_EQ(tube.motor_stability_x1000(), 999u);
  EXPECT_EQ(tube.motor_current_x100(), 35u);
  EXPECT_EQ(tube.duty_cycle_x1024(), 512u);
  EXPECT_EQ(tube.seed_side_flight_height_smooth(), 4095u);
}

TEST(RowStatusMessagesTest, WPrismTankBitsAndUndefinedCode) {
  // The tank code is the top two bits of the first byte: 0x80 gives 2 for blue. 0x3F gives 0 for
  // none although all lower bits are set, and 0xC0 gives 3, for which the field stays unset.
  const RecordBytes blue = std::move(RecordBytes(8).u8(0, 0x80));
  const RecordBytes none = std::move(RecordBytes(8).u8(0, 0x3F));
  const RecordBytes undefined = std::move(RecordBytes(8).u8(0, 0xC0));
  const std::vector<StampedRecord> rows = {blue.stamped(9), none.stamped(9), {}, undefined.stamped(9)};
  wPrismData message;
  ASSERT_TRUE(build_wprism_data({1, 8, 3}, rows, message));
  ASSERT_EQ(message.row_size(), 4);
  EXPECT_EQ(message.row(0).tank_active(), wPrismData_TankActive_WPRISM_TANK_ACTIVE_BLUE);
  EXPECT_TRUE(message.row(1).has_tank_active());
  EXPECT_EQ(message.row(1).tank_active(), wPrismData_TankActive_WPRISM_TANK_ACTIVE_NONE);
  EXPECT_FALSE(message.row(2).has_tank_active());
  // Row 2 has no record, so this getter returns the field's default. Only a has_ call can tell
  // that apart from a reported value.
  EXPECT_EQ(message.row(2).level_sensor(), wPrismData_LevelSensor_WPRISM_LEVEL_SENSOR_EMPTY);
  EXPECT_FALSE(message.row(3).has_tank_active());
}

TEST(RowStatusMessagesTest, StampSearchPassesRowsStampedZeroExceptForWPrism) {
  const RecordBytes record = std::move(RecordBytes(8).u8(0, 0x40).u16(1, 300));
  const std::vector<StampedRecord> rows = {{}, record.stamped(0), record.stamped(50)};
  InsecticideData insecticide;
  // Row 0 has no record and row 1 is stamped 0, so the search goes on to row 2 and finds 50.
  ASSERT_TRUE(build_insecticide_data({1, 3, 2}, rows, insecticide));
  EXPECT_EQ(insecticide.monotonic_time_usec(), 50u);

  // Row 1's status stamp 0 wins over its diagnostics stamp.
  const std::vector<VelloxRowRecords> vellox_rows = {
      {}, {record.stamped(0), record.stamped(40)}, {record.stamped(50), record.stamped(60)}};
  VelloxData vellox;
  ASSERT_TRUE(build_vellox_data({1, 3, 2}, vellox_rows, vellox));
  EXPECT_EQ(vellox.monotonic_time_usec(), 50u);
  // A row with diagnostics alone gives their stamp.
  const std::vector<VelloxRowRecords> diagnostics_only = {{{}, record.stamped(40)}, {record.stamped(50), {}}};
  VelloxData first_diagnostics;
  // The first row with a stamp decides: row 0's diagnostics stamp 40 is taken although row 1 has a
  // status stamp of 50.
  ASSERT_TRUE(build_vellox_data({1, 3, 1}, diagnostics_only, first_diagnostics));
  EXPECT_EQ(first_diagnostics.monotonic_time_usec(), 40u);

  wPrismData wprism;
  // The same rows that gave the insecticide message its stamp build nothing here; row 2's stamp of
  // 50 does not help.
  EXPECT_FALSE(build_wprism_data({1, 3, 2}, rows, wprism));
}
