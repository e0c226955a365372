// The Lintrel liquid tiles: the commanded rate with the control state, its
// colours and its conversion to metric units by product kind, and the
// measured rate and pressure in halves coloured by their own statuses, or
// the note that a granular product has no sensors.
#include "gui/dashboard/system_tiles/lintrel_liquid_tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/dashboard_base/tiles/liquid_tile_fixture.h"

namespace Gui::test {
namespace {

// One drive section of the kind (0: none), planting or sidedress.
PlanterConfig drive_config(int kind, bool sidedress = false) {
  PlanterConfig config;
  auto* variable_rate = config.mutable_variable_rate();
  // The mode is set only for sidedress, and the section goes into the list that belongs to that
  // mode; a section in the other list would be ignored by the tiles.
  if (sidedress) variable_rate->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  auto* section =
      sidedress ? variable_rate->add_sidedress_drive_section() : variable_rate->add_planting_drive_section();
  section->set_state(static_cast<DriveSection::State>(kind));
  return config;
}

veltrin::protobuf::FieldConfig prescribed_field(bool prescription) {
  veltrin::protobuf::FieldConfig field;
  const std::string attribute = "RATE";
  // The zeros select the first drive section and its tank 0, which is where drive_config puts its
  // single section. Without a prescription the message stays empty.
  if (prescription) FieldConfig::set_prescription_attribute(&field, 0, 0, &attribute, nullptr);
  return field;
}

// Everything not passed in stays zero, including the measured rate, the pressure and their
// statuses, so a test of the status tile has to fill those itself.
GuiLiquidStatusRecord liquid(int present, int rate_present, uint8_t state, double commanded = 5) {
  GuiLiquidStatusRecord record{};
  record.drive_configured = present;
  record.flow_present = rate_present;
  // In the cases below, 1 is switched off, 2 the variable rate and 4 the default rate.
  record.vr_mode = state;
  record.target_rate = commanded;
  return record;
}

class LintrelLiquidTest : public LiquidTileTest {};

TEST_F(LintrelLiquidTest, TheRateBoxShowsTheControlStateInItsColour) {
  const RgbColor grey{0.5, 0.5, 0.5};
  const RgbColor red{1, 0, 0};
  const RgbColor yellow{1, 1, 0};
  const RgbColor green{0, 1, 0};
  struct Case {
    const char* name;
    GuiLiquidStatusRecord record;
    bool prescription;
    bool planting_data_missing;
    const char* wide;
    const char* small;
    RgbColor colour;
  };
  // The cases fix an order of precedence: a missing drive wins over state 2, and a missing rate
  // wins over state 4 with a prescription. The rate's label appears only with a prescription;
  // without one both modes show the bare number in green. Missing planting data changes the colour
  // to yellow but keeps the number.
  const Case cases[] = {
      {"not present", liquid(0, 1, 2), false, false, "No Liquid", "No\nLiquid", grey},
      {"no rate", liquid(1, 0, 4), true, false, "Not Present", "Not\nPresent", yellow},
      {"switched off", liquid(1, 1, 1), true, false, "Switch\nOff", "Switch\nOff", red},
      {"default rate prescribed", liquid(1, 1, 4), true, false, "Dflt Rate\n5.0", "Dflt Rate\n5.0", yellow},
      {"variable rate prescribed", liquid(1, 1, 2), true, false, "Var Rate\n5.0", "Var Rate\n5.0", green},
      {"variable rate", liquid(1, 1, 2), false, false, "5.0", "5.0", green},
      {"default rate", liquid(1, 1, 4), false, false, "5.0", "5.0", green},
      {"no planting data", liquid(1, 1, 2), false, true, "5.0", "5.0", yellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(drive_config(DriveSection::VR_DRIVE_STATE_FLUID));
    post_field_config(prescribed_field(c.prescription));
    post_liquid(c.record);
    post_planting_data(c.planting_data_missing ? kReplayNothingRecorded : kReplayRecordFound);
    // A new tile for each case keeps text and colour from an earlier one out of the result; both
    // size classes are then painted on the same tile.
    DashboardLNLiquid tile;
    paint(tile, kWideTileClass);
    EXPECT_EQ(box_text(tile.box(1)), c.wide);
    EXPECT_EQ(tile.box(1).bg(), c.colour);
    EXPECT_EQ(tile.box(1).style(), 1);
    EXPECT_EQ(tile.box(1).border(), 1);
    // The tile's corner is at 397, 5, so this samples 22 right and 39 down from it, which shows
    // that the colour reaches the screen and not just the box's field.
    EXPECT_EQ(at(397 + 22, 5 + 39), pixel_of(c.colour));  // inside the box's border
    paint(tile, kSmallTileClass);
    EXPECT_EQ(box_text(tile.box(1)), c.small);
  }
}

TEST_F(LintrelLiquidTest, MetricUnitsConvertTheCommandedRateByProductKind) {
  struct Case {
    const char* name;
    int kind;
    int units;
    const char* text;
  };
  // The commanded 5 is converted by kind. As gallons per acre it is 5 x 3.785 / 0.4047 = 46.8
  // litres per hectare; as pounds per acre, 5 x 0.4536 / 0.4047 = 5.6 kilograms. For the other
  // kinds only the area changes: 5 / 0.4047 = 12.4.
  const Case cases[] = {
      {"gallons per acre", DriveSection::VR_DRIVE_STATE_FLUID, 0, "5.0"},
      {"litres per hectare", DriveSection::VR_DRIVE_STATE_FLUID, 1, "46.8"},
      {"kilograms per hectare", DriveSection::VR_DRIVE_STATE_GRANULAR, 1, "5.6"},
      {"no product drive: per hectare, not 0", DriveSection::VR_DRIVE_STATE_DISABLED, 1, "12.4"},
      {"any other kind: per hectare", DriveSection::VR_DRIVE_STATE_SEEDING, 1, "12.4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    post_config(drive_config(c.kind));
    post_units(c.units);
    post_liquid(liquid(1, 1, 2));
    DashboardLNLiquid tile;
    paint(tile, kWideTileClass);
    EXPECT_EQ(box_text(tile.box(1)), c.text);
  }
  // Called directly, the function gives the unrounded value: kind 0 still divides by the hectares
  // in an acre, and without metric units the rate comes back unchanged.
  EXPECT_DOUBLE_EQ(lintrel_displayed_rate(0, 10, true), 10 / 0.404685642);
  EXPECT_DOUBLE_EQ(lintrel_displayed_rate(3, 10, false), 10);
}

TEST_F(LintrelLiquidTest, TheTitleNamesTheProductKindOnANearBlackBody) {
  struct Case {
    PlanterConfig config;
    const char* title;
  };
  const Case cases[] = {
      {drive_config(DriveSection::VR_DRIVE_STATE_GRANULAR), "LN Granular"},
      {drive_config(DriveSection::VR_DRIVE_STATE_FLUID), "LN Liquid"},
      {drive_config(DriveSection::VR_DRIVE_STATE_DISABLED), "LN Liquid"},
      // The sidedress list counts only in the sidedress configuration.
      {drive_config(DriveSection::VR_DRIVE_STATE_GRANULAR, true), "LN Granular"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    post_config(c.config);
    DashboardLNLiquid tile;
    // The painted status is 8 for every product kind, so the title is the only thing that differs
    // between these cases.
    EXPECT_EQ(paint(tile, kWideTileClass), 8);
    EXPECT_EQ(box_text(tile.box(0)), c.title);
    EXPECT_EQ(tile.box(0).fg(), (RgbColor{1, 1, 1}));
    EXPECT_EQ(at(397 + 2, 5 + 80), (Pixel{20, 20, 20}));
  }
  // The granular section sits in the planting list, and the mode is then switched to sidedress.
  // The sidedress list is empty, so no kind is found and the title falls back to the liquid one.
  PlanterConfig planting_only = drive_config(DriveSection::VR_DRIVE_STATE_GRANULAR);
  planting_only.mutable_variable_rate()->set_config_mode(
      veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
  post_config(planting_only);
  DashboardLNLiquid tile;
  paint(tile, kWideTileClass);
  EXPECT_EQ(box_text(tile.box(0)), "LN Liquid");
}

TEST_F(LintrelLiquidTest, OnlyTheFirstProductDriveAndItsTankZeroAttributeCountAsAPrescription) {
  // The seeding section takes index 0, which puts the fluid section, the first product drive, at
  // index 1.
  PlanterConfig config = drive_config(DriveSection::VR_DRIVE_STATE_SEEDING);
  config.mutable_variable_rate()->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  veltrin::protobuf::FieldConfig field;
  const std::string attribute = "RATE";
  // This attribute belongs to the seeding drive, so it must not count.
  FieldConfig::set_prescription_attribute(&field, 0, 0, &attribute, nullptr);
  EXPECT_FALSE(lintrel_has_prescription(config, field));
  // The right drive but tank 1, so still no prescription. The attributes add up in the same field;
  // only the next one, drive 1 with tank 0, turns the answer to true.
  FieldConfig::set_prescription_attribute(&field, 1, 1, &attribute, nullptr);
  EXPECT_FALSE(lintrel_has_prescription(config, field));
  FieldConfig::set_prescription_attribute(&field, 1, 0, &attribute, nullptr);
  EXPECT_TRUE(lintrel_has_prescription(config, field));
  // The matching attribute is still in the field, but a configuration without drive sections has
  // no product drive to tie it to.
  EXPECT_FALSE(lintrel_has_prescription(PlanterConfig{}, field));
}

TEST_F(LintrelLiquidTest, TheStatusTileShowsRateAndPressureInHalvesOfTheirStatusColours) {
  post_config(drive_config(DriveSection::VR_DRIVE_STATE_FLUID));
  GuiLiquidStatusRecord record = liquid(1, 1, 2);
  record.flow_present = 1;
  record.pressure_present = 1;
  record.smoothed_rate = 5;
  record.smoothed_pressure = 30;
  // The two statuses differ so that swapped halves would be noticed: 5 paints the rate half red
  // and 3 the pressure half yellow.
  record.rate_status = 5;
  record.pressure_status = 3;
  post_liquid(record);
  DashboardLNLiquidStatus tile;
  // The tile's own painted status remains 1 although neither half has that status.
  EXPECT_EQ(paint(tile, kWideTileClass), 1);
  EXPECT_EQ(box_text(tile.box(0)), "PSI");
  EXPECT_EQ(box_text(tile.box(1)), "30");
  EXPECT_EQ(box_text(tile.box(2)), "Gal / Acre");
  EXPECT_EQ(box_text(tile.box(3)), "5.0");
  EXPECT_TRUE(tile.box(4).hidden());
  // Tile 397, 5, 154 x 84: rate on the left, pressure on the right.
  EXPECT_EQ(at(399, 8), kRedPixel);
  // Both points are near the right edge, one at the top and one at the bottom, so the pressure
  // colour must fill the full height of its half.
  EXPECT_EQ(at(548, 8), kYellowPixel);
  EXPECT_EQ(at(548, 86), kYellowPixel);

  paint(tile, kSmallTileClass);
  // Tile 397, 5, 71 x 84: rate above, pressure below.
  EXPECT_EQ(at(399, 8), kRedPixel);
  // The tile runs from y 5 to 89 with its middle at 47; samples at 44 and 49 lie on either side of
  // the split.
  EXPECT_EQ(at(465, 44), kRedPixel);
  EXPECT_EQ(at(465, 49), kYellowPixel);
  EXPECT_EQ(at(399, 86), kYellowPixel);
  EXPECT_EQ(tile.box(1).rect(), (Rect{397, 5 + 59, 70, 23}));

  post_units(1);
  // Without a pressure reading the figure turns into the placeholder while its unit label stays
  // and follows the metric setting. The rate of 5 becomes 46.8 as in the conversion test.
  record.pressure_present = 0;
  record.rate_status = 1;
  post_liquid(record);
  paint(tile, kWideTileClass);
  EXPECT_EQ(box_text(tile.box(0)), "kPa");
  EXPECT_EQ(box_text(tile.box(1)), "--");
  EXPECT_EQ(box_text(tile.box(2)), "L / Hectare");
  EXPECT_EQ(box_text(tile.box(3)), "46.8");
  EXPECT_EQ(at(399, 8), kGreenPixel);

  post_planting_data(kReplayNothingRecorded);
  // The same tile is updated, not placed anew, so losing the planting data has to replace a figure
  // that is already showing.
  tile.update(gui_data(), false);
  EXPECT_EQ(box_text(tile.box(3)), "--");
}

TEST_F(LintrelLiquidTest, AGranularProductHasNoSensorsOnTheStatusTile) {
  post_config(drive_config(DriveSection::VR_DRIVE_STATE_GRANULAR));
  DashboardLNLiquidStatus tile;
  paint(tile, kWideTileClass);
  EXPECT_TRUE(tile.granular());
  // The four reading boxes give way to the note in box 4, which takes the whole tile area of 154 x
  // 84.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(tile.box(i).hidden()) << i;
  EXPECT_FALSE(tile.box(4).hidden());
  EXPECT_EQ(box_text(tile.box(4)), "No Sensors\nSupported");
  EXPECT_EQ(tile.box(4).rect(), (Rect{397, 5, 154, 84}));
  paint(tile, kSmallTileClass);
  // The small class needs one more line break to fit the note into its narrower tile.
  EXPECT_EQ(box_text(tile.box(4)), "No\nSensors\nSupported");
}

TEST_F(LintrelLiquidTest, InSidedressModeBothTilesAreVeiled) {
  // Mode 2 is sidedress, posted before the tiles are painted.
  post_system_info(2);
  DashboardLNLiquid liquid_tile;
  DashboardLNLiquidStatus status_tile;
  paint(liquid_tile, kWideTileClass);
  EXPECT_FALSE(liquid_tile.enabled());
  paint(status_tile, kWideTileClass);
  EXPECT_FALSE(status_tile.enabled());
  // The status tile was painted last, so the pixel is its own. The veil brings full green from 255
  // down to about 128, and the approximate comparison allows for rounding in the blend.
  EXPECT_TRUE(near(at(399, 8), {0, 128, 0})) << at(399, 8);
}

TEST_F(LintrelLiquidTest, BothSubscribeToConfigurationUnitsModeLiquidAndPlantingData) {
  DashboardLNLiquid liquid_tile;
  DashboardLNLiquidStatus status_tile;
  EXPECT_EQ(liquid_tile.tile_id(), 26u);
  EXPECT_EQ(status_tile.tile_id(), 27u);
  // Placing the tile is what enters it in the model's subscriber list, so it has to come before
  // the search; no parent widget is needed for that.
  liquid_tile.place(0, nullptr, gui_data(), kWideTileClass, {397, 5, 154, 84});
  status_tile.place(0, nullptr, gui_data(), kWideTileClass, {397, 5, 154, 84});
  for (const DashboardButton* tile :
       {static_cast<DashboardButton*>(&liquid_tile), static_cast<DashboardButton*>(&status_tile)}) {
    const auto& entries = model().subscribers();
    const auto entry =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.subscriber == tile; });
    // This must stop the test when the tile is not found, because the next line dereferences the
    // iterator.
    ASSERT_NE(entry, entries.end());
    // All four mask words are compared as a whole, so an extra subscription fails the test just as
    // a missing one does.
    EXPECT_EQ(entry->masks, (std::array<uint32_t, 4>{0x81400, 0x40010, 0, 0}));
  }
}

}  // namespace
}  // namespace Gui::test
