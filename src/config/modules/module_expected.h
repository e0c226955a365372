// Editing operations that say whether the Nimbrel, in-cab, Lintrel,
// planter control (PCS, CPM) and seed data repeater modules are expected on
// the planter, which module family last carried the seed data, which of
// the two variable-rate configurations is in force, and the Vellox belts'
// minimum ground speed. Each writes into the change set's overlay and
// validates it; the change set is committed when its last holder lets it go.
#pragma once

#include <memory>
#include <string>

#include "config/change_set/change_set.h"
#include "config/edits/edit_frame.h"
#include "config/change_set/validation_result.h"

#define ORV_MODULE_EXPECTED_FIELD_EDITS(FIELD, CHOICE)                                                                 \
  FIELD(set_nimbrel_expected, bool, mutable_nimbrel(), PlanterConfig_CTNimbrel, expected)                              \
  FIELD(set_advanced_incab_module_expected, bool, mutable_advanced(), PlanterConfig_CTAdvanced, incab_module_expected) \
  FIELD(set_planter_control_pcs_expected, bool, mutable_planter_control(), PlanterConfig_CTPlanterControl,             \
        pcs_expected)                                                                                                  \
  FIELD(set_planter_control_cpm_expected, bool, mutable_planter_control(), PlanterConfig_CTPlanterControl,             \
        cpm_expected)                                                                                                  \
  CHOICE(set_variable_rate_config_mode, PlanterConfig_VariableRate_ConfigMode, mutable_variable_rate(),                \
         PlanterConfig_CTVariableRate, config_mode)                                                                    \
  FIELD(set_vellox_ground_speed_min, float, mutable_vellox(), PlanterConfig_CTVellox, ground_speed_min)

namespace veltrin::config {

// The configuration mode chooses the planting or the sidedress drive lists;
// the Vellox speed is in mph. An undeclared mode fails the change set and
// stores nothing. The operations ORV_MODULE_EXPECTED_FIELD_EDITS defines:
ValidationResult set_nimbrel_expected(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_advanced_incab_module_expected(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_planter_control_pcs_expected(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_planter_control_cpm_expected(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_variable_rate_config_mode(ChangeSet<CTPlanterConfig> handle,
                                               PlanterConfig_VariableRate_ConfigMode value);
ValidationResult set_vellox_ground_speed_min(ChangeSet<CTPlanterConfig> handle, float value);

// The seed data repeater's flag, and the module family that last carried
// the seed data (an undeclared mode fails the change set, storing nothing).
ValidationResult set_planter_sensors_seed_sdrm_expected(ChangeSet<CTPlanterConfig> handle, bool expected);
ValidationResult set_planter_sensors_seed_last_seed_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterSensors_Seed_SeedMode mode);
// Entries 0 and 1 of the Lintrel list, one per module, laid over the list
// the change set already holds or else the current configuration's: a true
// flag grows the list to hold it, a false one is written only over a true
// entry. A single-setting population then becomes variable rate on an
// electric drive or with a module expected, a specific-rows one on an
// electric drive.
ValidationResult set_lintrel_expected(ChangeSet<CTPlanterConfig> handle, bool first_module, bool second_module);

}  // namespace veltrin::config
