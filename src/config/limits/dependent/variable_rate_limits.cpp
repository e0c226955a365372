#include "config/limits/dependent/variable_rate_limits.h"

#include <cstdint>

#include "i18n/language.h"

namespace veltrin::config {

namespace {

using VrDriveSection = PlanterConfig_VariableRate_CTDriveSection;
using VrDriveSectionList = CTRepeatedMessage<VrDriveSection>;
using VrDriveBrand = PlanterConfig_VariableRate_DriveSection_Brand;

constexpr uint32_t kVrEncoderMin = 10;
constexpr uint32_t kVrEncoderMax = 1500;
constexpr uint32_t kVrVeltrinEncoder = 100;
constexpr uint32_t kVrFixedEncoder = 360;
constexpr uint32_t kVrPwmMin = 100;
constexpr uint32_t kVrPwmMax = 300;
constexpr uint32_t kVrDeerePwm = 175;
constexpr uint32_t kVrFixedPwm = 150;
constexpr double kVrRateMax = 500.0;
constexpr double kVrPopulationMax = 1000000.0;
constexpr uint32_t kVrCalRpmMin = 10;
constexpr uint32_t kVrCalRpmMax = 200;

const VrDriveSectionList& vr_active_drive_list(const CTPlanterConfig& root) {
  return root.variable_rate().config_mode() == PlanterConfig_VariableRate_ConfigMode_VR_CONFIG_SIDEDRESS
             ? root.variable_rate().sidedress_drive_section()
             : root.variable_rate().planting_drive_section();
}

bool is_vr_liquid_or_granular(PlanterConfig_VariableRate_DriveSection_State state) {
  return state == PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_FLUID ||
         state == PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_GRANULAR;
}

// Brands past the electric and custom drives fix the encoder and PWM.
bool vr_brand_sets_its_own_values(const VrDriveSection* section, VrDriveBrand* brand) {
  if (section == nullptr) return true;
  *brand = section->brand();
  return *brand == PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_KROTOR ||
         *brand == PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM;
}

int vr_liquid_drive_count(const VrDriveSectionList& sections) {
  int count = 0;
  for (int i = 0; i < sections.size(); ++i) {
    if (is_vr_liquid_or_granular(sections.get(i).state())) ++count;
  }
  return count;
}

}  // namespace

bool has_granular_drive_section(const CTPlanterConfig& root) {
  const VrDriveSectionList& sections = vr_active_drive_list(root);
  for (int i = 0; i < sections.size(); ++i) {
    if (sections.get(i).state() == PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_GRANULAR) return true;
  }
  return false;
}

ValueLimits<double> granular_or_liquid_rate_limits(const CTPlanterConfig& root, const GranularOrLiquidRate& rate) {
  ValueLimits<double> limits;
  if (has_granular_drive_section(root)) {
    limits.set_label(translate(rate.granular_label))
        .set_units(rate.granular_factor, translate("lbs/acre"), translate("kg/hectare"));
  } else {
    limits.set_label(translate(rate.liquid_label))
        .set_units(rate.liquid_factor, translate("gal/acre"), translate("liters/hectare"));
  }
  limits.add_range(0.0, kVrRateMax);
  return limits;
}

ValueLimits<uint32_t> PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(
    const VrDriveSection* section) {
  ValueLimits<uint32_t> limits;
  limits.set_label(translate("variable rate drive encoder pulses per revolution"));
  VrDriveBrand brand = PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM;
  if (vr_brand_sets_its_own_values(section, &brand)) {
    limits.add_range(kVrEncoderMin, kVrEncoderMax);
  } else {
    limits.add_option(brand == PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_VELTRIN ? kVrVeltrinEncoder
                                                                                                    : kVrFixedEncoder);
  }
  return limits;
}

ValueLimits<uint32_t> PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(const VrDriveSection* section) {
  ValueLimits<uint32_t> limits;
  limits.set_label(translate("variable rate drive PWM frequency")).set_units(1.0, translate("Hz"), translate("Hz"));
  VrDriveBrand brand = PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_CUSTOM;
  if (vr_brand_sets_its_own_values(section, &brand)) {
    limits.add_range(kVrPwmMin, kVrPwmMax);
  } else {
    limits.add_option(brand == PlanterConfig_VariableRate_DriveSection_Brand_VR_DRIVE_BRAND_DEERE ? kVrDeerePwm
                                                                                                  : kVrFixedPwm);
  }
  return limits;
}

ValueLimits<double> PlanterConfig_VariableRate_DriveSection_CTTank_default_population_limits(
    const VrDriveSection* section) {
  const auto state =
      section != nullptr ? section->state() : PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_DISABLED;
  ValueLimits<double> limits;
  if (state == PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_GRANULAR) {
    limits.set_label(translate("variable rate drive default rate"))
        .set_units(1.12087f, translate("lbs/acre"), translate("kg/hectare"))
        .set_decimals(1)
        .add_range(0.0, kVrRateMax);
  } else if (state == PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_FLUID) {
    limits.set_label(translate("variable rate drive default rate"))
        .set_units(9.353957f, translate("gal/acre"), translate("liters/hectare"))
        .set_decimals(1)
        .add_range(0.0, kVrRateMax);
  } else {
    limits.set_label(translate("variable rate drive default population"))
        .set_units(2.471053816137119, translate("seeds/acre"), translate("seeds/hectare"))
        .add_range(0.0, kVrPopulationMax);
  }
  return limits;
}

ValueLimits<float> PlanterConfig_VariableRate_CTDriveSection_pump_liquid_ratio_limits(const CTPlanterConfig& root) {
  ValueLimits<float> limits;
  if (has_granular_drive_section(root)) {
    limits.set_label(translate("granular ratio")).set_units(28.35f, translate("oz/rev"), translate("g/rev"));
  } else {
    limits.set_label(translate("liquid ratio")).set_units(29.57353f, translate("oz/rev"), translate("mL/rev"));
  }
  limits.set_decimals(2).add_range(0.01f, 10.0f);
  return limits;
}

ValueLimits<double> PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits(const CTPlanterConfig& root) {
  return granular_or_liquid_rate_limits(root, {"granular variable rate manual rate", 1.120869984841753,
                                               "liquid variable rate manual rate", 9.353956948972694});
}

ValueLimits<uint32_t> PlanterConfig_CTVariableRate_liquid_cal_rpm_limits(const CTPlanterConfig& root) {
  uint32_t high = kVrCalRpmMax;
  const VrDriveSectionList& sections = vr_active_drive_list(root);
  for (int i = 0; i < sections.size(); ++i) {
    const VrDriveSection& section = sections.get(i);
    if (!is_vr_liquid_or_granular(section.state())) continue;
    const uint32_t pump = section.max_pump_rpm();
    if (pump < high) high = pump;
  }
  ValueLimits<uint32_t> limits;
  limits.set_label(translate("liquid calibration RPM"))
      .set_units(1.0, translate("RPM"), translate("RPM"))
      .add_range(kVrCalRpmMin, high);
  return limits;
}

ValidationResult liquid_motor_validator(const PlanterConfig_CTVariableRate& variable_rate) {
  if (vr_liquid_drive_count(variable_rate.planting_drive_section()) > 1)
    return ValidationResult::failure(translate(
        "Lintrel only supports one Liquid Motor. Please ensure that no other motors are setup as Liquid Motors."));
  if (vr_liquid_drive_count(variable_rate.sidedress_drive_section()) > 1)
    return ValidationResult::failure(
        translate("Lintrel only supports one sidedress Liquid Motor. Please ensure "
                  "that no other motors are setup as Liquid Motors."));
  return {};
}

ValueLimits<PlanterConfig_CTVariableRate> CTPlanterConfig_variable_rate_limits() {
  ValueLimits<PlanterConfig_CTVariableRate> limits;
  limits.accept_all().set_validator(&liquid_motor_validator);
  return limits;
}

}  // namespace veltrin::config
