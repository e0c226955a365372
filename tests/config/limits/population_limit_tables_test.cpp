// The population limits: modes by drive system and Lintrel modules, the
// preset rate's units, the set-point rule, and the fixed rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/logged_root.h"
#include "config/limits/display_units_test_base.h"
#include "config/limits/dependent/population_limits.h"

namespace veltrin::config {
namespace {

using Assigned = PlanterConfig_Population_AssignedRows;

// One set point as a test case states it: the assignment option and the row numbers that are on.
// Rows count from 1 here, while the stored flags count from 0, so row 4 ends up at index 3.
struct SetPoint {
  Assigned assigned;
  std::vector<int> active_rows;  // 1-based
};

// A planter of `rows` rows and a population section with the set points,
// the root made over the filled configuration.
struct PopulationSetup : LoggedRoot {
  PopulationSetup(uint32_t rows, const std::vector<SetPoint>& set_points, int extra_assignments = 0) {
    stored.mutable_planter()->set_num_rows(rows);
    *stored.mutable_population() = filled(set_points, extra_assignments);
  }
  // Builds three parallel lists, one entry per set point: the rate, the assignment option and the
  // row flags. Entry i of each belongs to set point i, which is the pairing the set-point rule
  // depends on. An empty vector leaves all three lists empty.
  static PlanterConfig_Population filled(const std::vector<SetPoint>& set_points, int extra_assignments) {
    PlanterConfig_Population population;
    for (const SetPoint& point : set_points) {
      population.add_set_point(30000);
      population.add_assigned_rows(point.assigned);
      auto* list = population.add_row_list();
      // The flag list grows with false until the wanted index exists, so {1, 4} is stored as true,
      // false, false, true. It ends at the highest listed row: {1, 3, 5} on an 8-row planter has
      // five flags, and rows 6 to 8 are missing entries. Row numbers must be 1 or more, because
      // row - 1 is used as an index.
      for (const int row : point.active_rows) {
        while (list->row_active_size() < row) list->add_row_active(false);
        list->set_row_active(row - 1, true);
      }
    }
    // These extra options come without a rate or a row list, so the assignments outnumber the
    // lists. One set point plus one extra gives two assignments against one list, the mismatch
    // that the rule reports as inconsistent.
    for (int i = 0; i < extra_assignments; ++i)
      population.add_assigned_rows(PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ALL);
    return population;
  }
};

using PopulationLimitTablesTest = EnglishUnitsTest;

TEST_F(PopulationLimitTablesTest, SetPointRowAssignments) {
  const std::string inconsistent = "Inconsistent population set-point row assignments.";
  const std::string wrong_set = "Invalid row set for selected population assigned row option.";
  const std::string shared_row = "Each row can only be assigned to one population set-point.";
  // An empty message stands for an accepted section; otherwise it is the exact sentence expected.
  // The row count is unsigned 32-bit because one case uses 4000000000, which a signed 32-bit
  // integer can't hold.
  struct SetPointCase {
    const char* what;
    uint32_t rows;
    std::vector<SetPoint> set_points;
    int extra_assignments;
    std::string message;
  };
  // The planter's row count decides what an option demands. With 8 rows, odd means 1, 3, 5 and 7,
  // so dropping 7 is refused. With 5 rows the middle row belongs to the left half, so left is 1 to
  // 3 and right is 4 and 5. Row 4 may appear twice on a 3-row planter because it lies past the
  // count, while the same repeat on 8 rows is refused.
  const SetPointCase cases[] = {
      {"odd rows 1 3 5 7", 8, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ODD, {1, 3, 5, 7}}}, 0, ""},
      {"odd rows 1 3 5", 8, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ODD, {1, 3, 5}}}, 0, wrong_set},
      {"left of 5", 5, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_LEFT, {1, 2, 3}}}, 0, ""},
      {"right of 5", 5, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_RIGHT, {4, 5}}}, 0, ""},
      {"right of 5 short", 5, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_RIGHT, {5}}}, 0, wrong_set},
      {"hybrid takes any rows", 8, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_HYBRID_A, {2, 7}}}, 0, ""},
      {"row 4 twice",
       8,
       {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {1, 4}},
        {PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {4, 6}}},
       0,
       shared_row},
      {"row past the planter twice",
       3,
       {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {4}},
        {PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {4}}},
       0,
       ""},
      {"a companion's huge row count stops at the longest list", 4000000000u,
       {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {1, 3}},
        {PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {2}}},
       0, ""},
      {"more assignments than lists",
       8,
       {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_CUSTOM, {1}}},
       1,
       inconsistent},
      {"no rows",
       0,
       {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ODD, {2}},
        {PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_EVEN, {2}}},
       0,
       ""},
      {"empty", 8, {}, 0, ""},
  };
  for (const SetPointCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new setup for each case keeps set points from piling up. It must stay alive until the
    // check has run, because the limits read the planter through its root during validation.
    PopulationSetup setup(c.rows, c.set_points, c.extra_assignments);
    const CTPlanterConfig& root = setup.root();
    const ValidationResult result = CTPlanterConfig_population_limits(root).validate(root.population());
    // Both halves of the verdict are compared, so neither a refusal without its sentence nor an
    // acceptance that carries text would pass.
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

// The limits keep a path to the root instead of a row count taken when they were built. The test
// shows this by counting the reads of the row count that happen while validate runs.
TEST_F(PopulationLimitTablesTest, TheSetPointRuleReadsTheRowsThroughTheRoot) {
  PopulationSetup setup(8, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ALL, {1, 2, 3, 4, 5, 6, 7, 8}}});
  const CTPlanterConfig& root = setup.root();
  const auto limits = CTPlanterConfig_population_limits(root);
  // Drops what was logged while the root and the limits were made. The log then holds the reads of
  // the validation line below, and building can't add to the count of ten.
  setup.log->fields.clear();
  EXPECT_TRUE(limits.validate(root.population()).ok);
  const CTField* const planter = CTPlanterConfig_planter_fd::instance();
  const CTField* const num_rows = PlanterConfig_CTPlanter_num_rows_fd::instance();
  const std::vector<const CTField*>& reads = setup.log->fields;
  std::vector<const CTField*> row_count_reads;
  // Collects the field read just before each read of the row count. The bound is written i + 1 <
  // size because size - 1 would wrap to a huge number on an empty log. For 8 rows the total is 1 +
  // 8 + 1 = 10 entries, each of them the root's planter field.
  for (std::size_t i = 0; i + 1 < reads.size(); ++i) {
    if (reads[i + 1] == num_rows) row_count_reads.push_back(reads[i]);
  }
  // One read for the set point, one per row and one that ends the loop, each
  // after the root's read of the planter section.
  EXPECT_EQ(row_count_reads, std::vector<const CTField*>(10, planter));
}

// Here the population wrapper stands alone, with no parent to lead to a planter, so
// validate_for_config is given the stored configuration as well. Rows 1, 3 and 5 are not all the
// odd rows of 8, but they are all the odd rows of 6.
TEST_F(PopulationLimitTablesTest, ABareConfigurationsSetPointsAreCheckedWhileItsTreeLives) {
  PopulationSetup setup(8, {{PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ODD, {1, 3, 5}}});
  // The wrapper is handed the addresses of the stored section and of this change message, so both
  // must outlive it.
  PlanterConfig_Population no_changes;
  const PlanterConfig_CTPopulation population(&setup.stored.population(), &no_changes, {}, nullptr);
  EXPECT_EQ(validate_for_config(CTPlanterConfig_population_limits, setup.stored, population).message,
            "Invalid row set for selected population assigned row option.");
  // The same wrapper is checked again after the count changes. It passes because the second call
  // works from the configuration as it stands now, not from the earlier count of 8.
  setup.stored.mutable_planter()->set_num_rows(6);
  EXPECT_TRUE(validate_for_config(CTPlanterConfig_population_limits, setup.stored, population).ok);
}

TEST(PopulationLimitTablesDeathTest, TheSetPointValidatorIsNotHandedOutOfItsTree) {
  // Other tests of the binary leave threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // In a debug build the statement must die with output that contains the name of the function to
  // use instead. With NDEBUG defined, the macro just runs the statement and expects no death.
  EXPECT_DEBUG_DEATH(limits_for_config(CTPlanterConfig_population_limits, PlanterConfig()), "validate_for_config");
}

// On a ground drive, modules that are all false count the same as no modules, and a single true
// one removes mode 0. The drive can narrow the choice further: the WPRISM case has a module and
// still offers mode 1 alone.
TEST_F(PopulationLimitTablesTest, ModesFollowTheDrivesAndLintrelModules) {
  struct ModeCase {
    PlanterConfig_Planter_DriveSystem drive;
    std::vector<bool> expected;
    std::vector<int> modes;
  };
  const ModeCase cases[] = {
      {PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_GROUND, {}, {0, 1, 2}},
      {PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_GROUND, {false, false}, {0, 1, 2}},
      {PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_GROUND, {false, true}, {1, 2}},
      {PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_KSORT, {}, {1}},
      {PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_WPRISM, {true}, {1}},
      {PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_OTHER, {}, {0, 1, 2}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.drive);
    LoggedRoot config;
    config.stored.mutable_planter()->set_drive_system(c.drive);
    for (const bool module : c.expected) config.stored.mutable_lintrel()->add_expected(module);
    const auto limits = PlanterConfig_CTPopulation_mode_limits(config.root());
    // The options are copied into plain integers to compare with the table. Vector equality
    // depends on order, so the expected modes must be listed in the order in which the options are
    // offered.
    std::vector<int> modes(limits.options.begin(), limits.options.end());
    EXPECT_EQ(modes, c.modes);
    // Each expected list is ascending and not empty, so a first element other than 0 means that
    // mode 0 is not offered. The refusal sentence is checked just for those cases.
    if (c.modes.front() != 0) {
      EXPECT_EQ(limits.validate(PlanterConfig_Population_Mode_POPULATION_MODE_SINGLE_SETTING).message,
                "The population mode is not one of the allowable options.");
    }
  }
  // The crop variant takes no root and accepts even 9, a number outside the modes listed above.
  EXPECT_TRUE(PlanterConfig_CTPopulation_mode_limits_crop().validate(static_cast<PlanterConfig_Population_Mode>(9)).ok);
}

TEST_F(PopulationLimitTablesTest, EachSectionIsReadThroughTheRootBeforeItsFields) {
  const CTField* const root_planter = CTPlanterConfig_planter_fd::instance();
  const CTField* const root_lintrel = CTPlanterConfig_lintrel_fd::instance();
  const CTField* const root_variable_rate = CTPlanterConfig_variable_rate_fd::instance();
  const CTField* const expected = PlanterConfig_CTLintrel_expected_fd::instance();
  const CTField* const config_mode = PlanterConfig_CTVariableRate_config_mode_fd::instance();
  const CTField* const planting = PlanterConfig_CTVariableRate_planting_drive_section_fd::instance();
  const CTField* const state = PlanterConfig_VariableRate_CTDriveSection_state_fd::instance();
  // The expected log is the exact sequence of reads. The variable-rate section appears twice
  // because the builder goes back to the root for each of the two fields it needs from it. The
  // modules appear once, although two are stored.
  const BuilderReads cases[] = {
      {"mode", [](const CTPlanterConfig& root) { PlanterConfig_CTPopulation_mode_limits(root); },
       {root_planter, PlanterConfig_CTPlanter_drive_system_fd::instance(), root_lintrel, expected}},
      {"liquid_rate", [](const CTPlanterConfig& root) { PlanterConfig_CTPopulation_liquid_rate_limits(root); },
       {root_variable_rate, config_mode, root_variable_rate, planting, state}},
  };
  for (const BuilderReads& c : cases) {
    SCOPED_TRACE(c.builder);
    LoggedRoot config;
    config.stored.mutable_lintrel()->add_expected(false);
    config.stored.mutable_lintrel()->add_expected(true);
    // The liquid-rate builder reads the state of a planting drive section, so one has to exist for
    // that last read to appear in the log.
    config.stored.mutable_variable_rate()->add_planting_drive_section();
    // The log isn't cleared first, so making the root must leave no entries of its own in it.
    c.build(config.root());
    EXPECT_EQ(config.log->fields, c.reads);
  }
}

// The state of the planting drive section picks the wording and the units. The second
// configuration has no such section and gets the liquid sentence.
TEST_F(PopulationLimitTablesTest, ThePresetRateIsGranularOrLiquid) {
  LoggedRoot granular_config;
  granular_config.stored.mutable_variable_rate()->add_planting_drive_section()->set_state(
      PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_GRANULAR);
  const CTPlanterConfig& granular = granular_config.root();
  LoggedRoot liquid_config;
  const CTPlanterConfig& liquid = liquid_config.root();
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(granular).validate(600.0).message,
            "The preset granular application rate must be between 0 and 500 lbs/acre.");
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(liquid).validate(600.0).message,
            "The preset liquid application rate must be between 0 and 500 gal/acre.");
  // The value checked stays in stored units, so 600 is refused in both systems and just the
  // sentence changes. The limit of 500 lbs/acre reads as 560 kg/hectare, and 500 gal/acre reads as
  // 4677 liters/hectare.
  metric_units_shown.store(1);
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(granular).validate(600.0).message,
            "The preset granular application rate must be between 0 and 560 kg/hectare.");
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(liquid).validate(600.0).message,
            "The preset liquid application rate must be between 0 and 4677 liters/hectare.");
}

// These builders take no root, so their limits don't depend on the rest of the configuration. The
// set point's upper bound is inclusive: 1000000.0 passes and 1000000.5 does not.
TEST_F(PopulationLimitTablesTest, FixedRows) {
  EXPECT_TRUE(PlanterConfig_CTPopulation_set_point_limits().validate(1000000.0).ok);
  EXPECT_TRUE(PlanterConfig_CTPopulation_singulation_adjustment_meter_revs_limits().validate(15u).ok);
  EXPECT_EQ(PlanterConfig_CTPopulation_singulation_adjustment_meter_revs_limits().validate(3u).message,
            "The population averaging window is not one of the allowable options.");
  EXPECT_EQ(PlanterConfig_CTPopulation_assigned_rows_limits()
                .validate(static_cast<PlanterConfig_Population_AssignedRows>(12))
                .message,
            "The population assigned rows is not one of the allowable options.");
  EXPECT_TRUE(PlanterConfig_Population_CTRowList_row_active_limits().validate(false).ok);
  metric_units_shown.store(1);
  // The argument is still in stored seeds per acre when metric is shown. The bound is converted
  // for the sentence: 1000000 times 2.471054 gives 2471054 seeds/hectare.
  EXPECT_EQ(PlanterConfig_CTPopulation_set_point_limits().validate(1000000.5).message,
            "The population set point must be between 0 and 2471054 seeds/hectare.");
}

}  // namespace
}  // namespace veltrin::config
