/*
 * Does the field-by-field arithmetic that moves samples into and out of a running sum. Each
 * function tests the valid flag of the sample, not of the sum, so a sample must keep its flags and
 * numbers while it is counted, or subtracting it does not undo the adding.
 */
#include "dataproc/population/population_sample.h"

void add_sample_weighted(PopulationSample& sum, const PopulationSample& sample, int n) {
  if (!sample_valid(sample)) return;
  const double weight = n;
  sum.seed_count += weight * sample.seed_count;
  sum.seed_interval += weight * sample.seed_interval;
  sum.distance_ft += weight * sample.distance_ft;
  sum.distance_interval += static_cast<float>(n) * sample.distance_interval;
}

void add_sample(PopulationSample& sum, const PopulationSample& sample) { add_sample_weighted(sum, sample, 1); }

void subtract_sample(PopulationSample& sum, const PopulationSample& sample) {
  if (!sample_valid(sample)) return;
  sum.seed_count -= sample.seed_count;
  sum.seed_interval -= sample.seed_interval;
  sum.distance_ft -= sample.distance_ft;
  sum.distance_interval -= sample.distance_interval;
}

double count_without(const PopulationSample& sum, const PopulationSample& sample) {
  return sample_valid(sample) ? sum.seed_count - sample.seed_count : sum.seed_count;
}
