// The factory-default check: the defaults take over the settings they do
// not decide, both sides lose the ones that are lists, and the rest is
// compared.
#include "config/planter/factory_defaults.h"

#include "PlanterConfig.pb.h"
#include "config/planter/planter_config_init.h"
#include "proto/message_compare.h"

namespace veltrin::config {
namespace {

void clear_undecided_lists(PlanterConfig& config) {
  config.mutable_lintrel()->clear_expected();
  for (PlanterConfig_Crop& crop : *config.mutable_crop()) crop.clear_seed_selected_index();
}

}  // namespace

bool is_default_planter_config(const PlanterConfig& config, bool metric_units) {
  PlanterConfig copy = config;
  PlanterConfig defaults;
  initialise_planter_config(&defaults, metric_units);

  copy.mutable_nimbrel()->set_expected(defaults.nimbrel().expected());
  copy.mutable_advanced()->set_incab_module_expected(defaults.advanced().incab_module_expected());
  copy.mutable_sensors()->mutable_seed()->set_sdrm_expected(defaults.sensors().seed().sdrm_expected());
  copy.mutable_planter_control()->set_pcs_expected(defaults.planter_control().pcs_expected());
  copy.mutable_variable_rate()->set_saved_seeding_mode(defaults.variable_rate().saved_seeding_mode());
  copy.mutable_variable_rate()->set_saved_liquid_mode(defaults.variable_rate().saved_liquid_mode());
  clear_undecided_lists(copy);
  clear_undecided_lists(defaults);
  return compare_messages(defaults, copy, nullptr);
}

}  // namespace veltrin::config
