// The population update of each completed speed period: the averager, row
// populations and targets, the popularity of the targets, the set point
// and its spacing, then the averages, row states, sends and the hex-shaft
// error in that order.
#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config_manager/change_classes.h"
#include "dataproc/gui_feeds/row_quality_rules.h"
#include "dataproc/monitors/population_monitor/population_monitor.h"
#include "dataproc/monitors/population_monitor/population_rules.h"
#include "dataproc/monitors/population_monitor/population_targets.h"
#include "dataproc/population/population_units.h"
#include "dataproc/population/row_seed_record.h"
#include "debuglog/debug_log.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population;

constexpr uint32_t kSetPointsLogEveryCalls = 10;
constexpr int kScaledRankedSlots = 3;

// Picks the source of a row's population: the replayed record first, then the latest speed record
// if it carries row populations, else the averager. The replayed record holds only kLegacyRows
// rows, and later ones read as 0.
double row_population(const population_averager_t& averager, const RowSeedRecord* latest,
                      const planting_log_data_t* replay, const PlanterConfig& config, int row) {
  if (replay != nullptr) return row < kLegacyRows ? replay->population[row] : 0.0;
  if (latest != nullptr && latest->has_row_populations()) return latest->row_population(row);
  return population_averager_row_population(averager, row, config);
}

// vr_rows includes muted rows and goes to the hex-shaft update. unmuted_vr_rows decides whether
// the row targets are replaced by the common set point.
struct TargetCounts {
  PopularityMap popularity;
  int vr_rows = 0;
  int unmuted_vr_rows = 0;
};

void log_set_points(const population_status_t& record, const TargetCounts& counts, const RankedSetPoints& ranked,
                    const PlanterConfig& config) {
  // Read once so that the three lines carry the same time.
  const int64_t time = get_current_time_us();
  std::string text = "Population set-point:  ";
  for (int i = 0; i < population_rows(record); ++i) {
    if (row_quality::row_active(config, i)) string_appendf(&text, "%.0lf  ", static_cast<double>(record.row[i].target));
  }
  debug_printf(DLOG_TS "%s\n", time, text.c_str());
  text = "Population set-point popularity:  ";
  for (auto it = counts.popularity.rbegin(); it != counts.popularity.rend(); ++it) {
    string_appendf(&text, "(%.0lf %d %d %.0lf)  ", it->first, it->second.rows, it->second.vr_rows,
                   it->second.population_sum);
  }
  string_appendf(&text, "  most common = %.0lf  total vr rows = %d (%d)", ranked.most_common, counts.vr_rows,
                 counts.unmuted_vr_rows);
  debug_printf(DLOG_TS "%s\n", time, text.c_str());
  text = "Population 3 set-points:  ";
  // A negative set point marks the end of the ranked slots in use.
  for (int slot = 0; slot < kRankedSetPoints && ranked.set_point[slot] >= 0.0; ++slot) {
    string_appendf(&text, "(%d %.0lf %.0lf)  ", slot, ranked.set_point[slot], ranked.average[slot]);
  }
  debug_printf(DLOG_TS "%s\n", time, text.c_str());
}

}  // namespace

// Runs one period through in a fixed order: averager, row populations and targets, ranked set
// points, spacing, averages, row states, sends. Each step reads what the one before left in
// record_ or averager_. In replay the flags and populations come from the logged record instead.
void PopulationMonitor::set_points_update(const RowSeedRecord* latest, const RowSeedRecord* previous,
                                          const planting_log_data_t* replay, const PopulationContext& context,
                                          bool singulation_unstable, bool singulation_not_applicable,
                                          int32_t system_planting) {
  // Nothing is updated until population_clear_history has run once, which reset does.
  if (!histories_made_) return;
  const PlanterConfig& config = context.config;
  const bool replaying = replay != nullptr;
  if (replaying) {
    // Muting and planting must match the logged moment before the rows are counted and judged
    // below.
    for (int i = 0; i < kPopulationRows; ++i) {
      set_flag(record_.row[i], kRowMuted, (replay->row_muted[i] & 1) != 0);
      set_flag(record_.row[i], kRowPlanting, (replay->row_status[i] & 1) != 0);
    }
    recount_muted();
  }
  // This comes first because the row populations and the window sums used below are read from the
  // averager. The result is kept for the hex-shaft update at the end.
  const bool added =
      population_averager_update(averager_, latest, previous, config,
                                 AveragerInputs{context.drives, context.lintrel_present, replaying, context.demo});

  const auto& crop = veltrin::config::active_crop(config);
  // The configured count is limited before it is narrowed, so a huge value cannot turn negative.
  // population_rows then limits it to the array.
  record_.row_count = static_cast<int16_t>(std::min<uint32_t>(config.planter().num_rows(), INT16_MAX));
  record_.alert_deviation = crop.population_alert_deviation();
  record_.alarm_low_pct = crop.population_alarm_low_pct();
  record_.active_rows = 0;
  // averages_update leaves the average populations alone when no row is active, so they must be
  // zero beforehand.
  record_.average_population = record_.average_scaled_population = 0.0;
  record_.average_deviation = record_.average_scaled_deviation = 0.0;
  record_.system_planting = static_cast<uint8_t>(system_planting);

  TargetCounts counts;
  for (int i = 0; i < population_rows(record_); ++i) {
    population_row_t& row = record_.row[i];
    if (!row_quality::row_active(config, i)) {
      row.population = 0.0;
      row.target = 0.0f;
      continue;
    }
    const double population = row_population(averager_, latest, replay, config, i);
    const RowTarget target = population_row_target(config, context.drives, i, population, context.lintrel_present);
    row.population = population;
    row.target = static_cast<float>(target.target);
    row.drive_scale = target.drive_scale;
    ++record_.active_rows;
    // A muted row still gets its population and target and counts as active, but has no say in
    // which set point is the most common.
    if ((row.flags & kRowMuted) == 0) {
      SetPointPopularity& entry = counts.popularity[target.target];
      ++entry.rows;
      entry.population_sum += population;
      if (target.variable_rate) {
        ++entry.vr_rows;
        ++counts.unmuted_vr_rows;
      }
    }
    if (target.variable_rate) ++counts.vr_rows;
  }

  const RankedSetPoints ranked = rank_set_points(counts.popularity);
  record_.ranked_set_point = ranked.set_point;
  record_.ranked_average = ranked.average;
  record_.set_point = ranked.most_common;
  // In variable-rate mode with no unmuted variable-rate row, every row takes the most common set
  // point as its target, so the deviations below are measured against one value.
  if (config.population().mode() == PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE &&
      counts.unmuted_vr_rows == 0) {
    for (int i = 0; i < population_rows(record_); ++i) record_.row[i].target = static_cast<float>(record_.set_point);
  }
  const double row_spacing_in = config.planter().effective_row_spacing();
  const double spacing_ft = population_spacing_ft(record_.set_point, row_spacing_in);
  const bool spacing_known = spacing_ft > 0.0;
  record_.target_spacing_ft = spacing_known ? static_cast<float>(spacing_ft) : kNoTargetSpacingFt;
  population_spacing_to_mapping(record_.target_spacing_ft);

  double scale = 1.0;
  const double window = crop.averaging_window_size();
  const PopulationSample& sums = averager_.planter_sums;
  // Early in a new window the averages are scaled by the distance covered, reaching full size at a
  // quarter of the window's length. With a window of 400 seeds at 0.5 ft the window is 200 ft
  // long; 90 seeds over 30 ft give 30 * 4 / 200 = 0.6, so a ranked average of 20000 is stored as
  // 12000.
  if (new_window_ && sums.seed_count < static_cast<double>(crop.averaging_window_size() / 4) &&
      sums.distance_ft > 0.0 && sums.seed_interval > 0.0 && spacing_known && !ThreadComm::has_electric_drives(config) &&
      !replaying) {
    const double window_ft = spacing_ft * window;
    scale = window_ft > 0.0 ? std::min(sums.distance_ft * 4.0 / window_ft, 1.0) : 1.0;
    // Only the record's copy is scaled; ranked keeps the full averages, and the log below prints
    // those.
    for (int slot = 0; slot < kScaledRankedSlots; ++slot) record_.ranked_average[slot] *= scale;
  }

  if (population_log_on()) {
    // The full listing appears on the first logged call and every tenth after it, while the short
    // row line below is written on each.
    if (log_counter_ % kSetPointsLogEveryCalls == 0) log_set_points(record_, counts, ranked, config);
    ++log_counter_;
    if (record_.row_count > 1) {
      debug_printf(DLOG_TS "pop[0, %d]:  %.0lf  %.0lf\n", get_current_time_us(), population_rows(record_) - 1,
                   record_.row[0].population, record_.row[population_rows(record_) - 1].population);
    }
  }

  // The counters set here feed the row states, and both must be in the record before it is sent.
  averages_update(context, scale, replaying);
  // The timer restarts with each completed period, so the states set from here are never stale.
  population_row_states_update(config, system_planting, true, replaying, context.now_us);
  population_status_send();
  population_set_point_to_planter_control();
  // A replayed period reaches the GUI and the planter control, but its thresholds and set points
  // are kept from the connectors.
  if (!replaying) {
    population_send_mp_thresholds(context, false);
    population_send_set_points(context, false);
  }
  hex_shaft_update(latest, added, replay, context, singulation_unstable, singulation_not_applicable, counts.vr_rows);
}
