// The down-force upgrade: one case per step that depends on the version or
// the configuration, the Kalvorn offsets and force limits, and the old
// factory crop list that becomes Soybeans.
#include "config/upgrade/downforce_upgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/display/display_config.h"
#include "config/planter/planter_config_init.h"

namespace veltrin::config {
namespace {

using DownForce = PlanterConfig_DownForce;
using Nimbrel = PlanterConfig_Nimbrel;

struct DownforceVersion {
  int major;
  int minor;
  int patch;
};

// The configuration is taken by value: the caller's copy stays as it was and can be upgraded again
// from another version.
PlanterConfig downforce_upgraded(PlanterConfig config, DownforceVersion version) {
  upgrade_downforce_config(&config, version.major, version.minor, version.patch);
  return config;
}

void make_kalvorn(PlanterConfig& config) {
  config.mutable_down_force()->set_down_force_system(DownForce::DOWN_FORCE_SYSTEM_KALVORN);
}

// display_config is shared by the whole test program, so these tests start from its defaults and
// put them back at the end.
class DownforceUpgradeTest : public testing::Test {
 protected:
  void SetUp() override { reset_display(); }
  void TearDown() override { reset_display(); }
  static void reset_display() {
    std::lock_guard lock(display_config_mutex);
    display_config = display_config_defaults;
  }
};

// The same prepared configuration is upgraded from two versions. From the lower one the step must
// have changed it, from the bound it must not have.
TEST_F(DownforceUpgradeTest, VersionStepsRunBelowTheirBoundOnly) {
  struct Case {
    const char* what;
    // The step still runs at "below" and no longer at "bound". In most cases these are neighbours,
    // such as 3.5.2 and 3.5.3.
    DownforceVersion below;
    DownforceVersion bound;
    // Sets a value different from the one the step writes; otherwise "changed" would be true at
    // the bound as well.
    std::function<void(PlanterConfig&)> prepare;
    std::function<bool(const PlanterConfig&)> changed;
  };
  // The tank pressure pair is 3.3.999 and 3.4.0: a high patch number does not carry over into the
  // minor one, so any 3.3 version is below the bound.
  const Case cases[] = {
      {"auto zero",
       {3, 5, 2},
       {3, 5, 3},
       [](PlanterConfig& c) {
         c.mutable_sensors()->mutable_load()->set_auto_zero_mode(
             PlanterConfig_PlanterSensors_Load::AUTO_ZERO_MODE_DISABLED);
       },
       [](const PlanterConfig& c) {
         return c.sensors().load().auto_zero_mode() == PlanterConfig_PlanterSensors_Load::AUTO_ZERO_MODE_ENABLED;
       }},
      {"Nimbrel sensor gains",
       {3, 3, 8},
       {3, 3, 9},
       [](PlanterConfig& c) { c.mutable_nimbrel()->set_down_pressure_sensor_gain(0.4f); },
       [](const PlanterConfig& c) { return c.nimbrel().down_pressure_sensor_gain() == 0.2f; }},
      {"tank pressure target",
       {3, 3, 999},
       {3, 4, 0},
       [](PlanterConfig& c) { c.mutable_nimbrel()->set_tank_pressure_target(90); },
       [](const PlanterConfig& c) { return c.nimbrel().tank_pressure_target() == 150; }},
      {"control max force",
       {4, 6, 6},
       {4, 6, 7},
       [](PlanterConfig& c) { c.mutable_nimbrel()->set_control_max_force(100); },
       [](const PlanterConfig& c) { return c.nimbrel().control_max_force() == 400; }},
      {"lift override",
       {7, 53, 10},
       {7, 53, 11},
       [](PlanterConfig& c) {
         c.mutable_kalvorn()->set_lift_override_mode(PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_MANUAL);
       },
       [](const PlanterConfig& c) {
         return c.kalvorn().lift_override_mode() == PlanterConfig_Kalvorn::LIFT_OVERRIDE_MODE_AUTO;
       }},
      {"Kalvorn zero offsets",
       {7, 57, 29},
       {7, 57, 30},
       [](PlanterConfig& c) {
         make_kalvorn(c);
         // The offset becomes 26987.3 + 0.189747 × 1000 + 0.5 = 27177.5, cut to 27177.
         c.mutable_sensors()->mutable_load()->add_row()->set_zero_offset(1000);
       },
       [](const PlanterConfig& c) { return c.sensors().load().row(0).zero_offset() == 27177; }},
      {"compressor type without Nimbrel",
       {7, 69, 1},
       {7, 69, 2},
       [](PlanterConfig& c) { c.mutable_nimbrel()->set_compressor_type(Nimbrel::COMPRESSOR_TYPE_ELECTRIC); },
       [](const PlanterConfig& c) { return c.nimbrel().compressor_type() == Nimbrel::COMPRESSOR_TYPE_HYDRAULIC; }},
      {"load row gains from the sensor",
       {2015, 51, 216},
       {2015, 51, 217},
       [](PlanterConfig& c) {
         // The gain is derived from this sensor type: the Deere pin stands for 0.085, which
         // replaces the 0.5 set on the row.
         c.mutable_down_force()->set_sensor_type(DownForce::SENSOR_TYPE_DEERE_TESSIK_PIN);
         c.mutable_sensors()->mutable_load()->add_row()->set_gain(0.5f);
       },
       [](const PlanterConfig& c) {
         // The row count alone would not prove the step ran, as the upgrade also fills load rows
         // for recent versions. The gain of row 0 is what tells the two versions apart.
         return c.sensors().load().row_size() == 54 && c.sensors().load().row(0).gain() == 0.085f;
       }},
      {"Kalvorn force limits",
       {7, 40, 0},
       {7, 60, 0},
       [](PlanterConfig& c) {
         make_kalvorn(c);
         // Both limits are narrower than the restored -450 and 650, so a restored limit cannot be
         // mistaken for a kept one.
         c.mutable_kalvorn()->set_applied_force_min(-200);
         c.mutable_kalvorn()->set_applied_force_max(450);
       },
       [](const PlanterConfig& c) {
         return c.kalvorn().applied_force_min() == -450 && c.kalvorn().applied_force_max() == 650;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config;
    c.prepare(config);
    // Both calls start from the same prepared configuration, since downforce_upgraded works on a
    // copy.
    EXPECT_TRUE(c.changed(downforce_upgraded(config, c.below)));
    EXPECT_FALSE(c.changed(downforce_upgraded(config, c.bound)));
  }
}

// Version 2.0.0 is far below the 7.69.2 bound of the compressor step, so it is the expected flag
// alone that keeps the electric compressor from becoming hydraulic.
TEST_F(DownforceUpgradeTest, NimbrelPresentKeepsItsCompressor) {
  PlanterConfig config;
  config.mutable_nimbrel()->set_expected(true);
  config.mutable_nimbrel()->set_compressor_type(Nimbrel::COMPRESSOR_TYPE_ELECTRIC);
  EXPECT_EQ(downforce_upgraded(config, {2, 0, 0}).nimbrel().compressor_type(), Nimbrel::COMPRESSOR_TYPE_ELECTRIC);
}

TEST_F(DownforceUpgradeTest, KalvornZeroOffsetsOfAtMost54RowsRescaledExceptTheUnsetValue) {
  PlanterConfig config;
  make_kalvorn(config);
  auto* load = config.mutable_sensors()->mutable_load();
  // 32000 is the default zero offset and marks a row without a calibration. Rescaling it would
  // turn the marker into an ordinary number.
  load->add_row()->set_zero_offset(32000);
  load->add_row()->set_zero_offset(0);
  load->add_row()->set_zero_offset(-1000);
  // This brings the list to 56 rows, two more than the step handles.
  for (int i = 3; i < 56; ++i) load->add_row()->set_zero_offset(5);
  const PlanterConfig upgraded = downforce_upgraded(config, {7, 0, 0});
  const auto& rows = upgraded.sensors().load().row();
  EXPECT_EQ(rows.Get(0).zero_offset(), 32000);
  // 0 becomes 26987.3 + 0.5 = 26987.8, and the fraction is cut off.
  EXPECT_EQ(rows.Get(1).zero_offset(), 26987);
  EXPECT_EQ(rows.Get(2).zero_offset(), 26798);  // 26987.3 - 189.747 + 0.5
  // The last row rescaled: 26987.3 + 5 × 0.189747 + 0.5 = 26988.7, cut to 26988. The next row
  // keeps its 5.
  EXPECT_EQ(rows.Get(53).zero_offset(), 26988);
  EXPECT_EQ(rows.Get(54).zero_offset(), 5);
  EXPECT_EQ(rows.Get(55).zero_offset(), 5);
}

// The checks look at the values, not the version. An advantage out of range becomes 0.2, and a rod
// wider than its head resets both diameters to 0.625 and 1.25 while a good advantage is kept.
TEST_F(DownforceUpgradeTest, KalvornCylinderGeometryIsMadeSane) {
  struct Case {
    float mech_advantage;
    float rod;
    float head;
    float expected_mech_advantage;
    float expected_rod;
    float expected_head;
  };
  // In the first case the advantage field holds the rod, the rod field the head and the head field
  // the advantage. The accepted range of the advantage includes 0.15 and 0.405, but neither 0.1
  // nor 0.41.
  const Case cases[] = {
      {0.625f, 1.25f, 0.2f, 0.2f, 0.625f, 1.25f},  // the three values in the wrong fields
      {0.3f, 2.0f, 1.5f, 0.3f, 0.625f, 1.25f},     // rod wider than head
      {0.1f, 0.5f, 1.0f, 0.2f, 0.5f, 1.0f},        // advantage too small
      {0.405f, 0.5f, 1.0f, 0.405f, 0.5f, 1.0f},    // the largest advantage kept
      {0.41f, 0.5f, 1.0f, 0.2f, 0.5f, 1.0f},      {0.15f, 0.5f, 1.0f, 0.15f, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mech_advantage << " " << c.rod << " " << c.head);
    PlanterConfig config;
    config.mutable_kalvorn()->set_cylinder_mech_advantage(c.mech_advantage);
    config.mutable_kalvorn()->set_cylinder_rod_diameter(c.rod);
    config.mutable_kalvorn()->set_cylinder_head_diameter(c.head);
    // 2017.1.0 is above the bounds of the version steps in this suite, so those steps cannot be
    // the cause of the change.
    const PlanterConfig upgraded = downforce_upgraded(config, {2017, 1, 0});
    EXPECT_FLOAT_EQ(upgraded.kalvorn().cylinder_mech_advantage(), c.expected_mech_advantage);
    EXPECT_FLOAT_EQ(upgraded.kalvorn().cylinder_rod_diameter(), c.expected_rod);
    EXPECT_FLOAT_EQ(upgraded.kalvorn().cylinder_head_diameter(), c.expected_head);
  }
}

// The spring type is derived from the two systems together: single or dual airbags count as down
// force, VT airbags as lift, and springs or other systems as neither. Side springs with VT airbags
// therefore give lift only.
TEST_F(DownforceUpgradeTest, AirSpringsFollowTheDownAndLiftSystemsAndKeepTheAirbagCount) {
  struct Case {
    DownForce::DownForceSystem down;
    DownForce::LiftForceSystem lift;
    Nimbrel::AirSpringType expected;
  };
  const Case cases[] = {
      {DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, DownForce::LIFT_FORCE_SYSTEM_NONE,
       Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY},
      {DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS, DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS,
       Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT},
      {DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS, DownForce::LIFT_FORCE_SYSTEM_VT_AIRBAGS,
       Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY},
      {DownForce::DOWN_FORCE_SYSTEM_OTHER, DownForce::LIFT_FORCE_SYSTEM_NONE, Nimbrel::AIR_SPRING_TYPE_NONE},
      {DownForce::DOWN_FORCE_SYSTEM_ADJ_HEAVY_DUTY_SPRINGS, DownForce::LIFT_FORCE_SYSTEM_NONE,
       Nimbrel::AIR_SPRING_TYPE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "down " << c.down << " lift " << c.lift);
    PlanterConfig config;
    config.mutable_down_force()->set_down_force_system(c.down);
    config.mutable_down_force()->set_lift_force_system(c.lift);
    // The count must come through unchanged, even where the down system has no airbags at all.
    config.mutable_nimbrel()->set_down_airbag_count(7);
    const PlanterConfig upgraded = downforce_upgraded(config, {2017, 1, 0});
    EXPECT_EQ(upgraded.nimbrel().air_spring_type(), c.expected);
    EXPECT_EQ(upgraded.nimbrel().down_airbag_count(), 7u);
  }
}

TEST_F(DownforceUpgradeTest, ControlFactorsAreFilledToThreeEntriesKeepingPresentFactors) {
  PlanterConfig config;
  // One entry exists beforehand, with nothing but its proportional factor set. Filling up must
  // append after it and not replace it.
  config.mutable_nimbrel()->add_control_factors()->set_proportional(99);
  const PlanterConfig upgraded = downforce_upgraded(config, {2017, 1, 0});
  const auto& factors = upgraded.nimbrel().control_factors();
  // Asserted because Get(1) and Get(2) need the appended entries.
  ASSERT_EQ(factors.size(), 3);
  EXPECT_EQ(factors.Get(0).proportional(), 99u);
  // The factor that was not set reads 12 beside the kept 99. The appended entries have values of
  // their own by position, such as 20 for the ground contact of the third.
  EXPECT_EQ(factors.Get(0).integral_down(), 12u);
  EXPECT_EQ(factors.Get(1).integral_lift(), 13u);
  EXPECT_EQ(factors.Get(2).proportional(), 13u);
  EXPECT_EQ(factors.Get(2).ground_contact(), 20u);
}

// Both the active and the custom gain are moved for a Kalvorn system. The plain configuration in
// the last check ends at moderate, which shows that the system makes the difference.
TEST_F(DownforceUpgradeTest, KalvornGetsTheAggressiveGains) {
  PlanterConfig config;
  make_kalvorn(config);
  const PlanterConfig upgraded = downforce_upgraded(config, {2017, 1, 0});
  EXPECT_EQ(upgraded.down_force().control_gain(), DownForce::CONTROL_GAIN_AGGRESSIVE);
  EXPECT_EQ(upgraded.down_force().custom_control_gain(), DownForce::CONTROL_GAIN_AGGRESSIVE);
  EXPECT_EQ(downforce_upgraded(PlanterConfig(), {2017, 1, 0}).down_force().control_gain(),
            DownForce::CONTROL_GAIN_MODERATE);
}

// Light and heavy take fixed targets from the profile, manual keeps its own, and custom snaps to
// the nearest row of its gain: 58 lb goes to 60. A Kalvorn system is switched to the aggressive
// gain and then takes its targets from there, so even manual moves from 58 to 70.
TEST_F(DownforceUpgradeTest, TargetsTakeTheControlProfileKalvornsAfterItsAggressiveGain) {
  struct Case {
    const char* what;
    bool kalvorn;
    DownForce::ControlMode mode;
    DownForce::ControlGain gain;
    float margin;
    int32_t contact;
    // The custom targets follow the active ones in custom mode and on a Kalvorn system. In the
    // other cases they keep their 33 and 77.
    float custom_margin;
    int32_t custom_contact;
  };
  // Before the upgrade: targets 58 lb and 100 %, custom targets 33 lb and 77 %.
  const Case cases[] = {
      {"light", false, DownForce::CONTROL_MODE_LIGHT, DownForce::CONTROL_GAIN_STABLE, 0, 80, 33, 77},
      {"heavy", false, DownForce::CONTROL_MODE_HEAVY, DownForce::CONTROL_GAIN_STABLE, 100, 100, 33, 77},
      {"manual keeps its targets", false, DownForce::CONTROL_MODE_MANUAL, DownForce::CONTROL_GAIN_STABLE, 58, 100, 33,
       77},
      {"custom: the nearest stable row", false, DownForce::CONTROL_MODE_CUSTOM, DownForce::CONTROL_GAIN_STABLE, 60, 100,
       60, 100},
      {"Kalvorn light", true, DownForce::CONTROL_MODE_LIGHT, DownForce::CONTROL_GAIN_MODERATE, 50, 100, 50, 100},
      {"Kalvorn manual", true, DownForce::CONTROL_MODE_MANUAL, DownForce::CONTROL_GAIN_MODERATE, 70, 100, 70, 100},
      // The moderate row of 55 lb first, then the aggressive row nearest to it
      // (50 and 60 lb tie; the earlier wins).
      {"Kalvorn custom", true, DownForce::CONTROL_MODE_CUSTOM, DownForce::CONTROL_GAIN_MODERATE, 50, 100, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config;
    if (c.kalvorn) make_kalvorn(config);
    auto* down_force = config.mutable_down_force();
    down_force->set_control_mode(c.mode);
    down_force->set_control_gain(c.gain);
    // 58 makes the order of the steps visible on a Kalvorn system in custom mode. Through the
    // moderate row of 55 it ends at 50; taken straight to the aggressive rows it would end at 60.
    down_force->set_margin_target(58);
    down_force->set_ground_contact_target(100);
    // 33 and 77 match none of the profile targets expected here, so finding them means the custom
    // targets were left alone.
    down_force->set_custom_margin_target(33);
    down_force->set_custom_ground_contact_target(77);
    // The section is copied out, because the upgraded configuration is a temporary that ends with
    // this statement and a reference into it would dangle.
    const DownForce upgraded = downforce_upgraded(config, {2017, 1, 3}).down_force();
    EXPECT_FLOAT_EQ(upgraded.margin_target(), c.margin);
    EXPECT_EQ(upgraded.ground_contact_target(), c.contact);
    EXPECT_FLOAT_EQ(upgraded.custom_margin_target(), c.custom_margin);
    EXPECT_EQ(upgraded.custom_ground_contact_target(), c.custom_contact);
  }
}

TEST_F(DownforceUpgradeTest, TheConfigurationIsNormalisedWhateverItsVersion) {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(8);
  const PlanterConfig upgraded = downforce_upgraded(config, {2017, 1, 3});
  // The sensor lists are filled to 54 rows whatever the planter's row count, here 8, so their size
  // says nothing about the number of rows in use.
  EXPECT_EQ(upgraded.sensors().load().row_size(), 54);
  EXPECT_EQ(upgraded.sensors().firmer().row_size(), 54);
}

// The limits are restored when the major is at most 2015 and the minor is below 52, as two
// separate conditions. So 7.60.0 keeps its limits although it is older than 2015.51.999, which has
// them restored.
TEST_F(DownforceUpgradeTest, ForceLimitsByMajorAndMinorComparedSeparately) {
  struct Case {
    DownforceVersion version;
    bool restored;
  };
  // 2016.1.0 has a small minor but too high a major, and 2015.52.0 the reverse; both leave the
  // limit at -200.
  const Case cases[] = {
      {{7, 40, 0}, true}, {{7, 60, 0}, false}, {{2015, 51, 999}, true}, {{2015, 52, 0}, false}, {{2016, 1, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor);
    PlanterConfig config;
    make_kalvorn(config);
    config.mutable_kalvorn()->set_applied_force_min(-200);
    EXPECT_EQ(downforce_upgraded(config, c.version).kalvorn().applied_force_min(), c.restored ? -450.0f : -200.0f);
  }
}

// Starts from a freshly initialised planter and changes what the old factory settings held
// differently. The initialisation has to come first, as it creates the crops that mutable_crop(1)
// needs; the crop keeps the id 48 it gets there.
PlanterConfig old_factory_configuration() {
  PlanterConfig config;
  initialise_planter_config(&config, false);
  auto* nimbrel = config.mutable_nimbrel();
  // All three gains must be 0.25 for the settings to be recognised; one other value is enough to
  // rule them out.
  nimbrel->set_tank_pressure_sensor_gain(0.25f);
  nimbrel->set_down_pressure_sensor_gain(0.25f);
  nimbrel->set_lift_pressure_sensor_gain(0.25f);
  config.mutable_crop(1)->mutable_ryzel()->set_type(RyzelCrop::TYPE_OTHER);
  config.mutable_crop(1)->mutable_ryzel()->set_name("Soy");
  return config;
}

TEST_F(DownforceUpgradeTest, OldFactoryCropListBecomesSoybeans) {
  const PlanterConfig upgraded = downforce_upgraded(old_factory_configuration(), {2015, 1, 0});
  EXPECT_EQ(upgraded.crop(1).ryzel().type(), RyzelCrop::TYPE_BEANS);
  EXPECT_EQ(upgraded.crop(1).ryzel().name(), "Soybeans");
  // The gain is cleared, not overwritten, so the field counts as absent afterwards.
  EXPECT_FALSE(upgraded.nimbrel().has_tank_pressure_sensor_gain());
  EXPECT_FLOAT_EQ(upgraded.nimbrel().down_pressure_sensor_gain(), 0.2f);
}

// Each case starts from the settings that would be converted and breaks one condition, so a
// condition dropped from the upgrade makes its own case fail.
TEST_F(DownforceUpgradeTest, FactoryCropListLeftAloneUnlessEveryConditionHolds) {
  struct Case {
    const char* what;
    DownforceVersion version;
    std::function<void(PlanterConfig&)> edit;
  };
  // The first case edits nothing: 2015.2.0 alone is enough to stop the conversion. The factory
  // list has two crops, so adding Wheat makes three, and nine rows no longer match the factory
  // planter.
  const Case cases[] = {
      {"version 2015.2.0", {2015, 2, 0}, [](PlanterConfig&) {}},
      {"one gain not 0.25",
       {2015, 1, 0},
       [](PlanterConfig& c) { c.mutable_nimbrel()->set_lift_pressure_sensor_gain(0.3f); }},
      {"name Beans", {2015, 1, 0}, [](PlanterConfig& c) { c.mutable_crop(1)->mutable_ryzel()->set_name("Beans"); }},
      {"crop id not 48", {2015, 1, 0}, [](PlanterConfig& c) { c.mutable_crop(1)->mutable_ryzel()->set_id(47); }},
      {"three crops", {2015, 1, 0}, [](PlanterConfig& c) { c.add_crop()->mutable_ryzel()->set_name("Wheat"); }},
      {"not the factory planter", {2015, 1, 0}, [](PlanterConfig& c) { c.mutable_planter()->set_num_rows(9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlanterConfig config = old_factory_configuration();
    c.edit(config);
    const PlanterConfig upgraded = downforce_upgraded(config, c.version);
    EXPECT_EQ(upgraded.crop(1).ryzel().type(), RyzelCrop::TYPE_OTHER);
    // Compared as "not Soybeans", since the name left in place differs: "Beans" in one case and
    // "Soy" in the others.
    EXPECT_NE(upgraded.crop(1).ryzel().name(), "Soybeans");
  }
}

}  // namespace
}  // namespace veltrin::config
