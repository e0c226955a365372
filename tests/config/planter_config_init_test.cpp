// The initial planter configuration, checked field by field against the
// defaults it must set over the schema's.
#include "config/planter/planter_config_init.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlanterConfig.pb.h"
#include "config/planter/row_flags.h"

namespace veltrin::config {
namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

// Returns the result of initialising a configuration that already holds other values, so a check
// for an absent field proves that the field was removed, not merely never written.
PlanterConfig initialised(bool metric_units) {
  // Start from a full configuration: everything in it must go.
  PlanterConfig config;
  // Five old crops outnumber the two expected ones: an initialiser that appended would leave
  // seven, and one that overwrote in place without trimming would leave five.
  for (int i = 0; i < 5; ++i) config.add_crop()->mutable_ryzel()->set_name("old");
  // Index 3 fits the five old crops but would point past the end of the two new ones if it
  // survived.
  config.set_crop_active_index(3);
  config.set_fertility_prior_config("opaque");
  config.mutable_wprism()->set_target_transition_zone(99);
  config.mutable_planter()->set_num_rows(24);
  initialise_planter_config(&config, metric_units);
  return config;
}

TEST(PlanterConfigInitTest, TwoCropsCornActiveAndSoybeans) {
  const PlanterConfig config = initialised(false);
  ASSERT_EQ(config.crop_size(), 2);
  EXPECT_EQ(config.crop_active_index(), 0u);
  // An unset number reads as 0 unless the schema names another default, so the value alone would
  // not prove a write; the presence check does.
  EXPECT_TRUE(config.has_crop_active_index());
  EXPECT_FALSE(config.has_fertility_prior_config());
  EXPECT_FALSE(config.has_wprism());

  const PlanterConfig_Crop& corn = config.crop(0);
  const PlanterConfig_Crop& beans = config.crop(1);
  EXPECT_TRUE(corn.active());
  // The crop flags and the active index state the same choice twice and have to agree: index 0
  // goes with corn's flag set and soybeans' flag clear.
  EXPECT_FALSE(beans.active());
  EXPECT_EQ(corn.ryzel().id(), 11);
  EXPECT_EQ(corn.ryzel().name(), "Corn");
  EXPECT_EQ(corn.ryzel().type(), RyzelCrop::TYPE_CORN);
  EXPECT_EQ(beans.ryzel().id(), 48);
  EXPECT_EQ(beans.ryzel().name(), "Soybeans");
  EXPECT_EQ(beans.ryzel().type(), RyzelCrop::TYPE_BEANS);
  EXPECT_EQ(corn.spacing_alert_limit(), 93.0f);
  EXPECT_FALSE(beans.has_spacing_alert_limit());
  EXPECT_EQ(beans.averaging_window_size(), 1500u);
  EXPECT_EQ(beans.population_alert_deviation(), 3000.0f);
  EXPECT_FALSE(corn.has_averaging_window_size());

  // Whatever differs between the two crops above, both must carry the same nested configuration,
  // drive tank and products; the trace names the crop that fails.
  for (const PlanterConfig_Crop& crop : config.crop()) {
    SCOPED_TRACE(crop.ryzel().name());
    const PlanterConfig& own = crop.planter_config();
    EXPECT_EQ(own.planter().exit1_offset().x(), -18.0f);
    EXPECT_EQ(own.swath_control().coverage_pattern(), PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50);
    EXPECT_EQ(own.swath_control().coverage_offset(), 50u);
    // The nested configuration has no crops of its own, so the nesting ends after one level.
    EXPECT_EQ(own.crop_size(), 0);
    // The crop's own rows: ALL of the 16 planter rows.
    ASSERT_EQ(own.planter().row_active_size(), kRowListSize);
    // Entries 0 to 15 are true, and those from 16 up to kRowListSize are present but false. The
    // size is asserted first because row_active(r) needs a valid index.
    for (int r = 0; r < kRowListSize; ++r) EXPECT_EQ(own.planter().row_active(r), r < 16) << r;
    ASSERT_EQ(crop.vr_drive().tank_size(), 1);
    EXPECT_EQ(crop.vr_drive().tank(0).default_population(), 32000.0);
    ASSERT_EQ(crop.product_size(), 2);
    EXPECT_EQ(crop.product(1).flow_alert(), 90u);
    // The 90 read just above is therefore the schema's default, which the accessor returns while
    // the field is unset; nothing was stored in this product.
    EXPECT_FALSE(crop.product(1).has_flow_alert());
  }
}

TEST(PlanterConfigInitTest, MetricUnitsClearTheLossThresholds) {
  struct Case {
    bool metric;
    float good;
    float alert;
    float alarm;
  };
  for (const Case& c : {Case{false, 4.0f, 7.5f, 20.0f}, Case{true, 0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.metric);
    const PlanterConfig config = initialised(c.metric);
    for (const PlanterConfig_Crop& crop : config.crop()) {
      EXPECT_EQ(crop.loss_good_threshold(), c.good);
      EXPECT_EQ(crop.loss_alert_threshold(), c.alert);
      EXPECT_EQ(crop.loss_alarm_threshold(), c.alarm);
      // Presence follows the unit flag. Without metric units the field stays unset and 4.0 is the
      // schema's default showing through; with metric units an explicit 0 is stored to hide that
      // default. Clearing the field instead would bring the 4.0 back.
      EXPECT_EQ(crop.has_loss_good_threshold(), c.metric);
    }
  }
}

TEST(PlanterConfigInitTest, MachineSectionsGetTheirDefaults) {
  const PlanterConfig config = initialised(false);
  EXPECT_EQ(config.tractor().make(), PlanterConfig_Tractor::TRACTOR_MAKE_DEERE);
  EXPECT_EQ(config.tractor().make_name(), "John Deere");
  EXPECT_EQ(config.tractor().gps_offset().x(), 2.0f);
  EXPECT_EQ(config.tractor().gps_offset().z(), 8.0f);
  EXPECT_EQ(config.tractor().hitch_offset().x(), -2.0f);

  const PlanterConfig_Planter& planter = config.planter();
  EXPECT_EQ(planter.num_rows(), 16u);
  EXPECT_TRUE(planter.has_num_rows());
  EXPECT_EQ(planter.meter_type(), PlanterConfig_Planter::METER_TYPE_OTHER);
  EXPECT_TRUE(planter.has_meter_type());
  EXPECT_EQ(planter.meter_type_name(), "Vac");
  EXPECT_EQ(planter.drive_system(), PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
  EXPECT_EQ(planter.drive_system_name(), "Ground");
  EXPECT_EQ(planter.planter_offset().x(), -17.0f);
  EXPECT_EQ(planter.exit1_offset().x(), -18.0f);
  // Comparing whole vectors checks the length as well as the values: the list must have exactly
  // kRowListSize entries, each -1.
  EXPECT_EQ(std::vector<int>(planter.row_tk_output().begin(), planter.row_tk_output().end()),
            std::vector<int>(kRowListSize, -1));

  const PlanterConfig_DownForce& down_force = config.down_force();
  EXPECT_EQ(down_force.down_force_system(), PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS);
  EXPECT_EQ(down_force.down_force_system_name(), "Side Springs");
  EXPECT_EQ(down_force.lift_force_system_name(), "None");
  EXPECT_EQ(down_force.custom_control_gain(), PlanterConfig_DownForce::CONTROL_GAIN_STABLE);
  // The presence checks in this test separate a stored choice from an enum default that happens to
  // read the same.
  EXPECT_TRUE(down_force.has_custom_control_gain());
  // The make's first load sensor, and its gain on every load row.
  EXPECT_TRUE(down_force.has_sensor_type());
  EXPECT_EQ(down_force.sensor_type(), PlanterConfig_DownForce::SENSOR_TYPE_DEERE_TESSIK_PIN);
  // The size is asserted before the loop because a loop over an empty list would check nothing and
  // still pass.
  ASSERT_EQ(config.sensors().load().row_size(), 54);
  for (const auto& row : config.sensors().load().row()) EXPECT_EQ(row.gain(), 0.085f);
  EXPECT_EQ(config.sensors().liquid().pressure_avg_window(), 1u);
}

TEST(PlanterConfigInitTest, PopulationAndSwathListsHaveTheirLengths) {
  const PlanterConfig config = initialised(false);
  const PlanterConfig_Population& population = config.population();
  EXPECT_EQ(population.mode(), PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  // The list keeps a fixed length of eight: three real populations first, then zeros in the unused
  // places.
  EXPECT_EQ(std::vector<double>(population.set_point().begin(), population.set_point().end()),
            (std::vector<double>{29000, 32000, 35000, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<double>(population.liquid_rate().begin(), population.liquid_rate().end()),
            std::vector<double>(8, 0.0));
  // Four entries, of which the first claims all rows and the other three none, so no row is
  // assigned twice.
  EXPECT_EQ(
      std::vector<int>(population.assigned_rows().begin(), population.assigned_rows().end()),
      (std::vector<int>{PlanterConfig_Population::ASSIGNED_ROWS_ALL, PlanterConfig_Population::ASSIGNED_ROWS_NONE,
                        PlanterConfig_Population::ASSIGNED_ROWS_NONE, PlanterConfig_Population::ASSIGNED_ROWS_NONE}));

  const PlanterConfig_SwathControl& swath = config.swath_control();
  EXPECT_EQ(swath.section_count(), 8u);
  EXPECT_EQ(swath.coverage_pattern(), PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50);
  EXPECT_EQ(swath.coverage_offset(), 50u);
  // Sixteen rows over eight sections make two rows per section, so row r belongs to section r / 2:
  // row 5 to section 2, row 15 to section 7.
  std::vector<int> expected = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7};
  // Places beyond the sixteen rows hold -1 rather than 0, because 0 is a real section number.
  expected.resize(kRowListSize, -1);
  EXPECT_EQ(std::vector<int>(swath.row_swath_section().begin(), swath.row_swath_section().end()), expected);
  EXPECT_EQ(std::vector<int>(swath.row_physical_output().begin(), swath.row_physical_output().end()),
            std::vector<int>(kRowListSize, -1));
}

TEST(PlanterConfigInitTest, SixPlantingAndSixSidedressDriveSections) {
  // Held by value on purpose: initialised() returns a temporary, and a reference to its
  // variable_rate() would dangle once this statement ends.
  const PlanterConfig_VariableRate rate = initialised(false).variable_rate();
  ASSERT_EQ(rate.planting_drive_section_size(), 6);
  ASSERT_EQ(rate.sidedress_drive_section_size(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const DriveSection& planting = rate.planting_drive_section(i);
    const DriveSection& sidedress = rate.sidedress_drive_section(i);
    ASSERT_EQ(planting.tank_size(), 2);
    ASSERT_EQ(sidedress.tank_size(), 2);
    EXPECT_EQ(planting.tank(0).default_population(), 32000.0);
    // Sidedress section 1 is the fluid one checked below, and its first tank defaults to 5 where
    // every other section's first tank has 32000.
    EXPECT_EQ(sidedress.tank(0).default_population(), i == 1 ? 5.0 : 32000.0);
    EXPECT_FALSE(planting.tank(1).has_default_population());
  }
  EXPECT_EQ(rate.sidedress_drive_section(0).brand(), DriveSection::VR_DRIVE_BRAND_CUSTOM);
  EXPECT_EQ(rate.sidedress_drive_section(0).encoder_pulses_per_rev(), 10u);
  const DriveSection& liquid = rate.sidedress_drive_section(1);
  EXPECT_EQ(liquid.state(), DriveSection::VR_DRIVE_STATE_FLUID);
  EXPECT_EQ(liquid.gear_ratio(), 1.0f);
  EXPECT_EQ(liquid.start_delay(), 0.0f);
  EXPECT_EQ(liquid.stop_delay(), 0.0f);
  // The zero delay has to be stored, not just read, so that a consumer testing for presence finds
  // it.
  EXPECT_TRUE(liquid.has_stop_delay());
  EXPECT_EQ(rate.sidedress_serial_drive_size(), 4);
  EXPECT_EQ(rate.planting_serial_drive_size(), 4) << "padded by the drive-row refresh";
}

}  // namespace
}  // namespace veltrin::config
