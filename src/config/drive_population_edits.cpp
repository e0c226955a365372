/*
 * Works on a copy of the configuration, so the caller's own object stays untouched until the
 * commit step. One pass writes the section and tank rates, a second the serial drive rates, and
 * both share a single check result that stays failed once a rate is out of range, which also stops
 * further writes. The copy is then compared with the original, and only a real difference or a
 * failed check is passed on to the commit.
 */
#include "config/drive_population_edits.h"

#include <cmath>

#include "PlanterConfig.pb.h"
#include "PlanterConfigMsg.pb.h"
#include "config/config_changes.h"
#include "config/drive_sections.h"
#include "config/planter_config_edit.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

constexpr double kMaxPopulation = 1000000.0;

const char kManualOutOfRange[] = "The variable rate drive manual population must be between 0 and 1000000.";

// NaN and both infinities are refused; the two ends, 0 and 1000000, are accepted.
bool manual_in_range(double value) { return std::isfinite(value) && value >= 0.0 && value <= kMaxPopulation; }

PlanterConfig_VariableRate_SerialDrive* serial_at(PlanterConfig& config, int index) {
  SerialDriveList& serials = mutable_active_serial_drives(config);
  return index < serials.size() ? serials.Mutable(index) : nullptr;
}

DriveSection* section_at(PlanterConfig& config, int32_t section) {
  DriveSectionList& sections = mutable_active_drive_sections(config);
  return section >= 0 && section < sections.size() ? sections.Mutable(section) : nullptr;
}

}  // namespace

bool set_vr_manual_populations(PlanterConfig& config, const VrManualPopulations& rates, bool* changed,
                               std::string* error) {
  PlanterConfig edited = config;
  ValidationResult check;
  for (std::size_t section = 0; section < rates.sections.size(); ++section) {
    DriveSection* drive = section_at(edited, static_cast<int32_t>(section));
    for (std::size_t tank = 0; tank < rates.sections[section].size(); ++tank) {
      const double value = rates.sections[section][tank];
      // The range test comes before the existence test, so a bad rate refuses the whole edit even
      // when its section or tank is not in the configuration.
      if (!manual_in_range(value)) check = ValidationResult::failure(kManualOutOfRange);
      if (check.ok && drive != nullptr && static_cast<int>(tank) < drive->tank_size())
        drive->mutable_tank(static_cast<int>(tank))->set_manual_population(value);
    }
  }
  for (std::size_t k = 0; k < rates.serials.size(); ++k) {
    if (!manual_in_range(rates.serials[k])) check = ValidationResult::failure(kManualOutOfRange);
    PlanterConfig_VariableRate_SerialDrive* serial = serial_at(edited, static_cast<int>(k));
    if (check.ok && serial != nullptr) serial->set_manual_population(rates.serials[k]);
  }
  const bool differs = check.ok && compute_config_change(config, edited).changes().ByteSizeLong() != 0;
  if (changed != nullptr) *changed = differs;
  // Equal rates succeed without a commit and leave *error as it was.
  if (check.ok && !differs) return true;
  return commit_planter_config_edit(config, edited, check, error);
}

}  // namespace veltrin::config
