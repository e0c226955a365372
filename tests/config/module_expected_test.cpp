// The editing operations that say which modules the planter is expected to
// have: what each writes into a change set, and what reaches the manager.
#include "config/modules/module_expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "ct_generated/ct_wrappers.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;

// Already variable rate: the population-mode rule writes nothing.
PlanterConfig with_lintrel_list(const std::vector<bool>& flags) {
  PlanterConfig config;
  config.mutable_population()->set_mode(veltrin::config::PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  // With no flags the lintrel section is never touched, so it stays absent and does not become an
  // empty list.
  for (bool flag : flags) config.mutable_lintrel()->add_expected(flag);
  return config;
}

// The two flags replace the first two entries of a base list: the change set's own list if it has
// one, else the current configuration's. Later entries are kept, and the list is lengthened only
// as far as a true flag needs.
TEST(ModuleExpectedTest, TheLintrelFlagsAreLaidOverTheListTheChangeSetHoldsElseTheCurrentOne) {
  struct Case {
    const char* name;
    std::vector<bool> current;
    std::vector<bool> in_change_set;
    bool first;
    bool second;
    const char* change;  // empty: nothing handed over
  };
  // Laying false, true over three true flags gives false, true, true. The change set's false,
  // false, true wins over the current true, true and becomes true, false, true. From an empty list
  // a true second flag needs two entries, while a false second flag after one entry adds none. Two
  // false flags over nothing write nothing.
  const Case cases[] = {
      {"current list kept beyond two",
       {true, true, true},
       {},
       false,
       true,
       "lintrel { expected: false expected: true expected: true }"},
      {"change set's own list first",
       {true, true},
       {false, false, true},
       true,
       false,
       "lintrel { expected: true expected: false expected: true }"},
      {"grows for a true second flag", {}, {}, false, true, "lintrel { expected: false expected: true }"},
      {"grows no further for false", {true}, {}, true, false, "lintrel { expected: true }"},
      {"nothing to write", {}, {}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfigManager manager(with_lintrel_list(c.current));
    {
      // The inner block ends the change set's life before the queue is read, since its edits reach
      // the manager once it goes out of scope.
      auto change_set = ChangeSet<CTPlanterConfig>();
      if (!c.in_change_set.empty()) {
        auto* list = change_set->mutable_lintrel()->mutable_expected();
        // Starts the list empty, so that it holds just the case's flags and not the current ones
        // with these appended.
        list->mutable_cleared();
        for (bool flag : c.in_change_set) list->add(flag);
      }
      EXPECT_TRUE(veltrin::config::set_lintrel_expected(change_set, c.first, c.second).ok);
    }
    std::vector<std::string> changes;
    for (const PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
    // An empty expectation means that no change was queued at all, which is stricter than one
    // queued change without content.
    EXPECT_EQ(changes, *c.change == '\0' ? std::vector<std::string>() : std::vector<std::string>{c.change});
  }
}

// A single population setting turns into variable rate when a module is expected or the drive is
// kRotor. Population by specific rows gives way only to kRotor; an expected module leaves it
// alone.
TEST(ModuleExpectedTest, AnExpectedModuleOrAnElectricDriveMakesTheSinglePopulationVariableRate) {
  using Population = veltrin::config::PlanterConfig_Population;
  using Planter = veltrin::config::PlanterConfig_Planter;
  struct Case {
    const char* name;
    Population::Mode mode;
    Planter::DriveSystem drive;
    bool first;
    bool second;
    const char* change;
  };
  // No case starts with a lintrel list, so false flags alone write no lintrel part. A true second
  // flag still has to write the false first one before it, as the list is positional.
  const Case cases[] = {
      {"kRotor, nothing expected", Population::POPULATION_MODE_SINGLE_SETTING, Planter::DRIVE_SYSTEM_KROTOR, false,
       false, "population { mode: POPULATION_MODE_VARIABLE_RATE }"},
      {"ground drive, second module", Population::POPULATION_MODE_SINGLE_SETTING, Planter::DRIVE_SYSTEM_OTHER, false,
       true, "population { mode: POPULATION_MODE_VARIABLE_RATE } lintrel { expected: false expected: true }"},
      {"ground drive, specific rows", Population::POPULATION_MODE_SPECIFIC_ROWS, Planter::DRIVE_SYSTEM_OTHER, true,
       false, "lintrel { expected: true }"},
      {"kRotor, specific rows", Population::POPULATION_MODE_SPECIFIC_ROWS, Planter::DRIVE_SYSTEM_KROTOR, false, false,
       "population { mode: POPULATION_MODE_VARIABLE_RATE }"},
      {"ground drive, nothing expected", Population::POPULATION_MODE_SINGLE_SETTING, Planter::DRIVE_SYSTEM_OTHER, false,
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig current;
    current.mutable_population()->set_mode(c.mode);
    current.mutable_planter()->set_drive_system(c.drive);
    ScopedConfigManager manager(current);
    // The change set is a temporary, gone at the end of this statement, so its edits are in the
    // queue when the next lines read it.
    EXPECT_TRUE(veltrin::config::set_lintrel_expected(ChangeSet<CTPlanterConfig>(), c.first, c.second).ok);
    std::vector<std::string> changes;
    for (const PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
    EXPECT_EQ(changes, *c.change == '\0' ? std::vector<std::string>() : std::vector<std::string>{c.change});
  }
}

// The expected text is the whole change, so a setter that also touched another field would fail.
// The false flag has to show up too: a value equal to the type's default is still written
// explicitly.
TEST(ModuleExpectedTest, EachSetterHandsItsOneFieldToTheManager) {
  using veltrin::config::PlanterConfig_PlanterSensors_Seed_SeedMode_SEED_MODE_SRM;
  using veltrin::config::PlanterConfig_VariableRate_ConfigMode_VR_CONFIG_SIDEDRESS;
  using veltrin::config::ValidationResult;
  struct Case {
    const char* change;
    ValidationResult (*set)(ChangeSet<CTPlanterConfig>);
  };
  // The setters take different value types, so each is wrapped in a lambda without captures, which
  // converts to the common function pointer.
  const Case cases[] = {
      {"planter_control { pcs_expected: true }",
       [](ChangeSet<CTPlanterConfig> cs) { return veltrin::config::set_planter_control_pcs_expected(cs, true); }},
      {"planter_control { cpm_expected: true }",
       [](ChangeSet<CTPlanterConfig> cs) { return veltrin::config::set_planter_control_cpm_expected(cs, true); }},
      {"sensors { seed { sdrm_expected: false } }",
       [](ChangeSet<CTPlanterConfig> cs) {
         return veltrin::config::set_planter_sensors_seed_sdrm_expected(cs, false);
       }},
      {"sensors { seed { last_seed_mode: SEED_MODE_SRM } }",
       [](ChangeSet<CTPlanterConfig> cs) {
         return veltrin::config::set_planter_sensors_seed_last_seed_mode(
             cs, PlanterConfig_PlanterSensors_Seed_SeedMode_SEED_MODE_SRM);
       }},
      {"variable_rate { config_mode: VR_CONFIG_SIDEDRESS }",
       [](ChangeSet<CTPlanterConfig> cs) {
         return veltrin::config::set_variable_rate_config_mode(
             cs, PlanterConfig_VariableRate_ConfigMode_VR_CONFIG_SIDEDRESS);
       }},
      {"vellox { ground_speed_min: 0.5 }",
       [](ChangeSet<CTPlanterConfig> cs) { return veltrin::config::set_vellox_ground_speed_min(cs, 0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ScopedConfigManager manager;
    const ValidationResult result = c.set(ChangeSet<CTPlanterConfig>());
    EXPECT_TRUE(result.ok) << result.message;
    std::vector<std::string> changes;
    for (const PlanterConfig& change : manager->take_queued()) changes.push_back(change.ShortDebugString());
    EXPECT_EQ(changes, std::vector<std::string>{c.change});
  }
}

// An error recorded on the change set comes back from each later setter in place of its own
// result, and the whole set is then discarded.
TEST(ModuleExpectedTest, ASetterReturnsTheMessageOfAnEarlierFailedCheck) {
  ScopedConfigManager manager;
  {
    const ChangeSet<CTPlanterConfig> change_set;
    change_set.fail("Rows must be set first.");
    EXPECT_EQ(veltrin::config::set_nimbrel_expected(change_set, false).message,
              "A previous error occurred: Rows must be set first.");
    // The second setter returns the same text as the first, so the prefix is not stacked when
    // several setters follow one failure.
    EXPECT_EQ(veltrin::config::set_advanced_incab_module_expected(change_set, false).message,
              "A previous error occurred: Rows must be set first.");
  }
  EXPECT_TRUE(manager->take_queued().empty());  // a failed change set is dropped
}

}  // namespace
