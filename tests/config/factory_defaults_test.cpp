// The factory-default check: which differences from a newly initialised
// configuration it overlooks and which it reports, for both unit systems.
#include "config/planter/factory_defaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/planter/planter_config_init.h"

namespace veltrin::config {
namespace {

using VariableRate = PlanterConfig_VariableRate;

// Each case edits a freshly initialised configuration and states whether the check still takes it
// for the factory default.
TEST(FactoryDefaultsTest, OverlooksOnlyUndecidedSettings) {
  struct Case {
    const char* what;
    std::function<void(PlanterConfig&)> edit;
    bool matches;
  };
  // Several cases come in pairs to show that single fields are overlooked, not the messages around
  // them. The SDRM flag passes while another seed setting does not, and the PCS flag passes while
  // the CPM flag beside it does not. Selected hybrids pass, but a value changed inside a crop is
  // reported. A field set explicitly to its default counts as unchanged, so presence alone makes
  // no difference.
  const Case cases[] = {
      {"unchanged", [](PlanterConfig&) {}, true},
      {"crops", [](PlanterConfig& c) { c.clear_crop(), c.add_crop()->mutable_ryzel()->set_name("Wheat"); }, false},
      {"a crop's value", [](PlanterConfig& c) { c.mutable_crop(1)->set_averaging_window_size(1000); }, false},
      {"selected hybrids", [](PlanterConfig& c) { c.mutable_crop(0)->set_seed_selected_index(2); }, true},
      {"Lintrel modules", [](PlanterConfig& c) { c.mutable_lintrel()->add_expected(true); }, true},
      {"Nimbrel", [](PlanterConfig& c) { c.mutable_nimbrel()->set_expected(true); }, true},
      {"in-cab module", [](PlanterConfig& c) { c.mutable_advanced()->set_incab_module_expected(true); }, true},
      {"SDRM", [](PlanterConfig& c) { c.mutable_sensors()->mutable_seed()->set_sdrm_expected(true); }, true},
      {"PCS", [](PlanterConfig& c) { c.mutable_planter_control()->set_pcs_expected(true); }, true},
      {"saved modes",
       [](PlanterConfig& c) {
         c.mutable_variable_rate()->set_saved_seeding_mode(VariableRate::VR_MODE_MANUAL);
         c.mutable_variable_rate()->set_saved_liquid_mode(VariableRate::VR_MODE_AUTOMATIC);
       },
       true},
      {"a default set explicitly", [](PlanterConfig& c) { c.set_deprecated_crop_selected_index(0); }, true},
      {"row count", [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(24); }, false},
      {"CPM beside the PCS", [](PlanterConfig& c) { c.mutable_planter_control()->set_cpm_expected(true); }, false},
      {"another seed setting",
       [](PlanterConfig& c) { c.mutable_sensors()->mutable_seed()->set_glimora_updates_enabled(false); }, false},
      {"active crop index", [](PlanterConfig& c) { c.set_crop_active_index(1); }, false},
      {"a drive section dropped", [](PlanterConfig& c) { c.mutable_variable_rate()->clear_planting_drive_section(); },
       false},
  };
  // The unit system goes to both the initialisation and the check, since the configuration is
  // compared with defaults for the same units.
  for (const bool metric : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (metric ? ", metric" : ", US units"));
      // A new configuration for each case keeps the edits from adding up.
      PlanterConfig config;
      initialise_planter_config(&config, metric);
      c.edit(config);
      const std::string before = config.SerializeAsString();
      EXPECT_EQ(is_default_planter_config(config, metric), c.matches);
      // The check has to disregard some fields, but it must not do so by clearing them in the
      // caller's configuration. Comparing the serialised bytes also catches a field that merely
      // changed from unset to set.
      EXPECT_EQ(config.SerializeAsString(), before);
    }
  }
}

}  // namespace
}  // namespace veltrin::config
