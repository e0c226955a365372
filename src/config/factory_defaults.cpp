// The factory-default check: the defaults take over the settings they do
// not decide, both sides lose their crops, and the rest is compared.
#include "config/factory_defaults.h"

#include "PlanterConfig.pb.h"
#include "config/planter_config_init.h"
#include "proto/message_compare.h"

namespace veltrin::config {

bool matches_factory_defaults(const PlanterConfig& config, bool metric_units) {
  PlanterConfig copy = config;
  PlanterConfig defaults;
  initialise_planter_config(&defaults, metric_units);

  *defaults.mutable_lintrel()->mutable_expected() = config.lintrel().expected();
  defaults.mutable_nimbrel()->set_expected(config.nimbrel().expected());
  defaults.mutable_advanced()->set_incab_module_expected(config.advanced().incab_module_expected());
  defaults.mutable_sensors()->mutable_seed()->set_sdrm_expected(config.sensors().seed().sdrm_expected());
  defaults.mutable_planter_control()->set_pcs_expected(config.planter_control().pcs_expected());
  defaults.mutable_variable_rate()->set_saved_seeding_mode(config.variable_rate().saved_seeding_mode());
  defaults.mutable_variable_rate()->set_saved_liquid_mode(config.variable_rate().saved_liquid_mode());
  defaults.clear_crop();
  copy.clear_crop();
  return compare_messages(defaults, copy, nullptr);
}

}  // namespace veltrin::config
