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
constexpr double kMaxProductRate = 500.0;

const char kInvalidSection[] = "Invalid drive section";
const char kInvalidTank[] = "Invalid tank index";
const char kPopulationOutOfRange[] = "The variable rate drive default population must be between 0 and 1000000.";
const char kRateOutOfRange[] = "The variable rate drive default rate must be between 0.0 and 500.0.";
const char kManualOutOfRange[] = "The variable rate drive manual population must be between 0 and 1000000.";

bool manual_in_range(double value) { return std::isfinite(value) && value >= 0.0 && value <= kMaxPopulation; }

PlanterConfig_VariableRate_SerialDrive* serial_at(PlanterConfig& config, int index) {
  SerialDriveList& serials = mutable_active_serial_drives(config);
  return index < serials.size() ? serials.Mutable(index) : nullptr;
}

DriveSection* section_at(PlanterConfig& config, int32_t section) {
  DriveSectionList& sections = mutable_active_drive_sections(config);
  return section >= 0 && section < sections.size() ? sections.Mutable(section) : nullptr;
}

ValidationResult check_population(const DriveSection& section, double value) {
  const bool product =
      section.state() == DriveSection::VR_DRIVE_STATE_FLUID || section.state() == DriveSection::VR_DRIVE_STATE_GRANULAR;
  const double limit = product ? kMaxProductRate : kMaxPopulation;
  if (std::isfinite(value) && value >= 0.0 && value <= limit) return ValidationResult::success();
  return ValidationResult::failure(product ? kRateOutOfRange : kPopulationOutOfRange);
}

}  // namespace

bool set_drive_section_tank_default_population(PlanterConfig& config, int32_t tank, int32_t section, double value,
                                               std::string* error) {
  PlanterConfig edited = config;
  ValidationResult check;
  DriveSection* drive = section_at(edited, section);
  if (drive == nullptr) {
    check = ValidationResult::failure(kInvalidSection);
  } else if (tank < 0 || tank >= drive->tank_size()) {
    check = ValidationResult::failure(kInvalidTank);
  } else {
    check = check_population(*drive, value);
    if (check.ok) drive->mutable_tank(tank)->set_default_population(value);
  }
  return commit_planter_config_edit(config, edited, check, error);
}

bool set_variable_rate_drive_section_use_current_population(PlanterConfig& config, int32_t section, bool value,
                                                            std::string* error) {
  PlanterConfig edited = config;
  ValidationResult check;
  DriveSection* drive = section_at(edited, section);
  if (drive == nullptr) {
    check = ValidationResult::failure(kInvalidSection);
  } else {
    drive->set_use_current_population(value);
  }
  return commit_planter_config_edit(config, edited, check, error);
}

bool set_vr_manual_populations(PlanterConfig& config, const VrManualPopulations& rates, bool* changed,
                               std::string* error) {
  PlanterConfig edited = config;
  ValidationResult check;
  for (std::size_t section = 0; section < rates.sections.size(); ++section) {
    DriveSection* drive = section_at(edited, static_cast<int32_t>(section));
    for (std::size_t tank = 0; tank < rates.sections[section].size(); ++tank) {
      const double value = rates.sections[section][tank];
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
  if (check.ok && !differs) return true;
  return commit_planter_config_edit(config, edited, check, error);
}

}  // namespace veltrin::config
