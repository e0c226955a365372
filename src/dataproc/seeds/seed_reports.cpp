/*
 * Accumulates seed reports into per-row sums, spacing samples and planting times, and passes the
 * results to the services. Recording a sample updates the planting flag and the last sample,
 * counting adds seeds to the sums, and the planting figures step hands the per-update counts to
 * the population calculation before clearing them and copying the alarm summary. Reports are gated
 * on system readiness and the replay lookup, though not every kind is held back by readiness. The
 * spacing queue filled here is reduced to a trend by population_trend, and the lift state sender
 * works apart from all this with its own last-sent copy.
 */
#include "dataproc/seeds/seed_reports.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "PlanterConfig.pb.h"
#include "dataproc/lift/planter_lift_state.h"
#include "dataproc/monitors/kdose/kdose_flow_baseline.h"
#include "dataproc/seeds/seed_services.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/data_comm_packets.h"
#include "util/entry_at.h"
#include "util/rounding.h"

namespace {

constexpr int32_t kSeedReportSystemReady = 2;
constexpr uint8_t kSeedReportRowPlantingFlag = 1u << 2;
constexpr uint16_t kSeedReportSpacingValueMask = 0x3FFF;
// Usable spacings run from 1 to 1499; 1500 lies just outside, so the no-sample value can never
// pass as a spacing.
constexpr int32_t kSeedReportUsableSpacingMax = 1499;
constexpr int32_t kSeedReportNoSpacingSample = 1500;
constexpr float kSeedReportSquareFeetPerAcre = 43560.0f;

bool seed_report_ready(const SeedContext& ctx) { return ctx.info.system_status == kSeedReportSystemReady; }

// The rows of the configuration a report may count: below num_rows and 54.
int seed_report_rows(const veltrin::config::PlanterConfig& config) {
  return static_cast<int>(std::min<uint32_t>(config.planter().num_rows(), kSeedRows));
}

bool seed_report_row_active(const veltrin::config::PlanterConfig& config, int row) {
  const auto& list = config.planter().row_active();
  // A row beyond the end of the row_active list counts as inactive.
  return entry_at(std::span<const bool>(list.data(), static_cast<std::size_t>(list.size())), row, false);
}

// Sums stay at the int32 limits instead of wrapping when no location
// record takes them for a long time.
void add_seed_sum_saturated(int32_t& total, int64_t amount) {
  // The sum is formed in 64 bits so that it cannot overflow before the clamp: 2147483600 plus 100
  // ends at 2147483647.
  const int64_t sum = int64_t{total} + amount;
  total = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A replay lookup of 1 stops any kind of report. An unready system stops only new seed and row
// calculation reports, so row status and SRM reports still pass.
bool seed_report_skipped(const SeedContext& ctx, int32_t kind) {
  return ctx.replay_lookup == 1 ||
         ((kind == ThreadComm::DC_PACKET_TYPE_NEW_SEED || kind == ThreadComm::DC_PACKET_TYPE_ROW_CALC) &&
          !seed_report_ready(ctx));
}

}  // namespace

void record_seed_sample(SeedContext& ctx, int64_t time_us, std::span<const uint16_t> spacing_words, int32_t planting,
                        int32_t sample, int32_t extra) {
  SeedAccumulators& seeds = ctx.seeds;
  const bool sampled = seed_report_ready(ctx) && ctx.replay_lookup == 0;
  if (sampled) {
    // Words are taken only when the span covers all rows; an empty or shorter one leaves the
    // stored words as they are. The pointer test skips copying the accumulator onto itself when
    // the caller passes the stored words back in.
    if (spacing_words.size() >= seeds.row_spacing_words.size() &&
        spacing_words.data() != seeds.row_spacing_words.data()) {
      std::copy_n(spacing_words.begin(), seeds.row_spacing_words.size(), seeds.row_spacing_words.begin());
    }
    // A full queue drops the new sample, but the last sample below is still updated.
    // population_trend is what empties the queue.
    if (seeds.spacing_samples.size() < kSpacingSamplesMax) seeds.spacing_samples.push_back(sample);
    seeds.last_spacing_sample = sample;
    seeds.last_sample_extra = extra;
  }
  int16_t planting_value = 0;
  // Only a planting value of exactly 1 counts, and an unready system forces the flag to 0. The
  // replay lookup is not tested, so the flag keeps following reports even when no samples are
  // taken.
  if (seed_report_ready(ctx) && planting == 1) {
    seeds.last_planting_time_us = time_us;
    planting_value = 1;
  }
  // Called only on a change, since the service also publishes the flag. It comes before the
  // tracker step, which runs for each sampled report.
  if (ctx.info.planting != planting_value) ctx.services.set_planting(planting_value);
  if (sampled) ctx.services.planting_state_step(planting_value, sample);
}

void count_new_seeds(SeedContext& ctx, int64_t time_us, int32_t kind, std::span<const float> weights,
                     std::span<const uint8_t> seeds, std::span<const uint8_t> flags, float area,
                     const SeedCountTimes& times) {
  // Returning here skips the service feeds at the end as well as the sums.
  if (seed_report_skipped(ctx, kind)) return;
  SeedAccumulators& acc = ctx.seeds;
  // Bounded by the configuration, the array size and the report's own span, so the seeds[r] reads
  // below stay in range.
  const int rows = std::min<int>(seed_report_rows(ctx.config), static_cast<int>(seeds.size()));
  int64_t counted = 0;
  acc.active_row_count = 0;
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    if (!seed_report_row_active(ctx.config, row)) {
      // A row switched off loses its running count, but its per-update count and its share of
      // total_seeds remain.
      acc.row_seed_counts[r] = 0;
      continue;
    }
    ++acc.active_row_count;
    add_seed_sum_saturated(acc.row_seed_counts[r], seeds[r]);
    // A separate count from the one above: update_planting_figures clears it after each
    // calculation, while row_seed_counts carries on.
    add_seed_sum_saturated(acc.row_update_seed_counts[r], seeds[r]);
    add_seed_sum_saturated(acc.total_seeds, seeds[r]);
    acc.row_seed_time_s[r] += entry_at(times.row_s, row, 0.0f);
    counted += seeds[r];
    // Seeds and time are already added at this point; the flag decides only the weight. A flag of
    // 0x04 counts, 0x03 does not, and neither does a row past the end of the flags.
    if (flags.empty() || (r < flags.size() && (flags[r] & kSeedReportRowPlantingFlag) != 0)) {
      acc.row_weighted_counts[r] += weights.empty() ? 1.0f : entry_at(weights, row, 0.0f);
    }
  }
  // A report without seeds on active rows leaves the earlier time in place, so it still marks the
  // last real seed.
  if (counted > 0) acc.last_new_seed_time_us = time_us;
  acc.total_area += area;
  acc.planter_seed_time_s += times.planter_s;

  SeedServices& services = ctx.services;
  // The services receive the whole span, inactive rows included. The swath clutch feed takes the
  // stored spacing sample, so record_seed_sample has to run first for it to match this report.
  services.counters_new_seeds(seeds);
  services.srm_events_new_seeds(seeds);
  services.swath_clutch_cal_new_seeds(seeds, acc.last_spacing_sample);
  services.lintrel_checks_new_seeds(seeds);
}

void add_population_samples(SeedContext& ctx, int32_t kind, std::span<const uint8_t> flags,
                            std::span<const float> populations, bool use_spacings) {
  if (ctx.replay_lookup == 1 || (kind == ThreadComm::DC_PACKET_TYPE_SINGULATION_ADJ_DATA && !seed_report_ready(ctx)))
    return;
  SeedAccumulators& acc = ctx.seeds;
  const float row_spacing_in = ctx.config.planter().effective_row_spacing();
  const bool reported = !flags.empty() && !populations.empty();
  const int rows = seed_report_rows(ctx.config);
  for (int row = 0; row < rows; ++row) {
    if (!seed_report_row_active(ctx.config, row)) continue;
    const auto r = static_cast<std::size_t>(row);
    const uint8_t flag = entry_at(flags, row, uint8_t{0});
    const float population = entry_at(populations, row, 0.0f);
    if (reported && (flag & kSeedReportRowPlantingFlag) != 0 && population != 0.0f) {
      // Undoes the division by 5: a reported 6400 adds 32000. The continue then keeps the row from
      // adding a second sample from its spacing.
      add_seed_sum_saturated(acc.row_population_sums[r], cut_to_i32(population * 5.0f));
      add_seed_sum_saturated(acc.row_population_samples[r], 1);
      continue;
    }
    const int32_t spacing = acc.row_spacing_words[r] & kSeedReportSpacingValueMask;
    const float rate = acc.row_nominal_rate[r];
    // Reached when the report gives no usable population for the row. The range check and the
    // positive row spacing keep unset words and a division by zero out of the sums.
    if (use_spacings && spacing >= 1 && spacing <= kSeedReportUsableSpacingMax && rate > 0.0f &&
        row_spacing_in > 0.0f) {
      // Seeds per foot over the row width in feet, scaled to an acre: a rate of 2.0 with 30 inch
      // rows is 2.0 / 2.5 * 43560 = 34848. The 0.5 rounds to nearest before the cut.
      add_seed_sum_saturated(acc.row_population_sums[r],
                             cut_to_i32(rate / (row_spacing_in / 12.0f) * kSeedReportSquareFeetPerAcre + 0.5f));
      add_seed_sum_saturated(acc.row_population_samples[r], 1);
    }
  }
  // Set once the rows have been gone through, even if none of them gave a sample.
  acc.singulation_adj_received = 1;
}

void update_planting_figures(SeedContext& ctx, const PlantingFiguresReport& report) {
  if (seed_report_skipped(ctx, report.kind)) return;
  SeedAccumulators& acc = ctx.seeds;
  // Must run before the fill, which wipes the counts it reads, and before the alarm copy below,
  // because it refreshes the population record that copy takes. A skipped report leaves the counts
  // to build up for the next one.
  ctx.services.population_calculation(report, acc.row_update_seed_counts);
  acc.row_update_seed_counts.fill(0);

  // The row failure monitor's counts: its one failed row, the candidates
  // in alarm, all candidates, the muted rows and those still settling.
  const population_status_t& population = ctx.population;
  AlarmSummary& alarms = ctx.alarms;
  alarms.alarm_row = population.single_failed_row == kNoSingleFailedRow ? -1 : population.single_failed_row;
  alarms.alarm_rows = population.alarm_rows;
  alarms.alert_rows = population.fail_candidate_rows;
  alarms.acknowledged_rows = population.muted_rows;
  alarms.acknowledged_alerts = population.settling_rows;
  // These two come from the flow baseline's alarm and alert state at the report time, not from the
  // row failure monitor.
  alarms.recent_alarm = kdose_flow_alarm_active(ctx.kdose_flow, report.time_us) ? 1 : 0;
  alarms.recent_alert = kdose_flow_alert_active(ctx.kdose_flow, report.time_us) ? 1 : 0;
  ctx.services.vr_gear_ratio_cal_report(report);
}

PopulationTrend population_trend(std::deque<int32_t>& samples) {
  // The queue stays empty in this case, so the next sample starts a fresh comparison.
  if (samples.empty()) return {kSeedReportNoSpacingSample, kNoSpacingTrend};
  const int32_t first = samples.front();
  // From three samples on, the last two are averaged to damp a single outlier: 500, 600, 651 gives
  // 625 after integer division. Against the first sample that is a ratio of 0.25 and a trend of 2.
  const int32_t latest =
      samples.size() < 3
          ? samples.back()
          : static_cast<int32_t>((int64_t{samples[samples.size() - 1]} + samples[samples.size() - 2]) / 2);
  double ratio = 0.0;
  // A first sample of 0 cannot be divided by; 3.0 lies above the highest threshold, so any usable
  // latest value gives trend 3.
  if (first == 0) {
    ratio = latest != 0 ? 3.0 : 0.0;
  } else {
    ratio = (static_cast<double>(latest) - first) / first;
  }
  int32_t trend = 0;
  // Tested ahead of the ratio, so an unusable latest spacing gives trend 4 however large the
  // change. The steps below run from the outermost inward and need one bound each: -0.3 fails -0.5
  // and stops at -2. Changes smaller than 5 percent stay 0.
  if (latest < 1 || latest > kSeedReportUsableSpacingMax) {
    trend = kNoSpacingTrend;
  } else if (ratio <= -0.5) {
    trend = -3;
  } else if (ratio <= -0.25) {
    trend = -2;
  } else if (ratio <= -0.05) {
    trend = -1;
  } else if (ratio >= 0.5) {
    trend = 3;
  } else if (ratio >= 0.25) {
    trend = 2;
  } else if (ratio >= 0.05) {
    trend = 1;
  }
  samples.clear();
  // The kept value, possibly an average, becomes the first sample of the next call, so each trend
  // is measured from the previous result.
  samples.push_back(latest);
  return {latest, trend};
}

void LiftStateSender::send_lift_state_if_changed(const PlanterLiftState& lift, SeedServices& services) {
  LiftStateGuiBlock block;
  // Copies raw bytes from the start of the lift state, so PlanterLiftState must be at least as
  // large as the block's state and keep a matching layout.
  std::memcpy(block.state.data(), &lift, block.state.size());
  // Only the state bytes are compared; the block's time is filled in afterwards. The forced flag
  // lets the first state through even if it equals the initial last_sent_.
  if (!forced_ && block.state == last_sent_.state) return;
  block.time_us = lift.time_us;
  services.post_lift_state(block);
  // Stored after the post, so the next call compares with the state last handed over.
  last_sent_ = block;
  forced_ = false;
}
