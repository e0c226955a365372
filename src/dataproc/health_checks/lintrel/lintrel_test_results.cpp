// Pass limits and checks of the Lintrel voltage/current check.
#include "dataproc/health_checks/lintrel/lintrel_test_results.h"

#include <algorithm>

#include "PlanterConfig.pb.h"

namespace {

using ClutchType = veltrin::config::PlanterConfig_SwathControl;

enum Quantity : int {
  kBatteryAVoltage = 0,
  kBatteryACurrent = 1,
  kBatteryBVoltage = 2,
  kBatteryBCurrent = 3,
  kProtected12v = 4,
  kController12v = 5,
  kAuxGround = 6,
};

constexpr LintrelPowerLimits kNoLoadLimits{{12.0f, 0.25f, 12.0f, 0.25f, 0.0f, 12.0f, 2.0f}};
// Sets A and B hold the same values; the choice only matters once they differ.
constexpr LintrelPowerLimits kFullLoadLimitsA{{10.5f, 20.0f, 10.5f, 20.0f, 9.2f, 10.5f, 2.0f}};
constexpr LintrelPowerLimits kFullLoadLimitsB = kFullLoadLimitsA;
constexpr LintrelPowerLimits kSensorOutputLimitsA{{12.0f, 0.25f, 12.0f, 0.25f, 9.2f, 12.0f, 2.0f}};
constexpr LintrelPowerLimits kSensorOutputLimitsB = kSensorOutputLimitsA;
constexpr LintrelDriveMotorLimits kDriveMotorLimitsA{12.0f, 2.5f, 9.2f};
constexpr LintrelDriveMotorLimits kDriveMotorLimitsB = kDriveMotorLimitsA;

constexpr float kSectionPwmVoltageMin = 12.0f;
constexpr float kMergerCurrentMax = 1.3f;
constexpr float kHarnessCurrentMax = 2.0f;
constexpr float kSingleClutchCurrentMax = 1.0f;
constexpr float kClutchCurrentCap = 2.5f;

bool valid_module(int module) { return module >= 0 && module < kLintrelTestModules; }
bool valid_quantity(int quantity) { return quantity >= 0 && quantity < kLintrelPowerQuantities; }
bool valid_motor(int motor) { return motor >= 0 && motor < kLintrelDriveMotors; }
bool valid_section(int section) { return section >= 0 && section < kLintrelSwathSections; }

float quantity_of(const LintrelPowerReading& reading, int quantity) {
  return reading.*kLintrelPowerQuantityFields[static_cast<std::size_t>(quantity)];
}

// Minimum, maximum or symmetric bound, as the quantity's kind says.
bool within_limit(const LintrelPowerLimits& limits, int quantity, float value) {
  const float limit = LintrelPowerTestResults::limit_value(limits, quantity);
  switch (quantity) {
    case kBatteryACurrent:
    case kBatteryBCurrent: return value <= limit;
    case kAuxGround: return value >= -limit && value <= limit;
    default: return value >= limit;
  }
}

// 0.5 A per clutch plus 0.5 A for more than one clutch, at most 2.5 A.
float clutch_current_limit(int32_t clutches) {
  if (clutches <= 1) return kSingleClutchCurrentMax;
  return static_cast<float>(std::min(0.5 * clutches + 0.5, static_cast<double>(kClutchCurrentCap)));
}

}  // namespace

float LintrelPowerTestResults::limit_value(const LintrelPowerLimits& limits, int quantity) {
  return valid_quantity(quantity) ? limits.value[static_cast<std::size_t>(quantity)] : 0.0f;
}

LintrelPowerLimits LintrelPowerTestResults::no_load_limits() { return kNoLoadLimits; }
LintrelPowerLimits LintrelPowerTestResults::sensor_output_limits() { return kSensorOutputLimitsA; }
LintrelPowerLimits LintrelPowerTestResults::full_load_limits() { return kFullLoadLimitsA; }

bool LintrelPowerTestResults::reading_within(const LintrelPowerLimits& limits, const LintrelPowerReading& reading) {
  for (int quantity = 0; quantity < kLintrelPowerQuantities; ++quantity) {
    if (!within_limit(limits, quantity, quantity_of(reading, quantity))) return false;
  }
  return true;
}

bool LintrelPowerTestResults::uses_limit_set_b(int module) const {
  if (valid_module(module)) return lnm_hardware_id[static_cast<std::size_t>(module)] != 0;
  if (lnm_hardware_id[0] != 0) return true;
  const int modules = std::min<int>(lnm_count, kLintrelTestModules);
  return std::any_of(lnm_hardware_id.begin(), lnm_hardware_id.begin() + modules, [](uint8_t id) { return id == 1; });
}

bool LintrelPowerTestResults::no_load_ok(int module, int quantity) const {
  if (!valid_module(module) || !valid_quantity(quantity)) return false;
  return within_limit(kNoLoadLimits, quantity, quantity_of(no_load[static_cast<std::size_t>(module)], quantity));
}

bool LintrelPowerTestResults::full_load_ok(int module, int quantity) const {
  if (!valid_module(module) || !valid_quantity(quantity)) return false;
  const LintrelPowerLimits& limits = uses_limit_set_b(module) ? kFullLoadLimitsB : kFullLoadLimitsA;
  const LintrelPowerReading& reading = full_load[static_cast<std::size_t>(module)];
  switch (quantity) {
    case kBatteryAVoltage: return reading.battery_a_voltage > limit_value(limits, quantity);
    case kBatteryACurrent:
    case kBatteryBCurrent:
      return reading.battery_a_current + reading.battery_b_current <= limit_value(limits, quantity);
    default: return within_limit(limits, quantity, quantity_of(reading, quantity));
  }
}

bool LintrelPowerTestResults::sensor_output_ok(int module, int quantity) const {
  if (!valid_module(module) || !valid_quantity(quantity)) return false;
  const LintrelPowerLimits& limits = uses_limit_set_b(module) ? kSensorOutputLimitsB : kSensorOutputLimitsA;
  return within_limit(limits, quantity, quantity_of(sensor_output[static_cast<std::size_t>(module)], quantity));
}

// Motors 1-3 belong to module 1, 4-6 to module 2.
const LintrelDriveMotorLimits& LintrelPowerTestResults::drive_motor_limits(int motor) const {
  return uses_limit_set_b(motor / 3) ? kDriveMotorLimitsB : kDriveMotorLimitsA;
}

bool LintrelPowerTestResults::drive_motor_pwm_voltage_ok(int motor) const {
  if (!valid_motor(motor)) return false;
  return drive_motors[static_cast<std::size_t>(motor)].pwm_voltage >= drive_motor_limits(motor).pwm_voltage_min;
}

bool LintrelPowerTestResults::drive_motor_pwm_current_ok(int motor) const {
  if (!valid_motor(motor)) return false;
  return drive_motors[static_cast<std::size_t>(motor)].pwm_current <= drive_motor_limits(motor).pwm_current_max;
}

bool LintrelPowerTestResults::drive_motor_sensor_voltage_ok(int motor) const {
  if (!valid_motor(motor)) return false;
  return drive_motors[static_cast<std::size_t>(motor)].sensor_voltage >=
         drive_motor_limits(motor).sensor_voltage_min;
}

LintrelSectionLimits LintrelPowerTestResults::swath_section_limits(int section) const {
  switch (swath_clutch_type) {
    case ClutchType::CLUTCH_TYPE_ELECTRIC_MERGER: return {kSectionPwmVoltageMin, kMergerCurrentMax};
    case ClutchType::CLUTCH_TYPE_THREE_OUTPUT_HARNESS:
    case ClutchType::CLUTCH_TYPE_RELAY_MODULE_HARNESS: return {kSectionPwmVoltageMin, kHarnessCurrentMax};
    default:
      if (!valid_section(section)) return {kSectionPwmVoltageMin, kSingleClutchCurrentMax};
      return {kSectionPwmVoltageMin,
              clutch_current_limit(swath_sections[static_cast<std::size_t>(section)].clutch_count)};
  }
}

float LintrelPowerTestResults::swath_clutch_current_limit() const {
  if (swath_clutch_type == ClutchType::CLUTCH_TYPE_RELAY_MODULE_HARNESS) return kHarnessCurrentMax;
  if (swath_clutch_type == ClutchType::CLUTCH_TYPE_ELECTRIC_MERGER) return kMergerCurrentMax;
  int32_t most = 0;
  for (const LintrelSectionPowerResult& section : swath_sections) {
    if (section.tested == 1) most = std::max(most, section.clutch_count);
  }
  return clutch_current_limit(most);
}

bool LintrelPowerTestResults::swath_section_pwm_voltage_ok(int section) const {
  if (!valid_section(section)) return false;
  return swath_sections[static_cast<std::size_t>(section)].pwm_voltage >= swath_section_limits(section).pwm_voltage_min;
}

bool LintrelPowerTestResults::swath_section_pwm_current_ok(int section) const {
  if (!valid_section(section)) return false;
  return swath_sections[static_cast<std::size_t>(section)].pwm_current <= swath_section_limits(section).pwm_current_max;
}
