/*
 * Computes the result of a manual calibration in one pass. The seed average decides which rows
 * count, and the samples of those rows are pooled, sorted by delay and cut to their middle part.
 * Stops are evaluated differently for electric and other drives, and only electric stops add to
 * the meter speed. The result stays at its defaults unless enough samples and a Tnom value are
 * present.
 */
#include "dataproc/monitors/calibrations/clutch_manual_result.h"

#include <algorithm>

namespace {

// Applies to the pooled samples, not to each row. It also ensures that the sums below cover at
// least one sample, so their counts can be divisors.
constexpr int kLeastManualSamples = 10;

void sort_by_delay(std::vector<ClutchDelaySample>& samples) {
  std::stable_sort(samples.begin(), samples.end(),
                   [](const ClutchDelaySample& a, const ClutchDelaySample& b) { return a.delay_ms < b.delay_ms; });
}

// Sums over the sorted samples at indices first ... last inclusive.
struct SampleSums {
  int64_t delay_ms = 0;
  double meter_rps = 0.0;
  int64_t count = 0;
};

SampleSums sum_range(const std::vector<ClutchDelaySample>& samples, std::size_t first, std::size_t last) {
  SampleSums sums;
  // The upper index is included, so a caller's 9 * n / 10 takes that sample too.
  for (std::size_t i = first; i <= last && i < samples.size(); ++i) {
    sums.delay_ms += samples[i].delay_ms;
    sums.meter_rps += static_cast<double>(samples[i].meter_rps);
    ++sums.count;
  }
  return sums;
}

}  // namespace

ManualClutchResult compute_manual_clutch_result(const std::vector<ClutchRowCycles>& rows,
                                                std::vector<int32_t> tnom_values, bool electric_drives,
                                                float stop_variation_cap, const ClutchLog& log) {
  std::vector<int32_t> totals;
  for (const ClutchRowCycles& row : rows) totals.push_back(row.total_seeds);
  const int32_t average = seed_count_average(totals, log);

  std::vector<ClutchDelaySample> starts;
  std::vector<ClutchDelaySample> stops;
  for (const ClutchRowCycles& row : rows) {
    // With an average of 1000 a row needs 700 seeds; 699 leaves it out. An average of 0 lets each
    // row count.
    const bool counts = !(average > 0 && row.total_seeds < average * 7 / 10);
    // The queues are read here even for a row that is then left out and without a log, so both
    // pointers must be valid in each entry.
    clutch_log(log, "row %d: %d seeds, %d starts, %d stops, %d", row.row, row.total_seeds,
               static_cast<int>(row.starts->size()), static_cast<int>(row.stops->size()), counts ? 1 : 0);
    if (!counts) continue;
    starts.insert(starts.end(), row.starts->begin(), row.starts->end());
    stops.insert(stops.end(), row.stops->begin(), row.stops->end());
  }
  ManualClutchResult result;
  // Electric drives need a Tnom value to pass here as well, though their stop delay does not use
  // it.
  if (starts.size() < kLeastManualSamples || stops.size() < kLeastManualSamples || tnom_values.empty()) {
    return result;
  }
  result.collected = true;

  sort_by_delay(starts);
  const std::size_t n_start = starts.size();
  // 20 samples give indices 2 to 18: the two lowest and the single highest are left out. With 10
  // samples only the lowest is.
  const SampleSums start_sums = sum_range(starts, n_start / 10, 9 * n_start / 10);
  // The integer division drops fractions of a millisecond.
  const auto start_ms = static_cast<int32_t>(start_sums.delay_ms / start_sums.count);
  clutch_log(log, "start delay = %d ms", start_ms);
  result.start_delay_s = static_cast<float>(start_ms) / 1000.0f;
  double speed_sum = start_sums.meter_rps;
  int64_t speed_count = start_sums.count;

  sort_by_delay(stops);
  const std::size_t n_stop = stops.size();
  if (electric_drives) {
    // 20 samples give indices 4 to 16, so 13 are averaged.
    const SampleSums stop_sums = sum_range(stops, 2 * n_stop / 10, 8 * n_stop / 10);
    result.has_stop = true;
    result.stop_delay_s =
        static_cast<float>(static_cast<double>(stop_sums.delay_ms) / static_cast<double>(stop_sums.count) / 1000.0);
    clutch_log(log, "stop delay = %.3f s", static_cast<double>(result.stop_delay_s));
    speed_sum += stop_sums.meter_rps;
    speed_count += stop_sums.count;
  } else {
    std::sort(tnom_values.begin(), tnom_values.end());
    // The middle value, or the upper of the two middle ones for an even count: 40, 42, 50 and 60
    // give 50.
    const int32_t tnom = tnom_values[tnom_values.size() / 2];
    // Tnom is the divisor of the variation. When it is not positive, the result is still collected
    // but has no stop values.
    if (tnom > 0) {
      const std::size_t low = n_stop / 10;
      const std::size_t high = 9 * n_stop / 10;
      const int32_t spread_ms = stops[high].delay_ms - stops[low].delay_ms;
      result.has_stop = true;
      result.stop_delay_s = static_cast<float>(stops[low].delay_ms) / 1000.0f;
      // Expresses the spread in seeds: deciles of 400 and 520 ms with a Tnom of 48 ms give 120 /
      // 48 = 2.5.
      result.stop_variation = static_cast<float>(spread_ms) / static_cast<float>(tnom);
      clutch_log(log, "base stop delay = %d ms (index = %d/%d)", stops[low].delay_ms, static_cast<int>(low),
                 static_cast<int>(n_stop));
      clutch_log(log, "stop delay variation = %.3f seeds (%d ms, high = %d, index = %d/%d, Tnom = %d)",
                 static_cast<double>(result.stop_variation), spread_ms, stops[high].delay_ms, static_cast<int>(high),
                 static_cast<int>(n_stop), tnom);
      if (stop_variation_cap > 0.0f && result.stop_variation > stop_variation_cap) {
        clutch_log(log, "limiting stop delay variation from %.3f to %.3f", static_cast<double>(result.stop_variation),
                   static_cast<double>(stop_variation_cap));
        result.stop_variation = stop_variation_cap;
        result.limited = true;
      }
    }
  }
  // For drives that are not electric this is the speed of the trimmed start samples alone.
  result.meter_rps = static_cast<float>(speed_sum / static_cast<double>(speed_count));
  clutch_log(log, "meter speed = %.3f rev/sec", static_cast<double>(result.meter_rps));
  return result;
}
