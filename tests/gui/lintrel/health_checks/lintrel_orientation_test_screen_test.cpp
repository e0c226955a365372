// The LNM orientation health check (window 129): nothing is sent before
// "Next" of the first step, the start and cancel commands of id 9, the
// step titles and texts with the driving countdown, and the ends of a run.
#include "gui/lintrel/health_checks/lintrel_orientation_test_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "gui/lintrel/lintrel_health_check_fixture.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

// Walks the orientation check through its steps by tapping buttons and posting states, and checks
// what is sent, shown and opened. Start leads to the first step without a command; Next sends the
// start command, and from then on the posted states 1 to 3 choose the step. State 4 opens the
// results and state 5, after a cancel, returns to the hub. One test also looks at the pictures,
// which are loaded relative to the working directory.
constexpr int kLintrelOrientationTestWindow = 129;

class LintrelOrientationTestTest : public LintrelHealthCheckTest {
 protected:
  // Posts a present Lintrel system and the idle state before opening, and can be called again
  // within a test to begin a second run.
  LintrelOrientationTestScreen& shown_test() {
    use_config(lintrel_planter());
    post_lintrel_status(true);
    post_orientation_state(0);
    return shown_from_hub<LintrelOrientationTestScreen>(kLintrelOrientationTestWindow);
  }
  static void post_orientation_state(int state) {
    GuiLnmOrientationTestRecord record{};
    record.test_state = state;
    post_record(GUI_DATA_IN_LNM_ORIENTATION_TEST, record);
  }
};

TEST_F(LintrelOrientationTestTest, NextOfTheFirstStepStartsAndTheStepsFollow) {
  LintrelOrientationTestScreen& screen = shown_test();
  EXPECT_EQ(text_in(screen.title_box()), "LNM Orientation - Prepare");
  tap_start();
  EXPECT_EQ(screen.view(), 1);
  // The check must not begin yet: at this point the operator is still being told to park and lower
  // the planter.
  EXPECT_TRUE(take_lintrel_commands().empty());
  EXPECT_EQ(text_in(screen.title_box()), "LNM Orientation - Step 1 of 4");
  EXPECT_EQ(text_in(screen.text_box(3)), "Begin in Park\nLower the Planter\n");
  EXPECT_EQ(text_in(screen.enter_box()), "Next");
  tap_enter();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_START_CALIBRATION, 9}}));
  EXPECT_EQ(screen.view(), 2);
  post_orientation_state(1);
  EXPECT_EQ(text_in(screen.title_box()), "LNM Orientation - Step 2 of 4");
  post_orientation_state(2);
  EXPECT_EQ(text_in(screen.title_box()), "LNM Orientation - Step 3 of 4");
  EXPECT_EQ(text_in(screen.text_box(3)), "Continue driving forward\nfor 10 seconds\n");
  post_orientation_state(3);
  EXPECT_EQ(text_in(screen.title_box()), "LNM Orientation - Step 4 of 4");
  EXPECT_EQ(text_in(screen.text_box(4)), "(non-emergency, but standard procedure)");
  post_orientation_state(4);
  EXPECT_EQ(get_current_window(), 130);
}

TEST_F(LintrelOrientationTestTest, EachStepShowsItsPictureBelowTheInstruction) {
  TempDir dir;
  // Links the runtime images under the name "images" in an empty directory that then becomes the
  // working directory, so relative picture paths resolve wherever the tests are started.
  ASSERT_EQ(symlink(ORV_RUNTIME_IMAGES, dir.file("images").c_str()), 0);
  // Declared after dir, so it is destroyed first, before the directory object itself.
  ScopedWorkingDir cwd(dir.path());
  LintrelOrientationTestScreen& screen = shown_test();
  // Where each picture's sign lands: the park sign, the forward arrow, the stop sign.
  const Pixel park_blue{38, 77, 204};
  const Pixel arrow_green{26, 153, 26};
  const Pixel stop_red{217, 26, 26};
  struct Spot {
    int x, y;
    Pixel pixel;
  };
  // The picture area starts at (26, 266) and each offset picks a spot inside a sign. The park
  // sign, for example, is sampled at (471, 311).
  const Spot park{26 + 445, 266 + 45, park_blue}, drive{26 + 420, 266 + 70, arrow_green},
      stop{26 + 452, 266 + 40, stop_red};
  // Draws the screen anew on each call, so the answer belongs to the state at that moment. The
  // colour is compared with near() and not for equality.
  const auto shows = [&](const Spot& spot) { return near(drawn(screen)->at(spot.x, spot.y), spot.pixel); };
  EXPECT_FALSE(shows(park));
  tap_start();
  EXPECT_TRUE(shows(park)) << drawn(screen)->at(park.x, park.y);
  tap_enter();
  // States 1 and 2 share the driving picture, so the step to 2 checks that the stop sign has not
  // come early. The other two check that the picture before has gone.
  const struct {
    int state;
    const Spot* shown;
    const Spot* gone;
  } steps[] = {{1, &drive, &park}, {2, &drive, &stop}, {3, &stop, &drive}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.state);
    post_orientation_state(step.state);
    EXPECT_TRUE(shows(*step.shown)) << drawn(screen)->at(step.shown->x, step.shown->y);
    EXPECT_FALSE(shows(*step.gone));
  }
}

TEST_F(LintrelOrientationTestTest, CancelInTheFirstStepSendsNothingAndWhileRunningCancels) {
  shown_test();
  tap_start();
  // Nothing was started, so there is nothing to cancel: Up leaves for the hub at once, without a
  // command.
  tap_up();
  EXPECT_TRUE(take_lintrel_commands().empty());
  EXPECT_EQ(get_current_window(), 121);

  LintrelOrientationTestScreen& screen = shown_test();
  tap_start();
  tap_enter();
  take_lintrel_commands();
  post_orientation_state(1);
  tap_up();
  EXPECT_EQ(take_lintrel_commands(), (LintrelHealthCommands{{PROC_CMD_CANCEL_CALIBRATION, 9}}));
  // Once the check is running, Up sends the cancel and the window waits; the posted state 5 is
  // what closes it.
  EXPECT_EQ(get_current_window(), kLintrelOrientationTestWindow);
  post_orientation_state(5);
  EXPECT_EQ(get_current_window(), 121);
  EXPECT_EQ(screen.handled_state(), 5);
}

}  // namespace
}  // namespace Gui::test
