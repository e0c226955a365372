// The planter upgrade: which version steps a file version runs, what each
// step changes, and the normalisations every load runs.
#include "config/upgrade/planter_upgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/upgrade/planter_normalise.h"
#include "config/planter/row_flags.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;
using Product = PlanterConfig_Fertility_Product;

// Parts are compared in the order major, minor, patch. Majors run from small numbers such as 9
// straight to years such as 2015, so a year-based version sorts after all the small ones.
struct PlanterUpgradeVersion {
  int major;
  int minor;
  int patch;
};

// Takes the configuration by value, so a test can upgrade the same starting configuration several
// times from different versions.
PlanterConfig planter_upgraded(PlanterConfig config, PlanterUpgradeVersion version) {
  upgrade_planter_config(&config, version.major, version.minor, version.patch);
  return config;
}

// The version just below major.minor.patch among the versions a file can carry.
PlanterUpgradeVersion planter_version_below(PlanterUpgradeVersion bound) {
  // When a part is 0 the next higher part is lowered and 999 stands for the largest value below
  // it. 4.0.2 gives 4.0.1, 7.62.0 gives 7.61.999 and 5.0.0 gives 4.999.999.
  if (bound.patch > 0) return {bound.major, bound.minor, bound.patch - 1};
  if (bound.minor > 0) return {bound.major, bound.minor - 1, 999};
  return {bound.major - 1, 999, 999};
}

// Asks for the list of selected steps without running any of them, so selection can be checked
// apart from what a step changes.
bool planter_step_runs(int step, PlanterUpgradeVersion version) {
  const std::vector<int> steps = planter_upgrade_steps(version.major, version.minor, version.patch);
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

// A bound is exclusive: the step runs for files older than it and no longer for a file of exactly
// that version. Each prepare function stores a value that the step must overwrite, so an untouched
// field cannot pass. Step 23 is not in this table because it applies to a window of versions
// instead of everything below a bound; the next test covers it.
TEST(PlanterUpgradeTest, EachStepRunsJustBelowItsBoundAndNotAtIt) {
  struct Case {
    int step;
    PlanterUpgradeVersion bound;
    std::function<void(PlanterConfig&)> prepare;
    std::function<void(const PlanterConfig&)> check;
  };
  const Case cases[] = {
      {1,
       {3, 61, 26},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_integral_constant(0.7f); },
       [](const PlanterConfig& c) {
         // Only the integral constant was prepared. The step must write the proportional constant
         // as well, whether or not the file holds one.
         EXPECT_FLOAT_EQ(c.lintrel().integral_constant(), 0.1f);
         EXPECT_FLOAT_EQ(c.lintrel().proportional_constant(), 0.3f);
       }},
      {2,
       {4, 0, 2},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_min_accel_to_use_radar_speed(9); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.lintrel().min_accel_to_use_radar_speed(), 1.5f); }},
      {3,
       {4, 0, 24},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_pwm_min_duty_cycle(3); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.lintrel().pwm_min_duty_cycle(), 15); }},
      {4,
       {4, 0, 30},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_startup_pwm_hold_pct(1); },
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.lintrel().startup_pwm_hold_pct(), 40);
         EXPECT_TRUE(c.lintrel().has_startup_pwm_bump_pct());
       }},
      {5,
       {4, 0, 35},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_at_speed_accel_threshold(7); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.lintrel().at_speed_accel_threshold(), 1.5f); }},
      {6,
       {4, 5, 5},
       [](PlanterConfig& c) { c.mutable_variable_rate()->set_population_target_reduction_pct(12); },
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.variable_rate().population_target_reduction_pct(), 0);
         // The presence check matters here: a field that was merely cleared could also read as 0,
         // but the step has to store the 0 explicitly.
         EXPECT_TRUE(c.variable_rate().has_population_target_reduction_pct());
       }},
      {7,
       {4, 5, 6},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_clutch_active_duty_cycle(20); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.lintrel().clutch_active_duty_cycle(), 100); }},
      {8,
       {4, 6, 7},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_pwm_max_duty_cycle(50); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.lintrel().pwm_max_duty_cycle(), 90); }},
      {9,
       {4, 6, 14},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_accel_integral_threshold(3); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.lintrel().accel_integral_threshold(), 50); }},
      {10,
       {4, 6, 41},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_max_stop_vrd_accel_speed(1); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.lintrel().max_stop_vrd_accel_speed(), 4.5f); }},
      {11,
       {4, 7, 49},
       [](PlanterConfig& c) {
         c.mutable_swath_control()->set_timing_cal_mode(PlanterConfig_SwathControl::TIMING_CAL_MODE_AUTO);
       },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.swath_control().timing_cal_mode(), PlanterConfig_SwathControl::TIMING_CAL_MODE_DISABLED);
       }},
      {12,
       {5, 0, 0},
       [](PlanterConfig& c) { c.mutable_lintrel()->set_adjust_control_by_radius(true); },
       [](const PlanterConfig& c) { EXPECT_FALSE(c.lintrel().adjust_control_by_radius()); }},
      {13,
       {5, 50, 13},
       [](PlanterConfig& c) {
         // In a fluid section the old gear ratio moves to the pump ratio and the gear ratio itself
         // becomes 1. The seeding section starts with the same 7.5 and must keep it, which shows
         // that the state decides.
         DriveSection* fluid = c.mutable_variable_rate()->add_planting_drive_section();
         fluid->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
         fluid->set_gear_ratio(7.5f);
         DriveSection* seeding = c.mutable_variable_rate()->add_planting_drive_section();
         seeding->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
         seeding->set_gear_ratio(7.5f);
       },
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.variable_rate().planting_drive_section(0).pump_liquid_ratio(), 7.5f);
         EXPECT_FLOAT_EQ(c.variable_rate().planting_drive_section(0).gear_ratio(), 1.0f);
         EXPECT_FLOAT_EQ(c.variable_rate().planting_drive_section(1).gear_ratio(), 7.5f);
       }},
      {14,
       {7, 7, 4},
       [](PlanterConfig& c) {
         // Three sections are needed to show the range of the step: index 0 keeps its 10 pulses,
         // while 1 and 2 both go to 100, so the change is not limited to the second one.
         for (int i = 0; i < 3; ++i) {
           DriveSection* section = c.mutable_variable_rate()->add_sidedress_drive_section();
           section->set_brand(DriveSection::VR_DRIVE_BRAND_CUSTOM);
           section->set_encoder_pulses_per_rev(10);
         }
       },
       [](const PlanterConfig& c) {
         // The first section is never looked at.
         EXPECT_EQ(c.variable_rate().sidedress_drive_section(0).encoder_pulses_per_rev(), 10u);
         EXPECT_EQ(c.variable_rate().sidedress_drive_section(1).encoder_pulses_per_rev(), 100u);
         EXPECT_EQ(c.variable_rate().sidedress_drive_section(2).encoder_pulses_per_rev(), 100u);
       }},
      {15,
       {7, 62, 0},
       [](PlanterConfig& c) { c.mutable_population()->set_singulation_adjustment_meter_revs(4); },
       [](const PlanterConfig& c) { EXPECT_EQ(c.population().singulation_adjustment_meter_revs(), 15u); }},
      {16,
       {7, 68, 0},
       [](PlanterConfig& c) { c.mutable_srm()->set_alternator_active_override(false); },
       [](const PlanterConfig& c) { EXPECT_TRUE(c.srm().alternator_active_override()); }},
      {17,
       {7, 72, 1},
       [](PlanterConfig& c) {
         c.mutable_srm()->set_turning_rate_comp_mode(PlanterConfig_SRM::TURNING_RATE_COMP_OFF);
         c.mutable_srm()->set_turn_rate_source(PlanterConfig_SRM::TURN_RATE_SOURCE_GPS_ONLY);
       },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.srm().turning_rate_comp_mode(), PlanterConfig_SRM::TURNING_RATE_COMP_ON);
         // The source is removed, not set to another value, so later readers get the field's
         // default.
         EXPECT_FALSE(c.srm().has_turn_rate_source());
       }},
      {18,
       {8, 51, 106},
       [](PlanterConfig& c) { c.mutable_vellox()->set_auto_unjam_enabled(false); },
       [](const PlanterConfig& c) {
         EXPECT_TRUE(c.vellox().auto_unjam_enabled());
         // This field was not prepared, so its presence proves that the step writes it in addition
         // to the unjam setting.
         EXPECT_TRUE(c.vellox().has_stop_when_lifted());
       }},
      {19,
       {9, 0, 0},
       [](PlanterConfig& c) { c.mutable_kalvorn()->set_disable_low_supply_pressure_popup(true); },
       [](const PlanterConfig& c) { EXPECT_FALSE(c.kalvorn().disable_low_supply_pressure_popup()); }},
      {20,
       {2015, 2, 0},
       [](PlanterConfig& c) {
         c.mutable_variable_rate()->add_planting_serial_drive()->set_use_current_population(true);
         // With 2 rows, the entries at indexes 2 and 3 lie past the last row. They become -1 and
         // the list keeps its length: 0, 1, 1, 2 turns into 0, 1, -1, -1.
         c.mutable_planter()->set_num_rows(2);
         for (int section : {0, 1, 1, 2}) c.mutable_swath_control()->add_row_swath_section(section);
       },
       [](const PlanterConfig& c) {
         EXPECT_FALSE(c.variable_rate().planting_serial_drive(0).has_use_current_population());
         EXPECT_EQ(std::vector<int32_t>(c.swath_control().row_swath_section().begin(),
                                        c.swath_control().row_swath_section().end()),
                   (std::vector<int32_t>{0, 1, -1, -1}));
       }},
      {21,
       {2015, 92, 3},
       [](PlanterConfig& c) { c.mutable_vellox()->set_overspeed_flights_per_seed_min(5); },
       [](const PlanterConfig& c) { EXPECT_FLOAT_EQ(c.vellox().overspeed_flights_per_seed_min(), 2.1f); }},
      {22,
       {2015, 51, 200},
       [](PlanterConfig& c) { c.mutable_krotor()->set_start_seeding_offset(3); },
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.krotor().start_seeding_offset(), 0);
         EXPECT_TRUE(c.krotor().has_stop_seeding_offset());
       }},
      {24,
       {2016, 51, 236},
       [](PlanterConfig& c) { c.mutable_vellox()->set_ground_speed_gain(1); },
       [](const PlanterConfig& c) {
         // One step writes the gain, the offset and the minimum together, although only the gain
         // was prepared.
         EXPECT_FLOAT_EQ(c.vellox().ground_speed_gain(), 9.156f);
         EXPECT_FLOAT_EQ(c.vellox().ground_speed_offset(), -3.553f);
         EXPECT_FLOAT_EQ(c.vellox().ground_speed_min(), 0.5f);
       }},
  };
  for (const Case& c : cases) {
    const PlanterUpgradeVersion below = planter_version_below(c.bound);
    SCOPED_TRACE(testing::Message() << "step " << c.step << " below " << below.major << "." << below.minor << "."
                                    << below.patch);
    // For step 1 this means that 3.61.25 must select it and 3.61.26 must not.
    EXPECT_TRUE(planter_step_runs(c.step, below));
    EXPECT_FALSE(planter_step_runs(c.step, c.bound));
    PlanterConfig config;
    c.prepare(config);
    // The complete upgrade runs here, not the single step. For old bounds all the later steps and
    // the normalisations follow, so the expected values must also survive those.
    c.check(planter_upgraded(config, below));
  }
}

// Step 23 looks only at major and minor. 2015.51.900 runs it in spite of the high patch number,
// 2015.52.0 is past the window, and 2.0.0 is skipped although it is older. Replacing the window
// with a plain "older than" comparison would reset the calibration of those old files.
TEST(PlanterUpgradeTest, StepOfTheInsecticideCalibrationRunsForRelease2015UpToMinor51Only) {
  PlanterConfig config;
  config.mutable_insecticide()->set_cal_volume(100);
  config.mutable_insecticide()->set_application_rate(3);
  const PlanterConfig upgraded = planter_upgraded(config, {2015, 51, 900});
  EXPECT_DOUBLE_EQ(upgraded.insecticide().cal_volume(), 473.176);
  EXPECT_DOUBLE_EQ(upgraded.insecticide().application_rate(), 0);
  EXPECT_FALSE(upgraded.insecticide().has_cal_mass());  // only present values are reset
  EXPECT_DOUBLE_EQ(planter_upgraded(config, {2015, 52, 0}).insecticide().cal_volume(), 100);
  EXPECT_DOUBLE_EQ(planter_upgraded(config, {2, 0, 0}).insecticide().cal_volume(), 100);
}


// The row count that step 20 starts from comes from the file, whatever it holds.
TEST(PlanterUpgradeTest, TheSwathSectionsPastTheRowsAreClearedForAnyRowCount) {
  struct Case {
    const char* name;
    uint32_t rows;
    std::vector<int32_t> sections;
  };
  // Entries from index num_rows onwards are expected to be -1. With 3 rows only index 3 is
  // cleared, and with 4 or more nothing is. The two huge counts would turn negative if converted
  // to a signed 32-bit integer, and a negative start could clear entries that belong to real rows.
  const Case cases[] = {
      {"no rows", 0, {-1, -1, -1, -1}},
      {"fewer rows than entries", 3, {0, 1, 1, -1}},
      {"as many rows as entries", 4, {0, 1, 1, 2}},
      {"a count past the signed range", 0x80000000u, {0, 1, 1, 2}},
      {"the largest count", UINT32_MAX, {0, 1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig config;
    config.mutable_planter()->set_num_rows(c.rows);
    for (int section : {0, 1, 1, 2}) config.mutable_swath_control()->add_row_swath_section(section);
    // 9.0.0 is older than 2015.2.0, so step 20 runs for this version.
    const PlanterConfig upgraded = planter_upgraded(config, {9, 0, 0});
    const auto& sections = upgraded.swath_control().row_swath_section();
    EXPECT_EQ(std::vector<int32_t>(sections.begin(), sections.end()), c.sections);
  }
}
// Whole lists are compared, so both the selection and the ascending order of the steps are
// checked. The versions around 2015.51 and 2015.52 show steps dropping out one at a time:
// 2015.51.199 still runs 22 and 23, 2015.51.200 loses 22, and 2015.52.0 loses 23 too.
TEST(PlanterUpgradeTest, FileVersionSelectsTheSteps) {
  std::vector<int> all_but_23;
  // Builds 1 to 22 and 24, the list for a file older than every bound. Step 23 is left out because
  // such a file is outside its 2015 window.
  for (int step = 1; step <= 24; ++step) {
    if (step != 23) all_but_23.push_back(step);
  }
  struct Case {
    PlanterUpgradeVersion version;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {{2, 0, 0}, all_but_23},
      {{2017, 1, 3}, {}},
      {{2015, 51, 199}, {21, 22, 23, 24}},
      {{2015, 51, 200}, {21, 23, 24}},
      {{2015, 52, 0}, {21, 24}},
      {{2015, 92, 3}, {24}},
      {{8, 51, 106}, {19, 20, 21, 22, 24}},
      {{7, 73, 12}, {18, 19, 20, 21, 22, 24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor << "." << c.version.patch);
    EXPECT_EQ(planter_upgrade_steps(c.version.major, c.version.minor, c.version.patch), c.steps);
  }
}

// No version step applies to 2017.1.3, so the integral constant keeps 0.7, which step 1 would have
// set to 0.1. The normalisations do not depend on the version: the sidedress list still grows to
// two sections, and the stored insecticide ratio of 12 is still replaced.
TEST(PlanterUpgradeTest, CurrentFileStillMeetsTheNormalisations) {
  PlanterConfig config;
  config.mutable_variable_rate()->add_sidedress_drive_section();
  config.mutable_insecticide()->set_drive_ratio(12);
  config.mutable_lintrel()->set_integral_constant(0.7f);
  const PlanterConfig upgraded = planter_upgraded(config, {2017, 1, 3});
  EXPECT_FLOAT_EQ(upgraded.lintrel().integral_constant(), 0.7f);
  ASSERT_EQ(upgraded.variable_rate().sidedress_drive_section_size(), 2);
  EXPECT_DOUBLE_EQ(upgraded.insecticide().drive_ratio(), 33.49609);
}

// Each case starts from an empty configuration and sets only the fields it needs, so other
// normalisations run alongside on default values. An ASSERT inside a check function leaves only
// that function, and the loop goes on with the next case.
TEST(PlanterUpgradeTest, NormalisationsOfEveryLoad) {
  struct Case {
    const char* what;
    std::function<void(PlanterConfig&)> prepare;
    std::function<void(const PlanterConfig&)> check;
  };
  const Case cases[] = {
      {"old kRotor offsets move to the new fields",
       [](PlanterConfig& c) {
         // A non-zero old offset is copied to the new field and the old one is cleared. An old
         // offset of 0 is not moved, so the new stop offset must stay absent.
         c.mutable_krotor()->set_start_seeding_offset_old(-4);
         c.mutable_krotor()->set_stop_seeding_offset_old(0);
       },
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.krotor().start_seeding_offset(), -4);
         EXPECT_FALSE(c.krotor().has_start_seeding_offset_old());
         EXPECT_TRUE(c.krotor().has_stop_seeding_offset_old());  // 0 stays where it is
         EXPECT_FALSE(c.krotor().has_stop_seeding_offset());
       }},
      {"a present new offset wins over the old one",
       [](PlanterConfig& c) {
         c.mutable_krotor()->set_start_seeding_offset(2);
         c.mutable_krotor()->set_start_seeding_offset_old(-4);
       },
       [](const PlanterConfig& c) {
         EXPECT_FLOAT_EQ(c.krotor().start_seeding_offset(), 2);
         // The unused old value is left in place, so a later load finds the same pair and again
         // keeps the new offset of 2.
         EXPECT_EQ(c.krotor().start_seeding_offset_old(), -4);
       }},
      {"Lintrel modules make a single population variable rate",
       [](PlanterConfig& c) { c.mutable_lintrel()->add_expected(false), c.mutable_lintrel()->add_expected(true); },
       [](const PlanterConfig& c) {
         // One expected module is enough: the first entry is false and the second true, and the
         // mode still changes.
         EXPECT_EQ(c.population().mode(), PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
       }},
      {"specific rows stay without an electric drive",
       [](PlanterConfig& c) {
         // The counterpart of the case before. An expected module alone does not override a mode
         // chosen as specific rows while no electric drive system is set.
         c.mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
         c.mutable_lintrel()->add_expected(true);
       },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.population().mode(), PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS);
       }},
      {"White 9000 becomes White with the link sensor",
       [](PlanterConfig& c) { c.mutable_planter()->set_make(PlanterConfig_Planter::PLANTER_MAKE_WHITE_9000); },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.planter().make(), PlanterConfig_Planter::PLANTER_MAKE_WHITE);
         EXPECT_EQ(c.down_force().sensor_type(), PlanterConfig_DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_LINK);
         // Must be fatal, since the next line reads index 53, the last of the 54 rows.
         ASSERT_EQ(c.sensors().load().row_size(), 54);
         EXPECT_FLOAT_EQ(c.sensors().load().row(53).gain(), 0.035f);
       }},
      {"a row count the make and type do not offer moves to the closest offered one",
       [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(36); },  // Deere standard: 2 to 32
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_STD);
         EXPECT_EQ(c.planter().num_rows(), 32u);
         ASSERT_EQ(c.planter().row_active_size(), veltrin::config::kRowListSize);
         // Index 31 is row 32, the last one in use after the count dropped from 36, and index 32
         // is the first one past it. The list itself always has the full fixed length.
         EXPECT_TRUE(c.planter().row_active(31)) << "the rows follow the new count";
         EXPECT_FALSE(c.planter().row_active(32));
       }},
      {"a type the make does not offer becomes the first offering the closest row count",
       [](PlanterConfig& c) {
         c.mutable_planter()->set_make(PlanterConfig_Planter::PLANTER_MAKE_GREAT_PLAINS);
         c.mutable_planter()->set_type(PlanterConfig_Planter::PLANTER_TYPE_DB);
         c.mutable_planter()->set_num_rows(36);
       },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.planter().type(), PlanterConfig_Planter::PLANTER_TYPE_GP3);  // GP offers at most 32
         // Only the type is corrected. The stored count of 36 served to find the closest offer,
         // which is 32, and is itself left unchanged in this load.
         EXPECT_EQ(c.planter().num_rows(), 36u);
       }},
      {"insecticide ratio, rows and enabled rows",
       [](PlanterConfig& c) {
         // The first entry is stored as false but must come back true: with all rows active the
         // list is filled again at full length, so the stored flags do not survive.
         c.mutable_insecticide()->add_rows_enabled(false);
         c.mutable_insecticide()->add_rows_enabled(true);
       },
       [](const PlanterConfig& c) {
         EXPECT_DOUBLE_EQ(c.insecticide().drive_ratio(), 33.49609);
         EXPECT_EQ(c.insecticide().rows_active(), PlanterConfig::ACTIVE_ROWS_ALL);
         EXPECT_EQ(c.insecticide().rows_enabled_size(), veltrin::config::kRowListSize);
         EXPECT_TRUE(c.insecticide().rows_enabled(0));
       }},
      {"a file saved without drive row sections gets them, so its rows have targets",
       [](PlanterConfig& c) {
         c.mutable_planter()->set_num_rows(16);
         c.mutable_variable_rate()->clear_row_section();
       },
       [](const PlanterConfig& c) { EXPECT_EQ(c.variable_rate().row_section_size(), veltrin::config::kRowListSize); }},
      {"no insecticide section is made", [](PlanterConfig&) {},
       [](const PlanterConfig& c) { EXPECT_FALSE(c.has_insecticide()); }},
      {"deprecated pump styles",
       [](PlanterConfig& c) {
         c.mutable_fertility()->add_product()->set_deprecated_pump_style(Product::DEPRECATED_PUMP_STYLE_HYDRAULIC);
         c.mutable_fertility()->add_product()->set_deprecated_pump_style(Product::DEPRECATED_PUMP_STYLE_PWM_D);
         c.mutable_fertility()->add_product()->set_deprecated_pump_style(Product::DEPRECATED_PUMP_STYLE_ELECTRIC_PUMP);
         // The fourth product already has a current pump style, so its deprecated one must not
         // overwrite it. The third has a deprecated style without a counterpart, and its current
         // style stays unset.
         Product* kept = c.mutable_fertility()->add_product();
         kept->set_deprecated_pump_style(Product::DEPRECATED_PUMP_STYLE_HYDRAULIC);
         kept->set_pump_style(Product::PUMP_STYLE_GROUND_DRIVE);
       },
       [](const PlanterConfig& c) {
         EXPECT_EQ(c.fertility().product(0).pump_style(), Product::PUMP_STYLE_HYDRAULIC_DIAPHRAGM);
         EXPECT_EQ(c.fertility().product(1).pump_style(), Product::PUMP_STYLE_CONSTANT_PWM);
         EXPECT_FALSE(c.fertility().product(2).has_pump_style());
         EXPECT_EQ(c.fertility().product(3).pump_style(), Product::PUMP_STYLE_GROUND_DRIVE);
       }},
      {"kRotor drive sections",
       [](PlanterConfig& c) {
         c.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
         c.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
         c.mutable_variable_rate()->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
         c.mutable_swath_control()->set_stop_delay_variation(3);
       },
       [](const PlanterConfig& c) {
         // One section and one serial drive were stored, so both lists must be extended to their
         // fixed sizes. These two checks are fatal because index 5 is read below.
         ASSERT_EQ(c.variable_rate().planting_drive_section_size(), 6);
         ASSERT_EQ(c.variable_rate().planting_serial_drive_size(), 4);
         // The stored fluid state is replaced as well, which shows that existing sections are
         // reset and not just new ones appended. Index 5, the last section added, carries the
         // brand and gear ratio.
         EXPECT_EQ(c.variable_rate().planting_drive_section(0).state(), DriveSection::VR_DRIVE_STATE_DISABLED);
         EXPECT_EQ(c.variable_rate().planting_drive_section(5).brand(), DriveSection::VR_DRIVE_BRAND_KROTOR);
         EXPECT_FLOAT_EQ(c.variable_rate().planting_drive_section(5).gear_ratio(), 82.8f);
         EXPECT_EQ(c.variable_rate().planting_serial_drive(0).state(), SerialDrive::VR_SERIAL_STATE_DISABLED);
         EXPECT_FLOAT_EQ(c.swath_control().stop_delay_variation(), 0);
         EXPECT_FLOAT_EQ(c.swath_control().stop_delay_variation_recommendation(), 0);
       }},
      {"populations of tanks after the first are cleared",
       [](PlanterConfig& c) {
         DriveSection* section = c.mutable_variable_rate()->add_planting_drive_section();
         section->add_tank()->set_default_population(30000);
         // The second tank uses the manual population while the first uses the default one. Its
         // 28000 must go to 0 while the first tank keeps 30000.
         section->add_tank()->set_manual_population(28000);
       },
       [](const PlanterConfig& c) {
         EXPECT_DOUBLE_EQ(c.variable_rate().planting_drive_section(0).tank(0).default_population(), 30000);
         EXPECT_DOUBLE_EQ(c.variable_rate().planting_drive_section(0).tank(1).manual_population(), 0);
       }},
      {"kSort keeps its second tank's populations",
       [](PlanterConfig& c) {
         // This drive system is the exception to the previous case: the population of the tank at
         // index 1 has to survive the load.
         c.mutable_planter()->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
         DriveSection* section = c.mutable_variable_rate()->add_planting_drive_section();
         section->add_tank();
         section->add_tank()->set_default_population(28000);
       },
       [](const PlanterConfig& c) {
         EXPECT_DOUBLE_EQ(c.variable_rate().planting_drive_section(0).tank(1).default_population(), 28000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config;
    c.prepare(config);
    // No version step is selected for 2017.1.3, so every change seen by the check comes from the
    // normalisations.
    c.check(planter_upgraded(config, {2017, 1, 3}));
  }
}

// Liquid and granular sections share one place. The first of either kind keeps its state and gets
// start and stop delays of 0, and later ones are disabled even if their kind differs, as the
// granular section at index 1 shows. Seeding sections are not counted and stay as they are.
TEST(PlanterUpgradeTest, OnlyTheFirstLiquidOrGranularSectionKeepsItsState) {
  PlanterConfig config;
  for (auto state : {DriveSection::VR_DRIVE_STATE_FLUID, DriveSection::VR_DRIVE_STATE_GRANULAR,
                     DriveSection::VR_DRIVE_STATE_FLUID, DriveSection::VR_DRIVE_STATE_SEEDING}) {
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(state);
  }
  const PlanterConfig upgraded = planter_upgraded(config, {2017, 1, 3});
  const auto& sections = upgraded.variable_rate().planting_drive_section();
  EXPECT_EQ(sections.Get(0).state(), DriveSection::VR_DRIVE_STATE_FLUID);
  EXPECT_FLOAT_EQ(sections.Get(0).start_delay(), 0);
  EXPECT_FLOAT_EQ(sections.Get(0).stop_delay(), 0);
  EXPECT_EQ(sections.Get(1).state(), DriveSection::VR_DRIVE_STATE_DISABLED);
  EXPECT_EQ(sections.Get(2).state(), DriveSection::VR_DRIVE_STATE_DISABLED);
  EXPECT_EQ(sections.Get(3).state(), DriveSection::VR_DRIVE_STATE_SEEDING);
  // Delays are written only to the section that is kept, so a disabled one must not gain the
  // field.
  EXPECT_FALSE(sections.Get(1).has_start_delay());
}

// A single stored section is reshaped and a second one is added. The first loses its seeding state
// and its brand, the second becomes the fluid one, each gets one tank, and the serial drive is
// switched off.
TEST(PlanterUpgradeTest, SidedressLayoutIsTwoSectionsTheSecondFluid) {
  PlanterConfig config;
  DriveSection* only = config.mutable_variable_rate()->add_sidedress_drive_section();
  only->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  only->set_brand(DriveSection::VR_DRIVE_BRAND_DEERE);
  config.mutable_variable_rate()->add_sidedress_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  const PlanterConfig upgraded = planter_upgraded(config, {2017, 1, 3});
  const auto& sections = upgraded.variable_rate().sidedress_drive_section();
  ASSERT_EQ(sections.size(), 2);
  EXPECT_EQ(sections.Get(0).state(), DriveSection::VR_DRIVE_STATE_DISABLED);
  EXPECT_EQ(sections.Get(0).brand(), DriveSection::VR_DRIVE_BRAND_CUSTOM);
  // 10 is the count that goes with the new custom brand. The brand stored in the file would have
  // led to 360, so the pulses have to be settled for the brand set by the layout.
  EXPECT_EQ(sections.Get(0).encoder_pulses_per_rev(), 10u);
  EXPECT_EQ(sections.Get(1).state(), DriveSection::VR_DRIVE_STATE_FLUID);
  EXPECT_EQ(sections.Get(0).tank_size(), 1);
  EXPECT_EQ(sections.Get(1).tank_size(), 1);
  EXPECT_EQ(upgraded.variable_rate().sidedress_serial_drive(0).state(), SerialDrive::VR_SERIAL_STATE_DISABLED);
}

// Some brands have a fixed count of 100 or 360, whatever the file holds. The others keep a stored
// count if it is in range and fall back to 10 otherwise: 10 and 1500 are both kept, while 9 and
// 1501 become 10.
TEST(PlanterUpgradeTest, SidedressEncoderPulsesFollowTheBrand) {
  struct Case {
    DriveSection::Brand brand;
    uint32_t pulses;
    uint32_t expected;
  };
  const Case cases[] = {
      {DriveSection::VR_DRIVE_BRAND_VELTRIN, 360, 100}, {DriveSection::VR_DRIVE_BRAND_DEERE, 100, 360},
      {DriveSection::VR_DRIVE_BRAND_WHITE, 360, 360},   {DriveSection::VR_DRIVE_BRAND_DICKEY_JOHN, 1, 360},
      {DriveSection::VR_DRIVE_BRAND_KROTOR, 10, 10},    {DriveSection::VR_DRIVE_BRAND_KROTOR, 1500, 1500},
      {DriveSection::VR_DRIVE_BRAND_KROTOR, 1501, 10},  {DriveSection::VR_DRIVE_BRAND_CUSTOM, 9, 10},
      {DriveSection::VR_DRIVE_BRAND_CUSTOM, 600, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "brand " << c.brand << " pulses " << c.pulses);
    PlanterConfig config;
    DriveSection* section = config.mutable_variable_rate()->add_sidedress_drive_section();
    section->set_brand(c.brand);
    section->set_encoder_pulses_per_rev(c.pulses);
    // The function is called directly because a full upgrade also rebuilds the sidedress layout
    // and can replace the brand under test.
    normalise_sidedress_encoder_pulses(&config);
    EXPECT_EQ(config.variable_rate().sidedress_drive_section(0).encoder_pulses_per_rev(), c.expected);
  }
}

}  // namespace
}  // namespace veltrin::config
