// The bump and hold wizard of window 178, started by a real switch: the
// bump and then the hold percentage on the Lintrel advanced setup screen,
// single-step runs, and the starts that name no step to show.
#include <gtest/gtest.h>

#include <vector>

#include "gui/planter_setup/systems/config_lnm_bump_hold_wizard.h"
#include "gui/window/screen_of_window.h"
#include "gui/wizard/wizard_fixture.h"

namespace Gui {
namespace {

constexpr int kLintrelAdvancedWindow = 48;

class LnmBumpHoldWizardTest : public WizardFixture {
 protected:
  static ConfigWizard& wizard() { return test::screen_of_window<ConfigWizard>(kWizardWindow); }
  static void start(int param2) { EXPECT_EQ(show_window(kWizardWindow, 0, param2, 1, -1), 1); }
  static WindowEntry item_shown(int item) { return {kLintrelAdvancedWindow, -1, item, -1}; }
  // The step screen asks for another screen when its edit is done.
  static void leave_step() { EXPECT_EQ(show_window(21, 0, 0, 1, -1), 1); }
};

TEST_F(LnmBumpHoldWizardTest, IsTheScreenOfItsWindow) {
  EXPECT_NO_THROW(test::screen_of_window<ConfigLnmBumpHoldWizard>(kWizardWindow));
}

TEST_F(LnmBumpHoldWizardTest, RunsTheBumpThenTheHoldPercentAndReturns) {
  start(-1);
  EXPECT_EQ(current_wizard(), &wizard());
  EXPECT_EQ(wizard().steps(), (std::vector<WizardStep>{{22, 48, -1, 22, 0}, {25, 48, -1, 25, 1}, {23, 48, -1, 23, 0}}));
  EXPECT_EQ(shown(), item_shown(22));
  // The wizard's own window took the starting screen's place in the history.
  std::deque<WindowEntry> history = history_before_;
  history.push_back(kStart);
  EXPECT_EQ(window_history(), history);
  leave_step();
  EXPECT_EQ(shown(), item_shown(23));
  leave_step();
  expect_back_at_start();
}

TEST_F(LnmBumpHoldWizardTest, EnterOnEachPercentGoesOnAndReturnsAtTheEnd) {
  start(-1);
  touch_enter();
  EXPECT_EQ(shown(), item_shown(23));
  touch_enter();
  expect_back_at_start();
}

TEST_F(LnmBumpHoldWizardTest, FiveDownReleasesOnTheBumpPercentReachTheResponseMode) {
  start(-1);
  for (int i = 0; i < 4; ++i) touch_down();
  EXPECT_EQ(shown(), item_shown(22));
  touch_down();
  EXPECT_EQ(shown(), item_shown(25));
  touch_enter();
  EXPECT_EQ(shown(), item_shown(23));
  touch_back();
  EXPECT_EQ(shown(), item_shown(22));
  touch_enter();
  touch_enter();
  expect_back_at_start();
}

TEST_F(LnmBumpHoldWizardTest, BackOnTheHoldPercentShowsTheBumpPercentAgain) {
  start(-1);
  leave_step();
  touch_back();
  EXPECT_EQ(shown(), item_shown(22));
  leave_step();
  leave_step();
  expect_back_at_start();
}

TEST_F(LnmBumpHoldWizardTest, BackOnTheFirstStepOrHomeReturnsToTheStartingScreen) {
  touch_back();  // no wizard yet: the ordinary Back
  show_window(kStart.window, kStart.param1, kStart.param2, 1, kStart.param3);
  history_before_ = window_history();
  for (const bool home : {false, true}) {
    SCOPED_TRACE(home);
    start(-1);
    leave_step();
    if (!home) touch_back();
    home ? touch_home() : touch_back();
    expect_back_at_start();
  }
}

TEST_F(LnmBumpHoldWizardTest, AStartWithTheHoldPercentRunsOnlyThatStep) {
  start(23);
  EXPECT_EQ(wizard().steps(), (std::vector<WizardStep>{{23, 48, -1, 23, 0}}));
  EXPECT_EQ(shown(), item_shown(23));
  leave_step();
  expect_back_at_start();
}

TEST_F(LnmBumpHoldWizardTest, AStartThatNamesNoStepToShowReturnsAtOnce) {
  // 25 names only a step marked skip; 99 and 0 name none.
  for (const int param2 : {25, 99, 0}) {
    SCOPED_TRACE(param2);
    start(param2);
    expect_back_at_start();
    EXPECT_NE(get_current_window(), kWizardWindow);
  }
}

}  // namespace
}  // namespace Gui
