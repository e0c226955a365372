#include "config/drive_population_edits.h"

#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/planter_config_edit.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;
using DriveSections = google::protobuf::RepeatedPtrField<DriveSection>;

constexpr double kMaxPopulation = 1000000.0;
constexpr double kMaxProductRate = 500.0;

const char kInvalidSection[] = "Invalid drive section";
const char kInvalidTank[] = "Invalid tank index";
const char kPopulationOutOfRange[] = "The variable rate drive default population must be between 0 and 1000000.";
const char kRateOutOfRange[] = "The variable rate drive default rate must be between 0.0 and 500.0.";

DriveSections& drive_sections_in_use(PlanterConfig& config) {
  PlanterConfig_VariableRate* rate = config.mutable_variable_rate();
  return rate->config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS ? *rate->mutable_sidedress_drive_section()
                                                                                : *rate->mutable_planting_drive_section();
}

DriveSection* section_at(PlanterConfig& config, int32_t section) {
  DriveSections& sections = drive_sections_in_use(config);
  return section >= 0 && section < sections.size() ? sections.Mutable(section) : nullptr;
}

ValidationResult check_population(const DriveSection& section, double value) {
  const bool product = section.state() == DriveSection::VR_DRIVE_STATE_FLUID ||
                       section.state() == DriveSection::VR_DRIVE_STATE_GRANULAR;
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

}  // namespace veltrin::config
