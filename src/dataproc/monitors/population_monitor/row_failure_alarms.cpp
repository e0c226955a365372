// The second half of a row failure report: fail candidates and their
// expiry, the automatic muting of groups of alarm rows, the settling rows
// and the one failed row the operator may mute, the "Row __ Failed" events
// and the check for seeds on rows whose clutch is commanded off.
#include <algorithm>

#include "PlanterConfig.pb.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/entry_at.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr float kCandidateExpiryS = 5.0f;
constexpr float kSettlingMarginS = 0.5f;
constexpr int32_t kClutchSeeds = 12;
constexpr double kClutchWindowS = 4.0;
constexpr uint8_t kClutchPopupFrom = 2;
constexpr double kClutchUsPerSecond = 1'000'000.0;

// A row with flag_a at 0 is not stopped, whatever the other two flags hold.
bool clutch_stopped(const SwathFlags& flags) { return flags.flag_a != 0 && flags.flag_b != 1 && flags.flag_c != 1; }

}  // namespace

// Rebuilds the candidate count from zero in three passes: alarm rows and earlier candidates, then
// rows that join them, then expiry. It reads row.state, so row_fail_update calls it after
// population_row_states_update.
void PopulationMonitor::update_candidates(const RowFailReport& report, int rows) {
  int candidates = 0;
  for (population_row_t& row : record_.row) {
    if (has_flag(row, kRowMuted) || (row.state != kRowStateAlarm && !has_flag(row, kRowFailCandidate))) continue;
    set_flag(row, kRowFailCandidate);
    ++candidates;
  }
  // One candidate is enough to bring in the unmuted rows with a nonzero alarm_count, before they
  // reach the alarm state themselves.
  if (candidates > 0) {
    for (population_row_t& row : record_.row) {
      if (row.alarm_count == 0 || has_flag(row, kRowFailCandidate) || has_flag(row, kRowMuted)) continue;
      set_flag(row, kRowFailCandidate);
      ++candidates;
    }
  }
  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    float& time = candidate_time_[static_cast<std::size_t>(i)];
    // The time restarts while the row is in alarm, so it measures how long a candidate has been
    // out of alarm.
    if (!has_flag(row, kRowFailCandidate) || row.state == kRowStateAlarm) {
      time = 0.0f;
      continue;
    }
    if (i < rows) time += entry_at(report.elapsed_s, i, 0.0f);
    // With reports 1 s apart, a row that left the alarm state is dropped on the fifth report. Its
    // time is reset so that a later candidacy starts afresh.
    if (time >= kCandidateExpiryS) {
      set_flag(row, kRowFailCandidate, false);
      --candidates;
      time = 0.0f;
    }
  }
  // The lower bound keeps a negative count from wrapping in the unsigned field.
  record_.fail_candidate_rows = static_cast<uint8_t>(std::max(candidates, 0));
}

// Counts the alarm rows, then mutes them by group, planting and not planting. muted_planting is
// the number of planting rows still muted from earlier reports, counted by row_fail_update before
// this report's failures are judged.
void PopulationMonitor::auto_mute(const PlanterConfig& config, const RowFailReport& report, int muted_planting) {
  const auto alarm_row = [&](const population_row_t& row) {
    return has_flag(row, kRowFailCandidate) && !has_flag(row, kRowMuted) && row.state == kRowStateAlarm;
  };
  int alarms = 0;
  int planting_alarms = 0;
  int standing_alarms = 0;
  for (const population_row_t& row : record_.row) {
    if (!alarm_row(row)) continue;
    ++alarms;
    // A row whose alarm_count is back at 0 still shows in alarm_rows but has no say in the muting.
    if (row.alarm_count == 0) continue;
    ++(has_flag(row, kRowPlanting) ? planting_alarms : standing_alarms);
  }
  record_.alarm_rows = static_cast<uint8_t>(alarms);
  const auto mute = [&](bool planting) {
    for (int i = 0; i < kPopulationRows; ++i) {
      population_row_t& row = record_.row[i];
      // Held rows count towards the decision but are not muted themselves.
      if (!alarm_row(row) || has_flag(row, kRowHeld) || has_flag(row, kRowPlanting) != planting || row.alarm_count == 0)
        continue;
      candidate_time_[static_cast<std::size_t>(i)] = 0.0f;
      set_flag(row, kRowMuted);
      // The candidate flag, its time and the three counters change together; settle_and_name
      // relies on fail_candidate_rows matching the flags.
      set_flag(row, kRowFailCandidate, false);
      ++record_.muted_rows;
      --record_.alarm_rows;
      --record_.fail_candidate_rows;
    }
    // Called again because the flags have changed, before settle_and_name and raise_row_events
    // read row.state.
    population_row_states_update(config, report.system_planting, false, false, report.time_us);
  };
  // A lone planting alarm is left for the operator. Two are muted together, and so is one when
  // another planting row is already muted.
  if ((muted_planting > 0 && planting_alarms > 0) || planting_alarms > 1) mute(true);
  // For rows that are not planting, a single alarm is enough.
  if (standing_alarms > 0) mute(false);
}

void PopulationMonitor::settle_and_name(int rows) {
  int settling = 0;
  const population_row_t* first_candidate = nullptr;
  int first_index = -1;
  for (int i = 0; i < kPopulationRows; ++i) {
    const population_row_t& row = record_.row[i];
    if (has_flag(row, kRowFailCandidate) && first_candidate == nullptr) {
      first_candidate = &row;
      first_index = i;
    }
    if (!has_flag(row, kRowFailCandidate) && !has_flag(row, kRowMuted)) continue;
    // A row is settling until it has planted longer than kCountedPlantingS, or while it is out of
    // alarm and has been a candidate for nearly its whole planting time. With a candidate time of
    // 2.0 s, a planting time of 2.3 s still counts as settling.
    if (row.planting_time <= kCountedPlantingS ||
        (row.state != kRowStateAlarm &&
         row.planting_time <= candidate_time_[static_cast<std::size_t>(i)] + kSettlingMarginS)) {
      ++settling;
    }
  }
  record_.settling_rows = static_cast<uint8_t>(settling);
  // Written before the tests, so an early return leaves no row named from the previous report.
  record_.single_failed_row = kNoSingleFailedRow;
  // The operator is offered a row just when it is the sole candidate and no row is held.
  if (record_.fail_candidate_rows != 1 || record_.held_rows != 0 || first_candidate == nullptr || first_index >= rows)
    return;
  const population_row_t& row = *first_candidate;
  if (row.state == kRowStateAlarm && !has_flag(row, kRowMuted) && !has_flag(row, kRowHeld) &&
      row.planting_time > kCountedPlantingS) {
    record_.single_failed_row = static_cast<uint8_t>(first_index);
  }
}

void PopulationMonitor::log_rows(const RowFailReport& report, const std::array<bool, kPopulationRows>& failed, int rows,
                                 bool status_valid) {
  const int64_t time = get_current_time_us();
  for (int i = 0; i < rows; ++i) {
    const population_row_t& row = record_.row[i];
    if (row.alarm_count == 0 && !has_flag(row, kRowFailCandidate)) continue;
    // The class is bits 3 to 5 of the status byte; -1 marks a report without usable status.
    const int status_class = status_valid ? (entry_at(report.status, i, uint8_t{0}) >> 3) & 7 : -1;
    debug_printf(DLOG_TS "Row fail:  %d\t%d\t%.0lf\t%.3f\t%.3f\t%d\t%d\t%d\t%d\t%d\t%d\t%.3f\n", time, i,
                 static_cast<int>(row.state), row.population, static_cast<double>(row.no_seed_time),
                 static_cast<double>(row.planting_time),
                 static_cast<int>(entry_at(report.seed_intervals, i, uint16_t{10000}) & kSeedIntervalMask),
                 status_class, failed[static_cast<std::size_t>(i)] ? 1 : 0, static_cast<int>(row.alarm_count),
                 has_flag(row, kRowFailCandidate) ? 1 : 0, has_flag(row, kRowMuted) ? 1 : 0,
                 static_cast<double>(candidate_time_[static_cast<std::size_t>(i)]));
  }
  const int flagged = record_.fail_candidate_rows + record_.muted_rows;
  // Settling rows are left out of the logged count: 4 flagged rows with 1 settling log as 3, and
  // nothing is logged while they are all settling.
  if (flagged > 0 && record_.settling_rows < flagged) {
    debug_printf(DLOG_TS "DUV Row Fail Count:  %d\n", time, flagged - record_.settling_rows);
  }
}

void PopulationMonitor::raise_row_events(int rows) {
  for (int i = 0; i < rows; ++i) {
    const population_row_t& row = record_.row[i];
    // Remembers that the event is open, so it is posted once per alarm and not on each report.
    bool& raised = failed_event_raised_[static_cast<std::size_t>(i)];
    if (row.state == kRowStateAlarm && !raised && row.planting_time > kCountedPlantingS) {
      post_event_(kRowFailedEvent, i, true, 1, "", nullptr);
      raised = true;
      new_row_failure_ = true;
    } else if (raised && row.state != kRowStateAlarm) {
      // Closing does not look at the planting time: leaving the alarm state is enough.
      post_event_(kRowFailedEvent, i, false, 1, "", nullptr);
      raised = false;
    }
  }
}

void PopulationMonitor::clutch_check(const RowFailReport& report, const PlanterConfig& config,
                                     const SwathSectionStatus& swath, int rows) {
  const auto& settings = config.swath_control();
  // An interval of 500 ms, a variation of 2 and a delay of 1.5 s give 1.0 + 1.5 + 1.0 = 3.5 s, so
  // seeds are judged from 7.5 s after the stop.
  const double limit_s = report.planter_interval_ms * static_cast<double>(settings.stop_delay_variation()) / 1000.0 +
                         settings.stop_delay() + 1.0;
  for (int i = 0; i < rows; ++i) {
    population_row_t& row = record_.row[i];
    int64_t& reference = clutch_reference_time_[static_cast<std::size_t>(i)];
    if (!clutch_stopped(swath.rows[static_cast<std::size_t>(i)])) {
      set_flag(row, kRowClutchFailure, false);
      set_flag(row, kRowClutchEventLatched, false);
      // The reference moves along until the clutch is commanded off, so the difference below is
      // the time since the last report with the clutch on.
      reference = report.time_us;
    }
    if (static_cast<double>(report.time_us - reference) / kClutchUsPerSecond >= limit_s + kClutchWindowS) {
      const int32_t seeds = population_averager_row_window_sum(averager_, i);
      // 12 seeds set the failure and 0 clear it; 1 to 11 leave it as it was, so the flag does not
      // flicker.
      if (seeds >= kClutchSeeds) set_flag(row, kRowClutchFailure);
      if (seeds == 0) set_flag(row, kRowClutchFailure, false);
    }
    // Raised means the event is open. The latch outlives it until the clutch is commanded on
    // again, so a failure that clears and returns within one stop posts no second event.
    if (has_flag(row, kRowClutchFailure) && !has_flag(row, kRowClutchEventRaised) &&
        !has_flag(row, kRowClutchEventLatched)) {
      count_up(row.clutch_count);
      // The popup needs a clutch_count above 2 on this row, and once shown for one row it is held
      // back for the others.
      const bool popup = !clutch_popup_shown_ && row.clutch_count > kClutchPopupFrom;
      if (popup) clutch_popup_shown_ = true;
      post_event_(kUnexpectedSeedsEvent, i, true, popup ? 1 : 0, "", nullptr);
      set_flag(row, kRowClutchEventRaised);
      set_flag(row, kRowClutchEventLatched);
    } else if (!has_flag(row, kRowClutchFailure) && has_flag(row, kRowClutchEventRaised)) {
      post_event_(kUnexpectedSeedsEvent, i, false, 0, "", nullptr);
      set_flag(row, kRowClutchEventRaised, false);
    }
  }
}
