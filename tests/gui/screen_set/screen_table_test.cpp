// The screen objects of the window ids: one each, window 1 sharing the
// dashboard's and window 4 without one, each of the class its window names.
#include "gui/screen_set/screen_table.h"

#include <gtest/gtest.h>

#include <set>

#include "gui/gui_data/gui_data.h"
#include "gui/screen_base/base_screen.h"
#include "gui/window/screen_type_name.h"

namespace Gui {
namespace {

class ScreenTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    create_gui_data();
    table_.build_first();
  }
  void TearDown() override {
    table_.clear();
    destroy_gui_data();
  }

  ScreenTable table_;
};

TEST_F(ScreenTableTest, TheDashboardAndTheSplashScreenComeFirst) {
  for (int id = 0; id < kWindowCount; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(table_.at(id) != nullptr, id == kDashboardWindow || id == kSplashWindow);
  }
}

TEST_F(ScreenTableTest, EveryWindowButFourHasAnObjectOfItsOwnIdAndClass) {
  table_.build_rest();
  std::set<const BaseScreen*> distinct;
  for (int id = 0; id < kWindowCount; ++id) {
    SCOPED_TRACE(id);
    const BaseScreen* screen = table_.at(id);
    if (id == 4) {
      EXPECT_EQ(screen, nullptr);
      continue;
    }
    ASSERT_NE(screen, nullptr);
    distinct.insert(screen);
    if (id != 1) {
      EXPECT_EQ(screen->window_id(), id);
    }
  }
  EXPECT_EQ(table_.at(1), table_.at(0));
  EXPECT_EQ(distinct.size(), 200u);
  struct Case {
    int id;
    const char* type;
  };
  for (const Case& c : {Case{0, "Gui::DashboardScreen"}, Case{9, "Gui::SplashScreen"}, Case{50, "Gui::ConfigFarmScreen"},
                        Case{54, "Gui::ConfigFarmScreen"}, Case{58, "Gui::ConfigHiddenDiagScreen"},
                        Case{138, "Gui::VacCCSDiagControlScreen"}, Case{178, "Gui::ConfigLnmBumpHoldWizard"},
                        Case{201, "Gui::ConfigHiddenFakeBCMScreen"}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(screen_type_name(table_.at(c.id)), c.type);
  }
  EXPECT_NE(table_.at(50), table_.at(54));
  EXPECT_EQ(screen_type_name(nullptr), "");
}

}  // namespace
}  // namespace Gui
