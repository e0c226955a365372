// The snapshots' GPS history: copies of the location records bound to at
// most 1000 records, and to no more than the mean seed counts beyond the
// oldest record allow.
#include "dataproc/monitors/field_records/snapshots.h"

#include <gtest/gtest.h>

#include <vector>

#include "dataproc/location/location_queue.h"

namespace {

// Sets the time and the count, which are what the bounds and the checks work with; a test adds
// further fields itself.
LocationRecord position_history_record(uint32_t gps_seconds, float mean_seed_count) {
  LocationRecord record;
  record.gps_seconds = gps_seconds;
  record.mean_seed_count = mean_seed_count;
  return record;
}

std::vector<uint32_t> position_history_seconds(const Snapshot& history) {
  std::vector<uint32_t> seconds;
  // The snapshot's records keep the time as a signed number, so it is converted back to compare
  // with the lists of the tests.
  for (const SnapshotGpsRecord& entry : history.gps_history()) seconds.push_back(static_cast<uint32_t>(entry.time));
  return seconds;
}

TEST(SnapshotGpsHistoryTest, KeepsTheFieldsOfTheRecordAndTheGroundSpeed) {
  LocationRecord record = position_history_record(1234, 2.5f);
  record.latitude = 41.5;
  record.longitude = -93.25;
  record.population_trend = 812;
  // A decoy: the ground speed has to come from the argument, 5.5, and not from this field.
  record.speed_b_mph = 9.0f;
  Snapshot history;
  history.add_gps_record(record, 5.5f);
  ASSERT_EQ(history.gps_history().size(), 1u);
  const SnapshotGpsRecord& entry = history.gps_history().front();
  EXPECT_EQ(entry.time, 1234);
  EXPECT_EQ(entry.latitude, 41.5);
  EXPECT_EQ(entry.longitude, -93.25);
  EXPECT_EQ(entry.ground_speed, 5.5f);
  EXPECT_EQ(entry.seeds_per_row, 2.5f);
  EXPECT_EQ(entry.reading, 812);
}

TEST(SnapshotGpsHistoryTest, DropsTheOldestBeyondAThousandEntries) {
  Snapshot history;
  // With no seeds counted the sum stays at 0, so second 1 goes because of the number of records
  // alone.
  for (uint32_t second = 1; second <= 1001; ++second) history.add_gps_record(position_history_record(second, 0.0f), 0.0f);
  EXPECT_EQ(history.gps_history().size(), 1000u);
  EXPECT_EQ(history.gps_history().front().time, 2);
  EXPECT_EQ(history.gps_history().back().time, 1001);
}

TEST(SnapshotGpsHistoryTest, DropsTheOldestWhileTheSeedCountsBeyondItExceedAThousand) {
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
  // The steps build on one another. The third has 1 + 1000 = 1001 beyond record 1, which goes;
  // exactly 1000 is then left beyond record 2, which stays until the next 0.5 pushes it out.
  Snapshot history;
  uint32_t second = 0;
  for (const Step& step : steps) {
    ++second;
    SCOPED_TRACE(second);
    history.add_gps_record(position_history_record(second, step.mean_seed_count), 0.0f);
    EXPECT_EQ(position_history_seconds(history), step.kept);
  }
  // The total of the records kept, 400 + 700, with the oldest included; it may therefore exceed
  // 1000 while the bound holds.
  EXPECT_EQ(history.gps_history_seeds(), 1100.0f);
}

}  // namespace
