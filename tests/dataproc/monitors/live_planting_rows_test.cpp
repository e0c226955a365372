// The rows and set points of the live planting data message: each row's
// state by precedence and its rounded, bounded deviation, the ranked set
// points, and entries already in the message kept.
#include "dataproc/monitors/population_monitor/live_planting_rows.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "LivePlantingData.pb.h"

namespace {

using Row = veltrin::protobuf::LivePlantingData_RowDetails;

population_status_t status_with(int rows) {
  population_status_t record{};
  record.row_count = static_cast<int16_t>(rows);
  // Every row of the record is filled, not just the first row_count, so a test can tell from the
  // message's row count that the rest were left out.
  for (population_row_t& row : record.row) {
    row.flags = kRowPlanting;
    row.planting_time = 10.0f;
    row.state = kRowStateNormal;
  }
  // A set point of -1 marks an empty slot. A zeroed one would not do, so the slots are set
  // explicitly.
  record.ranked_set_point = {-1.0, -1.0, -1.0, -1.0};
  return record;
}

}  // namespace

TEST(LivePlantingRowsTest, EachRowsStateFollowsItsFlagsByPrecedence) {
  struct Case {
    const char* name;
    uint8_t flags;
    uint8_t state;
    float planting_time;
    bool has_state;
    Row::RowState expected;
  };
  // Clutch failure comes first, then a row that is not planting, then muted or alarm. Those last
  // two are a row failure only from 1.5 s of planting on; below that the row counts as not
  // planting, so 1.4 and 1.5 fall on different sides.
  const Case cases[] = {
      {"normal", kRowPlanting, kRowStateNormal, 10.0f, false, Row::NORMAL},
      {"an alert row is normal", kRowPlanting, kRowStateAlert, 10.0f, false, Row::NORMAL},
      {"clutch failure over all", kRowClutchFailure | kRowMuted, kRowStateAlarm, 0.0f, true, Row::CLUTCH_FAILURE},
      {"not planting", 0, kRowStateNormal, 10.0f, true, Row::NOT_PLANTING},
      {"muted, planted under 1.5 s", kRowPlanting | kRowMuted, kRowStateNormal, 1.4f, true, Row::NOT_PLANTING},
      {"muted, planted 1.5 s", kRowPlanting | kRowMuted, kRowStateNormal, 1.5f, true, Row::ROW_FAILURE},
      {"alarm, planted under 1.5 s", kRowPlanting, kRowStateAlarm, 1.0f, true, Row::NOT_PLANTING},
      {"alarm", kRowPlanting, kRowStateAlarm, 10.0f, true, Row::ROW_FAILURE},
      {"not planting, alarm", 0, kRowStateAlarm, 10.0f, true, Row::NOT_PLANTING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    population_status_t record = status_with(2);
    record.row[1].flags = c.flags;
    record.row[1].state = c.state;
    record.row[1].planting_time = c.planting_time;
    veltrin::protobuf::LivePlantingData message;
    live_planting_data_fill_population(record, message);
    ASSERT_EQ(message.row_size(), 2);
    // A normal row leaves the field unset, and reading it then yields the default, NORMAL. Row 0
    // is untouched and shows that a change to row 1 does not spread.
    EXPECT_FALSE(message.row(0).has_state());
    EXPECT_EQ(message.row(1).has_state(), c.has_state);
    EXPECT_EQ(message.row(1).state(), c.expected);
  }
}

TEST(LivePlantingRowsTest, TheDeviationIsRoundedHalfAwayFromZeroAndBounded) {
  struct Case {
    double population;
    float target;
    bool has_deviation;
    int32_t deviation;
  };
  // The field is left out when population and target are equal, not when the rounded result is 0:
  // a difference of 0.49 is sent as 0. The bound of 2,000,000,000 keeps the result inside int32,
  // whose largest value is 2,147,483,647; a difference of 3e9 would not fit.
  const Case cases[] = {
      {32000.0, 32000.0f, false, 0},     {32000.5, 32000.0f, true, 1},     {32000.49, 32000.0f, true, 0},
      {31999.5, 32000.0f, true, -1},     {30000.0, 32000.0f, true, -2000}, {3e9, 0.0f, true, 2'000'000'000},
      {0.0, 3e9f, true, -2'000'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.population - c.target);
    population_status_t record = status_with(1);
    record.row[0].population = c.population;
    record.row[0].target = c.target;
    veltrin::protobuf::LivePlantingData message;
    live_planting_data_fill_population(record, message);
    ASSERT_EQ(message.row_size(), 1);
    EXPECT_EQ(message.row(0).has_population_deviation(), c.has_deviation);
    EXPECT_EQ(message.row(0).population_deviation(), c.deviation);
  }
}

TEST(LivePlantingRowsTest, RankedSetPointsFillTheirSlotsAndEarlierEntriesStay) {
  population_status_t record = status_with(3);
  veltrin::protobuf::LivePlantingData message;
  live_planting_data_fill_population(record, message);
  // With no set point the population part is not created at all, not even empty.
  EXPECT_FALSE(message.has_population()) << "no ranked set point";
  EXPECT_EQ(message.row_size(), 3);

  // The message already holds five rows and three set points.
  for (int i = 0; i < 2; ++i) message.add_row()->set_population_deviation(77);
  auto* population = message.mutable_population();
  for (uint32_t value : {1u, 2u, 3u}) {
    population->add_set_point(value);
    population->add_population(value);
  }
  // The third slot is empty, so the 28000 after it is never reached. The first two round to 32000
  // and 30001 and replace the entries 1 and 2, while the old third entry stays.
  record.ranked_set_point = {32000.4, 30000.5, -1.0, 28000.0};
  record.ranked_average = {31555.5, 29999.4, 0.0, 0.0};
  // The target is still 0, so the deviation of this row becomes 100.
  record.row[0].population = 100.0;
  live_planting_data_fill_population(record, message);
  ASSERT_EQ(message.row_size(), 5);
  EXPECT_EQ(message.row(0).population_deviation(), 100);
  EXPECT_EQ(message.row(4).population_deviation(), 77);
  ASSERT_EQ(message.population().set_point_size(), 3);
  EXPECT_EQ(message.population().set_point(0), 32000u);
  EXPECT_EQ(message.population().set_point(1), 30001u);
  EXPECT_EQ(message.population().set_point(2), 3u) << "the slots end at the first empty one";
  EXPECT_EQ(message.population().population(0), 31556u);
  EXPECT_EQ(message.population().population(1), 29999u);

  // Four set points meet three existing entries: three are overwritten and the fourth is appended.
  record.ranked_set_point = {34000.0, 33000.0, 32000.0, 31000.0};
  record.ranked_average = {1.0, 2.0, 3.0, 4.0};
  live_planting_data_fill_population(record, message);
  ASSERT_EQ(message.population().set_point_size(), 4);
  EXPECT_EQ(message.population().set_point(3), 31000u);
  EXPECT_EQ(message.population().population(3), 4u);
}
