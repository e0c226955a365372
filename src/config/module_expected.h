// Editing operations that say whether the Nimbrel, in-cab, Lintrel,
// planter control (PCS, CPM) and seed data repeater modules are expected on
// the planter, which module family last carried the seed data, which of
// the two variable-rate configurations is in force, and the Vellox belts'
// minimum ground speed. Each writes into the change set's
// overlay and returns the change set's validation message (empty: valid);
// the change set is committed when its last holder lets it go.
#pragma once

#include <memory>
#include <string>

#include "config/change_set.h"
#include "config/validation_result.h"

namespace veltrin::config {

enum PlanterConfig_PlanterSensors_Seed_SeedMode : int;
enum PlanterConfig_VariableRate_ConfigMode : int;

std::string set_nimbrel_expected(ChangeSet<CTPlanterConfig> change_set, bool expected);
std::string set_advanced_incab_module_expected(ChangeSet<CTPlanterConfig> change_set, bool expected);
std::string set_planter_control_pcs_expected(ChangeSet<CTPlanterConfig> change_set, bool expected);
std::string set_planter_control_cpm_expected(ChangeSet<CTPlanterConfig> change_set, bool expected);
// These two validate like every editing operation and return the verdict;
// an undeclared seed mode fails the change set and stores nothing.
ValidationResult set_planter_sensors_seed_sdrm_expected(ChangeSet<CTPlanterConfig> handle, bool expected);
ValidationResult set_planter_sensors_seed_last_seed_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterSensors_Seed_SeedMode mode);
std::string set_variable_rate_config_mode(ChangeSet<CTPlanterConfig> change_set,
                                          PlanterConfig_VariableRate_ConfigMode mode);
// mph.
std::string set_vellox_ground_speed_min(ChangeSet<CTPlanterConfig> change_set, float speed);

// Entries 0 and 1 of the Lintrel list, one per module, laid over the list
// the change set already holds or else the current configuration's; the
// list grows only where a true value needs an entry.
std::string set_lintrel_expected(ChangeSet<CTPlanterConfig> change_set, bool first_module, bool second_module);

}  // namespace veltrin::config
