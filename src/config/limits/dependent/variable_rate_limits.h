// The variable-rate fields whose limits follow other settings: the encoder
// and PWM values of a drive's brand, a tank's default by its drive's state,
// the granular or liquid units of the active drive list, the calibration
// speed bounded by the active pumps, and the one-liquid-motor rule. Each
// reads through the root, which reports its read of a section before the
// section reports the field read.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

// Whether a drive section of the active list (the sidedress list while
// config_mode is VR_CONFIG_SIDEDRESS, else the planting list) is granular.
bool has_granular_drive_section(const CTPlanterConfig& root);

// The labels and metric factors of a rate in granular or liquid units.
struct GranularOrLiquidRate {
  const char* granular_label;
  double granular_factor;  // lbs/acre to kg/hectare
  const char* liquid_label;
  double liquid_factor;  // gal/acre to liters/hectare
};

// 0 to 500 lbs/acre with a granular drive section in the active list, else
// 0 to 500 gal/acre.
ValueLimits<double> granular_or_liquid_rate_limits(const CTPlanterConfig& root, const GranularOrLiquidRate& rate);

// The drive section that holds the field; null when there is none.
ValueLimits<uint32_t> PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(
    const PlanterConfig_VariableRate_CTDriveSection* section);
ValueLimits<uint32_t> PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(
    const PlanterConfig_VariableRate_CTDriveSection* section);
// The drive section one level above the tank; null when there is none.
ValueLimits<double> PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(
    const PlanterConfig_VariableRate_CTDriveSection* section);

ValueLimits<float> PlanterConfig_VariableRate_CTDriveSection_pump_liquid_ratio_limits(const CTPlanterConfig& root);
ValueLimits<double> PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits(const CTPlanterConfig& root);
// 10 to the smallest max_pump_rpm of the active fluid and granular drives,
// at most 200; a pump below 10 leaves an empty range that refuses all.
ValueLimits<uint32_t> PlanterConfig_CTVariableRate_liquid_cal_rpm_limits(const CTPlanterConfig& root);

// Passes a section whose planting and sidedress lists each hold at most one
// fluid or granular drive section.
ValidationResult liquid_motor_validator(const PlanterConfig_CTVariableRate& variable_rate);
// Accepts every section liquid_motor_validator passes.
ValueLimits<PlanterConfig_CTVariableRate> CTPlanterConfig_variable_rate_limits();

}  // namespace veltrin::config
