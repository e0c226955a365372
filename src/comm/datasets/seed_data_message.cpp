/*
 * Builds the seed message of one sequence from each row's packed sample and its windowed sums.
 * build_seed_data writes the common fields and hands each row with a held sample to fill_row,
 * which unpacks the bits and calls the two window functions. Counts and percentages of zero stay
 * unset.
 */
#include "comm/datasets/seed_data_message.h"

#include <algorithm>
#include <cmath>

#include "FieldMapData.pb.h"
#include "comm/datasets/stamped_record.h"
#include "util/rounding.h"

using veltrin::protobuf::RowSeedData_RowSeedDataDetails;

namespace {

void fill_row(int row, const SeedRowInput& input, RowSeedData_RowSeedDataDetails& details) {
  const uint32_t w0 = input.sample.word32(0);
  const uint32_t w1 = input.sample.word32(4);
  const uint32_t good = bit_field(w0, 8, 6);
  const uint32_t moderate = bit_field(w0, 14, 6);
  const uint32_t severe = bit_field(w0, 20, 6);
  const uint32_t skips = bit_field(w0, 26, 6);
  const uint32_t doubles = bit_field(w1, 0, 6);
  // Skips are left out because they are gaps, not seeds.
  const uint32_t seeds = good + moderate + severe + doubles;

  details.set_planter_row(row);
  if (seeds > 0) details.set_seed_pulses(seeds);
  if (skips != 0) details.set_skips(skips);
  if (doubles != 0) details.set_doubles(doubles);
  if (moderate != 0) details.set_misplaced_moderate(moderate);
  if (severe != 0) details.set_misplaced_severe(severe);

  const SeedRowWindows& windows = input.windows;
  // Per mille is percent times ten: 3 skips in a total of 200 give 15, or 1.5 percent.
  const uint32_t skips_x10 = seed_per_mille(windows.skips, windows.total);
  const uint32_t doubles_x10 = seed_per_mille(windows.doubles, windows.total);
  const uint32_t moderate_x10 = seed_per_mille(windows.moderate, windows.total);
  const uint32_t severe_x10 = seed_per_mille(windows.severe, windows.total);
  if (skips_x10 != 0) details.set_skips_pct_x10(skips_x10);
  if (doubles_x10 != 0) details.set_doubles_pct_x10(doubles_x10);
  if (moderate_x10 != 0) details.set_misplaced_moderate_pct_x10(moderate_x10);
  if (severe_x10 != 0) details.set_misplaced_severe_pct_x10(severe_x10);
  const double index = seed_spacing_index(windows);
  // An index of 0 is written; only a negative one, meaning none, is omitted. The cap keeps the
  // signed cast in range.
  if (index >= 0.0) details.set_spacing_sri_x10(static_cast<int32_t>(std::min<uint32_t>(round_to_u32(10.0 * index), INT32_MAX)));

  details.set_new_seed_time_msec(kSrmNewSeedTimeMsec);
  if (seeds > 0) details.set_new_seeds(seeds);
  const uint32_t population = 5u * (w1 >> 13);
  if (population != 0) details.set_population(population);
  const uint32_t fail_state = bit_field(w0, 6, 2);
  if (fail_state != 0) details.set_row_fail_state(fail_state);
  // Written only when the bit is clear, so an unset field means planting.
  if (bit_field(w1, 12, 1) == 0) details.set_row_planting(false);
  const bool motor1 = bit_field(w1, 10, 1) != 0;
  const bool motor2 = bit_field(w1, 11, 1) != 0;
  if (motor1) details.add_motor_active(true);
  if (motor2) {
    // Position identifies the motor, so motor 2 alone needs a false ahead of it: [false, true].
    if (details.motor_active_size() == 0) details.add_motor_active(false);
    details.add_motor_active(true);
  }
}

}  // namespace

uint32_t seed_per_mille(double sum, double total) {
  // The negated test also turns away a NaN total.
  if (!(total > 0.0)) return 0;
  return round_to_u32(static_cast<float>(1000.0 * sum / total));
}

double seed_spacing_index(const SeedRowWindows& windows) {
  // Clamped at 0 so a negative ready index can't pass for the -1 that means none.
  if (windows.has_ready_index) return std::max(0.0, windows.ready_index_tenths / 10.0);
  if (windows.spacing_count == 0) return -1.0;
  const double n = windows.spacing_count;
  const double mean = windows.spacing_sum / n;
  // Mean square minus squared mean: spacings 2 and 4 give 10 - 9 = 1. Rounding can leave it
  // slightly negative, hence the test before the root.
  const double variance = windows.spacing_sum_squares / n - mean * mean;
  return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

bool build_seed_data(const SeedSequenceInput& in, veltrin::protobuf::RowSeedData& out) {
  if (in.time_usec == 0) return false;
  out.set_monotonic_time_usec(in.time_usec);
  out.set_sequence_number(in.sequence);
  out.set_source_index(kSeedDataSourceIndex);
  const int rows = static_cast<int>(std::min<std::size_t>(in.rows.size(), kDataSetMaxRows));
  for (int row = 0; row < rows; ++row) {
    const SeedRowInput& input = in.rows[static_cast<std::size_t>(row)];
    // Skipped rows leave no entry, so readers must use planter_row, not the position.
    if (input.sample.held(kSrmSeedSampleBytes)) fill_row(row, input, *out.add_row());
  }
  return true;
}
