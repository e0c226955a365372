// The wizard engine over real screens: steps shown in order with their
// parameters, skipped steps passed over, Back and Home from the column,
// follow-on requests advancing, single-step runs, jumps by tag and the step
// titles a wizard rewrites.
#include "gui/wizard/config_wizard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/window/screen_of_window.h"
#include "gui/wizard/wizard_fixture.h"

namespace Gui {
namespace {

// Runs wizards over the real window manager and compares what is on screen, the step counters and
// the window history with what a script of steps should give. A test builds a ScriptedWizard,
// hands it to start, then moves it with leave_step, the column touches or the wizard's own calls.
// When the run ends, expect_back_at_start requires the starting screen, no running wizard and the
// history saved by the fixture, so a step that leaves a history entry behind fails the test. The
// wizard belongs to the test; the screen box only holds a pointer to it.
constexpr int kFollowOnWindow = 21;

// A wizard over the steps a test gives it, noting its ends and marking the
// step screens' titles with the step number.
class ScriptedWizard : public ConfigWizard {
 public:
  // 178 equals the fixture's kWizardWindow, the window number that start writes to the box, so the
  // two have to change together.
  explicit ScriptedWizard(std::vector<WizardStep> script) : ConfigWizard(178), script_(std::move(script)) {}

  // Clears first so that a wizard started twice holds its script once;
  // EachStartRebuildsTheStepsAndCountsAfresh compares the list after the second start.
  void build_steps(GuiData) override {
    clear_steps();
    for (const WizardStep& step : script_) add_step(step.tag, step.window, step.param1, step.param2, step.skip);
  }
  // Counts the call and then hands it to the base class; an override that left out the base call
  // would replace the engine's own handling instead of observing it.
  void cancelled() override {
    ++cancels;
    ConfigWizard::cancelled();
  }
  void finished() override {
    ++finishes;
    ConfigWizard::finished();
  }
  // current_step counts from 0, so the number shown is one higher: step 0 in window 5 adds " (step
  // 1, 5)".
  std::string decorate_title(const std::string& text, int window) override {
    return text + " (step " + std::to_string(current_step() + 1) + ", " + std::to_string(window) + ")";
  }

  // Back before the first step raises cancels and passing the last step raises finishes; a run
  // ended by Home raises neither.
  int cancels = 0;
  int finishes = 0;

 private:
  std::vector<WizardStep> script_;
};

class ConfigWizardTest : public WizardFixture {
 protected:
  // Shows a wizard that is not in the screen table as a switch to its
  // window does: the screen box carries the starting screen as the window
  // left, and the notification shows the wizard. The starting screen stays
  // the window manager's current one, so the first step records it in the
  // history just as the switch to the wizard's window would.
  static void start(ConfigWizard& wizard, int param2) {
    GObject* box = G_OBJECT(get_screen_widgets(nullptr, nullptr));
    // param2 chooses the run: -1 shows the whole list, another value is the tag of the single step
    // to show. The four prev_ values are what the wizard later reports as the screen it came from.
    const std::pair<const char*, int> keys[] = {{"window", kWizardWindow},
                                                {"param1", 0},
                                                {"param2", param2},
                                                {"param3", -1},
                                                {"prev_window", kStart.window},
                                                {"prev_param1", kStart.param1},
                                                {"prev_param2", kStart.param2},
                                                {"prev_param3", kStart.param3}};
    for (const auto& [key, value] : keys) g_object_set_data(box, key, GINT_TO_POINTER(value));
    g_object_set_data(box, "screen_object", &wizard);
    // Setting object data emits no property notification, so it is raised by hand. It comes last
    // because the handlers run inside this call and read the keys set above.
    g_object_notify(box, "user-data");
  }
  // What a step screen does when it is done: asks for its follow-on screen.
  static void leave_step() { EXPECT_EQ(show_window(kFollowOnWindow, 0, 0, 1, -1), 1); }
  static WindowEntry step_shown(int window, int param1, int param2) { return {window, param1, param2, -1}; }
};

// The fields are tag, window, param1, param2 and skip. The second step thus has tag 2 and index 1,
// and shows window 7 with parameters -1 and 22.
const std::vector<WizardStep> kThreeSteps{
    {1, 5, 1, 2, 0},
    {2, 7, -1, 22, 0},
    {3, 10, 3, 4, 0},
};

TEST_F(ConfigWizardTest, ShowsTheStepsInOrderAndEndsOnTheStartingScreen) {
  ScriptedWizard wizard(kThreeSteps);
  start(wizard, -1);
  EXPECT_EQ(current_wizard(), &wizard);
  EXPECT_EQ(wizard.prev_window(), kStart.window);
  EXPECT_EQ(wizard.prev_param1(), kStart.param1);
  EXPECT_EQ(wizard.prev_param2(), kStart.param2);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const WizardStep& step = kThreeSteps[static_cast<std::size_t>(i)];
    EXPECT_EQ(shown(), step_shown(step.window, step.param1, step.param2));
    EXPECT_EQ(wizard.current_step(), i);
    EXPECT_EQ(wizard.shown_count(), i + 1);
    EXPECT_TRUE(wizard.matches_current_step(step.window, step.param1, step.param2));
    // The same window with another param2 is not the current step, so a match needs the parameters
    // as well as the window.
    EXPECT_FALSE(wizard.matches_current_step(step.window, step.param1, step.param2 + 1));
    leave_step();
    EXPECT_NE(get_current_window(), kFollowOnWindow);
  }
  expect_back_at_start();
  EXPECT_EQ(wizard.finishes, 1);
  EXPECT_EQ(wizard.cancels, 0);
  // Once the run has ended, even the values of the last step shown no longer match.
  EXPECT_FALSE(wizard.matches_current_step(10, 3, 4));
}

TEST_F(ConfigWizardTest, AConfigurationStepEndsWhenItsEditorIsDone) {
  // Both steps use window 48, so only param2, 3 or 4, tells them apart; comparing window numbers
  // alone would not notice a missed move.
  ScriptedWizard wizard({{-1, 48, -1, 3, 0}, {-1, 48, -1, 4, 0}});
  start(wizard, -1);
  EXPECT_EQ(shown(), step_shown(48, -1, 3));
  touch_enter();
  EXPECT_EQ(shown(), step_shown(48, -1, 4));
  touch_enter();
  expect_back_at_start();
}

TEST_F(ConfigWizardTest, TheFifthDownReleaseInARowShowsTheNextStepEvenOneMarkedSkip) {
  ScriptedWizard wizard({{-1, 48, -1, 3, 0}, {-1, 48, -1, 4, 1}, {-1, 48, -1, 5, 0}});
  start(wizard, -1);
  // Four releases, one Up, then four more make eight Downs but no five in a row, so the first step
  // stays. The next Down is the fifth since the Up and moves on.
  for (int i = 0; i < 4; ++i) touch_down();
  touch_up();
  for (int i = 0; i < 4; ++i) touch_down();
  EXPECT_EQ(shown(), step_shown(48, -1, 3));
  touch_down();
  EXPECT_EQ(shown(), step_shown(48, -1, 4));
  touch_enter();
  EXPECT_EQ(shown(), step_shown(48, -1, 5));
  touch_enter();
  expect_back_at_start();
}

TEST_F(ConfigWizardTest, StepsMarkedSkipArePassedOverUnlessTheMoveSaysNot) {
  struct Case {
    const char* name;
    std::vector<WizardStep> steps;
    std::vector<std::string> moves;  // "next", "next no-skip", "back"
    std::vector<int> windows;        // on screen after the start and each move; 6 is the start
  };
  // In "back past one" the run starts on 5, next passes over 7 to 10, back passes over 7 again to
  // 5, and the last back leaves the wizard for 6. In "trailing skip" only skipped steps follow 5,
  // so next ends the run.
  const Case cases[] = {
      {"forward past one", {{-1, 5, 0, 1, 0}, {-1, 7, 0, 2, 1}, {-1, 10, 0, 3, 0}}, {"next", "next"}, {5, 10, 6}},
      {"back past one",
       {{-1, 5, 0, 1, 0}, {-1, 7, 0, 2, 1}, {-1, 10, 0, 3, 0}},
       {"next", "back", "back"},
       {5, 10, 5, 6}},
      {"no-skip shows it",
       {{-1, 5, 0, 1, 0}, {-1, 7, 0, 2, 1}, {-1, 10, 0, 3, 0}},
       {"next no-skip", "next", "next"},
       {5, 7, 10, 6}},
      {"leading skip", {{-1, 7, 0, 2, 1}, {-1, 5, 0, 1, 0}}, {"back"}, {5, 6}},
      {"trailing skip", {{-1, 5, 0, 1, 0}, {-1, 7, 0, 2, 1}, {-1, 8, 0, 2, 1}}, {"next"}, {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedWizard wizard(c.steps);
    start(wizard, -1);
    // The window after the start goes in first, so the list is one longer than the moves. It also
    // shows that the start itself passes over a leading skipped step.
    std::vector<int> windows{get_current_window()};
    for (const std::string& move : c.moves) {
      if (move == "back") {
        touch_back();
      } else {
        wizard.next_step(move == "next no-skip" ? 1 : 0);
      }
      windows.push_back(get_current_window());
    }
    EXPECT_EQ(windows, c.windows);
    expect_back_at_start();
  }
}

TEST_F(ConfigWizardTest, BackOnTheFirstStepCancelsToTheStartingScreen) {
  ScriptedWizard wizard(kThreeSteps);
  start(wizard, -1);
  touch_back();
  expect_back_at_start();
  EXPECT_EQ(wizard.cancels, 1);
  EXPECT_EQ(wizard.finishes, 0);
}

TEST_F(ConfigWizardTest, BackShowsThePreviousStepAndTheEndStillLandsOnTheStart) {
  ScriptedWizard wizard(kThreeSteps);
  start(wizard, -1);
  leave_step();
  touch_back();
  EXPECT_EQ(shown(), step_shown(5, 1, 2));
  // The count is of showings, not of different steps: 5, 7 and 5 again make three, and the later 7
  // and 10 make five.
  EXPECT_EQ(wizard.shown_count(), 3);
  // Going back adds a history entry instead of removing one, so the end of the run has to drop
  // more entries than there are steps.
  EXPECT_EQ(window_history().size(), history_before_.size() + 3);
  leave_step();
  leave_step();
  EXPECT_EQ(shown(), step_shown(10, 3, 4));
  leave_step();
  expect_back_at_start();
  EXPECT_EQ(wizard.shown_count(), 5);
}

TEST_F(ConfigWizardTest, HomeAbortsToTheStartingScreenNotTheDashboard) {
  for (const bool from_column : {true, false}) {
    SCOPED_TRACE(from_column);
    ScriptedWizard wizard(kThreeSteps);
    start(wizard, -1);
    leave_step();
    if (from_column) {
      touch_home();
    } else {
      // Asking for the dashboard directly must act like the Home touch: the call reports 1, yet
      // the starting screen is what comes up.
      EXPECT_EQ(show_window(kDashboardWindow, 0, 0, 1, -1), 1);
    }
    expect_back_at_start();
    EXPECT_EQ(wizard.cancels + wizard.finishes, 0);
  }
}

TEST_F(ConfigWizardTest, AStartNamingATagRunsOnlyThatStep) {
  ScriptedWizard wizard(kThreeSteps);
  // The 2 is a tag, not an index, so it picks kThreeSteps[1]. The list itself shrinks to that
  // step, and leaving it finishes the wizard.
  start(wizard, 2);
  EXPECT_EQ(wizard.steps(), (std::vector<WizardStep>{kThreeSteps[1]}));
  EXPECT_EQ(shown(), step_shown(7, -1, 22));
  leave_step();
  expect_back_at_start();
  EXPECT_EQ(wizard.finishes, 1);
}

TEST_F(ConfigWizardTest, AJumpByTagShowsThatStepAndAnUnknownTagDoesNothing) {
  ScriptedWizard wizard(kThreeSteps);
  start(wizard, -1);
  wizard.go_to_tag(9);
  EXPECT_EQ(shown(), step_shown(5, 1, 2));
  // The jump goes from index 0 straight to index 2 without showing window 7. Since that is the
  // last step, leaving it ends the run.
  wizard.go_to_tag(3);
  EXPECT_EQ(shown(), step_shown(10, 3, 4));
  EXPECT_EQ(wizard.current_step(), 2);
  leave_step();
  expect_back_at_start();
}

TEST_F(ConfigWizardTest, StepTitlesAreTheWizardsWhileItRuns) {
  ScriptedWizard wizard(kThreeSteps);
  start(wizard, -1);
  BaseScreen& first = test::screen_of_window<BaseScreen>(5);
  EXPECT_STREQ(first.title_box().text(), "Row 2 Details (step 1, 5)");  // the step's param1 is row 2
  leave_step();
  EXPECT_STREQ(test::screen_of_window<BaseScreen>(7).title_box().text(), "Down Force Calibration (step 2, 7)");
  touch_home();
  // The wizard is gone by now, so the same screen object must get its plain title back; param1 0
  // gives row 1.
  show_window(5, 0, 0, 1, -1);
  EXPECT_STREQ(first.title_box().text(), "Row 1 Details");
}

TEST_F(ConfigWizardTest, EachStartRebuildsTheStepsAndCountsAfresh) {
  ScriptedWizard wizard(kThreeSteps);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    start(wizard, -1);
    EXPECT_EQ(wizard.steps(), kThreeSteps);
    EXPECT_EQ(wizard.shown_count(), 1);
    // One step forward to window 7, one Back to window 5, and a second Back that cancels, so the
    // next pass starts from the same screen and history.
    leave_step();
    touch_back();
    touch_back();
    expect_back_at_start();
  }
}

TEST_F(ConfigWizardTest, AWizardDeletedWhileRunningIsNoLongerTheRunningOne) {
  auto wizard = std::make_unique<ScriptedWizard>(kThreeSteps);
  start(*wizard, -1);
  ASSERT_EQ(current_wizard(), wizard.get());
  // Deleted with its first step still on screen; a pointer left as the running wizard would be
  // dangling.
  wizard.reset();
  EXPECT_EQ(current_wizard(), nullptr);
}

}  // namespace
}  // namespace Gui
