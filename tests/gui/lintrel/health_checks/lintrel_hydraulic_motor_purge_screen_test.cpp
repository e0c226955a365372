// The hydraulic motor purge (window 131): the button starts id 10, the
// screen follows the purge state in every view and comes back to its
// preparation view, a stale state at show is not acted on, and Back,
// Cancel and Home stop the purge.
#include "gui/lintrel/health_checks/lintrel_hydraulic_motor_purge_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lintrel/lintrel_health_check_fixture.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kPurgeWindow = 131;
constexpr int kPurgeHubWindow = 121;

class LintrelMotorPurgeTest : public LintrelHealthCheckTest {
 protected:
  // `state_at_show` is posted before the screen is shown, so the screen finds it as a state that
  // was already there. The default 0 also replaces a state left by an earlier showing in the same
  // test.
  LintrelHydraulicMotorPurgeScreen& shown_purge(int state_at_show = 0) {
    use_config(lintrel_planter());
    post_lintrel_status(true);
    post_purge_state(state_at_show);
    return shown_from_hub<LintrelHydraulicMotorPurgeScreen>(kPurgeWindow);
  }
  static void post_purge_state(int state) {
    GuiLintrelMotorPurgeRecord record{};
    record.purge_state = state;
    post_record(GUI_DATA_IN_LINTREL_MOTOR_PURGE, record);
  }
  static void tap_home() { tap(590, 48); }
};

// Start moves to view 1 at once, before a state arrives; state 1 then sets the waiting title,
// state 2 opens view 2, and state 3 raises the popup and returns to view 0.
TEST_F(LintrelMotorPurgeTest, APurgeRunsThroughItsViewsAndComesBackToThePreparation) {
  LintrelHydraulicMotorPurgeScreen& screen = shown_purge();
  EXPECT_EQ(text_in(screen.title_box()), "Hydraulic Motor Purge");
  EXPECT_EQ(text_in(screen.up_box()), "");
  // Up has no label before the start, and tapping it must send no command.
  tap_up();
  EXPECT_TRUE(take_lintrel_commands().empty());
  tap_start();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_START_CALIBRATION, 10}}));
  EXPECT_EQ(screen.view(), 1);
  post_purge_state(1);
  EXPECT_EQ(text_in(screen.title_box()), "Hydraulic Motor Purge - Waiting");
  EXPECT_EQ(text_in(screen.up_box()), "Cancel");
  EXPECT_FALSE(screen.text_box(4).hidden());
  post_purge_state(2);
  EXPECT_EQ(screen.view(), 2);
  EXPECT_EQ(text_in(screen.title_box()), "Hydraulic Motor Purge - Running");
  EXPECT_TRUE(screen.text_box(4).hidden());
  EXPECT_FALSE(screen.text_box(5).hidden());
  post_purge_state(3);
  EXPECT_EQ(popup_messages(), (std::vector<std::string>{"Hydraulic Motor Purge Complete"}));
  // The same final state posted again must not raise a second popup.
  post_purge_state(3);
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_EQ(screen.view(), 0);
  EXPECT_EQ(get_current_window(), kPurgeWindow);
  EXPECT_EQ(text_in(screen.title_box()), "Hydraulic Motor Purge");
  // Answering the completion popup keeps the window on the purge, unlike the manual swath check,
  // whose answer leads back to the hub.
  screen.on_popup_answer(1, 0);
  EXPECT_EQ(get_current_window(), kPurgeWindow);
}

// States 4 and 9 return to the preparation without a popup, while 5 and 6 each bring their own
// message.
TEST_F(LintrelMotorPurgeTest, EachFailureReturnsToThePreparationWithItsPopup) {
  struct Case {
    int state;
    std::vector<std::string> popups;
  };
  const Case cases[] = {
      {4, {}},
      {5, {"Purge Failed to Complete due to the Auto-Load Switches not Remaining Lifted"}},
      {6, {"Purge Failed to Complete due to an unspecified error."}},
      {9, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    LintrelHydraulicMotorPurgeScreen& screen = shown_purge();
    tap_start();
    post_purge_state(2);
    // Empties the popup list, so that the comparison below sees just what c.state raised.
    take_posted_popups();
    post_purge_state(c.state);
    EXPECT_EQ(popup_messages(), c.popups);
    EXPECT_EQ(screen.view(), 0);
    EXPECT_EQ(get_current_window(), kPurgeWindow);
  }
}

// State 3 is there at show and is posted again after Start, yet it brings no popup and the view
// stays 1. The different state 1 that follows is acted on and sets the waiting title.
TEST_F(LintrelMotorPurgeTest, AStateLeftFromAnEarlierPurgeIsNotActedOn) {
  LintrelHydraulicMotorPurgeScreen& screen = shown_purge(3);
  EXPECT_TRUE(popup_messages().empty());
  tap_start();
  post_purge_state(3);
  EXPECT_TRUE(popup_messages().empty());
  EXPECT_EQ(screen.view(), 1);
  post_purge_state(1);
  EXPECT_EQ(text_in(screen.title_box()), "Hydraulic Motor Purge - Waiting");
}

TEST_F(LintrelMotorPurgeTest, BackCancelAndHomeStopThePurge) {
  LintrelHydraulicMotorPurgeScreen& screen = shown_purge();
  tap_start();
  post_purge_state(1);
  // Drops the start command, so that the next check sees the cancel alone.
  take_lintrel_commands();
  tap_back();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 10}}));
  EXPECT_EQ(get_current_window(), kPurgeWindow);
  // Back sent a cancel but left the purge showing, so Cancel can still be tapped and sends its own
  // command.
  tap_up();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 10}}));
  post_purge_state(4);
  EXPECT_EQ(screen.view(), 0);
  // After state 4 no purge is running, so the same Back tap now sends nothing and leaves for the
  // hub.
  tap_back();
  EXPECT_TRUE(take_lintrel_commands().empty());
  EXPECT_EQ(get_current_window(), kPurgeHubWindow);

  shown_purge();
  tap_start();
  post_purge_state(2);
  take_lintrel_commands();
  // Home does not wait for the purge to report its stop: it sends the cancel and goes to window 0
  // straight away.
  tap_home();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 10}}));
  EXPECT_EQ(get_current_window(), 0);
  EXPECT_TRUE(take_posted_popups().empty());
}

TEST_F(LintrelMotorPurgeTest, TheMotorPictureShowsOnlyWhileWaitingOrPurging) {
  // Makes the parent of the pictures directory the working directory until the test ends, so that
  // relative picture paths resolve while drawing.
  const ScopedWorkingDir runtime(ORV_RUNTIME_IMAGES "/..");
  LintrelHydraulicMotorPurgeScreen& screen = shown_purge();
  ImageSurface prepare;
  screen.draw(prepare.cr());
  tap_start();
  post_purge_state(1);
  ImageSurface waiting;
  screen.draw(waiting.cr());
  // Inside the motor's body, left of the text boxes.
  EXPECT_NE(prepare.at(100, 400), waiting.at(100, 400));
  // The inequality above would pass for other changes at this point too; this check ties it to the
  // motor's colour.
  EXPECT_TRUE(near(waiting.at(100, 400), Pixel{140, 145, 153}));
}

}  // namespace
}  // namespace Gui::test
