// The per-row seed sums the data processing thread keeps between location
// records, and the queue of spacing samples.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

inline constexpr int kSeedRows = 54;
inline constexpr std::size_t kSpacingSamplesMax = 1000;
inline constexpr uint16_t kNoSpacingWord = 10000;

struct SeedAccumulators {
  std::array<int32_t, kSeedRows> row_seed_counts{};
  std::array<float, kSeedRows> row_weighted_counts{};
  std::array<int32_t, kSeedRows> row_population_sums{};
  std::array<int32_t, kSeedRows> row_population_samples{};
  std::array<int32_t, kSeedRows> row_update_seed_counts{};
  // The time the row's and the planter's seeds were counted over, seconds.
  std::array<float, kSeedRows> row_seed_time_s{};
  float planter_seed_time_s = 0.0f;
  std::array<uint16_t, kSeedRows> row_spacing_words = filled_spacing_words();
  std::array<float, kSeedRows> row_nominal_rate{};
  int32_t active_row_count = 0;
  int32_t total_seeds = 0;
  float total_area = 0.0f;
  int32_t singulation_adj_received = 0;
  int32_t nominal_spacing_pending = 0;
  int32_t last_spacing_sample = kNoSpacingWord;
  int32_t last_sample_extra = 0;
  int64_t last_new_seed_time_us = 0;
  int64_t last_planting_time_us = 0;
  std::deque<int32_t> spacing_samples;

  // The seed and population sums a location record takes over.
  void clear_sums() {
    row_seed_counts.fill(0);
    row_weighted_counts.fill(0.0f);
    row_population_sums.fill(0);
    row_population_samples.fill(0);
    row_seed_time_s.fill(0.0f);
    planter_seed_time_s = 0.0f;
    total_seeds = 0;
    total_area = 0.0f;
  }

  // The per-row clear of a row-data reset (the times stay).
  void clear_rows() {
    clear_sums();
    row_nominal_rate.fill(0.0f);
    row_spacing_words = filled_spacing_words();
    last_spacing_sample = kNoSpacingWord;
    last_sample_extra = 0;
    spacing_samples.clear();
  }

 private:
  static std::array<uint16_t, kSeedRows> filled_spacing_words() {
    std::array<uint16_t, kSeedRows> words{};
    words.fill(kNoSpacingWord);
    return words;
  }
};
