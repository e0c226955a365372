// Location records: what a new position's record takes over from the seed
// sums, the two bounds of the queue and the newest-first search by key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/gps/gps_fix.h"
#include "dataproc/location/location_records.h"
#include "dataproc/location/recording_speed_services.h"
#include "dataproc/location/seed_accumulators.h"
#include "dataproc/system_info/system_info_data.h"

namespace {

// Checks the location queue through its free functions, with small hand-made records whose key and
// mean seed count are the two values that decide what the queue keeps and what a search finds. The
// first tests push records and compare the surviving keys, oldest first, and the running seed sum.
// The later ones build records from a GPS fix and the seed accumulators; building one also clears
// most of those totals, so the order of the calls decides which record gets the seeds.
LocationRecord location_queue_record(int64_t key, float mean_seed_count) {
  LocationRecord record;
  record.key = key;
  record.mean_seed_count = mean_seed_count;
  return record;
}

std::vector<int64_t> location_queue_keys(const LocationQueue& queue) {
  std::vector<int64_t> keys;
  for (const LocationRecord& record : queue.records) keys.push_back(record.key);
  return keys;
}

}  // namespace

TEST(LocationQueueTest, HoldsAtMostAThousandRecords) {
  LocationQueue queue;
  // A mean of zero keeps the seed limit out of play, so the count bound alone drops a record: the
  // 1001st push removes key 1.
  for (int64_t key = 1; key <= 1001; ++key) push_location_record(queue, location_queue_record(key, 0.0f));
  ASSERT_EQ(queue.records.size(), kLocationQueueMax);
  EXPECT_EQ(queue.records.front().key, 2);
  EXPECT_EQ(queue.records.back().key, 1001);
}

// The test applied to the head is seed_sum minus the head's own mean, against 1000, and it repeats
// until it holds. With 100, 100, 100, 950 the sum is 1250: 1150 lies beyond the first head, so it
// goes; 1050 beyond the second, so it goes too; 950 beyond the third, which stays. The sum must
// shrink with each dropped head, here to 1050.
TEST(LocationQueueTest, DropsHeadsWhileTheSeedsBeyondTheHeadExceedTheLimit) {
  struct Case {
    const char* name;
    std::vector<float> means;
    std::vector<int64_t> kept;
    float sum;
  };
  const std::vector<Case> cases = {
      {"exactly the limit beyond the head stays", {500, 500, 500}, {1, 2, 3}, 1500},
      {"one more drops the head", {500, 500, 500.5f}, {2, 3}, 1000.5f},
      {"several heads in one push", {100, 100, 100, 950}, {3, 4}, 1050},
      {"one record alone stays whatever it holds", {1500}, {1}, 1500},
      {"a large head stays while the rest is small", {1500, 10}, {1, 2}, 1510},
      {"a large newest record leaves alone", {10, 20, 1500}, {3}, 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocationQueue queue;
    int64_t key = 0;
    // Keys count up from 1 within a case, so the kept list reads as positions in the means.
    for (float mean : c.means) push_location_record(queue, location_queue_record(++key, mean));
    EXPECT_EQ(location_queue_keys(queue), c.kept);
    EXPECT_FLOAT_EQ(queue.seed_sum, c.sum);
  }
}

// The walk from the back relies on keys that grow with time. The keys here are pushed out of order
// on purpose: push accepts them as they come, and a record behind a smaller key can no longer be
// found.
TEST(LocationQueueTest, FindsFromTheNewestAndStopsAtTheFirstSmallerKey) {
  LocationQueue queue;
  for (int64_t key : {int64_t{-5}, int64_t{10}, int64_t{40}, int64_t{20}, int64_t{30}}) {
    push_location_record(queue, location_queue_record(key, 0.0f));
  }
  struct Case {
    int64_t key;
    int index;
  };
  const Case cases[] = {
      {30, 4},             // the newest
      {20, 3},  {40, -1},  // behind the smaller 30
      {25, -1},            // 20 is smaller: the walk stops there
      {-5, 0},             // signed: every other key is larger
      {-6, -1},            // older than every record
      {99, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(find_location(queue, c.key), c.index) << c.key;
  // An empty queue gives the same -1 as a missing key, so callers need a single check before they
  // use the index.
  EXPECT_EQ(find_location(LocationQueue{}, 30), -1);
}

TEST(LocationQueueTest, NewRecordTakesOverTheSeedSumsOfItsSecond) {
  Comm::GpsFix position;
  position.gps_time = 1700000123456789;
  position.latitude = 41.5;
  position.longitude = -93.25;
  // Zero is a real auxiliary speed and counts as present; the negative value further down is what
  // means none.
  position.speed_override = 0.0f;
  SeedAccumulators seeds;
  seeds.active_row_count = 4;
  seeds.total_seeds = 110;
  seeds.total_area = 0.75f;
  seeds.row_seed_counts[0] = 30;
  seeds.row_weighted_counts[0] = 29.5f;
  struct PopulationCase {
    int row;
    int32_t sums;
    int32_t samples;
    int32_t mean;
  };
  // Sums divided by samples round to the nearest whole number, halves up: 101 / 3 gives 34, 100 /
  // 3 gives 33 and 5 / 2 gives 3. No samples gives 0 instead of a division by zero. The largest
  // 32-bit sum guards the rounding, since adding half the divisor in 32 bits would overflow.
  const PopulationCase populations[] = {
      {0, 101, 3, 34}, {1, 100, 3, 33}, {2, 5, 2, 3}, {3, 0, 0, 0}, {4, 2147483647, 2, 1073741824}, {53, 7, 7, 1}};
  for (const PopulationCase& p : populations) {
    seeds.row_population_sums[p.row] = p.sums;
    seeds.row_population_samples[p.row] = p.samples;
  }
  seeds.row_spacing_words[5] = 1234;
  seeds.row_seed_time_s[3] = 0.96f;
  seeds.planter_seed_time_s = 1.02f;
  seeds.last_spacing_sample = 70;
  seeds.singulation_adj_received = 1;
  // Wider than the record keeps: the low byte, 0x34, is what arrives in sample_extra.
  seeds.last_sample_extra = 0x1234;
  system_info_data info;
  info.planting = 1;
  info.system_status = 2;
  LocationRowFlags row_flags{};
  row_flags[0] = 0b0001;
  row_flags[2] = 0b1110;
  row_flags[53] = 0b0010;

  const LocationRecord record = make_location_record(position, {250, -2}, seeds, info, row_flags);
  EXPECT_EQ(record.key, 1700000123456789);
  EXPECT_EQ(record.gps_seconds, 1700000123u);
  EXPECT_EQ(record.aux_speed_present, 1);
  EXPECT_EQ(record.latitude, 41.5);
  EXPECT_EQ(record.longitude, -93.25);
  EXPECT_EQ(record.flag_a, 1);
  EXPECT_EQ(record.flag_b, 0);
  EXPECT_EQ(record.elapsed_s, 0.0f);
  // 110 seeds over 4 active rows.
  EXPECT_FLOAT_EQ(record.mean_seed_count, 27.5f);
  EXPECT_EQ(record.total_area, 0.75f);
  EXPECT_EQ(record.row_seed_counts[0], 30);
  EXPECT_EQ(record.row_weighted_counts[0], 29.5f);
  for (const PopulationCase& p : populations) EXPECT_EQ(record.row_population[p.row], p.mean) << p.row;
  EXPECT_EQ(record.row_spacing_words[5], 1234);
  // A row that reported no spacing carries the marker word and not 0, so the two can be told
  // apart.
  EXPECT_EQ(record.row_spacing_words[6], kNoSpacingWord);
  EXPECT_EQ(record.population_trend, 250);
  EXPECT_EQ(record.seed_state, -2);
  EXPECT_EQ(record.planting, 1);
  EXPECT_EQ(record.sample_flags, 0b01);
  EXPECT_EQ(record.sample_extra, 0x34);
  EXPECT_EQ(record.valid, 1);
  EXPECT_EQ(record.row_bytes, row_flags);
  EXPECT_EQ(record.row_seed_time_s[3], 0.96f);
  EXPECT_EQ(record.row_seed_time_s[4], 0.0f);
  EXPECT_EQ(record.planter_seed_time_s, 1.02f);
  EXPECT_EQ(record.planter_seed_interval_ms, 70);

  // Building the record consumes the totals, so seeds are not counted again in the next one.
  // Spacing words and the active row count describe a present state and are kept.
  EXPECT_EQ(seeds.row_seed_counts[0], 0);
  EXPECT_EQ(seeds.row_weighted_counts[0], 0.0f);
  EXPECT_EQ(seeds.row_population_sums[1], 0);
  EXPECT_EQ(seeds.row_population_samples[1], 0);
  EXPECT_EQ(seeds.total_seeds, 0);
  EXPECT_EQ(seeds.total_area, 0.0f);
  EXPECT_EQ(seeds.row_seed_time_s[3], 0.0f);
  EXPECT_EQ(seeds.planter_seed_time_s, 0.0f);
  EXPECT_EQ(seeds.row_spacing_words[5], 1234);  // spacing words stay
  EXPECT_EQ(seeds.active_row_count, 4);

  // Without active rows, auxiliary speed or readiness.
  position.speed_override = -1.0f;
  seeds.active_row_count = 0;
  seeds.total_seeds = 50;
  seeds.nominal_spacing_pending = 1;
  info.system_status = 1;
  const LocationRecord idle = make_location_record(position, {0, 4}, seeds, info, row_flags);
  // 50 seeds over no active rows must not become a division by zero.
  EXPECT_EQ(idle.mean_seed_count, 0.0f);
  EXPECT_EQ(idle.aux_speed_present, 0);
  EXPECT_EQ(idle.valid, 0);
  // Bit 0 is still set from the first record, so building one does not clear its source; the
  // pending nominal spacing adds bit 1.
  EXPECT_EQ(idle.sample_flags, 0b11);
}

TEST(LocationQueueTest, NewPositionGoesToTheHistoryAndTheQueue) {
  LocationQueue queue;
  RecordingSpeedServices services;
  SeedAccumulators seeds;
  seeds.active_row_count = 1;
  seeds.total_seeds = 12;
  const system_info_data info;
  const LocationRowFlags row_flags{};
  Comm::GpsFix position;
  for (int64_t second = 1; second <= 2; ++second) {
    position.gps_time = second * 1000000;
    // Both rounds share one set of accumulators, so the first record takes all 12 seeds and the
    // second gets none.
    add_live_position(position, {}, seeds, info, row_flags, queue, services);
  }
  ASSERT_EQ(services.history.size(), 2u);
  EXPECT_EQ(services.history[0].key, 1000000);
  EXPECT_EQ(services.history[0].mean_seed_count, 12.0f);
  EXPECT_EQ(location_queue_keys(queue), (std::vector<int64_t>{1000000, 2000000}));
  EXPECT_FLOAT_EQ(queue.seed_sum, 12.0f);  // the second record found the totals cleared
}
