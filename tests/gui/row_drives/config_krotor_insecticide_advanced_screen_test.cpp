// The insecticide advanced setup screen (window 29): the unlock of its
// hidden buttons by Down releases in a row, the non-seeding rows list and a
// refused delay keeping its entry open.
#include "gui/row_drives/config_krotor_insecticide_advanced_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Advanced = ConfigKRotorInsecticideAdvancedScreen;

constexpr int kAdvancedWindow = 29;

// Twenty-four rows is fewer than the 54 flags the screen stores, so the rows list test can tell a
// flag of the planter's last row from one beyond it.
PlanterConfig advanced_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(24);
  return config;
}

class InsecticideAdvancedTest : public CropScreenTest {
 protected:
  // Opens the screen from window 28 and then takes and drops the popups and commits gathered on
  // the way, so that what a test reads afterwards comes from its own taps.
  Advanced& shown() {
    use_config(advanced_planter());
    Advanced& screen = shown_from<Advanced>(28, kAdvancedWindow, 0, 0);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
};

// The unlock is kept for the program run, so one test walks it.
TEST_F(InsecticideAdvancedTest, DownReleasesInARowUnlockTheHiddenButtons) {
  Advanced& screen = shown();
  // If an earlier pass in the same run has already unlocked the buttons, the locked state can't be
  // seen again, so its checks are skipped.
  if (!screen.unlocked()) {
    EXPECT_EQ(screen.button(Advanced::kFirstHiddenButton + 1).style(), kHiddenButtonStyle);
    // Tapping a button that is still hidden must open no entry; active item 0 means none is open.
    tap_rect(screen.button(Advanced::kFirstHiddenButton + 1).rect());
    EXPECT_EQ(screen.selection_window().active_item(), 0);
    // One Down fewer than needed, then an Up, then a Down: the total reaches the count, but the Up
    // broke the run, so the screen stays locked.
    for (int i = 0; i + 1 < kServiceChainDownReleases; ++i) tap_down();
    tap_up();
    tap_down();
    EXPECT_FALSE(screen.unlocked());
    // Starts at 1 because the Down sent after the Up already counts as the first of the new run.
    for (int i = 1; i < kServiceChainDownReleases; ++i) tap_down();
    EXPECT_TRUE(screen.unlocked());
  }
  EXPECT_EQ(screen.button(Advanced::kFirstHiddenButton + 1).style(), 10);
  tap_rect(screen.button(Advanced::kFirstHiddenButton + 1).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Advanced::kStartDelay);
  EXPECT_EQ(editor.edit_text(), "0.500");
  // A negative delay is refused: one popup appears, the entry stays open and nothing is committed.
  editor.set_edit_text(-1, "-5");
  tap_enter();
  EXPECT_EQ(popup_messages().size(), 1u);
  EXPECT_EQ(editor.active_item(), Advanced::kStartDelay);
  EXPECT_TRUE(committed().empty());
}

TEST_F(InsecticideAdvancedTest, TheNonSeedingRowsListWritesAll54Flags) {
  Advanced& screen = shown();
  tap_rect(screen.button(0).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Advanced::kNonSeedingRows);
  EXPECT_EQ(editor.row_count(), 24);
  // List rows count from 0, so 23 is the planter's last row; flag 24, the first beyond it, must be
  // written as false.
  editor.set_check_mark(23, 1);
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& flags = changes[0].insecticide().non_seeding_row_enabled();
  ASSERT_EQ(flags.size(), 54);
  EXPECT_TRUE(flags.Get(23));
  EXPECT_FALSE(flags.Get(24));
  EXPECT_EQ(editor.active_item(), 0);
}

}  // namespace
}  // namespace Gui::test
