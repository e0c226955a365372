// The population averager: a sliding window of seed samples per row and
// for the whole planter, whose size is the crop's averaging window in
// seeds, turned into populations in seeds per acre; and the 4-second
// window of per-row seed counts that the row failure monitor reads.
// Sums are kept as samples go in and out, so each costs constant time.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "dataproc/population/population_sample.h"

namespace veltrin::config {
class PlanterConfig;
}

class RowSeedRecord;
struct vr_drive_state_t;

inline constexpr int kAveragerRows = 54;
inline constexpr std::size_t kPlanterQueueMax = 10000;
inline constexpr int64_t kRowWindowUs = 4'000'000;

struct population_averager_t {
  struct RowWindowRecord {
    int64_t time_us = 0;
    std::array<int32_t, kAveragerRows> values{};
  };

  std::array<std::deque<PopulationSample>, kAveragerRows> row_queue;
  std::deque<PopulationSample> planter_queue;
  int row_count = 0;
  // Over the included samples of each queue; the planter sum's seed count
  // is the window seed count.
  std::array<PopulationSample, kAveragerRows> row_sums{};
  PopulationSample planter_sums;
  // Seeds still to leave a row's window before its checks resume.
  std::array<float, kAveragerRows> row_holdoff{};
  int extra_drop_budget = 0;
  std::deque<RowWindowRecord> row_window_queue;
  std::array<int64_t, kAveragerRows> row_window_sum{};  // wide: no count from a packet overflows it
};

// What one update works with besides the two records.
struct AveragerInputs {
  const vr_drive_state_t& drives;
  bool lintrel_present = false;  // the first Lintrel module is active
  bool replay = false;
  bool demo = false;  // rate factors are not applied
};

// Adds one whole-planter and one sample per row when both records are
// given and steady enough, then trims the windows; true when it added.
bool population_averager_update(population_averager_t& averager, const RowSeedRecord* latest,
                                const RowSeedRecord* previous, const veltrin::config::PlanterConfig& config,
                                const AveragerInputs& inputs);

// Seeds per acre of the row's window; 0 without distance, seed time or row spacing.
double population_averager_row_population(const population_averager_t& averager, int row,
                                          const veltrin::config::PlanterConfig& config);

// Trims every queue to at most keep samples; the ones that remain stand for
// one second each at the old average rates.
void population_averager_clear(population_averager_t& averager, int keep);

// Appends the seed counts of one report and drops the records more than
// 4 s older than it.
void population_averager_push_row_window(population_averager_t& averager, int64_t time_us,
                                         const std::array<int32_t, kAveragerRows>& values);
void population_averager_reset_row_window(population_averager_t& averager);

// The row's hold-off, 0 outside rows 0 to 53.
float population_averager_holdoff(const population_averager_t& averager, int row);
void population_averager_set_holdoff(population_averager_t& averager, int row, float seeds);
int32_t population_averager_row_window_sum(const population_averager_t& averager, int row);

// The lower interval limit of the samples: milliseconds between seeds at
// 0.5 mph at the lowest set point, 1500 without set point or row spacing.
int32_t population_interval_limit_ms(const veltrin::config::PlanterConfig& config);
