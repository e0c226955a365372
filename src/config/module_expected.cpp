#include "config/module_expected.h"

#include <utility>

#include "PlanterConfig.pb.h"
#include "config/config_ref.h"

namespace veltrin::config {

std::string set_nimbrel_expected(std::shared_ptr<ChangeSet> change_set, bool expected) {
  change_set->overlay().mutable_nimbrel()->set_expected(expected);
  return change_set->message();
}

std::string set_advanced_incab_module_expected(std::shared_ptr<ChangeSet> change_set, bool expected) {
  change_set->overlay().mutable_advanced()->set_incab_module_expected(expected);
  return change_set->message();
}

std::string set_planter_control_pcs_expected(std::shared_ptr<ChangeSet> change_set, bool expected) {
  change_set->overlay().mutable_planter_control()->set_pcs_expected(expected);
  return change_set->message();
}

std::string set_planter_control_cpm_expected(std::shared_ptr<ChangeSet> change_set, bool expected) {
  change_set->overlay().mutable_planter_control()->set_cpm_expected(expected);
  return change_set->message();
}

std::string set_planter_sensors_seed_sdrm_expected(std::shared_ptr<ChangeSet> change_set, bool expected) {
  change_set->overlay().mutable_sensors()->mutable_seed()->set_sdrm_expected(expected);
  return change_set->message();
}

std::string set_planter_sensors_seed_last_seed_mode(std::shared_ptr<ChangeSet> change_set,
                                                    PlanterConfig_PlanterSensors_Seed_SeedMode mode) {
  change_set->overlay().mutable_sensors()->mutable_seed()->set_last_seed_mode(mode);
  return change_set->message();
}

std::string set_variable_rate_config_mode(std::shared_ptr<ChangeSet> change_set,
                                          PlanterConfig_VariableRate_ConfigMode mode) {
  change_set->overlay().mutable_variable_rate()->set_config_mode(mode);
  return change_set->message();
}

std::string set_vellox_ground_speed_min(std::shared_ptr<ChangeSet> change_set, float speed) {
  change_set->overlay().mutable_vellox()->set_ground_speed_min(speed);
  return change_set->message();
}

std::string set_lintrel_expected(std::shared_ptr<ChangeSet> change_set, bool first_module, bool second_module) {
  PlanterConfig& overlay = change_set->overlay();
  google::protobuf::RepeatedField<bool> list = overlay.lintrel().expected();
  if (list.empty()) list = ConfigRef::current().config().lintrel().expected();
  const bool flags[] = {first_module, second_module};
  for (int module = 0; module < 2; ++module) {
    if (module < list.size()) {
      list.Set(module, flags[module]);
    } else if (flags[module]) {
      while (list.size() < module) list.Add(false);
      list.Add(true);
    }
  }
  if (!list.empty()) *overlay.mutable_lintrel()->mutable_expected() = list;
  return change_set->message();
}

}  // namespace veltrin::config
