/*
 * Turns the seed sums gathered since the previous record into one LocationRecord for a GPS
 * position and keeps the records in a bounded queue. add_live_position() runs the live path: it
 * builds the record, hands it to the snapshot service and then appends it to the queue. Building a
 * record also zeroes most of the sums it read, so each position may be built once only. Lookups by
 * GPS time rely on records being appended in ascending key order.
 */
#include "dataproc/location/location_records.h"

#include "comm/gps/gps_fix.h"
#include "dataproc/location/seed_accumulators.h"
#include "dataproc/location/speed_step_services.h"
#include "dataproc/system_info/system_info_data.h"

namespace {

constexpr int64_t kLocationMicrosecondsPerSecond = 1000000;
constexpr int32_t kLocationSystemReady = 2;

// Rounds to the nearest whole number by adding half the divisor first: a sum of 5 over 2 samples
// gives (5 + 1) / 2 = 3. No samples give 0 instead of a division by zero.
int32_t rounded_mean_population(int32_t sums, int32_t samples) {
  if (samples == 0) return 0;
  const uint32_t count = static_cast<uint32_t>(samples);
  return static_cast<int32_t>((static_cast<uint32_t>(sums) + count / 2) / count);
}

// Moves the per-row sums into the record and restarts them at zero. The mean has to be taken
// before its sum and sample count are cleared. The spacing words are copied but not cleared, so
// they carry over to the next record.
void take_row_sums(SeedAccumulators& seeds, LocationRecord& record) {
  for (int row = 0; row < kLocationRows; ++row) {
    record.row_seed_counts[row] = seeds.row_seed_counts[row];
    record.row_weighted_counts[row] = seeds.row_weighted_counts[row];
    record.row_population[row] =
        rounded_mean_population(seeds.row_population_sums[row], seeds.row_population_samples[row]);
    record.row_seed_time_s[row] = seeds.row_seed_time_s[row];
    seeds.row_seed_time_s[row] = 0.0f;
    seeds.row_seed_counts[row] = 0;
    seeds.row_weighted_counts[row] = 0.0f;
    seeds.row_population_sums[row] = 0;
    seeds.row_population_samples[row] = 0;
  }
  record.row_spacing_words = seeds.row_spacing_words;
}

}  // namespace

LocationRecord make_location_record(const Comm::GpsFix& position, LocationTrend trend, SeedAccumulators& seeds,
                                    const system_info_data& info, const LocationRowFlags& row_flags) {
  LocationRecord record;
  record.key = position.gps_time;
  // Integer division drops the fraction: 12,999,999 µs becomes second 12.
  record.gps_seconds = static_cast<uint32_t>(position.gps_time / kLocationMicrosecondsPerSecond);
  // A negative override means none; 0 counts as present.
  record.aux_speed_present = position.speed_override >= 0.0f ? 1 : 0;
  record.latitude = position.latitude;
  record.longitude = position.longitude;
  record.flag_a = 1;
  // With no active rows the mean is 0, which also keeps an infinite or undefined value out of the
  // queue's running sum.
  record.mean_seed_count = seeds.active_row_count < 1
                               ? 0.0f
                               : static_cast<float>(seeds.total_seeds) / static_cast<float>(seeds.active_row_count);
  record.total_area = seeds.total_area;
  take_row_sums(seeds, record);
  record.planter_seed_time_s = seeds.planter_seed_time_s;
  record.planter_seed_interval_ms = seeds.last_spacing_sample;
  record.population_trend = trend.spacing_sample;
  record.seed_state = trend.code;
  record.planting = static_cast<uint8_t>(info.planting);
  record.sample_flags =
      static_cast<uint8_t>((seeds.singulation_adj_received != 0 ? kLocationSingulationAdjusted : 0u) |
                           (seeds.nominal_spacing_pending != 0 ? kLocationNominalSpacingPending : 0u));
  record.sample_extra = static_cast<uint8_t>(seeds.last_sample_extra & 0xFF);
  record.valid = info.system_status == kLocationSystemReady ? 1 : 0;
  record.row_bytes = row_flags;
  seeds.total_seeds = 0;
  seeds.total_area = 0.0f;
  seeds.planter_seed_time_s = 0.0f;
  return record;
}

// Drops the oldest record only while the others alone still exceed the limit, so the sum may stay
// above 1000. With means of 400, three records are kept (1200 - 400 = 800); a fourth makes 1600 -
// 400 = 1200 and one is dropped. The newest record stays even if its own mean is over the limit.
void push_location_record(LocationQueue& queue, const LocationRecord& record) {
  queue.records.push_back(record);
  queue.seed_sum += record.mean_seed_count;
  while (queue.records.size() > kLocationQueueMax ||
         (queue.records.size() >= 2 && queue.seed_sum - queue.records.front().mean_seed_count > kLocationSeedSumMax)) {
    queue.seed_sum -= queue.records.front().mean_seed_count;
    queue.records.pop_front();
  }
}

void add_live_position(const Comm::GpsFix& position, LocationTrend trend, SeedAccumulators& seeds,
                       const system_info_data& info, const LocationRowFlags& row_flags, LocationQueue& queue,
                       SpeedStepServices& services) {
  const LocationRecord record = make_location_record(position, trend, seeds, info, row_flags);
  services.snapshot_add_gps_record(record);
  push_location_record(queue, record);
}

// Searches from the newest record back and gives up at the first smaller key: among 10, 20 and 30,
// a search for 25 stops at 20 and returns -1. An index is good only until the next push, which may
// remove records from the front.
int find_location(const LocationQueue& queue, int64_t key) {
  for (int index = static_cast<int>(queue.records.size()) - 1; index >= 0; --index) {
    const int64_t record_key = queue.records[index].key;
    if (record_key == key) return index;
    if (record_key < key) return -1;
  }
  return -1;
}
