/*
 * Edits single settings of a planter configuration, mostly the flags for which modules are
 * expected. The functions take a change set, write the new value through it and hand back the
 * outcome of the check. Most write first and then call validate, so the check sees the new value.
 * Those returning a string pass on just the message, the others the whole result.
 */
#include "config/module_expected.h"

#include "PlanterConfig.pb.h"
#include "config/edits/declared_enum.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

std::string set_nimbrel_expected(ChangeSet<CTPlanterConfig> change_set, bool expected) {
  change_set->mutable_nimbrel()->set_expected(expected);
  return change_set.validate().message;
}

std::string set_advanced_incab_module_expected(ChangeSet<CTPlanterConfig> change_set, bool expected) {
  change_set->mutable_advanced()->set_incab_module_expected(expected);
  return change_set.validate().message;
}

std::string set_planter_control_pcs_expected(ChangeSet<CTPlanterConfig> change_set, bool expected) {
  change_set->mutable_planter_control()->set_pcs_expected(expected);
  return change_set.validate().message;
}

std::string set_planter_control_cpm_expected(ChangeSet<CTPlanterConfig> change_set, bool expected) {
  change_set->mutable_planter_control()->set_cpm_expected(expected);
  return change_set.validate().message;
}

ValidationResult set_planter_sensors_seed_sdrm_expected(ChangeSet<CTPlanterConfig> handle, bool expected) {
  handle->mutable_sensors()->mutable_seed()->set_sdrm_expected(expected);
  return handle.validate();
}

ValidationResult set_planter_sensors_seed_last_seed_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterSensors_Seed_SeedMode mode) {
  // The setter goes in as a lambda beside the field's limits, so the write is left to
  // write_declared_enum. The lambda captures the handle by reference and is valid only during this
  // call.
  return write_declared_enum(handle, PlanterConfig_PlanterSensors_CTSeed_last_seed_mode_limits(), mode,
                             [&](auto value) { handle->mutable_sensors()->mutable_seed()->set_last_seed_mode(value); });
}

std::string set_variable_rate_config_mode(ChangeSet<CTPlanterConfig> change_set,
                                          PlanterConfig_VariableRate_ConfigMode mode) {
  change_set->mutable_variable_rate()->set_config_mode(mode);
  return change_set.validate().message;
}

std::string set_vellox_ground_speed_min(ChangeSet<CTPlanterConfig> change_set, float speed) {
  // Stored as given; no conversion from displayed units happens here.
  change_set->mutable_vellox()->set_ground_speed_min(speed);
  return change_set.validate().message;
}

std::string set_lintrel_expected(ChangeSet<CTPlanterConfig> change_set, bool first_module, bool second_module) {
  CTRepeatedField<bool>& list = *change_set->mutable_lintrel()->mutable_expected();
  const bool flags[] = {first_module, second_module};
  // Only the first two entries are touched; later ones keep their values.
  for (int module = 0; module < 2; ++module) {
    // An existing entry takes either value, but a missing one is added only for true. On an empty
    // list, (true, false) gives [true] and (false, false) leaves it empty.
    if (module < list.size()) {
      list.set(module, flags[module]);
    } else if (flags[module]) {
      while (list.size() < module) list.add(false);
      // The loop before this pads the gap with false so that the flag lands at its own index:
      // (false, true) on an empty list gives [false, true].
      list.add(true);
    }
  }
  return change_set.validate().message;
}

}  // namespace veltrin::config
