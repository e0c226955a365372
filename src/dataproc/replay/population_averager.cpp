/*
 * Adds replayed samples to running sums per row and zeroes them on request.
 */
#include "dataproc/replay/population_averager.h"

void population_averager_update(PopulationAverager& averager, const ReplayPopulationSample& sample) {
  // Written as a negated comparison so that a NaN distance is rejected too, before it can spoil w.
  if (!sample.planting || !(sample.distance_ft > 0.0)) return;
  for (int row = 0; row < kLegacyRows; ++row) {
    const ReplayPopulationSample::Row& in = sample.rows[row];
    if (in.muted || !in.planting) continue;
    RowPopulationSums& sums = averager.rows[row];
    sums.u += in.new_seeds;
    sums.v += 1.0;
    sums.w += sample.distance_ft;
    ++sums.c;
  }
}

void population_averager_clear(PopulationAverager& averager) { averager.rows.fill(RowPopulationSums{}); }
