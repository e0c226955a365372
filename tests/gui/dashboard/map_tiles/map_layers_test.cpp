// The map layers the planter configuration offers, their labels and the
// texts of their legend values in both unit systems.
#include "gui/dashboard/map_tiles/map_layers.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"

namespace Gui {
namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;
using Insecticide = veltrin::config::PlanterConfig_Insecticide;

// Drives: seeding, disabled, fluid, granular; serial drives: enabled,
// disabled; products: enabled, disabled; insecticide sections: used, unused.
PlanterConfig layered_config() {
  PlanterConfig config;
  auto* rate = config.mutable_variable_rate();
  // The position in each list decides the layer numbers, so the order of these states must match
  // the tables of the tests below.
  for (const auto state : {DriveSection::VR_DRIVE_STATE_SEEDING, DriveSection::VR_DRIVE_STATE_DISABLED,
                           DriveSection::VR_DRIVE_STATE_FLUID, DriveSection::VR_DRIVE_STATE_GRANULAR}) {
    rate->add_planting_drive_section()->set_state(state);
  }
  rate->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  rate->add_planting_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_DISABLED);
  config.mutable_fertility()->add_product()->set_enabled(true);
  config.mutable_fertility()->add_product()->set_enabled(false);
  auto* insecticide = config.mutable_insecticide();
  insecticide->set_insecticide_system(Insecticide::KROTOR_INSECTICIDE);
  insecticide->add_section()->set_rows_active(PlanterConfig::ACTIVE_ROWS_ALL);
  insecticide->add_section()->set_rows_active(PlanterConfig::ACTIVE_ROWS_NONE);
  return config;
}

TEST(MapLayersTest, EachGroupIsUsableAsTheConfigurationOffersIt) {
  const PlanterConfig config = layered_config();
  struct Case {
    int layer;
    bool usable;
  };
  // Layers 0 to 11 go in pairs to the drives: 0 and 1 to the seeding drive, 2 and 3 to the
  // disabled one, 4 to the fluid and 6 to the granular one, and 8 to a drive that is not
  // configured. From 12 the serial drives also take two each, then from 20 each product and from
  // 24 each insecticide section takes one. -1 and 28 lie outside.
  const Case cases[] = {{-1, false}, {0, true},   {1, true},  {2, false},  {3, false},  {4, true},   {6, true},
                        {8, false},  {11, false}, {12, true}, {13, true},  {14, false}, {19, false}, {20, true},
                        {21, false}, {23, false}, {24, true}, {25, false}, {27, false}, {28, false}};
  for (const Case& c : cases) EXPECT_EQ(map_layer_usable(config, c.layer), c.usable) << c.layer;
}

TEST(MapLayersTest, InsecticideLayersNeedAnInsecticideSystem) {
  PlanterConfig config = layered_config();
  // Section 1 still has its rows active, so it is the missing system alone that rules the layer
  // out.
  config.mutable_insecticide()->set_insecticide_system(Insecticide::NONE);
  EXPECT_FALSE(map_layer_usable(config, 24));
}

TEST(MapLayersTest, TheSidedressConfigurationUsesItsOwnDriveLists) {
  PlanterConfig config = layered_config();
  auto* rate = config.mutable_variable_rate();
  // The planting lists stay filled but no longer count, and the sidedress lists are still empty.
  rate->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  EXPECT_FALSE(map_layer_usable(config, 0));
  EXPECT_FALSE(map_layer_usable(config, 12));
  rate->add_sidedress_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  rate->add_sidedress_serial_drive()->set_state(SerialDrive::VR_SERIAL_STATE_ENABLED);
  // 1 and 13 are the second layers of the first drive and the first serial drive, so one list
  // entry makes both layers of its pair usable.
  EXPECT_TRUE(map_layer_usable(config, 1));
  EXPECT_TRUE(map_layer_usable(config, 13));
}

TEST(MapLayersTest, LabelsNumberTheLayersOfEachGroup) {
  struct Case {
    int layer;
    const char* label;
  };
  // Drive layers are numbered in pairs: 3 / 2 + 1 gives M2 and 11 / 2 + 1 gives M6. Serial layers
  // count one by one, so 19 is S8 even though two layers share a drive when it comes to being
  // usable. Past the last group the label is empty.
  const Case cases[] = {{0, "M1: Seed"},  {3, "M2: Seed"},  {11, "M6: Seed"}, {12, "S1: Seed"}, {19, "S8: Seed"},
                        {20, "P1: Seed"}, {23, "P4: Seed"}, {24, "I1: Seed"}, {27, "I4: Seed"}, {28, ""}};
  for (const Case& c : cases) EXPECT_EQ(map_layer_label(c.layer, "Seed"), c.label) << c.layer;
}

TEST(MapLayersTest, LegendValuesReadAsRatesOfTheirKind) {
  const PlanterConfig config = layered_config();
  struct Case {
    int layer;
    double value;
    bool metric;
    const char* text;
  };
  // Seeds are given in thousands with one decimal; metric values are per hectare, so 38 x 2.471 =
  // 93.9. Layers 4 and 20 are fluids: 8 x 9.354 = 74.8, shown as 75. Layers 6 and 24 go by weight:
  // 3 x 1.121 = 3.4 and 30 x 1.121 = 33.6, shown as 34. These two kinds lose their decimal when
  // the number is larger: 8.0 but 12.
  const Case cases[] = {
      {0, 38000, false, "38.0"}, {0, 38000, true, "93.9"}, {0, 34000, true, "84.0"}, {0, 30000, true, "74.1"},
      {20, 8, true, "75"},       {20, 8, false, "8.0"},    {20, 12.4, false, "12"},  {4, 8, true, "75"},
      {24, 3, false, "3.0"},     {24, 3, true, "3.4"},     {6, 30, true, "34"},      {12, 32000, false, "32.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map_legend_value_text(config, c.layer, c.value, c.metric), c.text)
        << c.layer << " " << c.value << " " << c.metric;
  }
}

}  // namespace
}  // namespace Gui
