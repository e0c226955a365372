// The registry of the 202 windows: complete, in order, with the names,
// titles and jump flags other parts rely on.
#include "gui/window/screen_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gui/window/window_manager.h"

namespace Gui {
namespace {

// Reads the window table back row by row and compares it with values written out here. A row's
// position serves as its window id, so one row out of place would hand a window its neighbour's
// name, title and jump flag. Order and flags are compared for all rows, names and titles for a
// sample picked by number, and ids outside the table have to give empty strings.
TEST(ScreenRegistryTest, EveryRowHoldsItsOwnIdInOrder) {
  EXPECT_EQ(first_misnumbered_screen_row(), -1);
  for (int id = 0; id < kWindowCount; ++id) EXPECT_EQ(screen_registry_row(id).id, id);
}

TEST(ScreenRegistryTest, ThirtySevenWindowsRefuseJumps) {
  const std::set<int> refusing = {3,   4,   7,   9,   17,  38,  42,  43,  44,  46,  47,  83,  84,
                                  109, 116, 120, 122, 123, 125, 127, 129, 131, 140, 141, 142, 143,
                                  144, 145, 146, 147, 148, 149, 150, 151, 154, 155, 180};
  // A set drops repeats, so a number entered twice leaves fewer than 37 and stops the test before
  // the flags are compared.
  ASSERT_EQ(refusing.size(), 37u);
  for (int id = 0; id < kWindowCount; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(screen_registry_row(id).jump, refusing.count(id) != 0 ? 0 : 1);
  }
}

TEST(ScreenRegistryTest, NamesAndTitlesOfTheWindowsOthersNameByNumber) {
  struct Case {
    int id;
    const char* name;
    const char* title;
  };
  const Case cases[] = {
      {0, "Dashboard", "Trelix Orvane"},
      {1, "CXUltraDashbd", "Trelix Orvane"},
      {2, "Notes", "Trelix Orvane Notes"},
      {9, "SplashScreen", "Trelix Orvane"},
      {11, "ConfigPlantTab", "Trelix Orvane Plant Setup"},
      {53, "ConfigDisplayBrightness", "Trelix Orvane Display Brightness Settings"},
      {59, "ConfigCXUltra", "Trelix Orvane Calvex Ultra Configuration"},
      {88, "DiagTab", "Trelix Orvane Diagnostic Tab"},
      {157, "SystemLog", "Trelix Orvane System Log"},
      {178, "LNMBumpHoldWizard", "Trelix Kalvorn Bump/Hold Wizard"},
      {194, "KDoseHDControl", "kDose HD Control"},
      {201, "ConfigHiddenFakeBCM", "Hidden Fake BCM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(screen_name(c.id), c.name);
    EXPECT_STREQ(screen_title(c.id), c.title);
  }
}

TEST(ScreenRegistryTest, IdsOutsideTheTableHaveNoNameOrTitle) {
  // -1 and 202 sit directly beside the valid range of 0 to 201.
  for (int id : {-1, 202, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_STREQ(screen_name(id), "");
    EXPECT_STREQ(screen_title(id), "");
  }
}

}  // namespace
}  // namespace Gui
