// Editing operations on the remembered variable-rate modes (seeding,
// liquid, insecticide), the liquid manual rate and the down-force logging
// switch. Each writes into the change set's overlay and validates it; a
// failed change set is dropped instead of committed when its last holder
// lets it go.
#pragma once

#include "config/change_set/change_set.h"
#include "config/edits/edit_frame.h"

// An undeclared mode fails the change set and stores nothing.
#define ORV_RATE_MODE_FIELD_EDITS(FIELD, CHOICE)                                                                   \
  CHOICE(set_variable_rate_saved_seeding_mode, PlanterConfig_VariableRate_VRMode, mutable_variable_rate(),         \
         PlanterConfig_CTVariableRate, saved_seeding_mode)                                                         \
  CHOICE(set_variable_rate_saved_liquid_mode, PlanterConfig_VariableRate_VRMode, mutable_variable_rate(),          \
         PlanterConfig_CTVariableRate, saved_liquid_mode)                                                          \
  FIELD(set_variable_rate_saved_liquid_manual_rate, double, mutable_variable_rate(), PlanterConfig_CTVariableRate, \
        saved_liquid_manual_rate)                                                                                  \
  FIELD(set_down_force_log_kv_only, bool, mutable_down_force(), PlanterConfig_CTDownForce, log_kv_only)

namespace veltrin::config {

// The operations ORV_RATE_MODE_FIELD_EDITS defines.
ValidationResult set_variable_rate_saved_seeding_mode(ChangeSet<CTPlanterConfig> handle,
                                                      PlanterConfig_VariableRate_VRMode value);
ValidationResult set_variable_rate_saved_liquid_mode(ChangeSet<CTPlanterConfig> handle,
                                                     PlanterConfig_VariableRate_VRMode value);
ValidationResult set_variable_rate_saved_liquid_manual_rate(ChangeSet<CTPlanterConfig> handle, double value);
ValidationResult set_down_force_log_kv_only(ChangeSet<CTPlanterConfig> handle, bool value);

// The insecticide's field takes every mode; an undeclared number fails the
// change set as the others do, storing nothing.
ValidationResult set_insecticide_saved_vr_mode(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_VariableRate_VRMode mode);

}  // namespace veltrin::config
