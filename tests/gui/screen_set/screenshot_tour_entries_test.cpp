// The screenshot tour's entries: both groups in tour order with their
// pictures and parameters, every file name a tour can write, a group left
// out when its folder cannot be made, and nothing under
// disable_screenshots.
#include "gui/screen_set/screenshot_tour_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

// Checks the picture list in two forms, the plain file names and the entry objects that carry
// them. The names are relative paths and asking for them also makes the two picture folders, so
// the fixture works inside a temporary folder and holds the disabling option at 0. The last test
// uses no fixture, since it only turns a pattern and an index into a name. folder_ has to stay
// declared ahead of inside_, whose initializer reads its path.
class ScreenshotTourEntriesTest : public ::testing::Test {
 protected:
  TempDir folder_;
  ScopedWorkingDir inside_{folder_.path()};
  ScopedOption enabled_{opt::disable_screenshots, 0};
};

TEST_F(ScreenshotTourEntriesTest, ListsEveryPictureOfBothFoldersInTourOrder) {
  std::vector<std::string> paths;
  Gui::screenshot_file_names(paths);
  ASSERT_EQ(paths.size(), 132u);
  EXPECT_EQ(paths.front(), "./log/screenshots/diagnose/diagnose.png");
  EXPECT_EQ(paths.back(), "./log/screenshots/setup/kdose-product-swath-2.png");
  // 117 of the 132 pictures belong to diagnose, which leaves 15 for setup, the number expected
  // when the diagnose folder cannot be made.
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                          [](const std::string& path) { return path.starts_with("./log/screenshots/diagnose/"); }),
            117);
  // A set drops duplicates, so equal sizes mean no picture overwrites another.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
  for (const char* name : {"./log/screenshots/diagnose/lintrel-diagnostics-1st.png",
                           "./log/screenshots/diagnose/srm-diagnose-15.png",
                           "./log/screenshots/diagnose/systems-list-7.png",
                           "./log/screenshots/diagnose/device-status-1st.png",
                           "./log/screenshots/setup/motor-setup.png", "./log/screenshots/setup/motor-setup-2.png"}) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), name), paths.end()) << name;
  }
  EXPECT_EQ(std::find(paths.begin(), paths.end(), "./log/screenshots/diagnose/systems-list-8.png"), paths.end());
  EXPECT_TRUE(std::filesystem::is_directory("log/screenshots/diagnose"));
  EXPECT_TRUE(std::filesystem::is_directory("log/screenshots/setup"));
}

TEST_F(ScreenshotTourEntriesTest, TheEntriesCarryTheirPicturesAndParameters) {
  Gui::ScreenshotList entries;
  Gui::add_screenshot_entries(entries);
  ASSERT_EQ(entries.size(), 26u);
  EXPECT_EQ(entries[3]->shot_count(), 15);  // the row modules, paged by scrolling
  EXPECT_EQ(entries[15]->file_pattern(), "./log/screenshots/setup/motor-setup-%s.png");
  EXPECT_EQ(entries[15]->shot_count(), 2);
  EXPECT_EQ(entries[9]->param2(), 0) << "rows without parameters keep 0, 0, 0";
  const Gui::ScreenshotEntry& second_advanced = *entries[23];
  EXPECT_EQ(second_advanced.file_pattern(), "./log/screenshots/setup/kdose-product-adv-2.png");
  EXPECT_EQ(second_advanced.param1(), -1);
  EXPECT_EQ(second_advanced.param2(), -1);
  EXPECT_EQ(second_advanced.param3(), 1);
  for (const auto& entry : entries) EXPECT_EQ(entry->screen(), nullptr) << "no screen before its first picture";
}

// A plain file already holds the name diagnose, so no directory can be made there. Only that group
// drops out: 132 - 117 = 15 names remain, starting with the first of setup.
TEST_F(ScreenshotTourEntriesTest, AGroupWhoseFolderCannotBeMadeIsLeftOut) {
  std::filesystem::create_directories("log/screenshots");
  write_file_text("log/screenshots/diagnose", "not a folder");
  std::vector<std::string> paths;
  Gui::screenshot_file_names(paths);
  ASSERT_EQ(paths.size(), 15u);
  EXPECT_EQ(paths.front(), "./log/screenshots/setup/planter-setup.png");
}

TEST_F(ScreenshotTourEntriesTest, DisabledScreenshotsListNothingAndMakeNoFolder) {
  // Overrides the fixture's 0 until this test ends. Both calls must then leave their lists empty
  // and not even make the log folder.
  ScopedOption disabled(opt::disable_screenshots, 1);
  std::vector<std::string> paths;
  Gui::screenshot_file_names(paths);
  Gui::ScreenshotList entries;
  Gui::add_screenshot_entries(entries);
  EXPECT_TRUE(paths.empty());
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(std::filesystem::exists("log"));
}

// Index 0 becomes 1st and a later index becomes index + 1, so 14 gives 15. The motor setup pattern
// loses its dash and number at index 0, and a pattern without %s is returned as it stands.
TEST(ScreenshotEntryNameTest, NumbersFromFirstWithTheMotorSetupsOwnFirstName) {
  const struct {
    const char* pattern;
    int index;
    const char* name;
  } cases[] = {
      {"d/srm-diagnose-%s.png", 0, "d/srm-diagnose-1st.png"},
      {"d/srm-diagnose-%s.png", 1, "d/srm-diagnose-2.png"},
      {"d/srm-diagnose-%s.png", 14, "d/srm-diagnose-15.png"},
      {"s/motor-setup-%s.png", 0, "s/motor-setup.png"},
      {"s/motor-setup-%s.png", 1, "s/motor-setup-2.png"},
      {"s/calibration.png", 0, "s/calibration.png"},
  };
  for (const auto& c : cases) {
    // The empty first argument gives the entry no way to build a screen, which naming does not
    // need.
    const Gui::ScreenshotEntry entry({}, c.pattern);
    EXPECT_EQ(entry.file_name(c.index), c.name);
  }
}

}  // namespace
