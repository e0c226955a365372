// The run screen: it places the configured layout's tiles and the strip
// tile, tells the model its window and strip, subscribes, places again
// when the layout or its tiles change, paints the tiles in their frames on
// black and routes touches to them; and, built by the window manager with
// the program's tiles, it shows the six-tile layout's tiles in their cells.
#include "gui/dashboard/run_screen/dashboard_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "gui/dashboard/run_screen/live_seed_demo_screen.h"
#include "gui/dashboard/seeding_tiles/dashboard_seeding_figures.h"
#include "gui/dashboard/system_tiles/dashboard_down_force.h"
#include "gui/dashboard_base/tiles/recording_tiles.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/window/window_manager.h"
#include "gui/window/windows_taken_down.h"
#include "options/options.h"
#include "support/test_display.h"

namespace Gui::test {
namespace {

// The tiles here are recorders: each notes the calls it gets, and take_calls returns the notes and
// empties them. Tests take the calls once to forget the setup, act, and then take them again to
// see what that act alone caused.
RecordingTile& tile(int id) { return recording_tile(id); }

// Entry i of a layout's table is the tile for slot i: tile 2 stands in slot 0, tile 61 in slot 5,
// tile 8 in slot 10 and tile 48 in the corner slot. Tile 1 is the blank tile and may fill several
// slots. The strip tile is not in the table; it is chosen separately.
DisplayConfig six_tile_display() {
  DisplayConfig display;
  display.dashboard_layout = 4;
  display.dashboard_layouts[4] = {2, 3, 28, 5, 4, 61, 6, 1, 12, 1, 8, 1, 11, 1, 48, 1, 1};
  return display;
}

class DashboardScreenTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    // The recorders must be in the collection before a screen is shown, since showing places
    // whatever tiles the collection holds.
    DashboardButtonCollection::create_buttons(kRecordingBuilders);
    post_display(six_tile_display());
  }

  // Shows the screen and gives it its first update. Later updates in the tests pass 0, so that a
  // tile is placed again only for a change in the posted data.
  void show() {
    screen_.show_screen(gui_data(), nullptr);
    screen_.update(gui_data(), 1);
  }

  DashboardScreen screen_{0};
};

TEST_F(DashboardScreenTest, ShowingPlacesTheConfiguredLayoutAndTheStripTile) {
  show();
  EXPECT_EQ(screen_.placed_layout(), 4);
  EXPECT_EQ(dashboard_collection().placed_tile(0), &tile(2));
  EXPECT_EQ(dashboard_collection().placed_tile(5), &tile(61));
  EXPECT_EQ(dashboard_collection().placed_tile(kCornerSlot), &tile(48));
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &tile(64));
  EXPECT_EQ(bottom_strip_state().strip_tile, 64);
  EXPECT_EQ(tile(64).size_class(), kBottomStripClass);
  EXPECT_EQ(model().window(), 0);
  EXPECT_EQ(model().view(), 64);
  EXPECT_FALSE(screen_.framed());
  // Others may subscribe to the model too, so the loop looks for this screen's entry; the flag
  // makes a missing entry fail instead of passing with nothing compared.
  bool subscribed = false;
  for (const SubscriberEntry& entry : model().subscribers()) {
    if (entry.subscriber != &screen_) continue;
    subscribed = true;
    EXPECT_EQ(entry.window, 0);
    EXPECT_EQ(entry.masks, (std::array<uint32_t, kChangeWords>{0x8141a82, 0x10100, 0x12, 0}));
  }
  EXPECT_TRUE(subscribed);
}

TEST_F(DashboardScreenTest, InSidedressModeTheStripShowsTheSidedressTile) {
  post_system_mode(2);
  show();
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &tile(84));
  EXPECT_EQ(model().view(), 84);
}

TEST_F(DashboardScreenTest, TheOperatorsStripIsShownUnlessItDoesNotApply) {
  struct Case {
    int mode;
    int32_t user_strip;
    int32_t shown;
  };
  // In mode 0 the choices 66 and 72 stand, while 69 gives way to 71 and 75 to 62. In mode 1 the
  // choice 72 gives 75, and in mode 2 the choice 66 gives 84.
  const Case cases[] = {
      {0, 66, 66}, {0, 69, 71}, {0, 75, 62}, {0, 72, 72}, {1, 72, 75}, {2, 66, 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " strip " << c.user_strip);
    post_system_mode(c.mode);
    // A new screen for each case, because in replay the first show differs from the later ones: it
    // puts up 75 whatever the operator chose.
    DashboardScreen screen(0);
    bottom_strip_state().user_strip_tile = c.user_strip;
    screen.show_screen(gui_data(), nullptr);
    EXPECT_EQ(bottom_strip_state().strip_tile, c.shown);
    EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &tile(c.shown));
  }
}

TEST_F(DashboardScreenTest, ReplayStartsOnTheReplayStatusThenKeepsTheOperatorsChoice) {
  post_system_mode(1);
  bottom_strip_state().user_strip_tile = 66;
  show();
  EXPECT_EQ(bottom_strip_state().strip_tile, 75);
  // Only the second show brings back the operator's 66. A choice of 72 is not kept in replay even
  // then; 73 takes its place.
  show();
  EXPECT_EQ(bottom_strip_state().strip_tile, 66);
  bottom_strip_state().user_strip_tile = 72;
  show();
  EXPECT_EQ(bottom_strip_state().strip_tile, 73);
}

TEST_F(DashboardScreenTest, ItPlacesAgainWhenTheLayoutOrItsTilesChange) {
  show();
  // Forgets the calls made while showing, so the empty list after the update proves that an
  // unchanged layout leaves its tiles alone.
  tile(2).take_calls();
  screen_.update(gui_data(), 0);
  EXPECT_TRUE(tile(2).take_calls().empty());

  // Other tiles in another layout: placed only at the settings' change.
  DisplayConfig display = six_tile_display();
  // The layout number stays 4 and only slot 0 changes from tile 2 to tile 9, so comparing layout
  // numbers alone would miss this change.
  display.dashboard_layouts[4][0] = 9;
  post_display(display);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(dashboard_collection().placed_tile(0), &tile(9));
  EXPECT_FALSE(tile(2).placed());

  // The number changes as well this time. Layout 1 comes from the default tables, and its first
  // tile must be laid out again in the large class.
  display.dashboard_layout = 1;
  post_display(display);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(screen_.placed_layout(), 1);
  EXPECT_EQ(tile(display.dashboard_layouts[1][0]).size_class(), kLargeTileClass);
}

TEST_F(DashboardScreenTest, AStripChangeReplacesTheStripAloneAndShowsBuildNoTile) {
  // Keeps the address of every tile before the first show. Together with the build count it shows
  // at the end that neither the strip change nor the repeated shows replaced or built a tile.
  std::array<DashboardButton*, kDashboardTileSlots> table{};
  for (int id = 0; id < kDashboardTileSlots; ++id)
    table[static_cast<std::size_t>(id)] = DashboardButtonCollection::button(id);
  const int built = recording_tiles_built;
  show();
  for (int id = 0; id < kDashboardTileSlots; ++id) tile(id).take_calls();
  select_strip_tile(66, true);
  EXPECT_EQ(dashboard_collection().placed_tile(kBottomStripSlot), &tile(66));
  EXPECT_FALSE(tile(64).placed());
  // The new strip tile is subscribed before its updates. Taking its calls here also empties its
  // list, so the loop that follows can demand empty lists of all tiles, the replaced 64 included.
  EXPECT_EQ(tile(66).take_calls(), (std::vector<std::string>{"subscribe 0", "update", "update force"}));
  for (int id = 0; id < kDashboardTileSlots; ++id) EXPECT_TRUE(tile(id).calls.empty()) << id;
  show();
  show();
  EXPECT_EQ(recording_tiles_built, built);
  for (int id = 0; id < kDashboardTileSlots; ++id) {
    EXPECT_EQ(DashboardButtonCollection::button(id), table[static_cast<std::size_t>(id)]) << id;
  }
}

TEST_F(DashboardScreenTest, ALayoutOutOfRangeShowsTheFirstLayoutAndIsPlacedOnce) {
  DisplayConfig display = six_tile_display();
  // Layout 20 is out of range and is shown as layout 0. Were the placed 0 compared with the
  // configured 20, every update would place the tiles again; the two updates below must cause no
  // call at all.
  display.dashboard_layout = 20;
  post_display(display);
  show();
  EXPECT_EQ(screen_.placed_layout(), 0);
  RecordingTile& first = tile(display.dashboard_layouts[0][0]);
  EXPECT_EQ(first.size_class(), kLargeTileClass);
  first.take_calls();
  screen_.update(gui_data(), 0);
  screen_.update(gui_data(), 0);
  EXPECT_TRUE(first.take_calls().empty());
}

TEST_F(DashboardScreenTest, TheTestStandWindowOutsideModeFourShowsTheConfiguredLayoutOnce) {
  // The window is set before the show, since the screen takes the window it shows from there.
  // Window 1 alone does not bring up layout 10; system mode 4 is needed too, and a later update is
  // enough to notice it.
  set_current_window(1);
  show();
  EXPECT_EQ(screen_.shown_window(), 1);
  EXPECT_EQ(screen_.placed_layout(), 4);
  EXPECT_EQ(model().window(), 1);
  tile(2).take_calls();
  screen_.update(gui_data(), 0);
  EXPECT_TRUE(tile(2).take_calls().empty());
  post_system_mode(4);
  screen_.update(gui_data(), 0);
  EXPECT_EQ(screen_.placed_layout(), 10);
}

TEST_F(DashboardScreenTest, WithTheDemoOptionTheFirstShowAloneOpensTheLiveSeedDemoWindow) {
  if (!init_test_display()) GTEST_SKIP() << "no display";
  const int saved = opt::live_seed_demo;
  opt::live_seed_demo = 1;
  show();
  LiveSeedDemoScreen* demo = live_seed_demo_screen();
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->shown());
  // The window is hidden by hand, so if the second show opened it again, shown() would tell.
  demo->hide();
  show();
  EXPECT_FALSE(demo->shown());
  // The demo window outlives the dashboard's show, so it is destroyed here; the next test expects
  // that none exists.
  live_seed_demo_destroy();
  opt::live_seed_demo = saved;
}

TEST_F(DashboardScreenTest, WithoutTheDemoOptionNoDemoWindowIsMade) {
  show();
  EXPECT_EQ(live_seed_demo_screen(), nullptr);
}

TEST_F(DashboardScreenTest, ItPaintsTheTilesInTheirFramesOnBlack) {
  // Tile 3 stands in slot 1. Its red tells that slot from its green neighbours, so tiles painted
  // into each other's frames would be noticed.
  tile(3).show_status(5);
  show();
  ImageSurface surface;
  surface.fill(kBlue);
  screen_.draw(surface.cr());
  EXPECT_EQ(surface.at(100, 60), (Pixel{0, 255, 0}));    // slot 0
  EXPECT_EQ(surface.at(300, 60), (Pixel{255, 0, 0}));    // slot 1
  EXPECT_EQ(surface.at(3, 60), (Pixel{0, 255, 0}));      // slot 0's frame band
  EXPECT_EQ(surface.at(0, 60), (Pixel{0, 0, 0}));        // between the frames
  EXPECT_EQ(surface.at(600, 50), (Pixel{0, 255, 0}));    // the corner tile
  EXPECT_EQ(surface.at(600, 200), (Pixel{20, 20, 20}));  // the map cell
  EXPECT_EQ(surface.at(200, 470), (Pixel{0, 255, 0}));   // the strip
}

TEST_F(DashboardScreenTest, TouchesReachTheTileUnderThem) {
  show();
  tile(4).take_calls();
  GdkEventButton event = button_event_at(50, 300);  // slot 4
  screen_.press(nullptr, &event);
  screen_.release(nullptr, &event);
  GdkEventMotion motion = motion_event_at(60, 300);
  screen_.motion(nullptr, &motion);
  // The 50 and 60 are the x of the events: touches reach a tile in screen coordinates, not
  // measured from its left edge.
  EXPECT_EQ(tile(4).take_calls(), (std::vector<std::string>{"press 0 50", "release 0 50", "motion 60"}));
}

// The program's own tiles on the window manager's dashboard.
class RunScreenTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    // The option has to be set before the windows are initialized, and TearDown sets it back for
    // the tests that follow.
    opt::disable_splash = 1;
    initialize_windows();
  }
  void TearDown() override {
    // Googletest runs TearDown after a skip in SetUp as well, so this is also reached when no
    // windows were initialized.
    take_down_windows();
    opt::disable_splash = 0;
    TileTest::TearDown();
  }
};

TEST_F(RunScreenTest, TheSixTileLayoutShowsTheBuiltTilesInTheirCells) {
  DisplayConfig display = six_tile_display();
  display.dashboard_layouts[4][1] = 1;
  post_display(display);
  // Going through window 5 first makes the next call a real change to window 0, even if that was
  // already current.
  show_window(5, 0, 0, 1, -1);
  show_window(0, 0, 0, 1, -1);
  BaseScreen* screen = current_screen();
  ASSERT_NE(dynamic_cast<DashboardScreen*>(screen), nullptr);
  EXPECT_FALSE(screen->double_buffered());
  EXPECT_FALSE(screen->framed());
  ImageSurface surface;
  surface.fill(kBlue);
  screen->draw(surface.cr());
  // Slot 0 population, slot 1 blank tile, slot 2 kDose Meridox status,
  // slot 4 down force, slot 10 ride quality, and slot 5 the map until its
  // first image, and the corner's speed tile without a speed: green in
  // their frames; the strip's singulation gauge (64) dark red.
  for (const auto& [x, y] : {std::pair{187, 119},
                             {3, 60},
                             {201, 5},
                             {100, 240},
                             {7, 261},
                             {394, 194},
                             {300, 60},
                             {188, 300},
                             {550, 250},
                             {300, 320},
                             {600, 70}}) {
    EXPECT_EQ(surface.at(x, y), (Pixel{0, 255, 0})) << x << ", " << y;
  }
  EXPECT_EQ(surface.at(200, 430), (Pixel{102, 27, 24}));
  // The collection is asked by tile number, not by slot. Down force is tile 4 and happens to stand
  // in slot 4; ride quality is tile 8 but stands in slot 10.
  auto* down_force = dynamic_cast<DashboardDownForce*>(DashboardButtonCollection::button(4));
  ASSERT_NE(down_force, nullptr);
  EXPECT_EQ(down_force->size_class(), kSixTileClass);
  EXPECT_STREQ(down_force->box(0).text(), "Down Force");
  EXPECT_STREQ(down_force->box(7).text(), "Margin");
  // Box rects are in screen coordinates: this tile's corner is at 5, 261 and the title spans its
  // full width of 184.
  EXPECT_EQ(down_force->box(0).rect(), (Rect{5, 261, 184, 28}));
  auto* ride_quality = dynamic_cast<DashboardRideQuality*>(DashboardButtonCollection::button(8));
  ASSERT_NE(ride_quality, nullptr);
  EXPECT_EQ(ride_quality->size_class(), kWideTileClass);
  EXPECT_STREQ(ride_quality->box(0).text(), "Good Ride");
  EXPECT_EQ(ride_quality->rect(), (Rect{397, 197, 154, 84}));
}

}  // namespace
}  // namespace Gui::test
