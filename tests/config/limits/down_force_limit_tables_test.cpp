// The down-force limits that read other settings: sensor types by planter
// make, margin targets by system, and the pressure targets bounded by the
// system and the Kalvorn force limits, shown as pressures or as forces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/limits/display_units_test_base.h"
#include "config/limits/dependent/down_force_limits.h"
#include "config/limits/logged_root.h"

namespace veltrin::config {
namespace {

using DownForceLimitTablesTest = EnglishUnitsTest;

using DownForceSystem = PlanterConfig_DownForce;
using ForceLimitsBuilder = ValueLimits<float> (*)(const CTPlanterConfig&);

// A down-force setup read through the root, every read logged.
struct DownForceSetup : LoggedRoot {
  // The settings are written straight into the stored config and not through the logged root, so
  // preparing a setup adds nothing to its log. The read test depends on this, because it compares
  // the whole log with the reads of one builder.
  DownForceSetup(PlanterConfig_DownForce_DownForceSystem system, PlanterConfig_DownForce_AppliedForceUnits units) {
    stored.mutable_down_force()->set_down_force_system(system);
    stored.mutable_down_force()->set_applied_force_units(units);
  }
};

// Compares the option numbers in order as well as in content, so the White list must come back as
// 5, 7, 6, 8 and a sorted 5, 6, 7, 8 would fail. Option 8 closes the five lists and is the only
// one a custom planter gets.
TEST_F(DownForceLimitTablesTest, SensorTypesFollowThePlanterMake) {
  struct SensorCase {
    PlanterConfig_Planter_PlanterMake make;
    std::vector<int> options;
  };
  const SensorCase cases[] = {
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_KINZE, {3, 4, 8}},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_WHITE, {5, 7, 6, 8}},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_WHITE_9000, {7, 6, 8}},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CNH, {0, 9, 8}},
      {PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_CUSTOM, {8}},
  };
  for (const SensorCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "make " << c.make);
    // A new root for each make keeps one case's planter section out of the next.
    LoggedRoot setup;
    setup.stored.mutable_planter()->set_make(c.make);
    const auto limits = PlanterConfig_CTDownForce_sensor_type_limits(setup.root());
    std::vector<int> options;
    for (const auto option : limits.options) options.push_back(option);
    EXPECT_EQ(options, c.options);
    EXPECT_TRUE(limits.ranges.empty());
    // The pin sensor is in none of the five lists, so one refused value and one sentence serve the
    // whole table.
    EXPECT_EQ(limits.validate(PlanterConfig_DownForce_SensorType_SENSOR_TYPE_DEERE_TESSIK_PIN).message,
              "The down force sensor type is not one of the allowable options.");
  }
}

// Values are checked in the unit they are stored in, while the sentence is in the unit shown. With
// one airbag a pressure of 120 passes even in force units, and 120.5 fails with bounds of 33 to
// 396 lb, which are 10 and 120 psi times about 3.3. Two airbags give 44 to 528 lb, about 4.4 per
// psi, so the ratio does not double with the count. In metric the 33 and 396 lb become 15 and 180
// kg.
TEST_F(DownForceLimitTablesTest, TargetsFollowTheSystemAndTheForceUnits) {
  struct TargetCase {
    const char* what;
    PlanterConfig_DownForce_DownForceSystem system;
    PlanterConfig_DownForce_AppliedForceUnits units;
    uint32_t airbags;
    ForceLimitsBuilder builder;
    float value;
    int metric;
    // Empty for a value that must pass; the expected ok flag is derived from it.
    std::string message;
  };
  const auto airbag_system = DownForceSystem::DOWN_FORCE_SYSTEM_AIRBAGS;
  const auto psi = DownForceSystem::APPLIED_FORCE_UNITS_PSI;
  const auto lbs = DownForceSystem::APPLIED_FORCE_UNITS_LBS;
  const auto kalvorn = DownForceSystem::DOWN_FORCE_SYSTEM_KALVORN;
  const auto margin = &PlanterConfig_CTDownForce_margin_target_limits;
  const auto custom = &PlanterConfig_CTDownForce_custom_margin_target_limits;
  const auto down = &PlanterConfig_CTDownForce_down_pressure_target_limits;
  const auto lift = &PlanterConfig_CTDownForce_lift_pressure_target_limits;
  const TargetCase cases[] = {
      {"kalvorn margin low bound", kalvorn, psi, 1, margin, -60.0f, 0, ""},
      {"kalvorn custom margin high bound", kalvorn, psi, 1, custom, 195.0f, 0, ""},
      {"kalvorn margin below", kalvorn, psi, 1, margin, -60.5f, 0,
       "The down force margin target must be between -60 and 195 lb."},
      {"kalvorn custom margin metric", kalvorn, psi, 1, custom, 195.5f, 1,
       "The down force custom margin target must be between -27 and 88 kg."},
      {"airbag margin low bound", airbag_system, psi, 1, margin, 0.0f, 0, ""},
      {"airbag custom margin high bound", airbag_system, psi, 1, custom, 160.0f, 0, ""},
      {"airbag margin below", airbag_system, psi, 1, margin, -1.0f, 0,
       "The down force margin target must be between 0 and 160 lb."},
      {"other system custom margin above", DownForceSystem::DOWN_FORCE_SYSTEM_OTHER, lbs, 1, custom, 160.5f, 0,
       "The down force custom margin target must be between 0 and 160 lb."},
      {"psi low bound", airbag_system, psi, 1, down, 10.0f, 0, ""},
      {"psi high bound", airbag_system, psi, 1, down, 120.0f, 0, ""},
      {"psi below", airbag_system, psi, 1, down, 9.5f, 0,
       "The down pressure target value must be between 10 and 120 psi."},
      {"psi above metric", airbag_system, psi, 1, down, 120.5f, 1,
       "The down pressure target value must be between 69 and 827 kPa."},
      {"lbs keeps psi bounds", airbag_system, lbs, 1, down, 120.0f, 0, ""},
      {"lbs one ratio for both bounds", airbag_system, lbs, 1, down, 120.5f, 0,
       "The down force target value must be between 33 and 396 lb."},
      {"lbs metric", airbag_system, lbs, 1, down, 9.5f, 1,
       "The down force target value must be between 15 and 180 kg."},
      {"lbs two airbags", airbag_system, lbs, 2, down, 9.5f, 0,
       "The down force target value must be between 44 and 528 lb."},
      {"lift lbs", airbag_system, lbs, 2, lift, 100.5f, 0,
       "The lift force target value must be between 16 and 160 lb."},
      {"lift psi", airbag_system, psi, 1, lift, 9.5f, 0,
       "The lift pressure target value must be between 10 and 100 psi."},
      {"lift psi high bound", airbag_system, psi, 1, lift, 100.0f, 0, ""},
      {"kalvorn down lbs", kalvorn, lbs, 1, down, -1.0f, 0,
       "The down force target value must be between 0 and 650 lb."},
      {"kalvorn lift lbs", kalvorn, lbs, 1, lift, 2445.0f, 0,
       "The lift force target value must be between 0 and 450 lb."},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the limits are built and checked, since the expected bounds and unit names depend
    // on it. The value stays in place between cases, so even the English ones store their 0, and
    // the fixture puts 0 back at the end.
    metric_units_shown.store(c.metric);
    DownForceSetup setup(c.system, c.units);
    setup.stored.mutable_nimbrel()->set_down_airbag_count(c.airbags);
    const ValidationResult result = c.builder(setup.root()).validate(c.value);
    EXPECT_EQ(result.ok, c.message.empty());
    EXPECT_EQ(result.message, c.message);
  }
}

// No force limits are set in the first setup, so the bounds come from the section's defaults. They
// are the 650 lb and 450 lb seen in the table above, turned into pressures: 650 / 2648.34 is about
// 0.245 lb per psi for down force and 450 / 2444.62 about 0.184 for lift.
TEST_F(DownForceLimitTablesTest, KalvornBoundsAreTheForceLimitsAsPressures) {
  DownForceSetup setup(DownForceSystem::DOWN_FORCE_SYSTEM_KALVORN, DownForceSystem::APPLIED_FORCE_UNITS_PSI);
  const auto down = PlanterConfig_CTDownForce_down_pressure_target_limits(setup.root());
  const auto lift = PlanterConfig_CTDownForce_lift_pressure_target_limits(setup.root());
  ASSERT_EQ(down.ranges.size(), 1u);
  ASSERT_EQ(lift.ranges.size(), 1u);
  EXPECT_EQ(down.ranges[0].first, 0.0f);
  EXPECT_NEAR(down.ranges[0].second, 2648.34, 0.01);
  EXPECT_EQ(lift.ranges[0].first, 0.0f);
  EXPECT_NEAR(lift.ranges[0].second, 2444.62, 0.01);
  EXPECT_EQ(down.scale, 1.0);

  // At the same ratios 5000 lb would come to roughly 20400 psi down and 27200 psi lift, so the
  // bounds stop at the fixed ceilings of 2800 and 3100 psi. The minimum force is negative because
  // lift is stored below zero; its size gives the upper lift bound.
  DownForceSetup strong(DownForceSystem::DOWN_FORCE_SYSTEM_KALVORN, DownForceSystem::APPLIED_FORCE_UNITS_PSI);
  strong.stored.mutable_kalvorn()->set_applied_force_max(5000.0f);
  strong.stored.mutable_kalvorn()->set_applied_force_min(-5000.0f);
  EXPECT_EQ(PlanterConfig_CTDownForce_down_pressure_target_limits(strong.root()).ranges[0].second, 2800.0f);
  EXPECT_EQ(PlanterConfig_CTDownForce_lift_pressure_target_limits(strong.root()).ranges[0].second, 3100.0f);

  // A force limit on the wrong side of zero leaves no value that passes.
  DownForceSetup inverted(DownForceSystem::DOWN_FORCE_SYSTEM_KALVORN, DownForceSystem::APPLIED_FORCE_UNITS_LBS);
  inverted.stored.mutable_kalvorn()->set_applied_force_max(-10.0f);
  inverted.stored.mutable_kalvorn()->set_applied_force_min(10.0f);
  // Zero is the value to try, as it is the lower bound of both ranges and passes as soon as the
  // upper bound is not negative.
  EXPECT_FALSE(PlanterConfig_CTDownForce_down_pressure_target_limits(inverted.root()).validate(0.0f).ok);
  EXPECT_FALSE(PlanterConfig_CTDownForce_lift_pressure_target_limits(inverted.root()).validate(0.0f).ok);
}

// Pins the exact order of reads, repeats included, with the section logged before the setting
// inside it. A Kalvorn target reads the system and the cylinder sizes twice: once to turn the
// force limit into a pressure bound and again, after the units, for the ratio that shows the
// bounds as forces. Lift also reads the rod diameter, which down force does not.
TEST_F(DownForceLimitTablesTest, EveryReadSettingIsReportedAfterItsSection) {
  const CTField* const down_force = CTPlanterConfig_down_force_fd::instance();
  const CTField* const kalvorn = CTPlanterConfig_kalvorn_fd::instance();
  const CTField* const system = PlanterConfig_CTDownForce_down_force_system_fd::instance();
  const CTField* const advantage = PlanterConfig_CTKalvorn_cylinder_mech_advantage_fd::instance();
  const CTField* const head = PlanterConfig_CTKalvorn_cylinder_head_diameter_fd::instance();
  const CTField* const rod = PlanterConfig_CTKalvorn_cylinder_rod_diameter_fd::instance();
  const BuilderReads cases[] = {
      {"sensor type",
       [](const CTPlanterConfig& root) { PlanterConfig_CTDownForce_sensor_type_limits(root); },
       {CTPlanterConfig_planter_fd::instance(), PlanterConfig_CTPlanter_make_fd::instance()}},
      {"margin",
       [](const CTPlanterConfig& root) { PlanterConfig_CTDownForce_margin_target_limits(root); },
       {down_force, system}},
      {"down target",
       [](const CTPlanterConfig& root) { PlanterConfig_CTDownForce_down_pressure_target_limits(root); },
       {down_force, system, kalvorn, PlanterConfig_CTKalvorn_applied_force_max_fd::instance(), down_force, system,
        kalvorn, advantage, kalvorn, head, down_force, PlanterConfig_CTDownForce_applied_force_units_fd::instance(),
        down_force, system, kalvorn, advantage, kalvorn, head}},
      {"lift target",
       [](const CTPlanterConfig& root) { PlanterConfig_CTDownForce_lift_pressure_target_limits(root); },
       {down_force, system,
        kalvorn,    PlanterConfig_CTKalvorn_applied_force_min_fd::instance(),
        down_force, system,
        kalvorn,    advantage,
        kalvorn,    head,
        kalvorn,    rod,
        down_force, PlanterConfig_CTDownForce_applied_force_units_fd::instance(),
        down_force, system,
        kalvorn,    advantage,
        kalvorn,    head,
        kalvorn,    rod}},
  };
  for (const BuilderReads& c : cases) {
    SCOPED_TRACE(c.builder);
    DownForceSetup setup(DownForceSystem::DOWN_FORCE_SYSTEM_KALVORN, DownForceSystem::APPLIED_FORCE_UNITS_LBS);
    c.build(setup.root());
    // Fields are compared by pointer, which works because the expected ones are the shared
    // instances the log also holds.
    EXPECT_EQ(setup.log->fields, c.reads);
  }
}

}  // namespace
}  // namespace veltrin::config
