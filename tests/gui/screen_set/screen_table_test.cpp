// The screen objects of the window ids: one each, window 1 sharing the
// dashboard's and window 4 without one, each of the class its window names
// and of the class the registry gives its window.
#include "gui/screen_set/screen_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/screen_base/base_screen.h"
#include "gui/window/screen_registry.h"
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

// A window whose object is of another window's class (two entries of the
// table swapped) fails naming the window and the windows whose class it got.
TEST_F(ScreenTableTest, EveryWindowBuildsTheClassItsRegistryRowNames) {
  std::map<std::string, std::string> windows_of_class;
  for (int id = 0; id < kWindowCount; ++id) {
    const char* named = screen_registry_row(id).screen_class;
    if (named == nullptr) continue;
    std::string& windows = windows_of_class[named];
    windows += (windows.empty() ? "" : ", ") + std::to_string(id);
  }
  const auto described = [&](const std::string& type) {
    if (type.empty()) return std::string("no object");
    const auto found = windows_of_class.find(type);
    return type + (found != windows_of_class.end() ? ", the class of window " + found->second : ", no window's class");
  };
  for (int id = 0; id < kWindowCount; ++id) {
    const std::unique_ptr<BaseScreen> screen = create_screen(id);
    const char* named = screen_registry_row(id).screen_class;
    const std::string expected = named != nullptr ? named : "";
    const std::string built = screen_type_name(screen.get());
    EXPECT_EQ(built, expected) << "window " << id << " builds " << described(built) << ", not " << described(expected);
  }
}

}  // namespace
}  // namespace Gui
