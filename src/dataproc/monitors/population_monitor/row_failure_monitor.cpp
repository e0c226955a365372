// The row failure monitor. Every new-seed and row-status report: a row
// without seeds for four seed intervals (or held by its status class)
// fails; failing reports make it a candidate and then an alarm row; groups
// of alarm rows are muted, a single one is left for the operator to mute;
// a muted row is released after ten seeds. Rows in alarm raise "Row __
// Failed" once they have planted 1.5 s; seeds on a row whose clutch is
// commanded off raise "Row __ Unexpected Seeds".
#include <algorithm>
#include <span>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/entry_at.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population;

// From this planter interval up, missing seeds do not fail a row and long row intervals do not
// mute it.
constexpr int32_t kNoIntervalFromMs = 3000;
constexpr int32_t kNoRowIntervalAbove = 9999;
constexpr int32_t kRowFailReleaseSeeds = 10;
constexpr int32_t kRowFailSystemReady = 2;
constexpr uint8_t kStatusHoldsNoSeedTimer = 1u << 1;

// With flag_a at 1 the row still counts as planting if flag_b and flag_c are both nonzero.
bool row_planting(const SwathFlags& flags) { return flags.flag_a != 1 || (flags.flag_b != 0 && flags.flag_c != 0); }

// Seconds without seeds after which a row fails: four seed intervals, more
// for a specific-rows row planted below the set point.
float no_seed_threshold(const population_status_t& record, const population_row_t& row, const PlanterConfig& config,
                        int32_t interval_ms) {
  // An interval of 250 ms gives 1.0 s.
  float threshold = static_cast<float>(interval_ms) * 4.0f / 1000.0f;
  if (config.population().mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS && record.set_point > 0.0) {
    const double ratio = row.target / record.set_point;
    // A row at half the set point drops seeds half as often, so 1.0 s becomes 2.0 s. Ratios
    // outside 0 to 1 leave the threshold alone.
    if (ratio > 0.0 && ratio < 1.0) threshold = static_cast<float>(threshold / ratio);
  }
  return threshold;
}

bool row_fail_log_on() { return opt::d_rowfail != 0 || opt::d_detailed_log != 0; }

}  // namespace

// Handles one report in a fixed order: planting flags and times, release of muted rows, failure by
// seeds or by status, row states, candidates, muting, naming, events and sending. The steps share
// record_ and the per-row arrays, and later ones rely on flags and counts written by earlier ones,
// so they cannot be reordered freely.
void PopulationMonitor::row_fail_update(const RowFailReport& report, const PopulationContext& context,
                                        const SwathSectionStatus& swath) {
  const PlanterConfig& config = context.config;
  std::array<int32_t, kPopulationRows> seeds{};
  // A row missing from the report counts as having dropped no seeds.
  for (int i = 0; i < kPopulationRows; ++i) seeds[static_cast<std::size_t>(i)] = entry_at(report.seed_counts, i, 0);
  population_averager_push_row_window(averager_, report.time_us, seeds);
  // Clamped to fit the 16-bit field; the comparisons below use the report's own value.
  record_.planter_interval_ms =
      static_cast<int16_t>(std::clamp<int32_t>(report.planter_interval_ms, INT16_MIN, INT16_MAX));
  record_.row_report_code = static_cast<uint8_t>(report.report_code);
  record_.system_planting = static_cast<uint8_t>(report.system_planting);

  const auto& crop = veltrin::config::active_crop(config);
  record_.row_count = static_cast<int16_t>(std::min<uint32_t>(config.planter().num_rows(), INT16_MAX));
  record_.alert_deviation = crop.population_alert_deviation();
  record_.alarm_low_pct = crop.population_alarm_low_pct();
  // row_count keeps the configured number, while rows is bounded by the arrays: 60 configured rows
  // give 54 here.
  const int rows = std::clamp<int>(record_.row_count, 0, kPopulationRows);
  int active_rows = 0;
  std::array<bool, kPopulationRows> active{};
  for (int i = 0; i < rows; ++i) {
    active[static_cast<std::size_t>(i)] = row_quality::row_active(config, i);
    if (active[static_cast<std::size_t>(i)]) ++active_rows;
  }
  record_.active_rows = static_cast<int16_t>(active_rows);

  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    const bool planting = row_planting(swath.rows[static_cast<std::size_t>(i)]);
    set_flag(row, kRowPlanting, planting);
    // Planting time adds up over reports and falls to 0 on the first one where the row is not
    // planting.
    if (i < rows) row.planting_time = planting ? row.planting_time + entry_at(report.elapsed_s, i, 0.0f) : 0.0f;
    // Mutes do not outlast planting: once the system stops, they are dropped.
    if (report.system_planting == 0) set_flag(row, kRowMuted, false);
  }

  int muted_planting = 0;
  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    int32_t& release = release_seeds_[static_cast<std::size_t>(i)];
    if (!has_flag(row, kRowMuted)) {
      release = 0;
      continue;
    }
    // Seeds add up across reports while the row is muted, and an empty report does not reset them:
    // 4, 3 and 3 release the row on the third.
    release += seeds[static_cast<std::size_t>(i)];
    if (release >= kRowFailReleaseSeeds || !row_quality::row_active(config, i)) {
      set_flag(row, kRowMuted, false);
      release = 0;
    } else if (has_flag(row, kRowPlanting)) {
      // Counted after the releases, so auto_mute sees just the rows that stay muted.
      ++muted_planting;
    }
  }
  // The flags above were cleared without touching the counter, which later steps adjust by one at
  // a time.
  recount_muted();
  for (int i = 0; i < kPopulationRows; ++i) {
    population_row_t& row = record_.row[i];
    // A muted row must not stay a candidate, or its old candidate time would carry over.
    if (has_flag(row, kRowFailCandidate) && has_flag(row, kRowMuted)) {
      set_flag(row, kRowFailCandidate, false);
      candidate_time_[static_cast<std::size_t>(i)] = 0.0f;
    }
  }
  record_.held_rows = 0;

  const auto interval_of = [&](int i) {
    return entry_at(report.seed_intervals, i, uint16_t{10000}) & kSeedIntervalMask;
  };
  // Without usable status, rows are judged by seed counts and intervals instead.
  const bool status_valid = report.status_valid && !report.status.empty();
  std::array<bool, kPopulationRows> failed{};
  if (!status_valid) {
    int failing = 0;
    for (int i = 0; i < rows; ++i) {
      population_row_t& row = record_.row[i];
      set_flag(row, kRowHeld, false);
      row.status_bits = 0;
      if (!active[static_cast<std::size_t>(i)]) continue;
      bool fails = false;
      if (report.planter_interval_ms < kNoIntervalFromMs && !has_flag(row, kRowMuted)) {
        // An interval of 0 fails the row at once, without waiting for the threshold.
        fails = interval_of(i) == 0;
        if (seeds[static_cast<std::size_t>(i)] == 0) {
          // With a threshold of 1.0 s and reports 0.4 s apart, the third empty report fails the
          // row at 1.2 s.
          row.no_seed_time += entry_at(report.elapsed_s, i, 0.0f);
          fails = fails || row.no_seed_time > no_seed_threshold(record_, row, config, report.planter_interval_ms);
        } else {
          row.no_seed_time = 0.0f;
        }
      } else {
        row.no_seed_time = 0.0f;
      }
      failed[static_cast<std::size_t>(i)] = fails;
      if (fails) ++failing;
    }
    for (int i = 0; i < rows; ++i) {
      population_row_t& row = record_.row[i];
      // When the failing rows are as many as the active ones, no single row is to blame and the
      // counts restart: 15 of 16 count, 16 of 16 do not.
      if (failing < active_rows && failed[static_cast<std::size_t>(i)]) {
        count_up(row.alarm_count);
      } else {
        row.alarm_count = 0;
      }
    }
  } else {
    const bool ready = context.system_state == kRowFailSystemReady;
    for (int i = 0; i < rows; ++i) {
      population_row_t& row = record_.row[i];
      const uint8_t status = entry_at(report.status, i, uint8_t{0});
      const bool is_active = active[static_cast<std::size_t>(i)];
      set_flag(row, kRowHeld, false);
      // A status of 82 gives status bits 1 and class 2, and its bit 1 keeps the no-seed time at 0.
      row.status_bits = static_cast<uint8_t>(status >> 6);
      const int status_class = (status >> 3) & 7;
      // These classes fail the row whatever its seed count, and lift its mute. The held flag then
      // stops auto_mute from muting it again in this report.
      if (is_active && ready && (status_class == 1 || status_class == 2)) {
        failed[static_cast<std::size_t>(i)] = true;
        count_up(row.alarm_count);
        ++record_.held_rows;
        set_flag(row, kRowHeld);
        if (has_flag(row, kRowMuted)) {
          set_flag(row, kRowMuted, false);
          --record_.muted_rows;
        }
      } else if (report.planter_interval_ms < kNoIntervalFromMs && is_active && ready &&
                 interval_of(i) > kNoRowIntervalAbove) {
        // Too long an interval mutes the row instead of failing it.
        row.alarm_count = 0;
        if (!has_flag(row, kRowMuted)) {
          set_flag(row, kRowMuted);
          ++record_.muted_rows;
        }
        // Restarting the planting time makes the row settle again, so its failed event waits until
        // it has planted past kCountedPlantingS.
        if (ThreadComm::has_electric_drives(config)) row.planting_time = 0.0f;
        candidate_time_[static_cast<std::size_t>(i)] = 0.0f;
      } else {
        row.alarm_count = 0;
      }
      if (is_active && (status & kStatusHoldsNoSeedTimer) == 0) {
        row.no_seed_time += entry_at(report.elapsed_s, i, 0.0f);
      } else {
        row.no_seed_time = 0.0f;
      }
    }
  }

  // Needs the alarm counts and flags from either branch above, and must come before the steps
  // below read row.state.
  population_row_states_update(config, report.system_planting, false, false, report.time_us);
  update_candidates(report, rows);
  auto_mute(config, report, muted_planting);
  settle_and_name(rows);
  if (row_fail_log_on()) log_rows(report, failed, rows, status_valid);
  raise_row_events(rows);
  if (!ThreadComm::has_electric_drives(config)) clutch_check(report, config, swath, rows);
  // Sent last, after the steps above have finished with record_.
  population_status_send();
}
