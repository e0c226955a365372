// The rules and queries taken over a change-set handle: each gives the
// answer of the same call over a tree laid on the same configuration, and
// its writes reach the overlay the handle submits at release.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/crop_planter_rules.h"
#include "config/down_force/down_force_conversion.h"
#include "config/down_force/down_force_profiles.h"
#include "config/drives/drive_row_sections.h"
#include "config/planter/planter_config_init.h"
#include "config/crops/seed_hybrid_rows.h"
#include "config/swath/swath_coverage_pattern.h"
#include "config/swath/swath_sections.h"
#include "config/drives/two_tank_drive.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace veltrin::config {
namespace {

using Handle = ChangeSet<CTPlanterConfig>;
using FormsPlanter = PlanterConfig_Planter;
using FormsDownForce = PlanterConfig_DownForce;

CTPlanterConfig& tree_of(CTPlanterConfig& tree) { return tree; }
CTPlanterConfig& tree_of(const Handle& handle) { return handle.tree(); }

std::string profile_text(const DownForceControlProfile* profile) {
  if (profile == nullptr) return "none";
  std::ostringstream text;
  text << profile->margin_target << "/" << profile->ground_contact_target;
  return text.str();
}

struct FormCase {
  const char* name;
  PlanterConfig start;
  bool writes;
  std::function<std::string(const Handle&)> over_handle;
  std::function<std::string(CTPlanterConfig&)> over_tree;
};

// One call, instantiated for the handle and for the tree.
template <class Ask>
FormCase form_case(const char* name, PlanterConfig start, bool writes, Ask ask) {
  return {name, std::move(start), writes, [ask](const Handle& handle) { return ask(handle); },
          [ask](CTPlanterConfig& tree) { return ask(tree); }};
}

// A rule with no answer; its writes are what is compared.
template <class Rule>
auto written(Rule rule) {
  return [rule](auto& form) {
    rule(form);
    return std::string();
  };
}

PlanterConfig initialised(FormsPlanter::DriveSystem drive_system) {
  PlanterConfig config;
  initialise_planter_config(&config, false);
  config.mutable_planter()->set_drive_system(drive_system);
  return config;
}

PlanterConfig kalvorn() {
  PlanterConfig config = initialised(FormsPlanter::DRIVE_SYSTEM_GROUND);
  config.mutable_down_force()->set_down_force_system(FormsDownForce::DOWN_FORCE_SYSTEM_KALVORN);
  return config;
}

PlanterConfig hydraulic_swath() {
  PlanterConfig config = initialised(FormsPlanter::DRIVE_SYSTEM_HYDRAULIC);
  config.mutable_swath_control()->set_control_style(PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  return config;
}

PlanterConfig extra_tank_populations() {
  PlanterConfig config = initialised(FormsPlanter::DRIVE_SYSTEM_GROUND);
  auto* tank = config.mutable_variable_rate()->mutable_planting_drive_section(0)->add_tank();
  tank->set_default_population(34000);
  return config;
}

PlanterConfig single_setting_population() {
  PlanterConfig config = initialised(FormsPlanter::DRIVE_SYSTEM_KROTOR);
  config.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING);
  return config;
}

PlanterConfig shared_sections() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(4);
  for (const int32_t section : {0, 0, 1, 1}) config.mutable_swath_control()->add_row_swath_section(section);
  return config;
}

PlanterConfig crop_on_odd_rows() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(12);
  config.add_crop()->mutable_planter_config()->mutable_planter()->set_active_rows(PlanterConfig::ACTIVE_ROWS_ODD);
  return config;
}

PlanterConfig ksort_planting_one_hybrid() {
  PlanterConfig config = initialised(FormsPlanter::DRIVE_SYSTEM_KSORT);
  config.mutable_variable_rate()->set_ksort_hybrid_mode(PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE);
  return config;
}

std::vector<FormCase> form_cases() {
  const auto krotor = initialised(FormsPlanter::DRIVE_SYSTEM_KROTOR);
  const auto ksort = initialised(FormsPlanter::DRIVE_SYSTEM_KSORT);
  return {
      form_case("uses_electric_drive", krotor, false,
                [](auto& form) { return std::to_string(uses_electric_drive(form)); }),
      form_case("uses_ksort_or_wprism_drive", ksort, false,
                [](auto& form) { return std::to_string(uses_ksort_or_wprism_drive(form)); }),
      form_case("ksort_single_hybrid", ksort_planting_one_hybrid(), false,
                [](auto& form) { return std::to_string(ksort_single_hybrid(form)); }),
      form_case("down_force_force_to_pressure", kalvorn(), false,
                [](auto& form) { return std::to_string(down_force_force_to_pressure(form, 245.43672f, false)); }),
      form_case("find_down_force_profile", kalvorn(), false,
                [](auto& form) { return profile_text(find_down_force_profile(form, false, 1)); }),
      form_case("apply_electric_drive_defaults", krotor, true,
                written([](auto& form) { apply_electric_drive_defaults(form); })),
      form_case("clear_extra_tank_populations", extra_tank_populations(), true,
                written([](auto& form) { clear_extra_tank_populations(form); })),
      form_case("update_population_mode_for_drive", single_setting_population(), true, written([](auto& form) {
                  const CTPlanterConfig& tree = tree_of(form);
                  update_population_mode_for_drive(form, tree.population().mode(), tree.lintrel().expected(), true);
                })),
      form_case("update_nimbrel_springs", krotor, true, written([](auto& form) {
                  update_nimbrel_springs(form, FormsDownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS,
                                         FormsDownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS,
                                         FormsDownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS);
                })),
      form_case("refresh_hydraulic_swath_sections", hydraulic_swath(), true,
                written([](auto& form) { refresh_hydraulic_swath_sections(form); })),
      form_case("apply_drive_rows", krotor, true, written([](auto& form) { apply_drive_rows(form, 0, -1, true); })),
      form_case("refresh_drive_row_sections", krotor, true,
                written([](auto& form) { refresh_drive_row_sections(form); })),
      form_case("pad_drive_lists", PlanterConfig(), true, written([](auto& form) { pad_drive_lists(form); })),
      form_case("refresh_crop_planter_rows", crop_on_odd_rows(), true,
                written([](auto& form) { refresh_crop_planter_rows(form); })),
      form_case("update_coverage_pattern", shared_sections(), true,
                written([](auto& form) { update_coverage_pattern(form); })),
  };
}

TEST(ChangeSetForms, TheHandleGivesTheTreesAnswerAndSubmitsItsWrites) {
  for (const FormCase& c : form_cases()) {
    SCOPED_TRACE(c.name);
    PlanterConfig tree_overlay;
    CTPlanterConfig tree(&c.start, &tree_overlay, {}, nullptr);
    const std::string tree_answer = c.over_tree(tree);

    ScopedConfigManager manager(c.start);
    std::string handle_answer;
    {
      const Handle handle;
      handle_answer = c.over_handle(handle);
    }
    EXPECT_EQ(handle_answer, tree_answer);

    const std::vector<PlanterConfig> submitted = manager->take_queued();
    EXPECT_EQ(tree_overlay.ByteSizeLong() != 0, c.writes);
    if (!c.writes) {
      EXPECT_TRUE(submitted.empty());
      continue;
    }
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(submitted[0], tree_overlay))
        << "submitted:\n"
        << submitted[0].DebugString() << "tree overlay:\n"
        << tree_overlay.DebugString();
  }
}

}  // namespace
}  // namespace veltrin::config
