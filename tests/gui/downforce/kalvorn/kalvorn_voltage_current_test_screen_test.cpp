// The Kalvorn voltage/current test (window 120) and the test machine that
// the Kalvorn test screens share: the refused and the posted start, every
// record state in every GUI state, the failure popups and their answers,
// the stops of Home, Back and Cancel, the limit on redraws, and the drawn
// results under their heading.
#include "gui/downforce/kalvorn/kalvorn_voltage_current_test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/downforce/kalvorn/kalvorn_test_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/window/screen_of_window.h"

namespace Gui::test {
namespace {

constexpr int kVcWindow = 120;
constexpr int kHubWindowId = 119;
using Commands = std::vector<std::vector<int32_t>>;
// Tests compare the complete list of commands with this, so a changed argument or an extra command
// fails them.
const std::vector<int32_t> kVcStart{PROC_CMD_START_KALVORN_VOLTAGE_CURRENT_TEST, 3100, 25, 20, 0};
const std::vector<int32_t> kVcStop{PROC_CMD_STOP_KALVORN_VOLTAGE_CURRENT_TEST};

// Drives the screen with posted records in place of a running test, and reads back the commands it
// sends. Kalvorn is configured from the start; a test that needs another presence posts it itself.
class KalvornVoltageCurrentTestScreenTest : public KalvornTestScreenTest {
 protected:
  void SetUp() override {
    KalvornTestScreenTest::SetUp();
    use_config(kalvorn_planter());
    post_presence(kFeatureConfigured);
  }
  // The screen shown from the hub, clean of commands and popups.
  KalvornVoltageCurrentTestScreen& shown_screen() {
    // The hub is shown first so that going one window back from the test leads there.
    show_window(kHubWindowId, -1, -1, 1, -1);
    show_window(kVcWindow, -1, -1, 1, -1);
    auto& screen = screen_of_window<KalvornVoltageCurrentTestScreen>(kVcWindow);
    take_kalvorn_commands();
    take_popups();
    return screen;
  }
  // The record is taken by value and just its state is overwritten, so results or a percentage
  // filled in by the caller are kept.
  static void post_state(int test_state, GuiKalvornVoltageCurrentTestRecord record = {}) {
    record.test_state = test_state;
    post_record(GUI_DATA_IN_KALVORN_VOLTAGE_CURRENT_TEST, record);
  }
  // Started and, with `active`, reported active.
  KalvornVoltageCurrentTestScreen& started(bool active) {
    // The idle record replaces the ending left by an earlier case before the screen is shown.
    // Start then leads to waiting, and the active record to in progress; commands and popups of
    // this way are dropped, so tests see what follows.
    post_state(kKalvornRecordIdle);
    KalvornVoltageCurrentTestScreen& screen = shown_screen();
    tap_start();
    post_state(kKalvornRecordWaiting);
    if (active) post_state(kKalvornRecordActive);
    take_kalvorn_commands();
    take_popups();
    return screen;
  }
};

// The same screen first refuses and then starts, so presence is checked at the press and not when
// the window opens. Detected is not enough here, although the hub opens the window for it.
TEST_F(KalvornVoltageCurrentTestScreenTest, PressToContinuePostsTheFixedStartOnlyWithKalvornConfigured) {
  post_presence(kFeatureDetected);
  KalvornVoltageCurrentTestScreen& screen = shown_screen();
  tap_start();
  EXPECT_TRUE(take_kalvorn_commands().empty());
  EXPECT_EQ(popup_messages(), std::vector<std::string>{"The Kalvorn Voltage Current Test is for Kalvorn systems only."});
  EXPECT_EQ(screen.gui_state(), kKalvornPrepareToTest);

  post_presence(kFeatureConfigured);
  tap_start();
  EXPECT_EQ(take_kalvorn_commands(), Commands{kVcStart});
  EXPECT_EQ(screen.gui_state(), kKalvornWaitingForAutoload);
  EXPECT_EQ(text_in(screen.up_box()), "Cancel");
  EXPECT_TRUE(screen.text_box(7).is_visible()) << "the warning";
  EXPECT_EQ(screen.start_button().style(), kHiddenButtonStyle);
}

// Endings count only while the test is in progress; during the wait they are remembered but change
// nothing. A failure leaves the screen in progress until its popup is answered, whereas a stop by
// the user leads straight to the hub.
TEST_F(KalvornVoltageCurrentTestScreenTest, EachRecordStateActsOnlyInItsGuiState) {
  struct Case {
    const char* name;
    bool active_first;  // in progress, else waiting
    int record_state;
    int gui_state;
    int window;
    const char* popup;  // null: none
  };
  const Case cases[] = {
      {"active while waiting", false, kKalvornRecordActive, kKalvornTestInProgress, kVcWindow, nullptr},
      {"complete while waiting", false, kKalvornRecordComplete, kKalvornWaitingForAutoload, kVcWindow, nullptr},
      {"stop while waiting", false, kKalvornRecordStoppedUser, kKalvornWaitingForAutoload, kVcWindow, nullptr},
      {"idle while running", true, kKalvornRecordIdle, kKalvornTestInProgress, kVcWindow, nullptr},
      {"complete", true, kKalvornRecordComplete, kKalvornTestComplete, kVcWindow, nullptr},
      {"stopped by the user", true, kKalvornRecordStoppedUser, kKalvornPrepareToTest, kHubWindowId, nullptr},
      {"auto-load released", true, kKalvornRecordStoppedAutoloadReleased, kKalvornTestInProgress, kVcWindow,
       "Voltage Current Test Failed to Complete due to the Auto-Load Switches not Remaining Lifted"},
      {"test error", true, kKalvornRecordStoppedError, kKalvornTestInProgress, kVcWindow,
       "Voltage Current Test Failed to Complete due to a test error."},
      {"unknown stop", true, kKalvornRecordStoppedUnknown, kKalvornTestInProgress, kVcWindow,
       "Voltage Current Test Failed to Complete due to an unspecified error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KalvornVoltageCurrentTestScreen& screen = started(c.active_first);
    post_state(c.record_state);
    EXPECT_EQ(screen.gui_state(), c.gui_state);
    EXPECT_EQ(get_current_window(), c.window);
    EXPECT_EQ(screen.last_test_state(), c.record_state) << "remembered";
    const std::vector<Popup> popups = take_popups();
    // No stop is sent before the answer, whichever state was reported.
    EXPECT_TRUE(take_kalvorn_commands().empty());
    if (c.popup == nullptr) {
      EXPECT_TRUE(popups.empty());
      continue;
    }
    // An ASSERT, because the lines below index the first popup.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.popup);
    EXPECT_TRUE(popups[0].callback) << "answered by the screen";
    // The answer is handed to the screen directly. It has to send the stop and lead to the hub, in
    // one step.
    screen.on_popup_answer(KalvornTestBase::kStopAndHubTag, 1);
    EXPECT_EQ(take_kalvorn_commands(), Commands{kVcStop});
    EXPECT_EQ(get_current_window(), kHubWindowId);
  }
}

// Unlike the waiting state, preparing does not even store the reported state, so a result left
// from an earlier run cannot count for the next one.
TEST_F(KalvornVoltageCurrentTestScreenTest, AResultWhilePreparingIsNeitherActedOnNorRemembered) {
  post_state(kKalvornRecordIdle);
  KalvornVoltageCurrentTestScreen& screen = shown_screen();
  const int before = screen.last_test_state();
  post_state(kKalvornRecordComplete);
  EXPECT_EQ(screen.gui_state(), kKalvornPrepareToTest);
  EXPECT_EQ(screen.last_test_state(), before);
}

// The ways out differ in their target, window 0 for Home and the hub for Back and Cancel, but each
// sends one stop. Back is tried during the wait, so a test not yet active is stopped too.
TEST_F(KalvornVoltageCurrentTestScreenTest, HomeBackAndCancelStopARunningTest) {
  const int hub_shown_window = kHubWindowId;
  {
    KalvornVoltageCurrentTestScreen& screen = started(true);
    screen.home();
    EXPECT_EQ(take_kalvorn_commands(), Commands{kVcStop});
    EXPECT_EQ(get_current_window(), 0);
  }
  {
    KalvornVoltageCurrentTestScreen& screen = started(false);
    screen.back();
    EXPECT_EQ(take_kalvorn_commands(), Commands{kVcStop});
    EXPECT_EQ(get_current_window(), hub_shown_window);
  }
  {
    started(true);
    tap_up();
    EXPECT_EQ(take_kalvorn_commands(), Commands{kVcStop});
    EXPECT_EQ(get_current_window(), hub_shown_window) << "one window back";
  }
  {
    // Shown without a press on start, so there is nothing to stop.
    KalvornVoltageCurrentTestScreen& screen = shown_screen();
    screen.home();
    EXPECT_TRUE(take_kalvorn_commands().empty()) << "nothing runs while preparing";
  }
}

TEST_F(KalvornVoltageCurrentTestScreenTest, ABurstOfUpdatesWhileRunningRedrawsOnce) {
  KalvornVoltageCurrentTestScreen& screen = started(true);
  const int before = screen.update_redraws();
  GuiKalvornVoltageCurrentTestRecord record{};
  for (int i = 0; i < 20; ++i) {
    record.percent_complete = i;
    post_state(kKalvornRecordActive, record);
  }
  // At most one, not exactly one, since the limit may hold back every redraw of so short a burst.
  // The title must still follow the last record, with i = 19.
  EXPECT_LE(screen.update_redraws() - before, 1);
  EXPECT_EQ(text_in(screen.title_box()), "Kalvorn Voltage Current Test - 19% complete");
}

TEST_F(KalvornVoltageCurrentTestScreenTest, TheResultsShowUnderTheirHeadingAndEnterOpensTheHub) {
  for (const bool passed : {true, false}) {
    SCOPED_TRACE(passed);
    KalvornVoltageCurrentTestScreen& screen = started(true);
    GuiKalvornVoltageCurrentTestRecord record{};
    record.present_count = 1;
    record.present[0] = 1;
    record.srm_results_received[0] = 1;
    record.module_pass[0] = passed ? 1 : 0;
    record.idle[0] = 1200;
    record.active[0] = 1100;
    // The verdict for the whole test is a field of its own beside the SRM's module_pass, so both
    // are set to agree.
    record.pass = passed ? 1 : 0;
    // Accepted because started(true) has reported the test active; while waiting, this record
    // would not end it.
    post_state(kKalvornRecordComplete, record);
    ASSERT_EQ(screen.gui_state(), kKalvornTestComplete);
    const auto image = drawn(screen);
    EXPECT_EQ(text_in(screen.title_box()),
              passed ? "Kalvorn Voltage Current Test - Passed" : "Kalvorn Voltage Current Test - Failed");
    EXPECT_EQ(screen.text_box(3).is_visible(), passed);
    EXPECT_EQ(screen.text_box(4).is_visible(), !passed);
    const Rect heading{1, 55, 540, 35};
    // The heading is white after a pass and yellow after a failure, so counting its ink also
    // proves which one was drawn.
    const RgbColor ink = passed ? RgbColor{1, 1, 1} : RgbColor{1, 1, 0};
    EXPECT_GT(count_ink(*image, heading, ink), 20);
    // Row 89 is the last one of the heading's rectangle (55 + 35 - 1), where the table's frame
    // begins.
    EXPECT_EQ(image->at(1, 89), pixel_of(RgbColor{1, 1, 1})) << "the table's corner";
    EXPECT_EQ(text_in(screen.enter_box()), "Enter");
    tap_enter();
    EXPECT_EQ(get_current_window(), kHubWindowId);
  }
}

}  // namespace
}  // namespace Gui::test
