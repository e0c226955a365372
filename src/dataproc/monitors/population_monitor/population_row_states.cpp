// The population half of the status record: the planter's averages and
// deviations, each row's low-population and deviation counters and state,
// the planter's state, the restart of the record when planting data
// restarts and the trimming of the population history.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "dataproc/population/population_units.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population;

// Without a timer restart for this long, in microseconds, population_row_states_update no longer
// judges rows by their population counters.
constexpr int64_t kStaleTimerUs = 5'000'000;
constexpr uint8_t kPlanterUnused = 0;
constexpr uint8_t kPlanterNormal = 1;
constexpr uint8_t kPlanterFailure = 4;
// A live row goes to alert only when its count exceeds this, so on the fifth deviating period in a
// row. A replayed row does so at the first.
constexpr int kDeviationPeriods = 4;
// A live row goes to alarm when its alarm_count exceeds this, so from a count of four. In replay a
// count of one is enough.
constexpr int kAlarmReports = 3;

}  // namespace

// A zeroed record would name row 0 as the failed row, and population_mute_failed_row would then
// mute it.
PopulationMonitor::PopulationMonitor(SystemEventPoster poster) : post_event_(poster) {
  record_.single_failed_row = kNoSingleFailedRow;
}

PopulationMonitor::PopulationMonitor() : PopulationMonitor(&syslog_post_event) {}

// Walks the rows once, moving each row's low and deviation counters and summing the rows that
// enter the planter's averages. population_row_states_update reads these counters and the average
// deviation, so this has to run before it.
void PopulationMonitor::averages_update(const PopulationContext& context, double window_scale, bool replay) {
  const PlanterConfig& config = context.config;
  const auto& crop = veltrin::config::active_crop(config);
  const bool specific = config.population().mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS;
  const double window = crop.averaging_window_size();
  // Until the averager holds a full window of seeds, live rows are not counted as low or
  // deviating. A replayed record is judged at once.
  const bool window_ready = replay || averager_.planter_sums.seed_count >= window;
  int averaged = 0;
  double population = 0.0;
  double scaled = 0.0;
  double deviation = 0.0;
  double scaled_deviation = 0.0;
  for (int i = 0; i < population_rows(record_); ++i) {
    population_row_t& row = record_.row[i];
    // Muted and inactive rows lose their counts, so a row that is unmuted starts its judgement
    // from zero. They stay out of the averages as well.
    if (!row_quality::row_active(config, i) || (row.flags & kRowMuted) != 0) {
      row.flags = static_cast<uint8_t>(row.flags & ~kRowExcluded);
      row.scaled_population = row.population;
      row.low_count = row.deviation_count = 0;
      continue;
    }
    // In specific-rows mode a row planting to another target than the record's set point is left
    // out of the averages. Its own counters are still kept below, so it can still alarm.
    const bool excluded = specific && static_cast<double>(row.target) != record_.set_point;
    row.flags = static_cast<uint8_t>(excluded ? row.flags | kRowExcluded : row.flags & ~kRowExcluded);
    row.scaled_population = window_scale * row.population;
    // A hold blocks only the low check. With a full window, a row in holdoff can still count as
    // deviating.
    const bool held = !replay && (!window_ready || population_averager_holdoff(averager_, i) > 0.0f);
    // What the rows report while the planter does not plant is no population to judge.
    if (record_.system_planting == 0) {
      row.low_count = row.deviation_count = 0;
    } else if (!held && row.population < row.target * record_.alarm_low_pct / 100.0) {
      // The counters stop at 255. Wrapping round to 0 would end the alarm of a row that is still
      // low.
      count_up(row.low_count);
      count_up(row.deviation_count);
    } else if (window_ready && std::fabs(row.population - row.target) > record_.alert_deviation) {
      row.low_count = 0;
      count_up(row.deviation_count);
    } else {
      row.low_count = row.deviation_count = 0;
    }
    if (excluded) continue;
    ++averaged;
    population += row.population;
    scaled += row.scaled_population;
    // Each row is measured against its own target, so the average deviation need not equal the
    // average population less the set point. Rows at 30000 of 32000 and 34000 of 34000 average
    // 1000 below.
    deviation += row.population - row.target;
    scaled_deviation += row.scaled_population - row.target;
  }
  // set_points_update has zeroed the averages before this call, so with no active row both
  // deviations come out as minus the set point.
  if (record_.active_rows < 1) {
    record_.average_deviation = record_.average_population - record_.set_point;
    record_.average_scaled_deviation = record_.average_scaled_population - record_.set_point;
    return;
  }
  // Active rows exist but each is muted or excluded. Leaving here keeps the divisions below from
  // dividing by zero.
  if (averaged == 0) {
    record_.average_population = record_.average_scaled_population = 0.0;
    record_.average_deviation = record_.average_scaled_deviation = -record_.set_point;
    record_.average_spacing_in = 0.0f;
    return;
  }
  record_.average_population = population / averaged;
  record_.average_scaled_population = scaled / averaged;
  record_.average_deviation = deviation / averaged;
  record_.average_scaled_deviation = scaled_deviation / averaged;
  record_.average_spacing_in = static_cast<float>(
      population_spacing_ft(record_.average_population, config.planter().effective_row_spacing()) * 12.0);
  if (population_log_on() && !replay) {
    const PopulationSample& sums = averager_.planter_sums;
    debug_printf(DLOG_TS "Population:\t%.3lf\t%.3lf\t%.3lf\t%.1f\t%.3lf\t%.3lf\t%d\t%d\t%d\n", get_current_time_us(),
                 sums.seed_count, sums.seed_interval, sums.distance_ft, static_cast<double>(sums.distance_interval),
                 record_.average_population, record_.average_deviation, record_.fail_candidate_rows, record_.muted_rows,
                 record_.settling_rows);
  }
}

// Turns the counters and flags into row states, then derives the planter's state from them, and
// last adjusts the row states to the planter's. Alarms from the row failure monitor are applied
// after the population result and override it.
void PopulationMonitor::population_row_states_update(const PlanterConfig& config, int32_t system_planting,
                                                     bool restart_timer, bool replay, int64_t now_us) {
  // A zero timer means it has not been started, so the first call starts it rather than finding
  // the data stale.
  if (timer_us_ == 0 || restart_timer) timer_us_ = now_us;
  const bool stale = now_us - timer_us_ >= kStaleTimerUs;
  const int rows = population_rows(record_);
  const float window_seeds = static_cast<float>(averager_.planter_sums.seed_count);
  int planting = 0;
  for (int i = 0; i < rows; ++i) {
    if ((record_.row[i].flags & kRowPlanting) != 0) ++planting;
  }
  record_.planting_rows = static_cast<uint8_t>(planting);
  bool alarm_or_low = false;
  // The loop covers the whole array, not just the rows in use, so entries past row_count do not
  // keep an old state.
  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    const bool muted = (row.flags & kRowMuted) != 0;
    if (i >= rows || !row_quality::row_active(config, i) || muted) {
      // The holdoff is renewed on each live call while the row is muted. After unmuting,
      // averages_update skips the low check for as long as the holdoff stays above zero.
      if (!replay && muted) population_averager_set_holdoff(averager_, i, window_seeds);
      row.state = kRowStateNone;
      continue;
    }
    uint8_t state = kRowStateNone;
    // With the planter not planting or the timer stale, the counters are ignored and the row has
    // no state unless the failure monitor sets one below.
    if (system_planting != 0 && !stale) {
      if (row.low_count != 0) {
        state = kRowStateAlarm;
        alarm_or_low = true;
      } else if (replay ? row.deviation_count != 0 : row.deviation_count > kDeviationPeriods) {
        state = kRowStateAlert;
      } else {
        state = kRowStateNormal;
      }
    }
    // Replay reads the logged alarm count only and leaves the averager's holdoffs alone.
    if (replay) {
      if (row.alarm_count != 0) {
        state = kRowStateAlarm;
        alarm_or_low = true;
      }
    } else {
      // This alarm does not depend on system_planting or the timer, so a held row shows it even
      // while the planter stands.
      if (row.alarm_count > kAlarmReports || (row.flags & kRowHeld) != 0) {
        state = kRowStateAlarm;
        alarm_or_low = true;
        population_averager_set_holdoff(averager_, i, window_seeds);
      }
      // A row that is not planting keeps its holdoff renewed, so it is not called low as soon as
      // it starts again.
      if ((row.flags & kRowPlanting) == 0) population_averager_set_holdoff(averager_, i, window_seeds);
    }
    row.state = state;
  }
  const float window = static_cast<float>(veltrin::config::active_crop(config).averaging_window_size());
  // Failure is the result unless a case below applies. An alarm on a row in use keeps it, whatever
  // the averages say. Otherwise, with a full window and an alert deviation of 1000, an average
  // deviation of 900 is normal and one of 1200 is a failure.
  uint8_t overall = kPlanterFailure;
  if (record_.active_rows < 1) {
    overall = kPlanterUnused;
  } else if (!alarm_or_low) {
    if (system_planting == 0 || stale) {
      overall = kPlanterUnused;
    } else if ((!replay && window_seeds < window) || std::fabs(record_.average_deviation) <= record_.alert_deviation) {
      overall = kPlanterNormal;
    }
  }
  record_.state = overall;
  if (overall == kPlanterNormal) return;
  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    // An unused planter shows no row states at all. In a failure, rows that are normal themselves
    // get a separate state, so they can be told from rows of a normal planter.
    if (overall == kPlanterUnused) {
      row.state = kRowStateNone;
    } else if (i < rows && row.state == kRowStateNormal) {
      row.state = kRowStateNormalPlanterNot;
    }
  }
}

// Brings the record to its start values and passes on what changed. The history is cleared first,
// because its log line reads the old averages and rows. row_count stays 0 until the next
// set_points_update, so functions that go by population_rows see no rows in between.
void PopulationMonitor::reset(const PopulationContext& context) {
  const PlanterConfig& config = context.config;
  population_clear_history(0, true);
  population_averager_reset_row_window(averager_);
  record_.state = 0;
  record_.fail_candidate_rows = 0;
  record_.single_failed_row = kNoSingleFailedRow;
  record_.muted_rows = record_.settling_rows = record_.planting_rows = record_.system_planting = 0;
  record_.average_population = record_.average_scaled_population = 0.0;
  record_.average_spacing_in = 0.0f;
  record_.planter_interval_ms = 0;
  record_.row_report_code = 0;
  record_.held_rows = 0;
  const auto& set_points = config.population().set_point();
  // The first configured set point stands in until the rows' targets have been ranked. With none
  // configured it is 0.
  record_.set_point = set_points.empty() ? 0.0 : set_points.Get(0);
  const double spacing_ft = population_spacing_ft(record_.set_point, config.planter().effective_row_spacing());
  record_.target_spacing_ft = spacing_ft > 0.0 ? static_cast<float>(spacing_ft) : kNoTargetSpacingFt;
  population_spacing_to_mapping(record_.target_spacing_ft);
  record_.row_count = 0;
  record_.average_scaled_deviation = record_.average_scaled_population - record_.set_point;
  record_.average_deviation = record_.average_population - record_.set_point;
  const auto& crop = veltrin::config::active_crop(config);
  record_.alert_deviation = crop.population_alert_deviation();
  record_.alarm_low_pct = crop.population_alarm_low_pct();
  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    // The flag is the only trace here that the event is active, and the flags are overwritten just
    // below. The event must be ended first or it would stay raised.
    if ((row.flags & kRowClutchEventRaised) != 0) post_event_(kUnexpectedSeedsEvent, i, false, 0, "", nullptr);
    row.state = 0;
    row.planting_time = 0.0f;
    // A plain assignment, so muted, held, excluded and the other flags are dropped together.
    // clutch_count is left alone; population_clear_clutch_counts clears that.
    row.flags = kRowPlanting;
    row.status_bits = 0;
    row.no_seed_time = 0.0f;
    row.alarm_count = row.low_count = row.deviation_count = 0;
    row.population = row.scaled_population = 0.0;
    row.target = static_cast<float>(record_.set_point);
  }
  population_status_send();
  population_set_point_to_planter_control();
  hex_ = hex_shaft_error_t{};
  hex_shaft_error_send();
  // The thresholds are worked out from the set point and target spacing stored above, so these
  // sends have to follow them.
  population_send_mp_thresholds(context, false);
  population_send_set_points(context, false);
}

// Drops the oldest entries until at most keep remain; a negative keep counts as 0. The first call
// must come before set_points_update does anything, since it marks the histories as made.
void PopulationMonitor::population_clear_history(int keep, bool new_window) {
  population_averager_clear(averager_, keep);
  if (population_log_on() && record_.row_count > 1) {
    debug_printf(DLOG_TS "Population cleared:  %.1lf %.1lf %.1lf\n", get_current_time_us(), record_.average_population,
                 record_.row[0].population, record_.row[population_rows(record_) - 1].population);
  }
  new_window_ = new_window;
  const std::size_t limit = static_cast<std::size_t>(std::max(keep, 0));
  for (DriveErrorHistory& history : histories_) {
    if (!histories_made_) continue;
    while (history.values.size() > limit) {
      // sum and count cover real errors only, so an entry without a value leaves them as they are.
      // From 12, none, -4 with keep 1, sum goes from 8 to -4 and count from 2 to 1.
      if (history.values.front() != kNoDriveError) {
        history.sum -= history.values.front();
        --history.count;
      }
      history.values.pop_front();
    }
    // What remains may be entries without a value only, so the totals are set back to exactly
    // zero.
    if (history.values.empty() || history.count < 1) {
      history.sum = 0;
      history.count = 0;
    }
  }
  histories_made_ = true;
}

void PopulationMonitor::population_mute_failed_row() {
  const int row = record_.single_failed_row;
  // An index past the rows in use mutes nothing. Muting is only a flag here; the averages follow
  // at the next update.
  if (row < population_rows(record_)) record_.row[row].flags |= kRowMuted;
  recount_muted();
  population_status_send();
}

void PopulationMonitor::recount_muted() {
  int muted = 0;
  for (int i = 0; i < population_rows(record_); ++i) {
    if ((record_.row[i].flags & kRowMuted) != 0) ++muted;
  }
  record_.muted_rows = static_cast<uint8_t>(muted);
}

void PopulationMonitor::population_clear_clutch_counts() {
  for (population_row_t& row : record_.row) row.clutch_count = 0;
  clutch_popup_shown_ = false;
}

// Bit i stands for row i. The 64-bit one is needed because rows can lie beyond bit 31.
uint64_t PopulationMonitor::muted_row_mask() const {
  uint64_t mask = 0;
  for (int i = 0; i < population_rows(record_); ++i) {
    if ((record_.row[i].flags & kRowMuted) != 0) mask |= uint64_t{1} << i;
  }
  return mask;
}

// Rows past row_count stay clear here, which agrees with row_flag_bytes reporting them as
// planting.
uint64_t PopulationMonitor::not_planting_row_mask() const {
  uint64_t mask = 0;
  for (int i = 0; i < population_rows(record_); ++i) {
    if ((record_.row[i].flags & kRowPlanting) == 0) mask |= uint64_t{1} << i;
  }
  return mask;
}

std::array<uint8_t, kPopulationRows> PopulationMonitor::row_flag_bytes() const {
  std::array<uint8_t, kPopulationRows> bytes{};
  const int rows = population_rows(record_);
  for (int i = 0; i < kPopulationRows; ++i) {
    const population_row_t& row = record_.row[i];
    // A muted, planting row with status bits 2 gives 8 + 1 + 2 = 11.
    uint8_t byte = static_cast<uint8_t>((row.status_bits & 3u) << 2);
    if (i < rows && (row.flags & kRowMuted) != 0) byte |= 1u;
    if (i >= rows || (row.flags & kRowPlanting) != 0) byte |= 2u;
    bytes[static_cast<std::size_t>(i)] = byte;
  }
  return bytes;
}
