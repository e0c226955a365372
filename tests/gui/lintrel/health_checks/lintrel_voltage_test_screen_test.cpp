// The voltage/current health check (window 125): the start and cancel
// commands of id 5, the views and step titles that follow the test state,
// the ends of a run, and the redraws paced to one a second.
#include "gui/lintrel/health_checks/lintrel_voltage_test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

constexpr int kVoltageWindow = 125;

class LintrelVoltageTestTest : public LintrelHealthCheckTest {
 protected:
  LintrelVoltageTestScreen& shown_test() {
    use_config(lintrel_planter());
    post_lintrel_status(true);
    post_power_state(0);
    return shown_from_hub<LintrelVoltageTestScreen>(kVoltageWindow);
  }
  static void post_power_state(int state) {
    GuiLnmPowerTestRecord record{};
    record.test_state = state;
    post_record(GUI_DATA_IN_LNM_POWER_TEST, record);
  }
  static bool shown(TextBox& box) { return !box.hidden(); }
};

TEST_F(LintrelVoltageTestTest, PressToContinueStartsIdFiveAndOnlyTheButtonDoes) {
  LintrelVoltageTestScreen& screen = shown_test();
  EXPECT_EQ(text_in(screen.title_box()), "Voltage / Current - Prepare");
  EXPECT_EQ(text_in(screen.up_box()), "Cancel");
  for (int box : {0, 1, 2}) EXPECT_TRUE(shown(screen.text_box(box))) << box;
  for (int box : {3, 4}) EXPECT_FALSE(shown(screen.text_box(box))) << box;
  tap(1 + 20, 51 + 250);
  EXPECT_TRUE(take_lintrel_commands().empty());
  EXPECT_EQ(screen.view(), 0);
  tap_start();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_START_CALIBRATION, 5}}));
  EXPECT_EQ(screen.view(), 1);
  for (int box = 0; box < 5; ++box) EXPECT_FALSE(shown(screen.text_box(box))) << box;
  EXPECT_FALSE(screen.start_button().is_valid());
}

TEST_F(LintrelVoltageTestTest, BackInThePreparationLeavesWithoutACommand) {
  shown_test();
  tap_back();
  EXPECT_EQ(get_current_window(), 121);
  EXPECT_TRUE(take_lintrel_commands().empty());
}

TEST_F(LintrelVoltageTestTest, TheStatesOpenTheirViewsAndStepTitles) {
  LintrelVoltageTestScreen& screen = shown_test();
  tap_start();
  post_power_state(1);
  EXPECT_EQ(screen.view(), 2);
  EXPECT_TRUE(shown(screen.text_box(3)));
  EXPECT_TRUE(shown(screen.text_box(4)));
  struct StepCase {
    int state;
    const char* title;
  };
  const std::vector<StepCase> steps = {{2, "Step 1 of 5 - No Load"},
                                       {4, "Step 2 of 5 - Sensor Output"},
                                       {5, "Step 3 of 5 - Motors"},
                                       {6, "Step 4 of 5 - Swath Sections"},
                                       {3, "Step 5 of 5 - Full Load"}};
  for (const StepCase& step : steps) {
    post_power_state(step.state);
    EXPECT_EQ(screen.view(), 3);
    EXPECT_EQ(text_in(screen.title_box()), step.title);
  }
  post_power_state(7);
  EXPECT_EQ(get_current_window(), 126);
}

TEST_F(LintrelVoltageTestTest, CancelWhileRunningPostsTheCancelAndWaitsForTheStop) {
  for (int state : {0, 1, 2}) {
    SCOPED_TRACE(state);
    LintrelVoltageTestScreen& screen = shown_test();
    tap_start();
    take_lintrel_commands();
    post_power_state(state);
    tap_up();
    EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 5}}));
    EXPECT_EQ(get_current_window(), kVoltageWindow);
    post_power_state(8);
    EXPECT_EQ(get_current_window(), 121);
    EXPECT_EQ(screen.handled_state(), 8);
  }
}

TEST_F(LintrelVoltageTestTest, FailuresPopUpAndTheAnswerGoesBack) {
  struct FailureCase {
    int state;
    const char* text;
  };
  const std::vector<FailureCase> failures = {
      {9, "Health Check Failed to Complete due to the Auto-Load Switches not Remaining Lifted"},
      {10, "Health Check Failed to Complete due to an unspecified error."}};
  for (const FailureCase& failure : failures) {
    SCOPED_TRACE(failure.state);
    LintrelVoltageTestScreen& screen = shown_test();
    tap_start();
    post_power_state(2);
    post_power_state(failure.state);
    std::vector<Popup> popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, failure.text);
    // The state is acted on once.
    post_power_state(failure.state);
    EXPECT_TRUE(take_posted_popups().empty());
    screen.on_popup_answer(LintrelHealthCheckScreen::kBackTag, 1);
    EXPECT_EQ(get_current_window(), 121);
  }
}

TEST_F(LintrelVoltageTestTest, TheRunningViewRedrawsAtMostOnceASecond) {
  LintrelVoltageTestScreen& screen = shown_test();
  tap_start();
  post_power_state(2);
  // The first update in the running view redrew; the next ones within
  // the second do not.
  const int before = screen.paced_redraws();
  EXPECT_GE(before, 1);
  for (int i = 0; i < 5; ++i) {
    gui_data()->set_change_bits(2, 0x200);
    gui_data()->tick();
  }
  EXPECT_EQ(screen.paced_redraws(), before);
}

}  // namespace
}  // namespace Gui::test
