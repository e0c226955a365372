// The adaptation of loaded display settings to the version of their file.
#include "config/upgrade/display_config_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "PlanterConfig.pb.h"
#include "config/display/dashboard_layouts.h"
#include "config/display/display_config.h"
#include "support/recording_config_manager.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// The settings live in one global, so the whole struct is put back to the defaults under its
// mutex. It runs before and after a test because upgraded() leaves its result in the global.
void reset_display_upgrade_state() {
  std::lock_guard lock(display_config_mutex);
  display_config = display_config_defaults;
}

class DisplayConfigUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_display_upgrade_state(); }
  void TearDown() override { reset_display_upgrade_state(); }

  // Settings as a file of any version may hold them.
  static DisplayConfig loaded_settings() {
    // Settings not named here keep DisplayConfig's own initial values. The ones below differ from
    // what the steps write, so a step that ran can be told from one that did not.
    DisplayConfig loaded;
    loaded.dashboard_layouts[3][14] = 20;                   // not Velocity
    loaded.dashboard_layouts[kLayoutCalvexUltra][14] = 57;  // the test stand keeps its tile
    loaded.dashboard_layouts[1][3] = kTileDuvQuad;
    loaded.dashboard_layouts[0][0] = 16;  // an operator's choice
    loaded.end_of_pass_summary_mode = 2;
    loaded.use_new_pivot_modeling = 0;
    return loaded;
  }

  // The upgrade takes only a version and works on the global display_config, so the settings are
  // passed in and read back through it. The inner block releases the mutex before
  // upgrade_display_config is called, which leaves the upgrade free to lock it. The return value
  // is copied while the second lock is still held.
  static DisplayConfig upgraded(const DisplayConfig& loaded, int major, int minor, int patch) {
    {
      std::lock_guard lock(display_config_mutex);
      display_config = loaded;
    }
    upgrade_display_config(major, minor, patch);
    std::lock_guard lock(display_config_mutex);
    return display_config;
  }
};

TEST_F(DisplayConfigUpgradeTest, EachStepRunsBelowItsVersion) {
  struct Case {
    int major, minor, patch;
    bool default_layouts;
    int end_of_pass;
    int pivot;
  };
  // The pairs sit on either side of a bound: 3.50.98 still gets the default layouts and 3.50.99
  // does not, 4.6.26 and 4.6.27 do the same for the end-of-pass summary, 8.51.68 and 8.51.69 for
  // the pivot setting.
  const Case cases[] = {
      {2, 0, 0, true, 0, 1},   {3, 10, 0, true, 0, 1},       {3, 50, 98, true, 0, 1},  {3, 50, 99, false, 0, 1},
      {4, 6, 26, false, 0, 1}, {4, 6, 27, false, 2, 1},      {8, 51, 68, false, 2, 1}, {8, 51, 69, false, 2, 0},
      {9, 0, 0, false, 2, 0},  {2015, 51, 199, false, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << "." << c.patch);
    const DisplayConfig after = upgraded(loaded_settings(), c.major, c.minor, c.patch);
    EXPECT_EQ(after.end_of_pass_summary_mode, c.end_of_pass);
    EXPECT_EQ(after.use_new_pivot_modeling, c.pivot);
    // The default layout has 2 in this slot, while 16 is the loaded choice that must survive once
    // the layouts are no longer reset.
    EXPECT_EQ(after.dashboard_layouts[0][0], c.default_layouts ? 2 : 16);
    // The checks on slots 14 and 3 hold at all the listed versions. The 20 loaded into layout 3
    // turns into kTileVelocity even at 9.0.0, where the layouts are not reset.
    for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
      const uint8_t slot_14 = after.dashboard_layouts[layout][14];
      if (layout == kLayoutCalvexUltra) {
        EXPECT_EQ(slot_14, c.default_layouts ? 58 : 57);
      } else {
        EXPECT_EQ(slot_14, kTileVelocity) << "layout " << layout;
      }
      EXPECT_NE(after.dashboard_layouts[layout][3], kTileDuvQuad) << "layout " << layout;
    }
    // Below 3.50.99 the slot takes the default 5. From there on the loaded kTileDuvQuad is
    // replaced in place by kTileMap.
    EXPECT_EQ(after.dashboard_layouts[1][3], c.default_layouts ? 5 : kTileMap);
  }
}

TEST_F(DisplayConfigUpgradeTest, TheLiquidTileJoinsWhenADriveCarriesAProduct) {
  struct Case {
    const char* name;
    bool sidedress_mode;
    DriveSection::State planting_state;
    DriveSection::State sidedress_state;
    bool added;
  };
  // "Seed only" has fluid in its sidedress list but is not in sidedress mode, so that list must
  // not count. The last case has the same drive states and gets the tile through the mode alone.
  const Case cases[] = {
      {"planting drive with liquid", false, DriveSection::VR_DRIVE_STATE_FLUID, DriveSection::VR_DRIVE_STATE_DISABLED,
       true},
      {"planting drive with granular", false, DriveSection::VR_DRIVE_STATE_GRANULAR,
       DriveSection::VR_DRIVE_STATE_DISABLED, true},
      {"seed only", false, DriveSection::VR_DRIVE_STATE_DISABLED, DriveSection::VR_DRIVE_STATE_FLUID, false},
      {"sidedress list in sidedress mode", true, DriveSection::VR_DRIVE_STATE_DISABLED,
       DriveSection::VR_DRIVE_STATE_FLUID, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanterConfig planter;
    auto* vr = planter.mutable_variable_rate();
    if (c.sidedress_mode) vr->set_config_mode(veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS);
    // Seeding is no product, and this section comes first, so the search has to go on to the
    // second section to find one.
    vr->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
    vr->add_planting_drive_section()->set_state(c.planting_state);
    vr->add_sidedress_drive_section()->set_state(c.sidedress_state);
    // upgrade_display_config has no planter parameter, so the planter configuration reaches it
    // through this manager, which must stay in scope until upgraded() returns.
    ScopedConfigManager manager(planter);

    const DisplayConfig after = upgraded(DisplayConfig(), 9, 0, 0);
    for (int layout = 0; layout < kDashboardLayoutCount; ++layout) {
      const bool has_tile = std::count(after.dashboard_layouts[layout].begin(), after.dashboard_layouts[layout].end(),
                                       kTileLnLiquid) == 1;
      // Exactly one copy is expected, so adding the tile twice fails as well. Layouts from
      // kTileLayoutCount upwards stay without it even when a drive carries a product.
      EXPECT_EQ(has_tile, c.added && layout < kTileLayoutCount) << "layout " << layout;
      if (c.added && layout < kTileLayoutCount) {
        EXPECT_EQ(after.dashboard_layouts[layout][8], kTileLnLiquid);
      }
    }
  }
}

}  // namespace
