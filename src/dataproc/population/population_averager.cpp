/*
 * Keeps moving sums of seeds, seed time and distance for the planter and each row, from which a
 * row's population is worked out. An update turns the latest record into samples if the readings
 * are steady, adds them to queues and sums, then trims the planter queue and after it the row
 * queues, whose length limit depends on the planter's. A clear shortens the queues and levels what
 * remains to the old average rates. The row window is a separate sum over recent time with its own
 * queue, untouched by updates and clears.
 */
#include "dataproc/population/population_averager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config_manager/change_classes.h"
#include "dataproc/population/drive_rate_table.h"
#include "dataproc/population/make_sample.h"
#include "dataproc/population/population_log.h"
#include "dataproc/population/population_units.h"
#include "dataproc/population/row_seed_record.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/vr_drive_state.h"
#include "platform/clock.h"
#include "util/entry_at.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population;

constexpr double kHalfMphFeetPerSecond = 0.7333333492279053;  // the float value of 0.5 mph in ft/s
constexpr int32_t kNoLimitIntervalMs = 1500;
constexpr float kShortestPeriodS = 0.05f;
constexpr double kShortestSeedTimeS = 0.05;
constexpr float kSteadyStabilityLimit = 20.0f;
constexpr int kRowsAlwaysKept = 5;
constexpr double kRenormaliseAboveS = 0.5;
constexpr int kAveragerAutoTargetSource = 0;
constexpr int kAveragerNoRateSource = -1;
// The three bits must be set together for a sample to count; one missing bit is enough to exclude
// it.
constexpr uint8_t kSampleIncludedFlags = kSamplePlanting | kSampleRowActive | kSampleRowPlanting;

// Gives how many leading set points the mode uses; entries beyond that are ignored even if they
// hold a value.
int set_point_limit(PlanterConfig_Population::Mode mode) {
  switch (mode) {
    case PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS:
      return 4;
    case PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE:
      return 8;
    default:
      return 1;
  }
}

double lowest_set_point(const PlanterConfig& config) {
  const PlanterConfig_Population& population = config.population();
  const bool specific = population.mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS;
  const int count = std::min(population.set_point_size(), set_point_limit(population.mode()));
  // Zero stands for "none found yet" and is also the result when no set point qualifies, which
  // population_interval_limit_ms reads as no basis for a limit.
  double lowest = 0.0;
  for (int i = 0; i < count; ++i) {
    const double value = population.set_point(i);
    // Written as a negation so that a NaN is skipped along with zero and negative values.
    if (!(value > 0.0)) continue;
    if (specific && (i >= population.assigned_rows_size() ||
                     population.assigned_rows(i) == PlanterConfig_Population::ASSIGNED_ROWS_NONE)) {
      continue;
    }
    if (lowest == 0.0 || value < lowest) lowest = value;
  }
  return lowest;
}

bool steady(const RowSeedRecord& record) {
  // A record that carries row populations passes without a look at its stability. Otherwise the
  // class must lie within -1 to 1 and the value strictly between -20 and 20; a NaN fails.
  return record.has_row_populations() || (record.stability_class() >= -1 && record.stability_class() <= 1 &&
                                          std::fabs(record.stability_value()) < kSteadyStabilityLimit);
}

bool samples_wanted(const population_averager_t& averager, const RowSeedRecord* latest, const RowSeedRecord* previous,
                    const PlanterConfig& config, bool replay) {
  // The null checks must precede the tests below, which read both records.
  if (replay || latest == nullptr || previous == nullptr) return false;
  const int32_t limit = population_interval_limit_ms(config);
  // Interval and steadiness are asked of both records, so one good record after a bad one adds
  // nothing yet. The minimum periods are asked of the latest alone, since it is the one that
  // becomes a sample. A full planter queue also stops adding for the rows.
  return latest->planter_seed_interval_ms() <= limit && previous->planter_seed_interval_ms() <= limit &&
         steady(*latest) && steady(*previous) && averager.planter_queue.size() < kPlanterQueueMax &&
         latest->interval_s() >= kShortestPeriodS && latest->planter_seed_time_s() >= kShortestPeriodS;
}

bool counts(const PopulationSample& sample) {
  return (sample.flags & kSampleIncludedFlags) == kSampleIncludedFlags && (sample.flags & kSampleRowMuted) == 0;
}

void set_included(PopulationSample& sample, bool included) {
  sample.flags = static_cast<uint8_t>(included ? sample.flags | kSampleValid : sample.flags & ~kSampleValid);
}

// With electric drives each row has its drive: the factor of drive s while
// the row's own drive runs at a rate.
std::optional<float> electric_factor(const vr_drive_state_t& drives, const PlanterConfig& config, int row) {
  const auto& sections = config.variable_rate().row_section();
  const int s = entry_at(std::span<const int32_t>(sections.data(), static_cast<std::size_t>(sections.size())), row, -1);
  const vr_drive_slot_t& own = drives.drive[static_cast<std::size_t>(row)];
  if (!(own.tank[0].rate > 0.0 || own.tank[1].rate > 0.0) || s < 0 || s >= kVrDriveSlots) return std::nullopt;
  return drives.drive[static_cast<std::size_t>(s)].scale;
}

PopulationSample row_sample(const RowSeedRecord& record, const PlanterConfig& config, int row,
                            const AveragerInputs& inputs) {
  const DriveRateTable table(inputs.drives);
  if (!ThreadComm::has_electric_drives(config)) {
    // The demo flag goes in as skip_rate_scale, so a demo distance stays unscaled. With
    // lintrel_present the mode is 1, without which make_sample finds no factor for this source.
    return make_sample(record, config, row, inputs.demo, inputs.lintrel_present ? 1 : 0, kAveragerAutoTargetSource,
                       table);
  }
  // Scaling is switched off inside make_sample because the factor is applied below; leaving it on
  // could scale the distance twice.
  PopulationSample sample = make_sample(record, config, row, true, 0, kAveragerNoRateSource, table);
  const std::optional<float> factor = electric_factor(inputs.drives, config, row);
  if (factor && !std::isfinite(*factor)) {
    set_included(sample, false);
  } else if (factor && *factor > 0.0f && !inputs.demo) {
    sample.distance_ft *= static_cast<double>(*factor);
  }
  return sample;
}

// A row that starts planting counts again once the samples queued before
// cover the start delay in seed time, all of them planting.
bool start_delay_over(const std::deque<PopulationSample>& queue, double start_delay_s) {
  if (queue.empty()) return true;
  // The newest queued sample must pass the full test, muting included, while the older ones below
  // need just the planting bit. Neither test reads the valid flag, so samples held back during the
  // delay still add to the time covered.
  if (!counts(queue.back())) return false;
  double covered = 0.0;
  // Walks back from the second newest sample and stops once the delay is covered: with a delay of
  // 2 s and samples of 1 s it looks at two of them. A delay of 0 looks at none.
  for (std::size_t i = queue.size() - 1; i-- > 1 && covered < start_delay_s;) {
    if ((queue[i].flags & kSampleRowPlanting) == 0) return false;
    covered += queue[i].seed_interval;
  }
  return true;
}

bool logged_row(const population_averager_t& averager, int row) {
  if (opt::d_population != 0) return true;
  // The detailed log is kept to the first, middle and last row: rows 0, 8 and 15 of 16.
  return opt::d_detailed_log != 0 && (row == 0 || row == averager.row_count / 2 || row == averager.row_count - 1);
}

void log_sample(const population_averager_t& averager, int row, const PopulationSample& sample, bool added) {
  // Callers change the sums before logging, so the averages printed already include an added
  // sample and no longer include a dropped one.
  const PopulationSample& sums = averager.row_sums[static_cast<std::size_t>(row)];
  const auto bit = [&](uint8_t mask) { return (sample.flags & mask) != 0 ? 1 : 0; };
  debug_printf(DLOG_TS
               "pop[%d]%s  sys_plant=%d  active=%d  muted=%d  planting=%d  incl=%d  seeds=%.0lf  avg: "
               "seeds=%.0lf (%.3lf sec)  dist=%.3lf (%.3f sec)\n",
               get_current_time_us(), row, added ? "+" : "-", bit(kSamplePlanting), bit(kSampleRowActive),
               bit(kSampleRowMuted), bit(kSampleRowPlanting), bit(kSampleValid), sample.seed_count, sums.seed_count,
               sums.seed_interval, sums.distance_ft, static_cast<double>(sums.distance_interval));
}

void reduce_holdoff(float& holdoff, const PopulationSample& sample) {
  // The holdoff falls by the seeds of samples leaving the queue, not of those entering. It may end
  // below zero, as 5 less 8 gives -3, and then stays there, since it is no longer above 0.
  if (holdoff > 0.0f) holdoff -= static_cast<float>(sample.seed_count);
}

// Removes the oldest sample of a queue; -1 for the planter queue.
void drop_oldest(population_averager_t& averager, int row) {
  if (row < 0) {
    // The queue must not be empty here; the trimming loops ensure this by asking for more than one
    // sample.
    subtract_sample(averager.planter_sums, averager.planter_queue.front());
    averager.planter_queue.pop_front();
    return;
  }
  const auto r = static_cast<std::size_t>(row);
  // Taken as a copy because the sums, the holdoff and the log still need it after the pop, when a
  // reference would dangle.
  const PopulationSample oldest = averager.row_queue[r].front();
  averager.row_queue[r].pop_front();
  subtract_sample(averager.row_sums[r], oldest);
  reduce_holdoff(averager.row_holdoff[r], oldest);
  if (sample_valid(oldest) && logged_row(averager, row)) log_sample(averager, row, oldest, false);
}

// One more removal below the window size is allowed once per update while
// the budget after a trim lasts.
void trim_window(population_averager_t& averager, int row, double window, bool added) {
  std::deque<PopulationSample>& queue = row < 0 ? averager.planter_queue : averager.row_queue[row];
  const PopulationSample& sums = row < 0 ? averager.planter_sums : averager.row_sums[row];
  bool extra_used = false;
  // The last sample is kept whatever the window size, so trimming does not empty a queue.
  while (queue.size() > 1) {
    if (count_without(sums, queue.front()) >= window) {
      drop_oldest(averager, row);
    } else if (!extra_used && added && averager.extra_drop_budget > 0) {
      drop_oldest(averager, row);
      // The flag is local to one call, so each queue gets its own extra removal in an update. The
      // budget itself is not lowered here but once at the end of the update.
      extra_used = true;
    } else {
      break;
    }
  }
}

void trim_rows(population_averager_t& averager, double window, std::size_t multiplier, bool added) {
  // Runs over the full array and not just row_count, so the queues of rows that have left the
  // planter are trimmed as well.
  for (int row = 0; row < kAveragerRows; ++row) {
    std::deque<PopulationSample>& queue = averager.row_queue[static_cast<std::size_t>(row)];
    // With a multiplier of 3 and 10 planter samples a row keeps at most 30. If its oldest sample
    // was taken while the row was inactive, it is dropped as long as more than 5 samples remain.
    while (queue.size() > 1 && (queue.size() > multiplier * averager.planter_queue.size() ||
                                ((queue.front().flags & kSampleRowActive) == 0 && queue.size() > kRowsAlwaysKept))) {
      drop_oldest(averager, row);
    }
    trim_window(averager, row, window, added);
  }
}

void add_samples(population_averager_t& averager, const RowSeedRecord& latest, const PlanterConfig& config,
                 const AveragerInputs& inputs) {
  const DriveRateTable table(inputs.drives);
  PopulationSample planter = make_sample(latest, config, -1, true, 0, kAveragerNoRateSource, table);
  set_included(planter, true);
  add_sample(averager.planter_sums, planter);
  averager.planter_queue.push_back(planter);
  const double start_delay = config.swath_control().start_delay();
  for (int row = 0; row < averager.row_count; ++row) {
    const auto r = static_cast<std::size_t>(row);
    PopulationSample sample = row_sample(latest, config, row, inputs);
    // This must run before the push below, because start_delay_over takes the back of the queue as
    // the sample before this one.
    const bool included = sample_valid(sample) && counts(sample) && sample.seed_interval >= kShortestSeedTimeS &&
                          start_delay_over(averager.row_queue[r], start_delay);
    // The flag is settled before the sample enters sums and queue, so what is later subtracted
    // carries the same flag as what was added.
    set_included(sample, included);
    add_sample(averager.row_sums[r], sample);
    // Excluded samples are queued too; start_delay_over needs them to see where planting was
    // interrupted.
    averager.row_queue[r].push_back(sample);
    if (logged_row(averager, row)) log_sample(averager, row, sample, true);
  }
}

// Every remaining sample becomes one second at the old average rates.
void renormalise(std::deque<PopulationSample>& queue, PopulationSample& sums) {
  // The rates come from the sums as they were before the clear, including samples trim_queue has
  // just removed. With 30 seeds in 10 s, each sample left becomes 3 seeds in 1 s.
  const PopulationSample old = sums;
  for (PopulationSample& sample : queue) {
    // With half a second or less of seed time the rate is not used and the seed numbers become
    // zero; distance is judged separately by its own time.
    const bool seeds = old.seed_interval > kRenormaliseAboveS;
    sample.seed_interval = seeds ? 1.0 : 0.0;
    sample.seed_count = seeds ? old.seed_count / old.seed_interval : 0.0;
    const bool distance = old.distance_interval > static_cast<float>(kRenormaliseAboveS);
    sample.distance_interval = distance ? 1.0f : 0.0f;
    sample.distance_ft = distance ? old.distance_ft / static_cast<double>(old.distance_interval) : 0.0;
  }
  // Rebuilt from nothing, which is what lets trim_queue pop samples without subtracting them.
  sums = PopulationSample{};
  for (const PopulationSample& sample : queue) add_sample(sums, sample);
}

void trim_queue(std::deque<PopulationSample>& queue, PopulationSample& sums, int keep, float* holdoff) {
  // A negative keep acts as 0 and empties the queue.
  const std::size_t limit = static_cast<std::size_t>(std::max(keep, 0));
  while (queue.size() > limit) {
    if (holdoff != nullptr) reduce_holdoff(*holdoff, queue.front());
    queue.pop_front();
  }
  // An empty queue has no samples left to work off a holdoff, so the holdoff ends here together
  // with the sums.
  if (queue.empty()) {
    sums = PopulationSample{};
    if (holdoff != nullptr) *holdoff = 0.0f;
    return;
  }
  // Also reached when nothing was popped, so a queue already short enough is levelled as well.
  renormalise(queue, sums);
}

// The four numbers of the newest sample, zeros for an empty queue.
std::array<double, 4> newest_numbers(const std::deque<PopulationSample>& queue) {
  if (queue.empty()) return {};
  const PopulationSample& newest = queue.back();
  return {newest.seed_count, newest.seed_interval, newest.distance_ft, static_cast<double>(newest.distance_interval)};
}

}  // namespace

int32_t population_interval_limit_ms(const PlanterConfig& config) {
  const double lowest = lowest_set_point(config);
  const double spacing_in = config.planter().effective_row_spacing();
  if (!(lowest > 0.0) || !(spacing_in > 0.0)) return kNoLimitIntervalMs;
  // The time between seeds at the lowest set point and 0.5 mph: 30000 seeds per acre on 30 in
  // rows, with 43560 square feet to the acre, gives about 792 ms. A longer interval than this
  // stops samples from being added.
  const double limit = 1000.0 / lowest / kHalfMphFeetPerSecond / (spacing_in / 12.0) * kPopulationSquareFeetPerAcre;
  // Checked before the cast, since converting a double beyond the int32_t range is undefined; a
  // tiny set point therefore gives INT32_MAX.
  return limit < static_cast<double>(INT32_MAX) ? static_cast<int32_t>(limit) : INT32_MAX;
}

bool population_averager_update(population_averager_t& averager, const RowSeedRecord* latest,
                                const RowSeedRecord* previous, const PlanterConfig& config,
                                const AveragerInputs& inputs) {
  averager.row_count = static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kAveragerRows));
  const bool added = samples_wanted(averager, latest, previous, config, inputs.replay);
  // The records are dereferenced only when samples_wanted has returned true, which implies that
  // neither is null.
  if (added) add_samples(averager, *latest, config, inputs);
  const double window = veltrin::config::active_crop(config).averaging_window_size();
  // The planter queue goes first because trim_rows measures the row queues against its length.
  // Trimming also runs when nothing was added, so a smaller window takes effect at once.
  trim_window(averager, -1, window, added);
  const std::size_t multiplier = !inputs.replay && latest != nullptr && latest->has_row_populations() ? 1 : 3;
  trim_rows(averager, window, multiplier, added);
  // Lowered after both trims, so the planter and the rows see the same budget within one update.
  if (added && averager.extra_drop_budget > 0) --averager.extra_drop_budget;
  return added;
}

double population_averager_row_population(const population_averager_t& averager, int row, const PlanterConfig& config) {
  if (row < 0 || row >= kAveragerRows) return 0.0;
  const PopulationSample& sums = averager.row_sums[static_cast<std::size_t>(row)];
  const double row_spacing_ft = config.planter().effective_row_spacing() / 12.0;
  if (!(sums.distance_ft > 0.0) || !(sums.seed_interval > 0.0) || !(row_spacing_ft > 0.0)) return 0.0;
  // Seeds per second over feet per second gives seeds per foot, then the row width makes it an
  // area. With 60 seeds in 10 s, 50 ft in 10 s and 30 in rows that is 6 * 0.2 / 2.5 = 0.48 per
  // square foot, about 20909 per acre. Seeds and distance are divided by their own times, so the
  // two need not match.
  return sums.seed_count / sums.seed_interval * (static_cast<double>(sums.distance_interval) / sums.distance_ft) /
         row_spacing_ft * kPopulationSquareFeetPerAcre;
}

void population_averager_clear(population_averager_t& averager, int keep) {
  // Read before the queues are trimmed, as the log line sets the old sizes against keep.
  const std::size_t before[] = {averager.planter_queue.size(), averager.row_queue[0].size(),
                                averager.row_queue[kAveragerRows - 1].size()};
  trim_queue(averager.planter_queue, averager.planter_sums, keep, nullptr);
  for (int row = 0; row < kAveragerRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    trim_queue(averager.row_queue[r], averager.row_sums[r], keep, &averager.row_holdoff[r]);
  }
  if (population_log_on() && averager.row_count > 1) {
    const std::array<double, 4> planter = newest_numbers(averager.planter_queue);
    const std::array<double, 4> first = newest_numbers(averager.row_queue[0]);
    const std::array<double, 4> last =
        newest_numbers(averager.row_queue[static_cast<std::size_t>(averager.row_count - 1)]);
    debug_printf(DLOG_TS
                 "Population cleared %d %d %d -> %d   %.3lf %.3lf %.3lf %.3f   %.3lf %.3lf %.3lf %.3f   %.3lf %.3lf "
                 "%.3lf %.3f\n",
                 get_current_time_us(), static_cast<int>(before[0]), static_cast<int>(before[1]),
                 static_cast<int>(before[2]), keep, planter[0], planter[1], planter[2], planter[3], first[0], first[1],
                 first[2], first[3], last[0], last[1], last[2], last[3]);
  }
  // Keeping 3 samples allows an extra removal in the next 5 updates that add samples, so the
  // levelled samples can give way to measured ones sooner. Keeping none leaves nothing to replace.
  averager.extra_drop_budget = keep >= 1 ? keep + 2 : 0;
}

void population_averager_push_row_window(population_averager_t& averager, int64_t time_us,
                                         const std::array<int32_t, kAveragerRows>& values) {
  averager.row_window_queue.push_back({time_us, values});
  for (int row = 0; row < kAveragerRows; ++row) averager.row_window_sum[row] += values[row];
  // Entries expire against the time of the new one, and one exactly kRowWindowUs old still stays.
  // The loop stops at the first entry young enough, so times must be pushed in rising order.
  // Expiry happens here and not on reading, so a sum stands until the next push.
  while (!averager.row_window_queue.empty() && time_us - averager.row_window_queue.front().time_us > kRowWindowUs) {
    const auto& oldest = averager.row_window_queue.front().values;
    for (int row = 0; row < kAveragerRows; ++row) averager.row_window_sum[row] -= oldest[row];
    averager.row_window_queue.pop_front();
  }
}

void population_averager_reset_row_window(population_averager_t& averager) {
  // Queue and sums must be emptied together: a sum left without its entries would not be
  // subtracted again.
  averager.row_window_queue.clear();
  averager.row_window_sum.fill(0);
}

float population_averager_holdoff(const population_averager_t& averager, int row) {
  return row >= 0 && row < kAveragerRows ? averager.row_holdoff[static_cast<std::size_t>(row)] : 0.0f;
}

void population_averager_set_holdoff(population_averager_t& averager, int row, float seeds) {
  // Replaces what was left of an earlier holdoff; dropped samples then count it down through
  // reduce_holdoff. A row out of range is ignored.
  if (row >= 0 && row < kAveragerRows) averager.row_holdoff[static_cast<std::size_t>(row)] = seeds;
}

int32_t population_averager_row_window_sum(const population_averager_t& averager, int row) {
  if (row < 0 || row >= kAveragerRows) return 0;
  // A sum beyond the int32_t range is returned as the nearest limit instead of wrapping to a wrong
  // sign.
  return static_cast<int32_t>(
      std::clamp<int64_t>(averager.row_window_sum[static_cast<std::size_t>(row)], INT32_MIN, INT32_MAX));
}
