// The operator's and the system's layout changes with their copy rules,
// saves and hand-overs, and the demo-data switch.
#include "config_manager/dashboard_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "config/display/dashboard_layouts.h"
#include "config/display/display_config.h"
#include "config_manager/config_saver.h"
#include "manager_test_support.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "packets/planter_control_packets.h"
#include "support/scoped_option.h"

namespace config_test {
namespace {

constexpr uint8_t kDashboardVacuum = 12;
constexpr uint8_t kDashboardMemo = 16;

void reset_dashboard_settings_state() {
  std::lock_guard lock(display_config_mutex);
  display_config = display_config_defaults;
}

DisplayConfig dashboard_settings_now() {
  DisplayConfig copy;
  get_display_config(&copy);
  return copy;
}

class DashboardSettingsTest : public ManagerTest {
 protected:
  void SetUp() override {
    reset_dashboard_settings_state();
    ManagerTest::SetUp();
    load_factory_defaults();
    drain_everything();
  }
  void TearDown() override {
    ManagerTest::TearDown();
    reset_dashboard_settings_state();
  }

  static int saves() { return static_cast<int>(take_posted_packets().screenshot_delays.size()); }
};

TEST_F(DashboardSettingsTest, APairedTileFollowsItsPartnerOnly) {
  EXPECT_TRUE(ThreadComm::set_dashboard_tile(2, 8, kDashboardVacuum, true));
  EXPECT_EQ(saves(), 1);
  const DisplayConfig after = dashboard_settings_now();
  for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
    SCOPED_TRACE(layout);
    DashboardLayout expected = default_dashboard_layouts()[layout];
    if (layout == 2 || layout == 6) {
      std::replace(expected.begin(), expected.end(), kDashboardVacuum, kTileBlank);
      expected[8] = kDashboardVacuum;
    }
    EXPECT_EQ(after.dashboard_layouts[layout], expected);
  }
  // "Vacuum" stood in slot 8 already; moving it shows the old slot blanked.
  EXPECT_TRUE(ThreadComm::set_dashboard_tile(2, 0, kDashboardVacuum, true));
  const DisplayConfig moved = dashboard_settings_now();
  EXPECT_EQ(moved.dashboard_layouts[2][0], kDashboardVacuum);
  EXPECT_EQ(moved.dashboard_layouts[2][8], kTileBlank);
  EXPECT_EQ(moved.dashboard_layouts[6][0], kDashboardVacuum);
  EXPECT_EQ(moved.dashboard_layouts[6][8], kTileBlank);
  EXPECT_EQ(moved.dashboard_layouts[0], default_dashboard_layouts()[0]);
}

TEST_F(DashboardSettingsTest, OtherTilesFollowTheirGroupAndNameTheQuadButton) {
  EXPECT_TRUE(ThreadComm::set_dashboard_tile(0, 3, kDashboardMemo, true));
  DisplayConfig after = dashboard_settings_now();
  for (int layout = 0; layout < 4; ++layout) EXPECT_EQ(after.dashboard_layouts[layout][3], kDashboardMemo) << layout;
  for (int layout = 4; layout < kDashboardLayoutCount; ++layout) {
    EXPECT_EQ(after.dashboard_layouts[layout], default_dashboard_layouts()[layout]) << layout;
  }
  EXPECT_EQ(after.quad_non_map_button, kDashboardMemo);

  EXPECT_TRUE(ThreadComm::set_dashboard_tile(1, 3, kTileMap, true));
  after = dashboard_settings_now();
  for (int layout = 0; layout < 4; ++layout) EXPECT_EQ(after.dashboard_layouts[layout][3], kTileMap) << layout;
  EXPECT_EQ(after.quad_non_map_button, kDashboardMemo);

  EXPECT_TRUE(ThreadComm::set_dashboard_tile(5, 9, kDashboardMemo, true));
  after = dashboard_settings_now();
  for (int layout = 4; layout < 8; ++layout) EXPECT_EQ(after.dashboard_layouts[layout][9], kDashboardMemo) << layout;
  EXPECT_EQ(after.dashboard_layouts[0][3], kTileMap);

  EXPECT_TRUE(ThreadComm::set_dashboard_tile(kLayoutMediumMap, 2, kDashboardMemo, true));
  after = dashboard_settings_now();
  EXPECT_EQ(after.dashboard_layouts[kLayoutMediumMap][2], kDashboardMemo);
  EXPECT_EQ(after.dashboard_layouts[kLayoutLargeMap], default_dashboard_layouts()[kLayoutLargeMap]);
}

TEST_F(DashboardSettingsTest, RefusedTilesChangeNothing) {
  struct Case {
    int layout, slot, tile;
  };
  const Case cases[] = {{0, 13, kTileVelocity},
                        {0, 14, kDashboardMemo},
                        {11, 0, kDashboardMemo},
                        {-1, 0, kDashboardMemo},
                        {0, 17, kDashboardMemo},
                        {0, -1, kDashboardMemo},
                        {0, 0, 86},
                        {0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << "/" << c.slot << "/" << c.tile);
    EXPECT_FALSE(ThreadComm::set_dashboard_tile(c.layout, c.slot, c.tile, true));
  }
  EXPECT_EQ(saves(), 0);
  EXPECT_TRUE(dashboard_settings_now().equals(display_config_defaults));
  EXPECT_TRUE(ThreadComm::set_dashboard_tile(9, 14, kTileVelocity, true));
  EXPECT_TRUE(ThreadComm::set_dashboard_tile(0, 0, 85, true));  // an id without a name
}

TEST_F(DashboardSettingsTest, WithoutSaveNowTheSettingsAreHandedOnOnce) {
  EXPECT_TRUE(ThreadComm::set_dashboard_tile(0, 0, kDashboardMemo, false));
  EXPECT_TRUE(ThreadComm::set_dashboard_layout(5, false));
  const PostedPackets posted = take_posted_packets();
  EXPECT_TRUE(posted.screenshot_delays.empty());
  EXPECT_EQ(std::count(posted.gui.begin(), posted.gui.end(), GUI_DATA_IN_DISPLAY_CONFIG), 2);
  EXPECT_EQ(std::count(posted.planter_control.begin(), posted.planter_control.end(),
                       PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING),
            2);
}

TEST_F(DashboardSettingsTest, TheLayoutWithoutMapRemembersTheLayoutBeforeTheMap) {
  struct Step {
    int layout;
    bool accepted;
    int8_t in_use;
    int8_t without_map;
  };
  const Step steps[] = {
      {5, true, 5, 5},
      {kLayoutMediumMap, true, 8, 5},
      {kLayoutMediumMap, true, 8, 5},
      {kLayoutLargeMap, true, 9, 9},
      {kLayoutMediumMap, true, 8, 9},
      {11, false, 8, 9},
      {-1, false, 8, 9},
      {kLayoutCalvexUltra, true, 10, 10},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.layout);
    EXPECT_EQ(ThreadComm::set_dashboard_layout(step.layout, true), step.accepted);
    const DisplayConfig after = dashboard_settings_now();
    EXPECT_EQ(after.dashboard_layout, step.in_use);
    EXPECT_EQ(after.dashboard_layout_without_map, step.without_map);
  }
  EXPECT_EQ(saves(), 6);
}

TEST_F(DashboardSettingsTest, RestoringPartsOfLayouts) {
  struct Case {
    const char* name;
    int layout;
    bool left;
    bool buttons;
    bool result;
    // Per layout the slots restored.
    std::vector<std::pair<int, std::pair<int, int>>> restored;
  };
  const Case cases[] = {
      {"MediumMap buttons", kLayoutMediumMap, false, true, true, {{8, {6, 14}}}},
      {"MediumMap without buttons", kLayoutMediumMap, true, false, true, {}},
      {"LargeMap", kLayoutLargeMap, true, true, false, {}},
      {"CalvexUltra", kLayoutCalvexUltra, true, true, false, {}},
      {"whole 4x4x2", 2, true, true, true, {{2, {0, 16}}}},
      {"left of the six-tile group", 5, true, false, true, {{4, {0, 5}}, {5, {0, 5}}, {6, {0, 5}}, {7, {0, 5}}}},
      {"buttons of 4x2x4 and its partner", 1, false, true, true, {{1, {6, 14}}, {5, {6, 14}}}},
      {"no flag", 3, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(display_config_mutex);
      for (DashboardLayout& layout : display_config.dashboard_layouts) layout.fill(kDashboardMemo);
    }
    EXPECT_EQ(ThreadComm::restore_dashboard_tiles(c.layout, c.left, c.buttons), c.result);
    EXPECT_EQ(saves(), c.result ? 1 : 0);
    const DisplayConfig after = dashboard_settings_now();
    for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
      for (int slot = 0; slot < kDashboardSlotCount; ++slot) {
        bool restored = false;
        for (const auto& [restored_layout, range] : c.restored) {
          restored = restored || (restored_layout == layout && slot >= range.first && slot <= range.second);
        }
        EXPECT_EQ(after.dashboard_layouts[layout][slot],
                  restored ? default_dashboard_layouts()[layout][slot] : kDashboardMemo)
            << "layout " << layout << " slot " << slot;
      }
    }
  }
}

TEST_F(DashboardSettingsTest, RestoringAllLayoutsSavesWithTheEnclosingScope) {
  {
    std::lock_guard lock(display_config_mutex);
    for (DashboardLayout& layout : display_config.dashboard_layouts) layout.fill(kDashboardMemo);
  }
  EXPECT_TRUE(ThreadComm::restore_all_dashboard_layouts());
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(dashboard_settings_now().dashboard_layouts, default_dashboard_layouts());
  {
    ThreadComm::ConfigSaver outer;
    ThreadComm::restore_all_dashboard_layouts();
    outer.save();
  }
  EXPECT_EQ(saves(), 1);
}

TEST_F(DashboardSettingsTest, EquipmentTilesJoinAtTheirHomeSlots) {
  EXPECT_TRUE(ThreadComm::add_lintrel_tile());
  EXPECT_TRUE(ThreadComm::add_insecticide_tile());
  EXPECT_TRUE(ThreadComm::add_down_force_control_tile());
  EXPECT_TRUE(ThreadComm::add_liquid_product_tile(0));
  EXPECT_TRUE(ThreadComm::add_liquid_product_tile(1));
  EXPECT_FALSE(ThreadComm::add_liquid_product_tile(2));
  EXPECT_FALSE(ThreadComm::add_liquid_product_tile(-1));
  EXPECT_EQ(saves(), 5);
  EXPECT_TRUE(ThreadComm::add_lnliquid_tile(false));
  EXPECT_EQ(saves(), 0);
  const DisplayConfig after = dashboard_settings_now();
  for (int layout = 0; layout < kTileLayoutCount; ++layout) {
    SCOPED_TRACE(layout);
    for (uint8_t tile : {kTileLintrel, kTileInsecticide, kTileDownForceControl, kTileLiquidProduct1,
                         kTileLiquidProduct2, kTileLnLiquid}) {
      const int home = tile_home_slot(layout, tile);
      const auto& tiles = after.dashboard_layouts[layout];
      EXPECT_EQ(std::count(tiles.begin(), tiles.end(), tile), home >= 0 ? 1 : 0) << int{tile};
    }
  }
  EXPECT_EQ(std::count(after.dashboard_layouts[0].begin(), after.dashboard_layouts[0].end(), kTileLiquidProduct1), 0);
  for (int layout = kTileLayoutCount; layout < kDashboardLayoutCount; ++layout) {
    EXPECT_EQ(after.dashboard_layouts[layout], default_dashboard_layouts()[layout]) << layout;
  }
}

TEST_F(DashboardSettingsTest, TheMapModeOfTheCurrentSettings) {
  EXPECT_EQ(ThreadComm::current_dashboard_map_mode(), 0);  // "4x4x2" without a map
  ThreadComm::set_dashboard_layout(kLayoutLargeMap, true);
  EXPECT_EQ(ThreadComm::current_dashboard_map_mode(), 3);
  ThreadComm::set_dashboard_layout(4, true);
  EXPECT_EQ(ThreadComm::current_dashboard_map_mode(), 1);
}

TEST_F(DashboardSettingsTest, DemoControlOnTheLayoutInUseSwitchesDemoDataOn) {
  ScopedOption demo_data(opt::log_demo_data, 0);
  DisplayConfig record;
  ThreadComm::update_demo_data_logging(record);
  EXPECT_EQ(opt::log_demo_data, 0);
  place_tile(&record, record.dashboard_layout, 16, kTileDemoControl);
  ThreadComm::update_demo_data_logging(record);
  EXPECT_EQ(opt::log_demo_data, 1);
  place_tile(&record, record.dashboard_layout, 16, kTileBlank);
  ThreadComm::update_demo_data_logging(record);
  EXPECT_EQ(opt::log_demo_data, 0);
}

}  // namespace
}  // namespace config_test
