// The least population averager of the population recalculation: per row,
// running sums over the samples in which the row planted since the start
// or the last clear. It has none of the live averager's sample windows and
// gives way to it when the planting monitors are built.
#pragma once

#include <array>

#include "fieldmap/planting_log_data.h"
#include "fieldmap/record_replayer.h"

// One replayed record as the averager takes it.
struct ReplayPopulationSample {
  struct Row {
    double new_seeds = 0.0;
    bool muted = false;
    bool planting = false;
  };
  double distance_ft = 0.0;  // travelled since the previous sample
  bool planting = false;     // the planter planted
  std::array<Row, kLegacyRows> rows{};
};

struct PopulationAverager {
  std::array<RowPopulationSums, kLegacyRows> rows{};
};

// Adds the sample to every row that planted, was not muted and moved:
// u the new seeds, v and c one sample, w the distance.
void population_averager_update(PopulationAverager& averager, const ReplayPopulationSample& sample);
// Empties every row's sums.
void population_averager_clear(PopulationAverager& averager);
