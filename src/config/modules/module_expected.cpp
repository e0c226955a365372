#include "config/modules/module_expected.h"

#include "PlanterConfig.pb.h"
#include "config/edits/declared_enum.h"
#include "config/limits/limit_tables.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ORV_DEFINE_FIELD_EDITS(ORV_MODULE_EXPECTED_FIELD_EDITS)

ValidationResult set_planter_sensors_seed_sdrm_expected(ChangeSet<CTPlanterConfig> handle, bool expected) {
  handle->mutable_sensors()->mutable_seed()->set_sdrm_expected(expected);
  return handle.validate();
}

ValidationResult set_planter_sensors_seed_last_seed_mode(ChangeSet<CTPlanterConfig> handle,
                                                         PlanterConfig_PlanterSensors_Seed_SeedMode mode) {
  return write_declared_enum(handle, PlanterConfig_PlanterSensors_CTSeed_last_seed_mode_limits(), mode,
                             [&](auto value) { handle->mutable_sensors()->mutable_seed()->set_last_seed_mode(value); });
}

ValidationResult set_lintrel_expected(ChangeSet<CTPlanterConfig> handle, bool first_module, bool second_module) {
  CTRepeatedField<bool>& list = *handle->mutable_lintrel()->mutable_expected();
  const bool flags[] = {first_module, second_module};
  for (int module = 0; module < 2; ++module) {
    if (flags[module]) {
      while (list.size() <= module) list.add(false);
      list.set(module, true);
    } else if (module < list.size() && list.get(module)) {
      list.set(module, false);
    }
  }
  const bool electric = is_electric_drive_system(handle->planter().drive_system());
  update_population_mode_for_drive(handle, handle->population().mode(), list, electric);
  return handle.validate();
}

}  // namespace veltrin::config
