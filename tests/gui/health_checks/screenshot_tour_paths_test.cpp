// The screenshot tour's file list: every picture of both folders in tour
// order with its numbering, and nothing under disable_screenshots.
#include "gui/health_checks/screenshot_tour_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "options/options.h"
#include "support/scoped_option.h"

namespace {

// Pins down the list that Gui::screenshot_tour_paths() returns for the two settings of one option.
// Each test sets the option through ScopedOption before asking for the list, because the result
// depends on it. Size, both ends, the count of one folder and a few sample names together fix the
// list without spelling it out.
TEST(ScreenshotTourPathsTest, ListsEveryPictureOfBothFoldersInTourOrder) {
  ScopedOption enabled(opt::disable_screenshots, 0);
  const std::vector<std::string> paths = Gui::screenshot_tour_paths();
  ASSERT_EQ(paths.size(), 132u);
  EXPECT_EQ(paths.front(), "./log/screenshots/diagnose/diagnose.png");
  EXPECT_EQ(paths.back(), "./log/screenshots/setup/kdose-product-swath-2.png");
  // 117 diagnose pictures out of 132 leave 15 for the setup folder.
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(),
                          [](const std::string& path) { return path.starts_with("./log/screenshots/diagnose/"); }),
            117);
  // A set drops duplicates, so equal sizes prove that no path is listed twice.
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
  for (const char* name :
       {"./log/screenshots/diagnose/lintrel-diagnostics-1st.png", "./log/screenshots/diagnose/srm-diagnose-15.png",
        "./log/screenshots/diagnose/systems-list-7.png", "./log/screenshots/diagnose/device-status-1st.png",
        "./log/screenshots/setup/motor-setup.png", "./log/screenshots/setup/motor-setup-2.png"}) {
    EXPECT_NE(std::find(paths.begin(), paths.end(), name), paths.end()) << name;
  }
  EXPECT_EQ(std::find(paths.begin(), paths.end(), "./log/screenshots/diagnose/systems-list-8.png"), paths.end());
}

TEST(ScreenshotTourPathsTest, DisabledScreenshotsListNothing) {
  ScopedOption disabled(opt::disable_screenshots, 1);
  EXPECT_TRUE(Gui::screenshot_tour_paths().empty());
}

}  // namespace
