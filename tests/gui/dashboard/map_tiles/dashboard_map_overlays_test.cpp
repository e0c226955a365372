// What the map tile paints over its image: the icon sizes of an implement,
// the legend of the shown layer (its entries, order, swatches and
// position), the layers it picks and their labels, and the small map's
// good-spacing figure and unstable-drive warning.
#include <gtest/gtest.h>

#include "dataproc/replay/replay_state.h"
#include "gui/dashboard/map_tiles/dashboard_map_fixture.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui::test {
namespace {

// Splits a 0xRRGGBB value into its three channels so that a legend colour can be compared with a
// painted pixel: 0x102030 gives {16, 32, 48}.
Pixel rgb_pixel(uint32_t rgb) {
  return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)};
}

TEST(MapIconSizesTest, FollowTheImplementWithinTheirLimits) {
  struct Case {
    int32_t implement;
    MapIconSizes sizes;
  };
  // The inputs bracket both limits: -20, 0 and 10 share the smallest sizes, 100 and 1'000'000'000
  // share the largest, and 50 lies between. Three times the last input no longer fits in an
  // int32_t, so a size scaled up before it is limited could overflow here.
  const Case cases[] = {
      {0, {16, 5, 2, 4, 2}},     {10, {16, 5, 2, 4, 2}},  {50, {30, 9, 4, 8, 3}},
      {100, {40, 12, 5, 10, 6}}, {-20, {16, 5, 2, 4, 2}}, {1'000'000'000, {40, 12, 5, 10, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(map_icon_sizes(c.implement), c.sizes) << c.implement;
}

class MapTileOverlayTest : public MapTileTest {};

TEST_F(MapTileOverlayTest, TheLegendListsTheZonesFromTheHighestValue) {
  place_map();
  show_two_layers();
  EXPECT_EQ(map().current_layer(), 3);
  EXPECT_EQ(map().current_layer_label(), "M2: Seed A");
  ASSERT_NE(map().legend_surface(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(map().legend_surface()), 60);
  // Each entry is 20 pixels high, so 60 means three entries.
  EXPECT_EQ(cairo_image_surface_get_height(map().legend_surface()), 60);  // row 4 has no value
  // The image has to carry the current request number, because images of older requests are
  // dropped and the map colour checked beside the legend would be missing.
  post_full_image(map().request_counter(), kRed565);
  refresh();
  // The position is settled by painting, so it can only be checked after this call.
  paint();
  // Pulled into the bottom-right corner of the tile: 5 + 380 - 60, 5 + 372 - 60.
  EXPECT_EQ(map().legend_position(), (Point{325, 317}));
  EXPECT_EQ(at(325, 330), kMapBlack);  // its frame
  EXPECT_EQ(at(384, 330), kMapBlack);
  // 38,000 (row 2), then 34,000 (row 3), then 30,000 (row 1).
  const int rows[] = {2, 3, 1};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // The middle of entry k: for k = 1 it is 317 + 20 + 10 = 347.
    const int y = 317 + 20 * k + 10;
    for (int swatch = 0; swatch < 3; ++swatch) {
      // Swatches are 10 pixels wide and sampled at their centre, the last one at 325 + 20 + 5 =
      // 350. The expected colour is looked up by table row, not by place in the legend, so sorting
      // the values without their colours would fail here.
      EXPECT_EQ(at(325 + 10 * swatch + 5, y), rgb_pixel(kLegendColours[rows[k]][swatch]));
    }
    EXPECT_EQ(at(356, y), (Pixel{224, 224, 224}));  // between the swatches and the value
  }
  EXPECT_EQ(at(324, 330), pixel_of_565(kRed565));  // the map beside it
}

TEST_F(MapTileOverlayTest, TheLegendHoldsAtMostSixteenZonesAndNoMoreThanItHasColours) {
  place_map();
  post_layered_config();
  auto table = std::make_shared<GuiMapLayerTable>();
  table->columns = {{"Seed A", 0}};
  table->layer_map = {{3, 0}};
  // Thirty different values with forty colours: only the limit of sixteen can shorten this legend.
  for (int row = 0; row < 30; ++row) table->values.push_back({1000.0 * row});
  post_gui_map_layers(table, legend_colour_table(40));
  refresh();
  ASSERT_NE(map().legend_surface(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_height(map().legend_surface()), 16 * 20);
  // Now the colours are the tighter limit, and three of them leave three entries.
  post_gui_map_layers(table, legend_colour_table(3));
  refresh();
  ASSERT_NE(map().legend_surface(), nullptr);
  EXPECT_EQ(cairo_image_surface_get_height(map().legend_surface()), 3 * 20);
  post_gui_map_layers(table, legend_colour_table(0));
  refresh();
  // Without colours there is no surface at all, not one of height zero.
  EXPECT_EQ(map().legend_surface(), nullptr);
}

TEST_F(MapTileOverlayTest, TheSmallMapsHaveNoLegend) {
  place_map(kSixTileMapLayout, 5);
  show_two_layers();
  // The image has the size of this small cell, 184 by 116, not that of the large one.
  post_full_image(map().request_counter(), kRed565, 184, 116);
  refresh();
  paint();
  EXPECT_EQ(map().legend_position(), (Point{1000, 1000}));  // never drawn, never pulled in
}

TEST_F(MapTileOverlayTest, ClearedLayersDropTheLegendAndTheLabel) {
  place_map();
  show_two_layers();
  ASSERT_NE(map().legend_surface(), nullptr);
  // Drops the requests made so far, so that the one counted at the end can only come from the
  // paint after the clearing.
  take_map_requests();
  post_gui_map_layers_cleared();
  refresh();
  EXPECT_EQ(map().legend_surface(), nullptr);
  EXPECT_EQ(map().current_layer_label(), "");
  // The next paint asks for the view again.
  paint();
  EXPECT_EQ(take_map_requests().views.size(), 1u);
}

TEST_F(MapTileOverlayTest, OnlyUsableNamedLayersWithAColumnAreShown) {
  place_map();
  post_layered_config();
  auto table = std::make_shared<GuiMapLayerTable>();
  // Layer 1 has no name, layer 8's drive is not configured, layer 2 has no
  // column, layer 20 names a column that does not exist.
  table->columns = {{"", 0}, {"Population", 1}};
  // Each pair is a layer and its column index. Layer 8 points at the same valid column as layer 3,
  // so only its drive can rule it out.
  table->layer_map = {{1, 0}, {8, 1}, {20, 5}, {3, 1}};
  table->values = {{0, 0}, {1, 2}};
  post_gui_map_layers(table, legend_colour_table());
  refresh();
  EXPECT_EQ(map().current_layer(), 3);
  EXPECT_EQ(map().current_layer_label(), "M2: Population");
  // With one usable layer, stepping on comes back to that layer.
  map().select_next_layer();
  EXPECT_EQ(map().current_layer(), 3);
}

TEST_F(MapTileOverlayTest, ALayerThatStopsBeingUsableGivesWayToTheNext) {
  place_map();
  show_two_layers();
  ASSERT_EQ(map().current_layer(), 3);
  // Drive section 1 disabled: layers 2 and 3 go.
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  auto* rate = config->mutable_variable_rate();
  rate->add_planting_drive_section()->set_state(
      veltrin::config::PlanterConfig_VariableRate_DriveSection::VR_DRIVE_STATE_SEEDING);
  // This second section, index 1, gets no state and so keeps the field's default, unlike the
  // seeding section before it.
  rate->add_planting_drive_section();
  // The enabled product keeps layer 20 usable, which leaves the tile something to move on to.
  config->mutable_fertility()->add_product()->set_enabled(true);
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
  apply_waiting();
  refresh();
  EXPECT_EQ(map().current_layer(), 20);
  EXPECT_EQ(map().current_layer_label(), "P1: Liquid");
}

// Starts each test with the small quad map under a full red image, so a red pixel in the corner
// proves that no figure was painted there. The helpers post and apply data but leave refresh and
// paint to the test, which lets several inputs be combined before the tile sees them.
class MapTileFigureTest : public MapTileTest {
 protected:
  void SetUp() override {
    MapTileTest::SetUp();
    tile_ = place_map(0, 3);  // the quad map: class 0
    post_full_image(map().request_counter(), kRed565, tile_.w, tile_.h);
  }
  // The drive is a zero-based index and must lie within drive_unstable; -1 flags none. The block
  // starts zeroed, so flags from an earlier call are not carried over.
  void post_spacing(int status, float good, int unstable_drive = -1) {
    SpacingBlock block{};
    block.status = static_cast<uint8_t>(status);
    block.average_good_spacing = good;
    if (unstable_drive >= 0) block.drive_unstable[unstable_drive] = 1;
    post_block(GUI_DATA_IN_ROW_SPACING, block);
    apply_waiting();
  }
  void post_planting(int planting, int mode = 0) {
    system_info_data info{};
    info.planting = static_cast<int16_t>(planting);
    info.system_mode = static_cast<uint8_t>(mode);
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, info);
    apply_waiting();
  }
  // Inside the figure's frame, below its texts.
  Pixel frame_pixel() const { return at(tile_.x + 123, tile_.y + 177); }

  // The origin for the pixel checks, which are given as offsets into the tile.
  Rect tile_;
};

TEST_F(MapTileFigureTest, TheSmallMapShowsTheGoodSpacingInItsStatusColour) {
  post_spacing(4, 97.46f);
  refresh();
  paint();
  EXPECT_TRUE(map().spacing_shown());
  EXPECT_FALSE(map().box(DashboardMap::kSpacingLabel).hidden());
  EXPECT_FALSE(map().box(DashboardMap::kSpacingValue).hidden());
  EXPECT_TRUE(map().box(DashboardMap::kDriveWarning).hidden());
  EXPECT_STREQ(map().box(DashboardMap::kSpacingLabel).text(), "Spacing");
  // 97.46 is shown rounded to one decimal.
  EXPECT_STREQ(map().box(DashboardMap::kSpacingValue).text(), "97.5");
  EXPECT_STREQ(map().box(DashboardMap::kSpacingValue).suffix(), "%");
  EXPECT_EQ(frame_pixel(), (Pixel{255, 255, 0}));
  EXPECT_TRUE(near(at(tile_.x + 119, tile_.y + 160), Pixel{128, 128, 128})) << at(tile_.x + 119, tile_.y + 160);
}

TEST_F(MapTileFigureTest, WithoutAFigureTheCornerShowsTheMap) {
  // The value itself would be displayable; status 13 alone suppresses the figure.
  post_spacing(13, 97.0f);
  refresh();
  paint();
  EXPECT_FALSE(map().spacing_shown());
  EXPECT_TRUE(map().box(DashboardMap::kSpacingValue).hidden());
  EXPECT_EQ(frame_pixel(), pixel_of_565(kRed565));
}

TEST_F(MapTileFigureTest, AnUnstableDriveWinsOverTheSpacing) {
  post_planting(1);
  // Drive index 1 is shown as "Drive 2", since the text counts from one.
  post_spacing(1, 99.0f, 1);
  refresh();
  paint();
  EXPECT_TRUE(map().warning_shown());
  EXPECT_FALSE(map().spacing_shown());
  TextBox& warning = map().box(DashboardMap::kDriveWarning);
  EXPECT_FALSE(warning.hidden());
  EXPECT_TRUE(map().box(DashboardMap::kSpacingValue).hidden());
  EXPECT_STREQ(warning.text(), "Unstable\nDrive 2");
  EXPECT_EQ(warning.style(), 1);
  EXPECT_EQ(warning.border(), 1);
  EXPECT_EQ(pixel_of(warning.bg()), (Pixel{255, 255, 0}));
  // Not planting: the spacing again.
  post_planting(0);
  refresh();
  // The unstable flag posted earlier still stands, so the warning depends on planting as well as
  // on the flag.
  EXPECT_FALSE(map().warning_shown());
  EXPECT_TRUE(map().spacing_shown());
}

TEST_F(MapTileFigureTest, StalePlantingDataShowsNeither) {
  post_planting(1);
  // With fresh data these inputs would raise the warning, so its absence below comes from the
  // replay state alone.
  post_spacing(1, 99.0f, 0);
  ReplayState state;
  state.kind = kReplayNothingRecorded;
  post_block(GUI_DATA_IN_PLANTING_DATA_STATE, state);
  apply_waiting();
  refresh();
  EXPECT_FALSE(map().warning_shown());
  EXPECT_FALSE(map().spacing_shown());
  EXPECT_TRUE(map().box(DashboardMap::kDriveWarning).hidden());
  EXPECT_TRUE(map().box(DashboardMap::kSpacingValue).hidden());
}

TEST_F(MapTileFigureTest, InSidedressTheFigureIsVeiled) {
  post_planting(0, 2);
  post_spacing(4, 90.0f);
  refresh();
  paint();
  // The yellow of status 4, {255, 255, 0}, at half strength. The comparison is approximate because
  // blending may round either way.
  EXPECT_TRUE(near(frame_pixel(), Pixel{128, 128, 0})) << frame_pixel();
}

TEST_F(MapTileFigureTest, TheSpacingFigureIsOffForACropThatHidesIt) {
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  config->add_crop()->set_singulation_spacing_display_mode(
      veltrin::config::PlanterConfig_Crop::SINGULATION_SPACING_DISPLAY_OFF);
  ThreadComm::ConfigData data;
  data.config = veltrin::config::ConfigRef(config, std::make_shared<veltrin::config::CTDependencyList>());
  post_struct<GuiConfigDataPacket>(GUI_DATA_IN_CONFIG, data);
  apply_waiting();
  // Status 1 with this value shows a figure under the default configuration, so the crop's display
  // mode is what hides it.
  post_spacing(1, 99.0f);
  refresh();
  EXPECT_FALSE(map().spacing_shown());
}

TEST_F(MapTileFigureTest, TheLargeMapShowsNoFigure) {
  post_planting(1);
  post_spacing(1, 99.0f, 2);
  // Moves the tile from the quad cell to the large one after the data arrived, so what is already
  // known must not carry a figure or warning over.
  place_map();
  refresh();
  EXPECT_FALSE(map().spacing_shown());
  EXPECT_FALSE(map().warning_shown());
  EXPECT_TRUE(map().box(DashboardMap::kDriveWarning).hidden());
}

}  // namespace
}  // namespace Gui::test
