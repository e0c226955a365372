// The swath control chain: styles by drive system, clutch types by style,
// the section count by style and clutch, row sections up to the count; and
// the fixed swath rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/limits/limit_tables.h"
#include "config/limits/logged_root.h"
#include "config/limits/display_units_test_base.h"
#include "config/limits/dependent/swath_control_limits.h"

namespace veltrin::config {
namespace {

// Checks the sentences and bounds that the swath control tables give for small configurations
// built in memory. SwathSection writes a style, a clutch and a count into the stored message, and
// the table functions then read them back through root(). Most checks build a limits record,
// validate one value just inside or outside a bound, and compare the result's text. The read-order
// test instead ignores the record and compares the fields noted in the log. Fixed rows take no
// configuration, so their outcome depends on the value and, for the wording, on the unit flag.
struct SwathSection : LoggedRoot {
  SwathSection(PlanterConfig_SwathControl_ControlStyle style, PlanterConfig_SwathControl_ClutchType clutch,
               uint32_t count = 0) {
    PlanterConfig_SwathControl& swath = *stored.mutable_swath_control();
    swath.set_control_style(style);
    swath.set_clutch_type(clutch);
    swath.set_section_count(count);
  }
};

constexpr auto kDisabled = PlanterConfig_SwathControl_ControlStyle_CONTROL_DISABLED;
constexpr auto kRowClutches = PlanterConfig_SwathControl_ControlStyle_CONTROL_ROW_CLUTCHES;
constexpr auto kDriveline = PlanterConfig_SwathControl_ControlStyle_CONTROL_DRIVELINE_DISCONNECTS;
constexpr auto kKRotorStyle = PlanterConfig_SwathControl_ControlStyle_CONTROL_KROTOR;
constexpr auto kNoClutch = PlanterConfig_SwathControl_ClutchType_CLUTCH_TYPE_DISABLED;
constexpr auto kHarness = PlanterConfig_SwathControl_ClutchType_CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
constexpr auto kRelay = PlanterConfig_SwathControl_ClutchType_CLUTCH_TYPE_RELAY_MODULE_HARNESS;

using SwathControlLimitTablesTest = EnglishUnitsTest;

// The limits are built anew for every check, because the options are chosen from the drive system
// at the moment of the call. A record kept from before the change would still hold the old styles.
TEST_F(SwathControlLimitTablesTest, StylesFollowTheDriveSystem) {
  LoggedRoot config;
  PlanterConfig_Planter& stored = *config.stored.mutable_planter();
  // Despite its name this is the root of the whole configuration. It is taken before the drive
  // system is set, and the later checks still see the change, so it reads through to the stored
  // message.
  const CTPlanterConfig& planter = config.root();
  const std::string not_an_option = "The swath control style is not one of the allowable options.";
  EXPECT_TRUE(PlanterConfig_CTSwathControl_control_style_limits(planter).validate(kRowClutches).ok);
  EXPECT_EQ(PlanterConfig_CTSwathControl_control_style_limits(planter).validate(kKRotorStyle).message, not_an_option);
  // This swaps the outcome of the two checks above: row clutches drop out and kRotor comes in.
  // Disabled stays available.
  stored.set_drive_system(PlanterConfig_Planter_DriveSystem_DRIVE_SYSTEM_KSORT);
  EXPECT_EQ(PlanterConfig_CTSwathControl_control_style_limits(planter).validate(kRowClutches).message, not_an_option);
  EXPECT_TRUE(PlanterConfig_CTSwathControl_control_style_limits(planter).validate(kKRotorStyle).ok);
  EXPECT_TRUE(PlanterConfig_CTSwathControl_control_style_limits(planter).validate(kDisabled).ok);
}

// Every case starts from its own configuration and tests one link of the chain. Where a bound
// matters, neighbouring cases take the last accepted value and the first refused one, such as 3
// and 4 for the harness.
TEST_F(SwathControlLimitTablesTest, TheChainOfStyleClutchCountAndRowSection) {
  struct SwathCase {
    const char* what;
    PlanterConfig_SwathControl_ControlStyle style;
    PlanterConfig_SwathControl_ClutchType clutch;
    // The section count stored in the configuration, not the value being validated. It matters to
    // the row section cases, whose upper bound it sets.
    uint32_t count;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They may
    // still name constants such as kNoClutch, which live at namespace scope.
    ValidationResult (*check)(const CTPlanterConfig&);
    // Empty means the value must pass; otherwise the exact sentence of the refusal.
    std::string message;
  };
  const SwathCase cases[] = {
      {"disabled takes no clutch", kDisabled, kNoClutch, 0,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_clutch_type_limits(s).validate(kNoClutch);
       },
       ""},
      {"disabled refuses air", kDisabled, kNoClutch, 0,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_clutch_type_limits(s).validate(
             PlanterConfig_SwathControl_ClutchType_CLUTCH_TYPE_AIR);
       },
       "The swath clutch type is not one of the allowable options."},
      {"kRotor custom", kKRotorStyle, kNoClutch, 0,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_clutch_type_limits(s).validate(
             PlanterConfig_SwathControl_ClutchType_CLUTCH_TYPE_KROTOR_CUSTOM);
       },
       ""},
      {"harness 3", kDriveline, kHarness, 0,
       [](const CTPlanterConfig& s) {
         // The upper bound is inclusive: three sections pass with the three-output harness, and
         // four are refused in the next case.
         return PlanterConfig_CTSwathControl_section_count_limits(s).validate(3u);
       },
       ""},
      {"harness 4", kDriveline, kHarness, 0,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_section_count_limits(s).validate(4u);
       },
       "The swath section count must be between 0 and 3."},
      {"relay 55", kDriveline, kRelay, 0,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_section_count_limits(s).validate(55u);
       },
       "The swath section count must be between 0 and 54."},
      {"harness clutch under row clutches", kRowClutches, kHarness, 0,
       [](const CTPlanterConfig& s) {
         // The stored clutch is the harness, yet 54 passes. The harness's cap of 3 applies under
         // the driveline style and must not leak into row clutches.
         return PlanterConfig_CTSwathControl_section_count_limits(s).validate(54u);
       },
       ""},
      {"8 sections: 8", kRowClutches, kNoClutch, 8,
       [](const CTPlanterConfig& s) {
         // The stored count is the highest row section: with 8 stored, 8 passes and 9 is refused.
         return PlanterConfig_CTSwathControl_row_swath_section_limits(s).validate(8);
       },
       ""},
      {"8 sections: 9", kRowClutches, kNoClutch, 8,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_row_swath_section_limits(s).validate(9);
       },
       "The row swath section must be between -1 and 8."},
      {"no sections: -1", kRowClutches, kNoClutch, 0,
       [](const CTPlanterConfig& s) {
         // With a count of 0 the range shrinks to -1 through 0 but does not become empty, so -1
         // must still pass and 1 must fail.
         return PlanterConfig_CTSwathControl_row_swath_section_limits(s).validate(-1);
       },
       ""},
      {"no sections: 1", kRowClutches, kNoClutch, 0,
       [](const CTPlanterConfig& s) {
         return PlanterConfig_CTSwathControl_row_swath_section_limits(s).validate(1);
       },
       "The row swath section must be between -1 and 0."},
  };
  for (const SwathCase& c : cases) {
    SCOPED_TRACE(c.what);
    SwathSection section(c.style, c.clutch, c.count);
    const ValidationResult result = c.check(section.root());
    // Success is derived from the expected text, so a refusal with an empty sentence or a pass
    // that carries text fails the case.
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

// Pins which fields each table function reads and in what order. A change that gives the same
// limits but reads a field earlier, twice or needlessly breaks this test.
TEST_F(SwathControlLimitTablesTest, EachReadOfASwathFieldFollowsTheRootsReadOfTheSection) {
  const CTField* const planter = CTPlanterConfig_planter_fd::instance();
  const CTField* const swath = CTPlanterConfig_swath_control_fd::instance();
  const CTField* const style = PlanterConfig_CTSwathControl_control_style_fd::instance();
  struct ReadOrderCase {
    const char* builder;
    PlanterConfig_SwathControl_ControlStyle style;
    void (*build)(const CTPlanterConfig&);
    // Fields are compared by address, which works because instance() supplies the same object to
    // the table and to the log.
    std::vector<const CTField*> reads;
  };
  // The driveline case lists the swath section twice: it is read from the root once for the style
  // and again for the clutch. Row clutches stop after the style, since the clutch does not affect
  // their count.
  const ReadOrderCase cases[] = {
      {"control_style", kRowClutches,
       [](const CTPlanterConfig& root) { PlanterConfig_CTSwathControl_control_style_limits(root); },
       {planter, PlanterConfig_CTPlanter_drive_system_fd::instance()}},
      {"clutch_type", kRowClutches,
       [](const CTPlanterConfig& root) { PlanterConfig_CTSwathControl_clutch_type_limits(root); }, {swath, style}},
      {"section_count, row clutches", kRowClutches,
       [](const CTPlanterConfig& root) { PlanterConfig_CTSwathControl_section_count_limits(root); }, {swath, style}},
      {"section_count, driveline", kDriveline,
       [](const CTPlanterConfig& root) { PlanterConfig_CTSwathControl_section_count_limits(root); },
       {swath, style, swath, PlanterConfig_CTSwathControl_clutch_type_fd::instance()}},
      {"row_swath_section", kDriveline,
       [](const CTPlanterConfig& root) { PlanterConfig_CTSwathControl_row_swath_section_limits(root); },
       {swath, PlanterConfig_CTSwathControl_section_count_fd::instance()}},
  };
  for (const ReadOrderCase& c : cases) {
    SCOPED_TRACE(c.builder);
    SwathSection section(c.style, kHarness);
    // The returned limits are dropped; building them is what causes the reads.
    c.build(section.root());
    EXPECT_EQ(section.log->fields, c.reads);
  }
}

TEST_F(SwathControlLimitTablesTest, FixedRows) {
  // The value counts hundredths: 1000 is the 10.00 of the sentence and passes, while 1001 is 10.01
  // and is refused.
  EXPECT_TRUE(PlanterConfig_CTSwathControl_coverage_offset_limits().validate(1000u).ok);
  EXPECT_EQ(PlanterConfig_CTSwathControl_coverage_offset_limits().validate(1001u).message,
            "The swath coverage offset must be between 0.00 and 10.00.");
  // Stop delay and start delay differ at the low end: -1 is accepted for stopping and refused for
  // starting.
  EXPECT_TRUE(PlanterConfig_CTSwathControl_stop_delay_limits().validate(-1.0f).ok);
  EXPECT_EQ(PlanterConfig_CTSwathControl_start_delay_limits().validate(-1.0f).message,
            "The swath control start delay must be between 0 and 5 seconds.");
  EXPECT_EQ(PlanterConfig_CTSwathControl_row_physical_output_limits().validate(55).message,
            "The row swath physical output must be between -1 and 54.");
  EXPECT_EQ(PlanterConfig_CTSwathControl_delay_cal_meter_rps_recommendation_limits().validate(11.0f).message,
            "The swath control delay meter speed recommendation must be between -1 and 10 rev/s.");
  EXPECT_TRUE(PlanterConfig_CTSwathControl_control_plan_sim_headlands_limits().validate(true).ok);
  // Switched after the checks above, since the flag changes how the sentences below are worded.
  metric_units_shown.store(1);
  EXPECT_EQ(PlanterConfig_CTSwathControl_simulated_headlands_width_limits().validate(501.0f).message,
            "The simulated headlands width must be between 0 and 152 m.");
  // 16 is refused although the sentence allows up to 24 km/h. The value is checked in its own unit
  // and the bounds are converted for the text alone.
  EXPECT_EQ(PlanterConfig_CTSwathControl_clutch_cal_speed_limits().validate(16.0f).message,
            "The swath clutch calibration speed must be between 0 and 24 km/h.");
  // The coverage offset reads the same under metric display as it did above, so its bounds must
  // not be converted.
  EXPECT_EQ(PlanterConfig_CTSwathControl_coverage_offset_limits().validate(1001u).message,
            "The swath coverage offset must be between 0.00 and 10.00.");
}

}  // namespace
}  // namespace veltrin::config
