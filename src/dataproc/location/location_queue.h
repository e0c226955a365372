// The location records of the data processing thread, one per GPS second,
// oldest first, bounded by count and by the mean seed counts they hold.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

inline constexpr int kLocationRows = 54;
inline constexpr std::size_t kLocationQueueMax = 1000;
inline constexpr float kLocationSeedSumMax = 1000.0f;
// LocationRecord::sample_flags.
inline constexpr uint8_t kLocationSingulationAdjusted = 1u << 0;
inline constexpr uint8_t kLocationNominalSpacingPending = 1u << 1;

struct LocationRecord {
  int64_t key = 0;  // GPS time, µs
  uint32_t gps_seconds = 0;
  int32_t aux_speed_present = 0;
  double latitude = 0.0;
  double longitude = 0.0;
  float elapsed_s = 0.0f;
  float distance_ft = 0.0f;
  float speed_b_mph = 0.0f;
  float ground_speed = 0.0f;
  float change_percent = 0.0f;
  int32_t flag_a = 1;
  int32_t flag_b = 0;
  float mean_seed_count = 0.0f;
  float total_area = 0.0f;
  std::array<int32_t, kLocationRows> row_seed_counts{};
  std::array<float, kLocationRows> row_seed_time_s{};  // the time each row's seeds were counted over
  float planter_seed_time_s = 0.0f;                    // the planter's counting time
  int32_t planter_seed_interval_ms = 0;                // the planter's mean time between seeds
  std::array<float, kLocationRows> row_weighted_counts{};
  std::array<int32_t, kLocationRows> row_population{};
  std::array<uint16_t, kLocationRows> row_spacing_words{};
  int32_t population_trend = 0;
  int8_t seed_state = 0;
  uint8_t planting = 0;
  uint8_t sample_flags = 0;  // kLocation... bits
  uint8_t sample_extra = 0;
  int32_t valid = 0;
  std::array<uint8_t, kLocationRows> row_bytes{};
};

struct LocationQueue {
  std::deque<LocationRecord> records;
  float seed_sum = 0.0f;  // location_seed_sum

  void clear() {
    records.clear();
    seed_sum = 0.0f;
  }
};
