/*
 * Reduces delay histories to single figures. The field delays take the newest samples of a
 * history, drop those outside a plausible range, trim the extremes and average the rest, or pick a
 * low percentile instead. Separate helpers turn raw module times into one delay sample and average
 * seed totals without the outlying rows. The functions keep no state, so the caller owns the
 * histories and the log.
 */
#include "dataproc/monitors/calibrations/clutch_delay_samples.h"

#include <algorithm>
#include <cstdarg>
#include <numeric>

#include "util/string_printf.h"

namespace {

constexpr int32_t kPercentileHighestMs = 2000;

// The newest samples of the window (newest first) whose delay lies in range.
std::vector<ClutchDelaySample> newest_in_range(const ClutchSampleQueue& queue, int window, int32_t lowest_ms,
                                               int32_t highest_ms) {
  // The window is counted before the range test, so rejected samples are not replaced by older
  // ones. The clamp keeps a negative or oversized window within the queue.
  const auto n = static_cast<std::size_t>(std::clamp<int64_t>(window, 0, static_cast<int64_t>(queue.size())));
  std::vector<ClutchDelaySample> kept;
  kept.reserve(n);
  for (auto it = queue.rbegin(); it != queue.rbegin() + static_cast<std::ptrdiff_t>(n); ++it) {
    if (it->delay_ms >= lowest_ms && it->delay_ms <= highest_ms) kept.push_back(*it);
  }
  return kept;
}

void drop_first_extreme(std::vector<ClutchDelaySample>& samples, bool largest) {
  const auto less = [](const ClutchDelaySample& a, const ClutchDelaySample& b) { return a.delay_ms < b.delay_ms; };
  // Of equal extremes the first met, the samples running newest first.
  auto extreme = samples.begin();
  for (auto it = samples.begin(); it != samples.end(); ++it) {
    // Both comparisons are strict, so a later equal delay does not displace the first.
    if (largest ? less(*extreme, *it) : less(*it, *extreme)) extreme = it;
  }
  // An empty vector leaves extreme at the end, which must not be erased.
  if (extreme != samples.end()) samples.erase(extreme);
}

}  // namespace

ClutchDelayMean trimmed_window_mean(const ClutchSampleQueue& queue, const TrimmedWindow& window) {
  const int64_t n = std::clamp<int64_t>(window.window, 0, static_cast<int64_t>(queue.size()));
  // The trim counts come from the window size before the range test. With 20 samples and 10 % at
  // each end, 2 go from each side; if 3 were out of range, 17 - 4 = 13 are averaged.
  const int64_t low = n * window.low_percent / 100;
  const int64_t high = n * window.high_percent / 100;
  std::vector<ClutchDelaySample> kept = newest_in_range(queue, window.window, window.lowest_ms, window.highest_ms);
  // One from each end needs no sort. Of equal delays the newest is dropped, which matters for the
  // mean speed.
  if (low == 1 && high == 1) {
    drop_first_extreme(kept, false);
    drop_first_extreme(kept, true);
  } else if (low > 1 || high > 1) {
    std::stable_sort(kept.begin(), kept.end(),
                     [](const ClutchDelaySample& a, const ClutchDelaySample& b) { return a.delay_ms < b.delay_ms; });
    const auto count = static_cast<int64_t>(kept.size());
    const int64_t first = std::min(low, count);
    // Prevents a reversed range when few samples survive: with 3 kept and 2 trimmed at each end,
    // first and last are both 2 and the result is {0, 0}.
    const int64_t last = std::max(first, count - high);
    kept = std::vector<ClutchDelaySample>(kept.begin() + first, kept.begin() + last);
  }
  if (kept.empty()) return {};
  const auto k = static_cast<int64_t>(kept.size());
  int64_t delay_sum = 0;
  double speed_sum = 0.0;
  for (const ClutchDelaySample& sample : kept) {
    delay_sum += sample.delay_ms;
    speed_sum += sample.meter_rps;
  }
  // Adding k / 2 rounds a sum that is not negative to the nearest ms: 2005 over 10 samples gives
  // 2010 / 10 = 201.
  return {static_cast<int32_t>((delay_sum + k / 2) / k), static_cast<float>(speed_sum / static_cast<double>(k))};
}

ClutchDelaySample window_percentile(const ClutchSampleQueue& queue, int window) {
  std::vector<ClutchDelaySample> kept = newest_in_range(queue, window, 0, kPercentileHighestMs);
  if (kept.empty()) return {};
  std::stable_sort(kept.begin(), kept.end(),
                   [](const ClutchDelaySample& a, const ClutchDelaySample& b) { return a.delay_ms < b.delay_ms; });
  // 25 samples give index 2, the third lowest; fewer than 10 give the lowest. The index is always
  // below the size.
  return kept[kept.size() * 10 / 100];
}

int32_t clutch_delay_ms(float seed_time_s, float output_time_s, bool start, bool glimora_sensor) {
  constexpr double kModuleClockWrapS = 4.095;
  double delay_s = static_cast<double>(seed_time_s) - static_cast<double>(output_time_s);
  // Undoes a clock wrap between the two events: a seed at 0.100 s after an output at 4.000 s gives
  // -3.900 + 4.095 = 0.195 s, so 195 ms before the sensor offset. For a stop, a lead of up to 1 s
  // is kept as a negative delay.
  if (start ? delay_s < 0.0 : delay_s < -1.0) delay_s += kModuleClockWrapS;
  const auto raw = static_cast<int32_t>(delay_s * 1000.0 + 0.5);
  return raw + (glimora_sensor ? 45 : 160);
}

float field_start_delay(const ClutchSampleQueue& queue, int window) {
  if (queue.empty()) return -1.0f;
  // When the history has samples but none from 300 to 2300 ms survives, the result is 0.0, not the
  // -1.0 of an empty history.
  return static_cast<float>(trimmed_window_mean(queue, {window, 10, 10, 300, 2300}).delay_ms) / 1000.0f;
}

float field_stop_delay(const ClutchSampleQueue& queue, int window, bool electric_drives, bool variation_configured) {
  if (queue.empty()) return -1.0f;
  int32_t delay_ms = 0;
  // Electric drives take precedence over variation_configured. Their range reaches below zero
  // because a stop may lead its output.
  if (electric_drives) {
    delay_ms = trimmed_window_mean(queue, {window, 20, 20, -1000, 3095}).delay_ms;
  } else if (variation_configured) {
    delay_ms = window_percentile(queue, window).delay_ms;
  } else {
    delay_ms = trimmed_window_mean(queue, {window, 10, 20, 0, 2000}).delay_ms;
  }
  return static_cast<float>(delay_ms) / 1000.0f;
}

void clutch_log(const ClutchLog& log, const char* format, ...) {
  // Skips the formatting only; the caller's arguments are evaluated either way.
  if (!log) return;
  std::string line;
  va_list args;
  va_start(args, format);
  vstring_printf(&line, format, args);
  va_end(args);
  log(line);
}

// Works on its own sorted copy. Totals of 50, 300, 980, 1000, 1020 and 1100 lose 50 and 1100,
// leaving a mean of 825. The others average 1000 without 300, a ratio of 0.30, so 300 goes too.
// 980 against 1010 is 0.97, which ends the loop with 1000.
int32_t seed_count_average(std::vector<int32_t> totals, const ClutchLog& log) {
  std::sort(totals.begin(), totals.end());
  std::size_t first = 0;
  std::size_t end = totals.size();
  const auto mean = [&totals](std::size_t from, std::size_t to) {
    return std::accumulate(totals.begin() + static_cast<std::ptrdiff_t>(from),
                           totals.begin() + static_cast<std::ptrdiff_t>(to), int64_t{0}) /
           static_cast<int64_t>(to - from);
  };
  // Each cut leaves at least one total: a single total stands as it is, and of two the larger
  // remains.
  if (end - first > 1) {
    clutch_log(log, "Initial average:  %d (%d rows)", static_cast<int>(mean(first, end)), static_cast<int>(end));
    ++first;
    clutch_log(log, "Average w/o low (%d):  %d", totals[0], static_cast<int>(mean(first, end)));
  }
  if (end - first > 1) {
    --end;
    clutch_log(log, "Average w/o high (%d):  %d", totals[end], static_cast<int>(mean(first, end)));
  }
  // Only an empty input gets here with nothing left; the division below needs at least one total.
  if (end == first) return 0;
  int64_t sum = std::accumulate(totals.begin() + static_cast<std::ptrdiff_t>(first),
                                totals.begin() + static_cast<std::ptrdiff_t>(end), int64_t{0});
  auto count = static_cast<int64_t>(end - first);
  int64_t average = sum / count;
  // The count test leaves at least two totals after each removal made here.
  while (count >= 3 && average > 0) {
    const int64_t lowest = totals[first];
    const int64_t candidate = (sum - lowest) / (count - 1);
    const float ratio = candidate > 0 ? static_cast<float>(lowest) / static_cast<float>(candidate) : 0.0f;
    if (ratio >= 0.8f && ratio <= 1.2f) break;
    ++first;
    sum -= lowest;
    --count;
    average = candidate;
    clutch_log(log, "Average w/o %d (%.2f):  %d", static_cast<int>(lowest), static_cast<double>(ratio),
               static_cast<int>(average));
  }
  clutch_log(log, "Average:  %d seeds (%d rows)", static_cast<int>(average), static_cast<int>(count));
  return static_cast<int32_t>(average);
}
