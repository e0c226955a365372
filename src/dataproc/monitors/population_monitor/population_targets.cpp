/*
 * Works out what one row should be planting and ranks the targets in use. population_row_target
 * takes the target from the specific-row lists, from the live drive state, or from the fixed set
 * points when no drive serves the row. Drive results alone carry variable_rate and the percentage
 * reduction. rank_set_points works separately, on a popularity map its caller has filled. Neither
 * keeps state between calls.
 */
#include "dataproc/monitors/population_monitor/population_targets.h"

#include <cmath>
#include <optional>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/drives/drive_sections.h"
#include "config_manager/change_classes.h"
#include "packets/vr_drive_state.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Population;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

constexpr int kLastSerialSection = 9;
constexpr int kLastDriveSection = 5;
constexpr int kSpecificRowSetPoints = 4;
constexpr int kVariableRateSetPoints = 8;

// An index outside the configured list gives 0, so callers need no size check, even with an empty
// list.
double set_point_at(const PlanterConfig_Population& population, int index) {
  return index >= 0 && index < population.set_point_size() ? population.set_point(index) : 0.0;
}

double specific_rows_target(const PlanterConfig_Population& population, int row) {
  // List j belongs to set point j and the first list that marks the row wins: a row in lists 1 and
  // 2 gets set point 1. A row past the end of a list counts as not in it.
  for (int j = 0; j < kSpecificRowSetPoints && j < population.row_list_size(); ++j) {
    const auto& active = population.row_list(j).row_active();
    if (row < active.size() && active.Get(row)) return set_point_at(population, j);
  }
  return set_point_at(population, 0);
}

// The set point above 0 nearest the population, compared as floats; the
// lower index on equal distances.
double nearest_set_point(const PlanterConfig_Population& population, double row_population) {
  const int count = std::min(kVariableRateSetPoints, population.set_point_size());
  int chosen = 0;
  float best = 0.0f;
  bool found = false;
  for (int k = 0; k < count; ++k) {
    const double value = population.set_point(k);
    // The negated test also skips a NaN, which would otherwise upset the distance comparison.
    if (!(value > 0.0)) continue;
    const float distance = std::fabs(static_cast<float>(row_population) - static_cast<float>(value));
    // For a row at 33000 with set points 30000, 0 and 34000, the distances are 3000 and 1000, so
    // index 2 is chosen.
    if (!found || distance < best) {
      chosen = k;
      best = distance;
      found = true;
    }
  }
  return set_point_at(population, chosen);
}

RowTarget from_rate(double target, float scale) {
  RowTarget result;
  result.target = target;
  // Without a target above 0 the scale stays at its default of 1, but the row still counts as
  // variable rate.
  if (target > 0.0) result.drive_scale = scale;
  result.variable_rate = true;
  return result;
}

// The auto-target rules of a Lintrel-driven planter: the serial drive or
// drive section that serves the row, when it is set up and valid.
std::optional<RowTarget> auto_target(const PlanterConfig& config, const vr_drive_state_t& drives, int s,
                                     bool lintrel_present) {
  if (!veltrin::config::active_crop(config).population_auto_target_enabled() || !lintrel_present ||
      drives.enabled_drives == 0) {
    return std::nullopt;
  }
  if (s >= kVrFirstSerialSection && s <= kLastSerialSection) {
    const int k = s - kVrFirstSerialSection;
    const auto& serials = veltrin::config::active_serial_drives(config);
    const vr_serial_drive_t& serial = drives.serial[static_cast<std::size_t>(k)];
    // The drive must be enabled in both the configuration and the live state; the size test has to
    // come before Get.
    if (k < serials.size() && serials.Get(k).state() == SerialDrive::VR_SERIAL_STATE_ENABLED && serial.enabled == 1)
      return from_rate(serial.rate, serial.scale);
    return std::nullopt;
  }
  const auto& sections = veltrin::config::active_drive_sections(config);
  if (s < 0 || s > kLastDriveSection || s >= sections.size() ||
      sections.Get(s).state() != DriveSection::VR_DRIVE_STATE_SEEDING) {
    return std::nullopt;
  }
  const vr_drive_slot_t& slot = drives.drive[static_cast<std::size_t>(s)];
  // The live slot must be seeding as well as the configured section. The slot index is the section
  // number here.
  if (slot.section_state != DriveSection::VR_DRIVE_STATE_SEEDING) return std::nullopt;
  return from_rate(vr_slot_target(slot), slot.scale);
}

}  // namespace

RowTarget population_row_target(const PlanterConfig& config, const vr_drive_state_t& drives, int row, double population,
                                bool lintrel_present) {
  const PlanterConfig_Population& settings = config.population();
  if (settings.mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS) {
    RowTarget result;
    result.target = specific_rows_target(settings, row);
    return result;
  }
  const auto& sections = config.variable_rate().row_section();
  // A row without a section entry gets a target of 0, even with electric drives, because this test
  // comes first.
  if (row < 0 || row >= sections.size()) return {};
  const int s = sections.Get(row);
  std::optional<RowTarget> result;
  if (ThreadComm::has_electric_drives(config)) {
    // Electric drives have one slot per row, so the index is the row and not its section. The
    // result is set even at a rate of 0, which keeps the fixed set points out.
    const vr_drive_slot_t& slot = drives.drive[static_cast<std::size_t>(row)];
    result = from_rate(vr_slot_target(slot), slot.scale);
  } else {
    result = auto_target(config, drives, s, lintrel_present);
  }
  if (!result) {
    RowTarget fixed;
    fixed.target = settings.mode() == PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE
                       ? nearest_set_point(settings, population)
                       : set_point_at(settings, 0);
    return fixed;
  }
  const float reduction = config.variable_rate().population_target_reduction_pct();
  // A reduction of 10 turns 32000 into 28800, and 100 gives 0; a value outside that range is
  // ignored.
  if (reduction > 0.0f && reduction <= 100.0f) result->target *= 1.0 - reduction / 100.0;
  return *result;
}

RankedSetPoints rank_set_points(const PopularityMap& popularity) {
  // From the highest target down, each entry after those with as many rows:
  // the last of a run of equal counts has the lowest target.
  std::multimap<int, std::pair<double, SetPointPopularity>> by_rows;
  // With 8 rows each at 34000 and 30000, 34000 goes in first and 30000 after it, so reading from
  // the end meets 30000 first.
  for (auto it = popularity.rbegin(); it != popularity.rend(); ++it) by_rows.emplace(it->second.rows, *it);
  RankedSetPoints ranked;
  if (by_rows.empty()) return ranked;
  ranked.most_common = by_rows.rbegin()->second.first;
  std::size_t slot = 0;
  for (auto it = by_rows.rbegin(); it != by_rows.rend() && slot < ranked.set_point.size(); ++it) {
    const SetPointPopularity& entry = it->second.second;
    // Skipping leaves the slot where it is, so ranked entries stay packed and unused ones keep -1.
    // The most common target above is taken without this test.
    if (entry.vr_rows < 1) continue;
    ranked.set_point[slot] = it->second.first;
    ranked.average[slot] = entry.population_sum / entry.rows;
    ++slot;
  }
  return ranked;
}
