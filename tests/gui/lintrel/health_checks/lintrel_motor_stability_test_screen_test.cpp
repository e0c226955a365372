// The motor stability health check (window 127): the step title of each
// subtest in the display units, the start and cancel commands of id 8, a
// new subtest acted on even in the same state, and the ends of a run.
#include "gui/lintrel/health_checks/lintrel_motor_stability_test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

// Drives the test screen by posting records with a state, a subtest and a percentage, as a running
// check would, and reads back the title, view, commands, popups and window. Commands and popups
// gather in queues, so a test takes the earlier ones before it checks the next. The title function
// is tested on its own, including subtests outside its range.
constexpr int kStabilityWindow = 127;

TEST(LintrelStabilityTitleTest, SubtestSpeedAndPercent) {
  // The subtest counts from 0 and the title from 1, so subtest 1 reads "Step 2". In metric units
  // 7.0 MPH becomes 7.0 x 1.609 = 11.3 km/h.
  EXPECT_EQ(lintrel_stability_step_title(1, 45, false), "Step 2 of 4 - 7.0 MPH - 45%");
  EXPECT_EQ(lintrel_stability_step_title(0, 0, false), "Step 1 of 4 - 3.0 MPH - 0%");
  EXPECT_EQ(lintrel_stability_step_title(3, 100, true), "Step 4 of 4 - 11.3 km/h - 100%");
  // The valid subtests are 0 to 3; on either side of them the title is empty.
  EXPECT_EQ(lintrel_stability_step_title(4, 10, false), "");
  EXPECT_EQ(lintrel_stability_step_title(-1, 10, false), "");
}

class LintrelStabilityTestTest : public LintrelHealthCheckTest {
 protected:
  LintrelMotorStabilityTestScreen& shown_test() {
    use_config(lintrel_planter());
    post_lintrel_status(true);
    // Posts the idle state before the window opens, so the screen starts from "Prepare" and not
    // from a record left by an earlier run.
    post_stability(0, 0, 0);
    return shown_from_hub<LintrelMotorStabilityTestScreen>(kStabilityWindow);
  }
  static void post_stability(int state, int subtest, int percent) {
    GuiLnmStabilityTestRecord record{};
    record.test_state = state;
    record.active_subtest = subtest;
    record.percent_complete = percent;
    post_record(GUI_DATA_IN_LNM_STABILITY_TEST, record);
  }
};

TEST_F(LintrelStabilityTestTest, TheRunIsTitledBySubtestAndEndsInTheResults) {
  LintrelMotorStabilityTestScreen& screen = shown_test();
  EXPECT_EQ(text_in(screen.title_box()), "Motor Stability - Prepare");
  tap_start();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_START_CALIBRATION, 8}}));
  EXPECT_EQ(screen.view(), 1);
  EXPECT_FALSE(screen.text_box(4).hidden());
  post_stability(2, 1, 45);
  EXPECT_EQ(screen.view(), 2);
  EXPECT_EQ(text_in(screen.title_box()), "Step 2 of 4 - 7.0 MPH - 45%");
  post_display_units(1);
  // The state stays 2 and just the subtest moves, so the title changes only if the screen also
  // compares the subtest. The new units show here as well: 3.0 MPH is 4.8 km/h.
  post_stability(2, 2, 10);
  EXPECT_EQ(text_in(screen.title_box()), "Step 3 of 4 - 4.8 km/h - 10%");
  post_stability(3, 4, 100);
  EXPECT_EQ(get_current_window(), 128);
}

TEST_F(LintrelStabilityTestTest, FailuresPopUpOncePerSubtestAndCancelWaitsForTheStop) {
  shown_test();
  tap_start();
  // Drops the start command, so that the list taken after the cancel holds the cancel alone.
  take_lintrel_commands();
  post_stability(2, 0, 5);
  tap_up();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 8}}));
  // Cancelling just sends the command; the window stays until the check reports a state that ends
  // the run.
  EXPECT_EQ(get_current_window(), kStabilityWindow);
  post_stability(6, 0, 5);
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message, "Health Check Failed to Complete due to the motors not turning.");
  // The same failure for the same subtest, posted again, must not raise a second popup.
  post_stability(6, 0, 5);
  EXPECT_TRUE(take_posted_popups().empty());
}

}  // namespace
}  // namespace Gui::test
