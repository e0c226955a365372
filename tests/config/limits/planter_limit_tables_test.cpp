// The planter section's limits: types by make, row counts by make and type,
// the row options tied to the per-row lists, and the fixed rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/logged_root.h"
#include "config/limits/display_units_test_base.h"
#include "config/limits/dependent/planter_limits.h"

namespace veltrin::config {
namespace {

// A planter section read through the root, every read logged.
struct PlanterSection : LoggedRoot {
  PlanterSection() = default;
  PlanterSection(PlanterConfig_Planter_PlanterMake make, PlanterConfig_Planter_PlanterType type) {
    planter.set_make(make);
    planter.set_type(type);
  }
  PlanterConfig_Planter& planter = *stored.mutable_planter();
};

const CTField* const kRootPlanter = CTPlanterConfig_planter_fd::instance();

using PlanterLimitTablesTest = EnglishUnitsTest;

TEST_F(PlanterLimitTablesTest, RowCountsFollowTheMakeAndType) {
  struct RowCountCase {
    PlanterConfig_Planter_PlanterMake make;
    PlanterConfig_Planter_PlanterType type;
    uint32_t rows;
    std::string message;
  };
  const std::string not_an_option = "The number of rows is not one of the allowable options.";
  const std::string invalid = "The number of rows is invalid.";
  const std::string custom_range = "The number of rows must be between 2 and 54.";
  const RowCountCase cases[] = {
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_DB, 54, ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_DB, 16,
       not_an_option},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD, 16,
       ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD, 54,
       not_an_option},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_SOR, 48,
       ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CNH, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CNH1225, 8,
       ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_WHITE_9000, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD,
       13, ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_KINZE, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD, 13,
       not_an_option},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_GREAT_PLAINS, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD,
       16, invalid},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CUSTOM, 2,
       ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CUSTOM, 54,
       ""},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CUSTOM, 55,
       custom_range},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_CUSTOM, 1,
       custom_range},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM, PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD, 16,
       invalid},
  };
  for (const RowCountCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "make " << c.make << " type " << c.type << " rows " << c.rows);
    PlanterSection section(c.make, c.type);
    const ValidationResult result = PlanterConfig_CTPlanter_num_rows_limits(section.root()).validate(c.rows);
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

TEST_F(PlanterLimitTablesTest, EachReadOfAPlanterFieldFollowsTheRootsReadOfTheSection) {
  const BuilderReads cases[] = {
      {"type", [](const CTPlanterConfig& root) { PlanterConfig_CTPlanter_type_limits(root); },
       {kRootPlanter, PlanterConfig_CTPlanter_make_fd::instance()}},
      {"num_rows", [](const CTPlanterConfig& root) { PlanterConfig_CTPlanter_num_rows_limits(root); },
       {kRootPlanter, PlanterConfig_CTPlanter_type_fd::instance(), kRootPlanter,
        PlanterConfig_CTPlanter_make_fd::instance()}},
      {"active_rows", [](const CTPlanterConfig& root) { PlanterConfig_CTPlanter_active_rows_limits(root); },
       {kRootPlanter, PlanterConfig_CTPlanter_row_active_fd::instance(), kRootPlanter,
        PlanterConfig_CTPlanter_num_rows_fd::instance()}},
      {"exit1_rows", [](const CTPlanterConfig& root) { PlanterConfig_CTPlanter_exit1_rows_limits(root); },
       {kRootPlanter, PlanterConfig_CTPlanter_row_exit_location_fd::instance(), kRootPlanter,
        PlanterConfig_CTPlanter_num_rows_fd::instance()}},
      {"exit2_rows", [](const CTPlanterConfig& root) { PlanterConfig_CTPlanter_exit2_rows_limits(root); },
       {kRootPlanter, PlanterConfig_CTPlanter_row_exit_location_fd::instance(), kRootPlanter,
        PlanterConfig_CTPlanter_num_rows_fd::instance()}},
  };
  for (const BuilderReads& c : cases) {
    SCOPED_TRACE(c.builder);
    PlanterSection section;
    c.build(section.root());
    EXPECT_EQ(section.log->fields, c.reads);
  }
}

TEST_F(PlanterLimitTablesTest, TypesFollowTheMakeAndLeaveTheSectionUnchanged) {
  PlanterSection section;
  section.planter.set_make(PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CNH);
  const PlanterConfig before = section.stored;
  const auto limits = PlanterConfig_CTPlanter_type_limits(section.root());
  std::vector<int> options;
  for (const auto option : limits.options) options.push_back(option);
  EXPECT_EQ(options, (std::vector<int>{0, 3, 12, 14, 15, 16, 17, 18}));
  EXPECT_EQ(section.stored.SerializeAsString(), before.SerializeAsString());
  EXPECT_EQ(section.changes.ByteSizeLong(), 0u);

  PlanterSection great_plains(PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_GREAT_PLAINS,
                                    PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD);
  EXPECT_EQ(PlanterConfig_CTPlanter_type_limits(great_plains.root())
                .validate(PlanterConfig_Planter_PlanterType_PLANTER_TYPE_STD)
                .message,
            "The planter type is not one of the allowable options.");
  EXPECT_TRUE(PlanterConfig_CTPlanter_type_limits(great_plains.root())
                  .validate(PlanterConfig_Planter_PlanterType_PLANTER_TYPE_YPTR)
                  .ok);
}

TEST_F(PlanterLimitTablesTest, RowOptionsMatchTheirPerRowLists) {
  struct RowOptionCase {
    const char* what;
    std::vector<bool> active;
    std::vector<uint32_t> exits;
    ValueLimits<PlanterConfig_ActiveRows> (*builder)(const CTPlanterConfig&);
    PlanterConfig_ActiveRows option;
    bool ok;
  };
  const RowOptionCase cases[] = {
      {"odd rows active",
       {true, false, true, false, true, false},
       {},
       &PlanterConfig_CTPlanter_active_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD,
       true},
      {"one odd row off",
       {true, false, true, false, false, false},
       {},
       &PlanterConfig_CTPlanter_active_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD,
       false},
      {"an even row on",
       {true, true, true, false, true, false},
       {},
       &PlanterConfig_CTPlanter_active_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD,
       false},
      {"exit 2 right",
       {},
       {1, 1, 1, 2, 2},
       &PlanterConfig_CTPlanter_exit2_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_RIGHT,
       true},
      {"exit 1 left",
       {},
       {1, 1, 1, 2, 2},
       &PlanterConfig_CTPlanter_exit1_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_LEFT,
       true},
      {"exit 1 right",
       {},
       {1, 1, 1, 2, 2},
       &PlanterConfig_CTPlanter_exit1_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_RIGHT,
       false},
      {"custom always",
       {},
       {2, 1},
       &PlanterConfig_CTPlanter_exit1_rows_limits,
       PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM,
       true},
  };
  for (const RowOptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterSection section;
    section.planter.set_num_rows(static_cast<uint32_t>(c.active.size() + c.exits.size()));
    for (const bool row : c.active) section.planter.add_row_active(row);
    for (const uint32_t exit : c.exits) section.planter.add_row_exit_location(exit);
    const ValidationResult result = c.builder(section.root()).validate(c.option);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.message, c.ok ? "" : "Invalid row set for selected row option.");
  }
  PlanterSection section;
  const auto limits = PlanterConfig_CTPlanter_exit2_rows_limits(section.root());
  EXPECT_EQ(limits.get_display_name(), "exit 2 rows");
  EXPECT_EQ(limits.validate(static_cast<PlanterConfig_ActiveRows>(7)).message,
            "The exit 2 rows is not one of the allowable options.");
}

TEST_F(PlanterLimitTablesTest, ABareConfigurationsRowOptionIsCheckedWhileItsTreeLives) {
  PlanterConfig config;
  PlanterConfig_Planter& planter = *config.mutable_planter();
  planter.set_num_rows(4);
  for (const bool active : {true, false, true, false}) planter.add_row_active(active);
  for (const uint32_t exit : {1u, 2u, 1u, 2u}) planter.add_row_exit_location(exit);
  struct BareCase {
    const char* what;
    ValueLimits<PlanterConfig_ActiveRows> (*builder)(const CTPlanterConfig&);
    PlanterConfig_ActiveRows option;
    bool ok;
  };
  const BareCase cases[] = {
      {"active odd", PlanterConfig_CTPlanter_active_rows_limits, PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD, true},
      {"active even", PlanterConfig_CTPlanter_active_rows_limits, PlanterConfig_ActiveRows_ACTIVE_ROWS_EVEN, false},
      {"exit 1 odd", PlanterConfig_CTPlanter_exit1_rows_limits, PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD, true},
      {"exit 2 odd", PlanterConfig_CTPlanter_exit2_rows_limits, PlanterConfig_ActiveRows_ACTIVE_ROWS_ODD, false},
      {"exit 2 even", PlanterConfig_CTPlanter_exit2_rows_limits, PlanterConfig_ActiveRows_ACTIVE_ROWS_EVEN, true},
  };
  for (const BareCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ValidationResult result = validate_for_config(c.builder, config, c.option);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.message, c.ok ? "" : "Invalid row set for selected row option.");
  }
}

TEST(PlanterLimitTablesDeathTest, ARowOptionValidatorIsNotHandedOutOfItsTree) {
  // Other tests of the binary leave threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const PlanterConfig config;
  EXPECT_DEBUG_DEATH(limits_for_config(PlanterConfig_CTPlanter_active_rows_limits, config), "validate_for_config");
  EXPECT_DEBUG_DEATH(limits_for_config(PlanterConfig_CTPlanter_exit1_rows_limits, config), "validate_for_config");
}

TEST_F(PlanterLimitTablesTest, FixedRows) {
  struct FixedPlanterCase {
    const char* what;
    ValidationResult result;
    int metric;
    std::string message;
  };
  metric_units_shown.store(1);
  const ValidationResult metric_width = PlanterConfig_CTPlanter_effective_planter_width_limits().validate(0.5f);
  const ValidationResult metric_spacing = PlanterConfig_CTPlanter_row_spacing_limits().validate(5.0f);
  metric_units_shown.store(0);
  const FixedPlanterCase cases[] = {
      {"output -1", PlanterConfig_CTPlanter_row_tk_output_limits().validate(-1), 0, ""},
      {"output 63", PlanterConfig_CTPlanter_row_tk_output_limits().validate(63), 0, ""},
      {"output 64", PlanterConfig_CTPlanter_row_tk_output_limits().validate(64), 0,
       "The row output must be between -1 and 63."},
      {"output -2", PlanterConfig_CTPlanter_row_tk_output_limits().validate(-2), 0,
       "The row output must be between -1 and 63."},
      {"width 0.5", PlanterConfig_CTPlanter_effective_planter_width_limits().validate(0.5f), 0,
       "The effective planter width must be between 1 and 540 ft."},
      {"width 540", PlanterConfig_CTPlanter_effective_planter_width_limits().validate(540.0f), 0, ""},
      {"width metric", metric_width, 1, "The effective planter width must be between 0 and 165 m."},
      {"spacing metric", metric_spacing, 1, "The row spacing must be between 15 and 610 cm."},
      {"exit location 3", PlanterConfig_CTPlanter_row_exit_location_limits().validate(3u), 0,
       "The row exit location must be between 0 and 2."},
      {"y offset", PlanterConfig_CTPlanter_row_y_offset_limits().validate(-251.0f), 0,
       "The row Y-offset must be between -250 and 250 ft."},
      {"make 7", PlanterConfig_CTPlanter_make_limits().validate(static_cast<PlanterConfig_Planter_PlanterMake>(7)), 0,
       "The planter make is not one of the allowable options."},
      {"drive other",
       PlanterConfig_CTPlanter_drive_system_limits().validate(PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_OTHER), 0,
       ""},
      {"custom meter", PlanterConfig_CTPlanter_meter_type_name_limits().validate(std::string("x")), 0, ""},
  };
  for (const FixedPlanterCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result.ok, c.message.empty());
    EXPECT_EQ(c.result.message, c.message);
  }
}

}  // namespace
}  // namespace veltrin::config
