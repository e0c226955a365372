// The value limits the editing operations keep their numbers inside, for
// the configuration a change set sees: the limits builders run over the
// change set's tree and the limits are returned by value. A validator may
// read the tree, which lives while the caller's handle does.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/limits/value_limits.h"

namespace veltrin::config {

class CTPlanterConfig;
class PlanterConfig_VariableRate_CTDriveSection;

// The encoder pulses and PWM frequency of the drive section's brand.
ValueLimits<uint32_t> drive_encoder_pulses_limits(ChangeSet<CTPlanterConfig> handle,
                                                  const PlanterConfig_VariableRate_CTDriveSection& section);
ValueLimits<uint32_t> drive_pwm_frequency_limits(ChangeSet<CTPlanterConfig> handle,
                                                 const PlanterConfig_VariableRate_CTDriveSection& section);

// The down-force targets of the down-force system and the Kalvorn forces.
ValueLimits<float> down_pressure_target_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<float> lift_pressure_target_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<float> applied_force_min_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<float> applied_force_max_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<float> custom_margin_target_limits(ChangeSet<CTPlanterConfig> handle);

// The swath control clutch type of the control style, the section count of
// the style and clutch type, and the two stop delay variations.
ValueLimits<PlanterConfig_SwathControl_ClutchType> swath_clutch_type_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<uint32_t> swath_section_count_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<float> stop_delay_variation_limits(ChangeSet<CTPlanterConfig> handle);
ValueLimits<float> stop_delay_variation_recommendation_limits(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
