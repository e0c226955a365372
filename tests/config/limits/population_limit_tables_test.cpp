// The population limits: modes by drive system and Lintrel modules, the
// preset rate's units, the set-point rule, and the fixed rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/limits/limit_tables.h"
#include "config/limits/display_units_test_base.h"
#include "config/limits/population_limits.h"

namespace veltrin::config {
namespace {

using Assigned = PlanterConfig_Population_AssignedRows;

struct SetPoint {
  Assigned assigned;
  std::vector<int> active_rows;  // 1-based
};

// A planter of `rows` rows and a population section with the set points,
// the wrappers made over the filled messages.
struct PopulationSetup {
  PopulationSetup(uint32_t rows, const std::vector<SetPoint>& set_points, int extra_assignments = 0)
      : population_stored(filled(set_points, extra_assignments)) {
    planter_stored.set_num_rows(rows);
  }
  static PlanterConfig_Population filled(const std::vector<SetPoint>& set_points, int extra_assignments) {
    PlanterConfig_Population population;
    for (const SetPoint& point : set_points) {
      population.add_set_point(30000);
      population.add_assigned_rows(point.assigned);
      auto* list = population.add_row_list();
      for (const int row : point.active_rows) {
        while (list->row_active_size() < row) list->add_row_active(false);
        list->set_row_active(row - 1, true);
      }
    }
    for (int i = 0; i < extra_assignments; ++i)
      population.add_assigned_rows(PlanterConfig_Population_AssignedRows_ASSIGNED_ROWS_ALL);
    return population;
  }
  PlanterConfig_Planter planter_stored;
  PlanterConfig_Planter planter_changes;
  PlanterConfig_CTPlanter planter{&planter_stored, &planter_changes, {}, nullptr};
  PlanterConfig_Population population_stored;
  PlanterConfig_Population population_changes;
  PlanterConfig_CTPopulation population{&population_stored, &population_changes, {}, nullptr};
};

using PopulationLimitTablesTest = EnglishUnitsTest;

TEST_F(PopulationLimitTablesTest, SetPointRowAssignments) {
  const std::string inconsistent = "Inconsistent population set-point row assignments.";
  const std::string wrong_set = "Invalid row set for selected population assigned row option.";
  const std::string shared_row = "Each row can only be assigned to one population set-point.";
  struct SetPointCase {
    const char* what;
    uint32_t rows;
    std::vector<SetPoint> set_points;
    int extra_assignments;
    std::string message;
  };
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
    const PopulationSetup setup(c.rows, c.set_points, c.extra_assignments);
    const ValidationResult result = CTPlanterConfig_population_limits(setup.planter).validate(setup.population);
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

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
    PlanterConfig_Planter planter_stored;
    PlanterConfig_Planter planter_changes;
    planter_stored.set_drive_system(c.drive);
    PlanterConfig_Lintrel lintrel_stored;
    PlanterConfig_Lintrel lintrel_changes;
    for (const bool module : c.expected) lintrel_stored.add_expected(module);
    const PlanterConfig_CTPlanter planter{&planter_stored, &planter_changes, {}, nullptr};
    const PlanterConfig_CTLintrel lintrel{&lintrel_stored, &lintrel_changes, {}, nullptr};
    const auto limits = PlanterConfig_CTPopulation_mode_limits(planter, lintrel);
    std::vector<int> modes(limits.options.begin(), limits.options.end());
    EXPECT_EQ(modes, c.modes);
    if (c.modes.front() != 0) {
      EXPECT_EQ(limits.validate(PlanterConfig_Population_Mode_POPULATION_MODE_SINGLE_SETTING).message,
                "The population mode is not one of the allowable options.");
    }
  }
  EXPECT_TRUE(PlanterConfig_CTPopulation_mode_any_limits().validate(static_cast<PlanterConfig_Population_Mode>(9)).ok);
}

TEST_F(PopulationLimitTablesTest, ThePresetRateIsGranularOrLiquid) {
  PlanterConfig_VariableRate granular_stored;
  granular_stored.add_planting_drive_section()->set_state(
      PlanterConfig_VariableRate_DriveSection_State_VR_DRIVE_STATE_GRANULAR);
  PlanterConfig_VariableRate changes;
  const PlanterConfig_CTVariableRate granular{&granular_stored, &changes, {}, nullptr};
  PlanterConfig_VariableRate liquid_stored;
  PlanterConfig_VariableRate liquid_changes;
  const PlanterConfig_CTVariableRate liquid{&liquid_stored, &liquid_changes, {}, nullptr};
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(granular).validate(600.0).message,
            "The preset granular application rate must be between 0 and 500 lbs/acre.");
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(liquid).validate(600.0).message,
            "The preset liquid application rate must be between 0 and 500 gal/acre.");
  metric_display_units.store(1);
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(granular).validate(600.0).message,
            "The preset granular application rate must be between 0 and 560 kg/hectare.");
  EXPECT_EQ(PlanterConfig_CTPopulation_liquid_rate_limits(liquid).validate(600.0).message,
            "The preset liquid application rate must be between 0 and 4677 liters/hectare.");
}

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
  metric_display_units.store(1);
  EXPECT_EQ(PlanterConfig_CTPopulation_set_point_limits().validate(1000000.5).message,
            "The population set point must be between 0 and 2471054 seeds/hectare.");
}

}  // namespace
}  // namespace veltrin::config
