// The position history's copies of the location records and its bound: at
// most 1000 entries, and no more than the mean seed counts beyond the
// oldest entry allow.
#include "dataproc/monitors/position_history.h"

#include <gtest/gtest.h>

#include <vector>

#include "dataproc/location/location_queue.h"

namespace {

// Fields not set here keep the record's defaults. The time doubles as the entry's identity in the
// tests below.
LocationRecord position_history_record(uint32_t gps_seconds, float mean_seed_count) {
  LocationRecord record;
  record.gps_seconds = gps_seconds;
  record.mean_seed_count = mean_seed_count;
  return record;
}

std::vector<uint32_t> position_history_seconds(const PositionHistory& history) {
  std::vector<uint32_t> seconds;
  // Entries run from the oldest at the front to the newest at the back, so the lists compared
  // below are in order of arrival.
  for (const PositionHistoryEntry& entry : history.entries()) seconds.push_back(entry.gps_seconds);
  return seconds;
}

TEST(PositionHistoryTest, KeepsTheFieldsOfTheRecordAndTheDisplayedSpeed) {
  LocationRecord record = position_history_record(1234, 2.5f);
  record.latitude = 41.5;
  record.longitude = -93.25;
  record.population_trend = 812;
  // Differs from the 5.5 passed to add, so a history that copied the record's own speed would fail
  // the check below.
  record.speed_b_mph = 9.0f;
  PositionHistory history;
  history.add(record, 5.5f);
  ASSERT_EQ(history.entries().size(), 1u);
  const PositionHistoryEntry& entry = history.entries().front();
  EXPECT_EQ(entry.gps_seconds, 1234u);
  EXPECT_EQ(entry.latitude, 41.5);
  EXPECT_EQ(entry.longitude, -93.25);
  EXPECT_EQ(entry.displayed_speed, 5.5f);
  EXPECT_EQ(entry.mean_seed_count, 2.5f);
  EXPECT_EQ(entry.spacing_sample, 812);
}

TEST(PositionHistoryTest, DropsTheOldestBeyondAThousandEntries) {
  PositionHistory history;
  // Counts of zero keep the seed bound out of play, so the entry bound alone drops second 1 when
  // the 1001st arrives.
  for (uint32_t second = 1; second <= 1001; ++second) history.add(position_history_record(second, 0.0f), 0.0f);
  EXPECT_EQ(history.entries().size(), 1000u);
  EXPECT_EQ(history.entries().front().gps_seconds, 2u);
  EXPECT_EQ(history.entries().back().gps_seconds, 1001u);
}

TEST(PositionHistoryTest, DropsTheOldestWhileTheSeedCountsBeyondItExceedAThousand) {
  struct Step {
    float mean_seed_count;
    std::vector<uint32_t> kept;
  };
  // A single entry stays whatever its count; a sum of exactly 1000 beyond
  // the oldest keeps it.
  const std::vector<Step> steps = {
      {5000.0f, {1}},      {1.0f, {1, 2}},         {1000.0f, {2, 3}}, {0.5f, {3, 4}},
      {400.0f, {3, 4, 5}}, {400.0f, {3, 4, 5, 6}}, {700.0f, {6, 7}},
  };
  // One history runs through the whole table, so a step starts from what the last one kept. In the
  // last step the sum beyond entry 3 is 0.5 + 400 + 400 + 700 = 1500.5; dropping 3, 4 and 5 brings
  // it to 700.
  PositionHistory history;
  uint32_t second = 0;
  for (const Step& step : steps) {
    ++second;
    SCOPED_TRACE(second);
    history.add(position_history_record(second, step.mean_seed_count), 0.0f);
    EXPECT_EQ(position_history_seconds(history), step.kept);
  }
  // The sum takes in the oldest entry too, 400 + 700, although the bound leaves that one out.
  EXPECT_EQ(history.seed_sum(), 1100.0f);
}

}  // namespace
