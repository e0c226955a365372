// The insecticide row adjustment and set point screen (window 30): the
// pages of rows, the +-15 % bounds, Enter storing all 54 values and Back
// dropping them, and the metric set point entry.
#include "gui/row_drives/config_krotor_insecticide_row_adjust_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/selection_window/selection_window.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Adjust = ConfigKRotorInsecticideRowAdjustScreen;

constexpr int kAdjustWindow = 30;
// The screen is opened from this window, and both Enter and Back are expected to return to it.
constexpr int kAdjustFrom = 31;

// A 16-row planter whose configuration holds no row adjustments, as the
// factory's holds none.
PlanterConfig adjust_planter() {
  PlanterConfig config;
  config.mutable_planter()->set_num_rows(16);
  config.mutable_insecticide()->add_set_point(10.0);
  return config;
}

class InsecticideRowAdjustTest : public CropScreenTest {
 protected:
  // The mode picks what the screen edits: 1 the row adjustments, 2 a set point. As elsewhere,
  // popups and commits from opening are dropped, so tests see only their own.
  Adjust& shown(const PlanterConfig& config, int mode) {
    use_config(config);
    Adjust& screen = shown_from<Adjust>(kAdjustFrom, kAdjustWindow, mode, 0);
    drain();
    take_posted_popups();
    committed();
    return screen;
  }
};

// A page holds six rows, so 16 rows split into 6, 6 and 4, and page index 2 starts at row 2 * 6 +
// 1 = 13. Boxes 0 to 5 name the rows and the boxes from 6 on hold their values.
TEST_F(InsecticideRowAdjustTest, SixteenRowsMakeThreePagesTheLastOfFourRows) {
  Adjust& screen = shown(adjust_planter(), 1);
  EXPECT_FALSE(screen.set_point_mode());
  EXPECT_EQ(screen.page_count(), 3);
  EXPECT_EQ(text_in(screen.box(0)), "Row  1");
  EXPECT_EQ(text_in(screen.box(6)), "0 %");
  tap_down();
  tap_down();
  EXPECT_EQ(screen.page(), 2);
  EXPECT_EQ(text_in(screen.box(0)), "Row 13");
  // Row 16 is in box 3; the places after it, both box and plus button, have no row and must be
  // hidden.
  EXPECT_TRUE(screen.box(3).is_visible());
  EXPECT_FALSE(screen.box(4).is_visible());
  EXPECT_EQ(screen.button(Adjust::kFirstPlus + 4).style(), kHiddenButtonStyle);
  // Down on the last page must neither wrap round nor run past the end.
  tap_down();
  EXPECT_EQ(screen.page(), 2);
}

TEST_F(InsecticideRowAdjustTest, RowsStayWithinFifteenPercentAndEnterStoresAllRows) {
  Adjust& screen = shown(adjust_planter(), 1);
  // Each tap adds 1 %, so 17 taps would give 17 without the limit; the value stops at 15.
  for (int i = 0; i < 17; ++i) tap_rect(screen.button(Adjust::kFirstPlus + 1).rect());
  EXPECT_FLOAT_EQ(screen.working(1), 15.0f);
  EXPECT_EQ(text_in(screen.box(7)), "15 %");
  for (int i = 0; i < 2; ++i) tap_rect(screen.button(Adjust::kFirstMinus).rect());
  EXPECT_FLOAT_EQ(screen.working(0), -2.0f);
  EXPECT_TRUE(screen.changed());
  EXPECT_EQ(screen.enter_state(), 8);
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  const auto& stored = changes[0].insecticide().row_adjustment();
  // The configuration held no adjustments and the planter has 16 rows, yet all 54 values are
  // written, with untouched rows as 0.
  ASSERT_EQ(stored.size(), 54);
  EXPECT_FLOAT_EQ(stored.Get(0), -2.0f);
  EXPECT_FLOAT_EQ(stored.Get(1), 15.0f);
  EXPECT_FLOAT_EQ(stored.Get(2), 0.0f);
  EXPECT_EQ(get_current_window(), kAdjustFrom);
}

TEST_F(InsecticideRowAdjustTest, BackDropsTheChangesAndResetOfZerosChangesNothing) {
  Adjust& screen = shown(adjust_planter(), 1);
  // All values are already 0, so the reset makes no change and Enter has nothing to store. The
  // plus tap that follows does make one, which Back must then drop.
  tap_rect(screen.button(Adjust::kResetButton).rect());
  EXPECT_FALSE(screen.changed());
  EXPECT_EQ(screen.enter_state(), 0);
  tap_rect(screen.button(Adjust::kFirstPlus).rect());
  screen.back();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(get_current_window(), kAdjustFrom);
}

TEST_F(InsecticideRowAdjustTest, AMetricSetPointIsShownAndStoredPerAcre) {
  post_units(true);
  Adjust& screen = shown(adjust_planter(), 2);
  ASSERT_TRUE(screen.set_point_mode());
  // The stored 10.0 lbs per acre times 1.1209 is 11.21 kg/ha.
  EXPECT_EQ(text_in(screen.button(0).value_box()), "11.21 kg/ha");
  EXPECT_EQ(screen.button(Adjust::kResetButton).style(), kHiddenButtonStyle);
  tap_rect(screen.button(0).rect());
  SelectionWindow& editor = screen.selection_window();
  ASSERT_EQ(editor.active_item(), Adjust::kSetPointEntry);
  EXPECT_EQ(editor.edit_text(), "11.21");
  // Entering the shown figure again must give back the stored rate. The two-decimal rounding makes
  // it about 10.001, hence the tolerance of 0.01.
  editor.set_edit_text(-1, "11.21");
  tap_enter();
  const std::vector<PlanterConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].insecticide().set_point(0), 10.0, 0.01);
  EXPECT_EQ(editor.active_item(), 0);
  // Restores the non-metric units for the tests that follow.
  post_units(false);
}

}  // namespace
}  // namespace Gui::test
