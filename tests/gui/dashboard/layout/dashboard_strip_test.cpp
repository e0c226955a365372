// The bottom strip: the order in which it steps through its charts and
// which it skips, the test stand's strips, the strip tiles that stay, the
// operator's choice it records, and the switch to and from the large map.
#include <gtest/gtest.h>

#include <mutex>

#include "config/display/display_config.h"
#include "config_manager/config_saver.h"
#include "gui/dashboard/map_tiles/dashboard_live_seed_tiles.h"
#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/tile_test_fixture.h"

namespace Gui::test {
namespace {

class DashboardStripTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    reset_display_settings();
    dashboard_collection().place_for_window(0, nullptr, 62, gui_data(), nullptr, false, 0, 0);
  }
  void TearDown() override {
    reset_display_settings();
    drain_inboxes();
    TileTest::TearDown();
  }
  static void reset_display_settings() {
    std::lock_guard lock(display_config_mutex);
    display_config = DisplayConfig();
  }

  // The strip tiles next_strip goes through from `from`.
  std::vector<int32_t> steps_from(int32_t from, int count) {
    bottom_strip_state().strip_tile = from;
    std::vector<int32_t> tiles;
    for (int i = 0; i < count; ++i) {
      next_strip(false);
      tiles.push_back(bottom_strip_state().strip_tile);
    }
    return tiles;
  }

  // The test stand's live seed and results flags, the histogram's test
  // and the current test.
  void post_test_stand(int32_t live_seed, int32_t results_ready, int32_t histogram_test, int32_t current_test) {
    CalvexUltraTestStatus state{};
    state.test_state = live_seed != 0 ? CXULTRA_TEST_RUNNING : CXULTRA_TEST_IDLE;
    post_block(GUI_DATA_IN_CXULTRA_TEST_STATE, state);
    CalvexUltraTestRecord run{};
    run.test_number = static_cast<uint32_t>(current_test);
    run.test_end_time = results_ready;
    post_block(GUI_DATA_IN_CXULTRA_TEST_DATA, run);
    CalvexUltraHistogram histogram{};
    histogram.test_number = histogram_test;
    post_block(GUI_DATA_IN_CXULTRA_HISTOGRAM, histogram);
    apply_waiting();
  }

  void post_rows_with_down_force() {
    system_info_data record{};
    record.rows[3].down_force_configured = 1;
    post_struct<GuiSystemInfoPacket>(GUI_DATA_IN_SYSTEM_INFO, record);
    apply_waiting();
  }
};

TEST_F(DashboardStripTest, TheChartsFollowInACircleSkippingThoseThatDoNotApply) {
  EXPECT_EQ(steps_from(62, 11), (std::vector<int32_t>{63, 64, 65, 66, 67, 71, 72, 73, 74, 62, 63}));
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 63);
  EXPECT_EQ(bottom_strip_state().last_strip, 63);
  EXPECT_EQ(model().view(), 63);
}

TEST_F(DashboardStripTest, DownForceVacuumAndReplayChartsNeedTheirEquipmentOrMode) {
  post_rows_with_down_force();
  EXPECT_EQ(steps_from(67, 3), (std::vector<int32_t>{68, 71, 72}));
  VacuumBlock vacuum{};
  vacuum.row_count = 8;
  post_block(GUI_DATA_IN_VACUUM, vacuum);
  apply_waiting();
  EXPECT_EQ(steps_from(67, 3), (std::vector<int32_t>{68, 70, 71}));
  post_system_mode(1);  // replay
  EXPECT_EQ(steps_from(71, 4), (std::vector<int32_t>{73, 74, 75, 62}));
}

TEST_F(DashboardStripTest, WhileTheDashboardScrollsOnlyChartsWithTheirPageOnAreShown) {
  DisplayConfig display;
  display.autoscroll_pages = {};
  display.autoscroll_pages[2] = 1;  // 66
  display.autoscroll_pages[9] = 1;  // 72
  post_display(display);
  bottom_strip_state().autoscroll_active = true;
  EXPECT_EQ(steps_from(62, 3), (std::vector<int32_t>{66, 72, 66}));
  display.autoscroll_pages = {};
  post_display(display);
  EXPECT_EQ(steps_from(66, 1), (std::vector<int32_t>{66}));
}

TEST_F(DashboardStripTest, TheRowAlarmAndSummaryStripsStayAndSidedressStaysPut) {
  for (const int32_t tile : {76, 79, 80}) EXPECT_EQ(steps_from(tile, 1), (std::vector<int32_t>{tile})) << tile;
  EXPECT_EQ(steps_from(77, 1), (std::vector<int32_t>{62}));
  post_system_mode(2);
  EXPECT_EQ(steps_from(64, 1), (std::vector<int32_t>{64}));
}

TEST_F(DashboardStripTest, TheTestStandStripsGoRoundAndOthersStay) {
  post_test_stand(1, 0, 7, 7);
  dashboard_collection().place_for_window(1, nullptr, 81, gui_data(), nullptr, false, 0, 0);
  EXPECT_EQ(steps_from(81, 4), (std::vector<int32_t>{82, 83, 81, 82}));
  EXPECT_EQ(steps_from(85, 1), (std::vector<int32_t>{81}));
  EXPECT_EQ(steps_from(70, 1), (std::vector<int32_t>{70}));
  show_bottom_strip_tile(83, true);
  EXPECT_EQ(bottom_strip_state().strip_tile, 83);
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 83);
  EXPECT_EQ(model().view(), 83);
}

DashboardButton* build_test_stand_live_seed() { return new DashboardCalvexUltraLiveSeed(); }
DashboardButton* build_live_seed() { return new DashboardLiveSeed(); }
constexpr DashboardTileBuilder kLiveSeedTiles[] = {{72, &build_live_seed}, {81, &build_test_stand_live_seed}};

TEST_F(DashboardStripTest, TheTestStandLiveSeedShowsItsSecondMeterBeforeTheStripMovesOn) {
  DashboardButtonCollection::create_buttons(kLiveSeedTiles);
  auto* tile = dynamic_cast<DashboardCalvexUltraLiveSeed*>(DashboardButtonCollection::button(81));
  ASSERT_NE(tile, nullptr);
  dashboard_collection().place_for_window(1, nullptr, 81, gui_data(), nullptr, false, 0, 0);
  EXPECT_EQ(steps_from(81, 1), (std::vector<int32_t>{81}));
  EXPECT_EQ(tile->meter(), 1);
  bottom_strip_state().strip_tile = 81;
  next_strip(false);
  EXPECT_EQ(bottom_strip_state().strip_tile, 82);
  EXPECT_EQ(tile->meter(), 0);
}

TEST_F(DashboardStripTest, MovingTheStripMakesTheLiveSeedTileChooseItsRowAgain) {
  DashboardButtonCollection::create_buttons(kLiveSeedTiles);
  auto* live_seed = dynamic_cast<DashboardLiveSeed*>(DashboardButtonCollection::button(72));
  ASSERT_NE(live_seed, nullptr);
  struct Case {
    int window;
    int32_t from;
  };
  // On the test stand 81 stays once for its second meter; 76 stays put.
  const Case cases[] = {{0, 63}, {0, 74}, {1, 82}, {1, 83}, {1, 85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    dashboard_collection().place_for_window(c.window, nullptr, c.from, gui_data(), nullptr, false, 0, 0);
    live_seed->update(gui_data(), true);
    ASSERT_NE(live_seed->choice_us(), 0);
    EXPECT_NE(steps_from(c.from, 1), (std::vector<int32_t>{c.from}));
    EXPECT_EQ(live_seed->choice_us(), 0);
  }
  dashboard_collection().place_for_window(0, nullptr, 76, gui_data(), nullptr, false, 0, 0);
  live_seed->update(gui_data(), true);
  EXPECT_EQ(steps_from(76, 1), (std::vector<int32_t>{76}));
  EXPECT_NE(live_seed->choice_us(), 0) << "a strip that stays keeps the choice";
}

TEST_F(DashboardStripTest, TheTestStandStripsShowOnlyWhatHasSomethingToShow) {
  struct Case {
    int32_t live_seed;
    int32_t results_ready;
    int32_t histogram_test;
    int32_t asked;
    int32_t shown;
  };
  const Case cases[] = {
      {1, 0, 7, 81, 81}, {0, 0, 7, 81, 82}, {0, 1, 7, 81, 83}, {0, 1, 6, 81, 85},
      {1, 1, 6, 82, 85}, {1, 0, 6, 83, 85}, {0, 0, 6, 82, 82}, {1, 1, 7, 82, 83},
  };
  dashboard_collection().place_for_window(1, nullptr, 81, gui_data(), nullptr, false, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.live_seed << c.results_ready << c.histogram_test << " " << c.asked);
    post_test_stand(c.live_seed, c.results_ready, c.histogram_test, 7);
    show_bottom_strip_tile(c.asked, false);
    EXPECT_EQ(bottom_strip_state().strip_tile, c.shown);
  }
  // From the histogram without live seed the strip goes on to the finger view.
  post_test_stand(0, 0, 7, 7);
  EXPECT_EQ(steps_from(83, 1), (std::vector<int32_t>{82}));
}

TEST_F(DashboardStripTest, SelectingASummaryRemembersTheStripToRestore) {
  bottom_strip_state().user_strip_tile = 66;
  select_strip_tile(79, false);
  EXPECT_EQ(bottom_strip_state().strip_tile, 79);
  EXPECT_EQ(bottom_strip_state().strip_before_summary, 66);
  select_strip_tile(76, true);
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 66);
  select_strip_tile(70, true);
  EXPECT_EQ(bottom_strip_state().user_strip_tile, 70);
  EXPECT_EQ(bottom_strip_state().last_strip, 70);
}

TEST_F(DashboardStripTest, TheMapToggleSwitchesToTheMediumMapAndBack) {
  DisplayConfig display;
  display.dashboard_layout = 5;
  {
    std::lock_guard lock(display_config_mutex);
    display_config = display;
  }
  post_display(display);
  bottom_strip_state().strip_tile = 66;
  toggle_map_layout();
  {
    std::lock_guard lock(display_config_mutex);
    EXPECT_EQ(display_config.dashboard_layout, 8);
    EXPECT_EQ(display_config.dashboard_layout_without_map, 5);
    display = display_config;
  }
  EXPECT_EQ(bottom_strip_state().strip_tile, 62);
  EXPECT_EQ(bottom_strip_state().last_strip, 66);
  post_display(display);
  toggle_map_layout();
  std::lock_guard lock(display_config_mutex);
  EXPECT_EQ(display_config.dashboard_layout, 5);
  EXPECT_EQ(bottom_strip_state().strip_tile, 66);
}


TEST_F(DashboardStripTest, BothWaysOfTheMapToggleSaveTheLayout) {
  DisplayConfig display;
  display.dashboard_layout = 5;
  {
    std::lock_guard lock(display_config_mutex);
    display_config = display;
  }
  for (const int expected : {8, 5}) {
    SCOPED_TRACE(expected);
    post_display(display);
    // An outer scope keeps the save as a request the test can see.
    ThreadComm::ConfigSaver outer;
    toggle_map_layout();
    EXPECT_TRUE(ThreadComm::ConfigSaver::thread_state().pending);
    ThreadComm::ConfigSaver::thread_state().pending = false;
    std::lock_guard lock(display_config_mutex);
    EXPECT_EQ(display_config.dashboard_layout, expected);
    display = display_config;
  }
}
}  // namespace
}  // namespace Gui::test
