// The sample the population averager keeps per row and for the whole
// planter, also used as the running sum of such samples: seeds over a time
// base and ground distance over a time base. Invalid samples never change
// a sum.
#pragma once

#include <cstdint>

// PopulationSample::flags.
inline constexpr uint8_t kSamplePlanting = 1u << 0;     // the record's planting flag
inline constexpr uint8_t kSampleRowActive = 1u << 1;    // row_active of the configuration
inline constexpr uint8_t kSampleRowMuted = 1u << 2;     // bit 0 of the row's status byte
inline constexpr uint8_t kSampleRowPlanting = 1u << 3;  // bit 1 of the row's status byte
inline constexpr uint8_t kSampleValid = 1u << 4;
inline constexpr uint8_t kSampleDefaultFlags = kSampleRowPlanting | kSampleValid;

struct PopulationSample {
  double seed_count = 0.0;
  double seed_interval = 0.0;  // time base of seed_count, seconds
  double distance_ft = 0.0;
  float distance_interval = 0.0f;  // time base of distance_ft, seconds
  uint8_t flags = kSampleDefaultFlags;
};

inline bool sample_valid(const PopulationSample& sample) { return (sample.flags & kSampleValid) != 0; }

// A valid sample's numbers, n times, added to the sum (distance_interval
// in float arithmetic).
void add_sample_weighted(PopulationSample& sum, const PopulationSample& sample, int n);
void add_sample(PopulationSample& sum, const PopulationSample& sample);
void subtract_sample(PopulationSample& sum, const PopulationSample& sample);
// The sum's seed count without a valid sample's.
double count_without(const PopulationSample& sum, const PopulationSample& sample);
