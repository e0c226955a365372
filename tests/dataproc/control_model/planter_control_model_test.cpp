// Setting the planter control model up from a configuration: when the
// elements are rebuilt, the geometry it hands the element core, the manual
// rates it keeps per row, drive section, serial drive and kDose row, and
// where its elements lie.
#include "dataproc/control_model/planter_control_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlanterConfig.pb.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;
using ModelPlanter = veltrin::config::PlanterConfig_Planter;
using ModelTractor = veltrin::config::PlanterConfig_Tractor;
using ModelDrive = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using ModelGps = veltrin::config::PlanterConfig_GPS;

ConfigRef model_ref(const PlanterConfig& config) {
  return ConfigRef(std::make_shared<const PlanterConfig>(config),
                   std::make_shared<const veltrin::config::CTDependencyList>());
}

// Four rows in two swath sections; rows 0-1 on drive section 0, rows 2-3 on 1.
PlanterConfig model_four_rows(ModelPlanter::DriveSystem drive_system = ModelPlanter::DRIVE_SYSTEM_OTHER) {
  PlanterConfig config;
  ModelPlanter* planter = config.mutable_planter();
  planter->set_num_rows(4);
  planter->set_drive_system(drive_system);
  for (int r = 0; r < 4; ++r) {
    planter->add_row_active(true);
    planter->add_row_y_offset(-3.75f + 2.5f * static_cast<float>(r));
    config.mutable_variable_rate()->add_row_section(r / 2);
    config.mutable_swath_control()->add_row_swath_section(r / 2);
  }
  config.mutable_swath_control()->set_section_count(2);
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(ModelDrive::VR_DRIVE_STATE_SEEDING);
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(ModelDrive::VR_DRIVE_STATE_SEEDING);
  return config;
}

TEST(PlanterControlModelTest, ConfigureRebuildsTheElementsOnlyWhenTheParametersDiffer) {
  PlanterControlModel model;
  const PlanterConfig config = model_four_rows();
  model.configure(model_ref(config), 0);
  const float fitted = model.core.swath_section(0).x;

  // The same configuration in a new snapshot, same setting: nothing rebuilt.
  model.core.swath_section(0).x = fitted + 99.0f;
  model.configure(model_ref(config), 0);
  EXPECT_EQ(model.core.swath_section(0).x, fitted + 99.0f);

  // Only the setting byte differs: every element is set up again.
  model.configure(model_ref(config), 1);
  EXPECT_EQ(model.core.swath_section(0).x, fitted);
  EXPECT_EQ(model.params().pivot_mode, 1);
  EXPECT_EQ(model.model_setting, 1);
}

TEST(PlanterControlModelTest, SidedressBarSpacesItsRowsAcrossTheWidth) {
  PlanterConfig config;
  config.mutable_variable_rate()->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  config.mutable_planter()->set_num_rows(12);
  config.mutable_sidedress()->set_effective_width(30.0f);
  PlanterControlModel model;
  model.configure(model_ref(config), 0);

  EXPECT_FLOAT_EQ(model.params().row_spacing, 30.0f);
  EXPECT_EQ(model.core.row_count(), 12);
  for (int r = 0; r < 12; ++r) {
    EXPECT_FLOAT_EQ(model.params().row_lateral[r], -15.0f + 2.5f * static_cast<float>(r)) << "row " << r;
  }
  EXPECT_EQ(model.params().row_lateral[12], 0.0f);
}

TEST(PlanterControlModelTest, ThreePointHitchPlacesThePlanterFromTheHitch) {
  PlanterConfig config = model_four_rows();
  config.mutable_tractor()->set_hitch_type(ModelTractor::HITCH_TYPE_3POINT);
  config.mutable_tractor()->mutable_hitch_offset()->set_x(4.0f);
  config.mutable_planter()->mutable_planter_offset()->set_x(10.0f);
  config.mutable_planter()->set_make(ModelPlanter::PLANTER_MAKE_GREAT_PLAINS);
  PlanterControlModel model;
  model.configure(model_ref(config), 0);

  EXPECT_FLOAT_EQ(model.params().planter_offset.x, 6.0f);
  EXPECT_EQ(model.params().hitch_pivots, 0);
  // The make name arrives NUL-terminated within its 16 bytes.
  const std::string name(model.params().planter_make_name, sizeof model.params().planter_make_name);
  EXPECT_EQ(name, std::string("Great Plains") + std::string(4, '\0'));
}

struct ModelFlagsCase {
  ModelPlanter::DriveSystem drive_system;
  bool electric;
  bool two_tanks;
};

TEST(PlanterControlModelTest, ConfigureTakesTheDriveFlagsAndGpsSettings) {
  const ModelFlagsCase cases[] = {
      {ModelPlanter::DRIVE_SYSTEM_OTHER, false, false},
      {ModelPlanter::DRIVE_SYSTEM_KROTOR, true, false},
      {ModelPlanter::DRIVE_SYSTEM_KSORT, true, true},
      {ModelPlanter::DRIVE_SYSTEM_WPRISM, true, true},
  };
  for (const ModelFlagsCase& c : cases) {
    PlanterConfig config = model_four_rows(c.drive_system);
    config.mutable_gps()->set_correction_mode(ModelGps::GPS_CORRECTION_MODE_DISABLED);
    config.mutable_gps()->set_correction_level(ModelGps::GPS_CORRECTION_LEVEL_HIGH);
    config.mutable_gps()->set_heading_mode(ModelGps::GPS_HEADING_MODE_RAW);
    PlanterControlModel model;
    model.configure(model_ref(config), 0);
    EXPECT_EQ(model.electric_drives, c.electric) << ModelPlanter::DriveSystem_Name(c.drive_system);
    EXPECT_EQ(model.two_tanks, c.two_tanks) << ModelPlanter::DriveSystem_Name(c.drive_system);
    EXPECT_EQ(model.correction_mode, ModelGps::GPS_CORRECTION_MODE_DISABLED);
    EXPECT_EQ(model.correction_level, ModelGps::GPS_CORRECTION_LEVEL_HIGH);
    EXPECT_EQ(model.heading_mode, ModelGps::GPS_HEADING_MODE_RAW);
  }
}

TEST(PlanterControlModelTest, ConfigureLaysOutTheRowSectionsAndHydraulicUnits) {
  PlanterConfig config = model_four_rows();
  config.mutable_swath_control()->set_control_style(
      veltrin::config::PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE);
  auto* vr = config.mutable_variable_rate();
  // Sections 0, 1 seed, 2 takes liquid, 3 seeds (module 1); serial 0 and 2 enabled.
  vr->add_planting_drive_section()->set_state(ModelDrive::VR_DRIVE_STATE_FLUID);
  vr->add_planting_drive_section()->set_state(ModelDrive::VR_DRIVE_STATE_SEEDING);
  for (auto state : {veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED,
                     veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED,
                     veltrin::config::PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_ENABLED}) {
    vr->add_planting_serial_drive()->set_state(state);
  }
  PlanterControlModel model;
  model.configure(model_ref(config), 0);

  const RowPlantingLayout& layout = model.rows.layout;
  EXPECT_EQ(layout.row_count, 4);
  EXPECT_EQ(layout.section_count, 2);
  EXPECT_EQ(layout.row_section[0], 0);
  EXPECT_EQ(layout.row_section[3], 1);
  EXPECT_EQ(layout.row_section[4], -1);
  EXPECT_TRUE(layout.hydraulic_drive);
  EXPECT_EQ((std::array<int8_t, 6>{0, 1, -1, 2, -1, -1}), layout.section_unit);
  EXPECT_EQ((std::array<int8_t, 4>{3, -1, 4, -1}), layout.serial_unit);
  EXPECT_EQ(layout.unit_count, 5);
  EXPECT_EQ(layout.module0_units, 3);
  // Each section's width is that of its two rows.
  EXPECT_FLOAT_EQ(model.rows.sections[0].width_ft, model.core.swath_section(0).width);
  EXPECT_GT(model.rows.sections[0].width_ft, 0.0f);
}

TEST(PlanterControlModelTest, ManualRatesGoToRowsAndTheirDrives) {
  PlanterControlModel ground;
  ground.configure(model_ref(model_four_rows()), 0);
  ground.set_manual_rate(1, 1, 5.0);
  ground.set_manual_rate(7, 0, 9.0);  // no drive section 7
  ground.set_manual_rate(0, 2, 9.0);  // no tank 2
  ground.set_manual_rate(-1, 0, 9.0);
  EXPECT_EQ(ground.drive_sections[1].tanks[1].manual_rate, 5.0);
  const double ground_rows[] = {0.0, 0.0, 5.0, 5.0};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(ground.row_rates[r].tanks[1].manual_rate, ground_rows[r]) << "row " << r;
  for (int r = 0; r < kMaxPlanterRows; ++r) EXPECT_EQ(ground.row_rates[r].tanks[0].manual_rate, 0.0) << "row " << r;
  for (const ModelDriveRates& section : ground.drive_sections) EXPECT_EQ(section.tanks[0].manual_rate, 0.0);

  PlanterControlModel electric;
  electric.configure(model_ref(model_four_rows(ModelPlanter::DRIVE_SYSTEM_KROTOR)), 0);
  electric.set_manual_rate(3, 0, 7.0);
  electric.set_manual_rate(53, 0, 8.0);  // a row without a drive section entry
  EXPECT_EQ(electric.row_rates[3].tanks[0].manual_rate, 7.0);
  EXPECT_EQ(electric.row_rates[2].tanks[0].manual_rate, 0.0);
  EXPECT_EQ(electric.drive_sections[1].tanks[0].manual_rate, 7.0);
  EXPECT_EQ(electric.row_rates[53].tanks[0].manual_rate, 8.0);
  EXPECT_EQ(electric.drive_sections[0].tanks[0].manual_rate, 0.0);

  electric.set_serial_manual_rate(3, 2.5);
  electric.set_serial_manual_rate(4, 9.0);
  electric.set_kdose_row_rate(1, 53, 1.5f);
  electric.set_kdose_row_rate(2, 0, 9.0f);
  electric.set_kdose_row_rate(0, 54, 9.0f);
  EXPECT_EQ(electric.serial_drives[3].manual_rate, 2.5);
  EXPECT_EQ(electric.product_rows[1][53].manual_rate, 1.5f);
  EXPECT_EQ(electric.product_rows[0][53].manual_rate, 0.0f);
}

TEST(PlanterControlModelTest, ResetControlStateKeepsOnlyTheManualRates) {
  PlanterControlModel model;
  model.configure(model_ref(model_four_rows()), 0);
  model.set_manual_rate(0, 0, 4.0);
  model.row_rates[0].tanks[0] = {4.0, 5.0, 6.0, 7.0f};
  model.drive_sections[0].tanks[1] = {4.0, 5.0, 6.0, 7.0f};
  model.serial_drives[2] = {4.0, 5.0, 6.0};
  model.product_rows[1][5] = {4.0f, 5u};
  model.rows.controlled_mask = 3;

  model.reset_control_state();
  EXPECT_EQ(model.row_rates[0].tanks[0].manual_rate, 4.0);
  EXPECT_EQ(model.row_rates[0].tanks[0].commanded_rate, 0.0);
  EXPECT_EQ(model.row_rates[0].tanks[0].next_rate, 0.0);
  EXPECT_EQ(model.row_rates[0].tanks[0].commanded_speed, 0.0f);
  EXPECT_EQ(model.drive_sections[0].tanks[1].commanded_rate, 0.0);
  EXPECT_EQ(model.drive_sections[0].tanks[1].commanded_speed, 0.0f);
  EXPECT_EQ(model.serial_drives[2].manual_rate, 4.0);
  EXPECT_EQ(model.serial_drives[2].commanded_rate, 0.0);
  EXPECT_EQ(model.serial_drives[2].next_rate, 0.0);
  EXPECT_EQ(model.product_rows[1][5].manual_rate, 4.0f);
  EXPECT_EQ(model.product_rows[1][5].value, 0u);
  EXPECT_EQ(model.rows.controlled_mask, 0u);
  EXPECT_EQ(model.rows.commanded_mask, kAllUnits);
}

}  // namespace
