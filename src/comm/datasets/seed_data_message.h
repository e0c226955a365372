// RowSeedData of one SRM data sequence of the seed data set: one element
// per row with a seed sample, with the counts of the sample and the
// percentages and spacing index of the row's averaging windows.
#pragma once

#include <cstdint>
#include <span>

#include "comm/module_record.h"

namespace veltrin::protobuf {
class RowSeedData;
}

inline constexpr std::size_t kSrmSeedSampleBytes = 8;
inline constexpr uint32_t kSeedDataSourceIndex = 10;
inline constexpr uint32_t kSrmNewSeedTimeMsec = 200;

// The row's averaging windows, the current sample included.
struct SeedRowWindows {
  // Sums of skips, doubles, moderately and severely misplaced seeds, and
  // of the totals (well-spaced + moderate + severe + skips).
  double skips = 0.0;
  double doubles = 0.0;
  double moderate = 0.0;
  double severe = 0.0;
  double total = 0.0;
  // The spacing index: ready-made from the module (tenths), or from the
  // sums of spacing values and their squares.
  bool has_ready_index = false;
  double ready_index_tenths = 0.0;
  double spacing_sum = 0.0;
  double spacing_sum_squares = 0.0;
  uint32_t spacing_count = 0;
};

struct SeedRowInput {
  ModuleRecord sample;  // SRM seed sample of this sequence; empty when none
  SeedRowWindows windows;
};

struct SeedSequenceInput {
  uint64_t time_usec = 0;
  uint32_t sequence = 0;
  std::span<const SeedRowInput> rows;  // element r for planter row r, at most 54 are taken
};

// The spacing index of the windows, or a negative value when none exists.
double seed_spacing_index(const SeedRowWindows& windows);
// A window's share in per mille, rounded; 0 for an empty window.
uint32_t seed_per_mille(double sum, double total);

// False (nothing built) when the stamp is 0. A sequence whose rows brought
// only spacing samples gives a message without rows.
bool build_seed_data(const SeedSequenceInput& in, veltrin::protobuf::RowSeedData& out);
