// The limit operations over a change set's tree.
#include "config/change/limit_operations.h"

#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/dependent/swath_control_limits.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValueLimits<uint32_t> drive_encoder_pulses_limits(ChangeSet<CTPlanterConfig>,
                                                  const PlanterConfig_VariableRate_CTDriveSection& section) {
  return PlanterConfig_VariableRate_CTDriveSection_encoder_pulses_per_rev_limits(&section);
}
ValueLimits<uint32_t> drive_pwm_frequency_limits(ChangeSet<CTPlanterConfig>,
                                                 const PlanterConfig_VariableRate_CTDriveSection& section) {
  return PlanterConfig_VariableRate_CTDriveSection_pwm_frequency_limits(&section);
}

ValueLimits<float> down_pressure_target_limits(ChangeSet<CTPlanterConfig> handle) {
  return PlanterConfig_CTDownForce_down_pressure_target_limits(handle.tree());
}
ValueLimits<float> lift_pressure_target_limits(ChangeSet<CTPlanterConfig> handle) {
  return PlanterConfig_CTDownForce_lift_pressure_target_limits(handle.tree());
}
ValueLimits<float> applied_force_min_limits(ChangeSet<CTPlanterConfig>) {
  return PlanterConfig_CTKalvorn_applied_force_min_limits();
}
ValueLimits<float> applied_force_max_limits(ChangeSet<CTPlanterConfig>) {
  return PlanterConfig_CTKalvorn_applied_force_max_limits();
}
ValueLimits<float> custom_margin_target_limits(ChangeSet<CTPlanterConfig> handle) {
  return PlanterConfig_CTDownForce_custom_margin_target_limits(handle.tree());
}

ValueLimits<PlanterConfig_SwathControl_ClutchType> swath_clutch_type_limits(ChangeSet<CTPlanterConfig> handle) {
  return PlanterConfig_CTSwathControl_clutch_type_limits(handle.tree());
}
ValueLimits<uint32_t> swath_section_count_limits(ChangeSet<CTPlanterConfig> handle) {
  return PlanterConfig_CTSwathControl_section_count_limits(handle.tree());
}
ValueLimits<float> stop_delay_variation_limits(ChangeSet<CTPlanterConfig>) {
  return PlanterConfig_CTSwathControl_stop_delay_variation_limits();
}
ValueLimits<float> stop_delay_variation_recommendation_limits(ChangeSet<CTPlanterConfig>) {
  return PlanterConfig_CTSwathControl_stop_delay_variation_recommendation_limits();
}

}  // namespace veltrin::config
