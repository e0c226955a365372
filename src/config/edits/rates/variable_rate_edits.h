// The variable-rate section's own settings (the drives are drive_edits.h;
// the remembered modes rate_mode_edits.h; the configuration mode
// module_expected.h).
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

// One row per setter: the operation's name, its value type, the accessor that reaches the section,
// the section's message type and the field. Plain numbers use FIELD and enum values use CHOICE.
// The source file expands this list into definitions, while the prototypes below are written by
// hand, so a row that is added, renamed or given another type needs the same change in its
// prototype.
#define ORV_VARIABLE_RATE_FIELD_EDITS(FIELD, CHOICE)                                                                   \
  CHOICE(set_variable_rate_vr_manual_mode, PlanterConfig_VariableRate_VRManualMode, mutable_variable_rate(),           \
         PlanterConfig_CTVariableRate, vr_manual_mode)                                                                 \
  FIELD(set_variable_rate_population_target_reduction_pct, float, mutable_variable_rate(),                             \
        PlanterConfig_CTVariableRate, population_target_reduction_pct)                                                 \
  FIELD(set_variable_rate_autoload_max_rev_count, float, mutable_variable_rate(), PlanterConfig_CTVariableRate,        \
        autoload_max_rev_count)                                                                                        \
  FIELD(set_variable_rate_autoload_speed, float, mutable_variable_rate(), PlanterConfig_CTVariableRate,                \
        autoload_speed)                                                                                                \
  CHOICE(set_variable_rate_gear_ratio_cal_status, PlanterConfig_CalibrationStatus, mutable_variable_rate(),            \
         PlanterConfig_CTVariableRate, gear_ratio_cal_status)                                                          \
  FIELD(set_variable_rate_liquid_cal_revs, int16_t, mutable_variable_rate(), PlanterConfig_CTVariableRate,             \
        liquid_cal_revs)                                                                                               \
  FIELD(set_variable_rate_liquid_cal_rpm, uint32_t, mutable_variable_rate(), PlanterConfig_CTVariableRate,             \
        liquid_cal_rpm)                                                                                                \
  FIELD(set_variable_rate_liquid_quick_adjust_increment, float, mutable_variable_rate(), PlanterConfig_CTVariableRate, \
        liquid_quick_adjust_increment)

namespace veltrin::config {

// The operations ORV_VARIABLE_RATE_FIELD_EDITS defines.
ValidationResult set_variable_rate_vr_manual_mode(ChangeSet<CTPlanterConfig> handle,
                                                  PlanterConfig_VariableRate_VRManualMode value);
// The parameter is a float, so a fraction such as 12.5 is kept; a double argument is narrowed to
// float precision.
ValidationResult set_variable_rate_population_target_reduction_pct(ChangeSet<CTPlanterConfig> handle, float value);
// Despite being a count this is a float, so a partial value such as 1.5 can be passed.
ValidationResult set_variable_rate_autoload_max_rev_count(ChangeSet<CTPlanterConfig> handle, float value);
// The type here must stay float to match the row in the list; a differing type would declare a
// separate overload.
ValidationResult set_variable_rate_autoload_speed(ChangeSet<CTPlanterConfig> handle, float value);
// Takes the status from the caller, so it can write other states as well, unlike
// set_variable_rate_liquid_cal_status, which has no value parameter and writes only the calibrated
// one.
ValidationResult set_variable_rate_gear_ratio_cal_status(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_CalibrationStatus value);
// The parameter is 16 bits and signed, so it holds at most 32767. A larger int is converted before
// the setter sees it: 40000 arrives as -25536.
ValidationResult set_variable_rate_liquid_cal_revs(ChangeSet<CTPlanterConfig> handle, int16_t value);
// Unsigned, unlike the revs above: a negative argument wraps before the call, so -1 arrives as
// 4294967295.
ValidationResult set_variable_rate_liquid_cal_rpm(ChangeSet<CTPlanterConfig> handle, uint32_t value);
// A float step such as 0.1 is stored as the nearest float, so compare it with a tolerance rather
// than with a double literal.
ValidationResult set_variable_rate_liquid_quick_adjust_increment(ChangeSet<CTPlanterConfig> handle, float value);

// Single, dual or advanced; any other number writes nothing, and the
// change set is validated as it stands.
ValidationResult set_variable_rate_ksort_hybrid_mode(ChangeSet<CTPlanterConfig> handle,
                                                     PlanterConfig_VariableRate_KsortHybridMode mode);
// Marks the liquid drive calibrated.
ValidationResult set_variable_rate_liquid_cal_status(ChangeSet<CTPlanterConfig> handle);
// Resets the liquid prescription scale to 1.
ValidationResult set_variable_rate_liquid_prescription_scale(ChangeSet<CTPlanterConfig> handle);

}  // namespace veltrin::config
