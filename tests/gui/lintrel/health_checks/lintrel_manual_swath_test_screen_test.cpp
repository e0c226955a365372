// The manual swath health check (window 122): Enter starts id 7 from the
// explanation only, the two step titles, the completion popup whose answer
// goes back, and Cancel while running.
#include "gui/lintrel/health_checks/lintrel_manual_swath_test_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "gui/lintrel/lintrel_health_check_fixture.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kManualSwathWindow = 122;

class LintrelManualSwathTestTest : public LintrelHealthCheckTest {
 protected:
  // State 0 is posted before the showing, so the screen does not start from a state that an
  // earlier check left behind.
  LintrelManualSwathTestScreen& shown_test() {
    use_config(lintrel_planter());
    post_lintrel_status(true);
    post_swath_state(0);
    return shown_from_hub<LintrelManualSwathTestScreen>(kManualSwathWindow);
  }
  static void post_swath_state(int state) {
    GuiLnmManualSwathTestRecord record{};
    record.test_state = state;
    post_record(GUI_DATA_IN_LNM_MANUAL_SWATH_TEST, record);
  }
};

// Enter moves to view 1 before a state arrives. States 1 and 2 then set the two step titles, and
// state 3 raises the completion popup.
TEST_F(LintrelManualSwathTestTest, StartRoutineRunsTheStepsToTheCompletionPopup) {
  LintrelManualSwathTestScreen& screen = shown_test();
  EXPECT_EQ(text_in(screen.enter_box()), "Start\nRoutine");
  tap_enter();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_START_CALIBRATION, 7}}));
  EXPECT_EQ(screen.view(), 1);
  EXPECT_FALSE(screen.text_box(2).hidden());
  EXPECT_TRUE(screen.text_box(0).hidden());
  // A second Enter, now in view 1, must not start the routine again.
  tap_enter();
  EXPECT_TRUE(take_lintrel_commands().empty());
  post_swath_state(1);
  EXPECT_EQ(text_in(screen.title_box()), "Step 1 of 2 - Wait");
  post_swath_state(2);
  EXPECT_EQ(text_in(screen.title_box()), "Step 2 of 2 - Clutch Activations");
  post_swath_state(3);
  std::vector<Popup> popups = take_posted_popups();
  // Stops the test here if the popup is missing, since popups[0] would then read past the end.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].message,
            "Manual Swath Health Check complete. For further validation, you may activate each swath section via the "
            "Manual Swath Control page.");
  // The answer carrying kBackTag is what leaves the check for window 121; the completion itself
  // only raises the popup.
  screen.on_popup_answer(LintrelHealthCheckScreen::kBackTag, 1);
  EXPECT_EQ(get_current_window(), 121);
}

TEST_F(LintrelManualSwathTestTest, TheRoutinesDiagramShowsBetweenTheTextsBeforeTheStartOnly) {
  TempDir dir;
  // The link gives the temporary directory an "images" entry that leads to the shipped pictures.
  // It must exist before the first drawing.
  ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir.file("images").c_str()), 0);
  // Declared after `dir`, so it is destroyed first and the working directory is released before
  // the temporary directory goes.
  ScopedWorkingDir cwd(dir.path());
  LintrelManualSwathTestScreen& screen = shown_test();
  // The green arrow of the toggling order, above the planter's bar.
  const Pixel arrow_green{26, 153, 26};
  EXPECT_TRUE(near(drawn(screen)->at(101, 271 + 18), arrow_green)) << drawn(screen)->at(101, 271 + 18);
  EXPECT_TRUE(near(drawn(screen)->at(101, 271 + 47), (Pixel{199, 128, 38})));
  tap_enter();
  // Confirms the view has changed, so the missing arrow below is checked on the running view.
  ASSERT_EQ(screen.view(), 1);
  EXPECT_FALSE(near(drawn(screen)->at(101, 271 + 18), arrow_green));
}

// Cancel sends the command for id 7 but stays on window 122; the window changes to 121 once state
// 4 arrives.
TEST_F(LintrelManualSwathTestTest, CancelWhileRunningWaitsForTheStop) {
  shown_test();
  tap_enter();
  // Drops the start command, leaving the cancel as the one command to compare.
  take_lintrel_commands();
  tap_up();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 7}}));
  EXPECT_EQ(get_current_window(), kManualSwathWindow);
  post_swath_state(4);
  EXPECT_EQ(get_current_window(), 121);
}

}  // namespace
}  // namespace Gui::test
