// The planter control diagnostics screen (window 136) and the vacuum and
// CCS diagnostics and control screens (137, 138) driven through the main
// window's handlers: what they show of the module's status, the buttons
// each mode and each vacuum channel shows, the edits the buttons commit,
// and the CCS sensor calibration asked first and refused while CCS
// control is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/value_limits.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/config_screen/crop_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/health_checks/planter_control/planter_control_diag_screen.h"
#include "gui/health_checks/planter_control/vac_ccs_diag_control_screen.h"
#include "gui/navigation/current_window.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/screen_of_window.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_row_sensor_blocks.h"
#include "support/posted_popups.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using Control = veltrin::config::PlanterConfig_PlanterControl;
using VacScreen = VacCCSDiagControlScreen;

// Drives the planter control, vacuum and CCS screens as an operator would and checks what they
// show and send. A test usually sets a configuration, reports a status block, opens the window
// from window 63, then taps buttons or types into the pad. Results are read back as button text
// and style, committed configuration changes, posted popups and commands queued for the data
// processing thread. The popups and the command queue outlive a single step, so the fixture
// empties them where a later count has to start from zero.
constexpr int kSystemsWindow = 63;

// The two readings differ, 12.5 for the measured vacuum and 3.3 for the CCS pressure, so a test
// can tell which one a screen shows. The second vacuum channel is reported through
// pressure_present. Fields not set here stay zero.
GuiCpmVacuumControlBlock status_block(uint8_t state, uint8_t latch, bool vacuum1, bool vacuum2) {
  GuiCpmVacuumControlBlock block{};
  block.pcs_status[0] = state;
  block.pcs_status[1] = latch;
  block.vacuum_present = vacuum1 ? 1 : 0;
  block.pressure_present = vacuum2 ? 1 : 0;
  block.measured_vacuum = 12.5f;
  block.ccs_pressure = 3.3f;
  return block;
}

// Manual mode at 40 %, a value with room to step up or down inside the 0 to 100 limits. The tests
// use a plain PlanterConfig when they want automatic mode, since the screen shows "Auto" when the
// mode is unset.
PlanterConfig manual_vacuum(bool ccs_enabled = true) {
  PlanterConfig config;
  Control* control = config.mutable_planter_control();
  control->set_vacuum_control_mode(Control::VACUUM_CONTROL_MODE_MANUAL);
  control->set_vacuum1_control_manual_pct(40.0f);
  control->set_pressure_control_enabled(ccs_enabled);
  return config;
}

// Adds the module's status reports and the calibration command queue to the crop screen fixture.
// The queue and the display units flag are shared by the whole process, so both are put back
// around each test.
class PlanterControlScreensTest : public CropScreenTest {
 protected:
  void SetUp() override {
    ConfigScreenTest::SetUp();
    // Discards commands already queued, so that a test counts only its own.
    take_cpm_commands();
  }
  void TearDown() override {
    take_cpm_commands();
    // Back to English units, or a metric case would change the limits seen by the next test.
    veltrin::config::metric_units_shown.store(0);
    CropScreenTest::TearDown();
  }
  // The limits read the display units as the model does.
  static void post_units(bool metric) {
    // Hides the base fixture's post_units so that the limits flag and the posted units cannot
    // disagree. The flag is set first, so it already holds the new system when the screens hear of
    // the change.
    veltrin::config::metric_units_shown.store(metric ? 1 : 0);
    CropScreenTest::post_units(metric);
  }
  // Posts the block and then runs one tick of the GUI data, so the test can look at the screen
  // straight after the call.
  static void report(const GuiCpmVacuumControlBlock& block) {
    post_block(GUI_DATA_IN_CCS_PRESSURE, block);
    gui_data()->tick();
  }
  // Empties the queue and returns how many of the packets were CPM execute commands with value 1,
  // the one that starts a calibration. Calling it twice in a row gives 0 the second time.
  static int take_cpm_commands() {
    int calibrations = 0;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      const auto* command = static_cast<const DataProcValuesPacket<1>*>(packet);
      // The value is looked at only once the type matches, because other packets in the queue need
      // not carry the same values.
      if (command->type == PROC_CMD_CPM_EXECUTE && command->values[0] == 1) ++calibrations;
      // The popped packet belongs to this loop, so each one goes back to the pool, counted or not,
      // and only after its last read.
      release_packet(packet);
    }
    return calibrations;
  }
  template <class Screen>
  static Screen& shown(int window) {
    Screen& screen = shown_from<Screen>(kSystemsWindow, window, -1, -1);
    // Drops popups posted before or while the window opens, so a later popup count covers only
    // what the test does next.
    take_posted_popups();
    return screen;
  }
  static std::string value_of(SettingButton& button) { return text_in(button.value_box()); }
};

// The last case shows that the two fields treat unnamed values differently: state 7 reads
// "Unknown", while latch 3 is shown as the number itself.
TEST_F(PlanterControlScreensTest, ThePlanterControlScreenNamesStateAndLatch) {
  const struct {
    uint8_t state;
    uint8_t latch;
    const char* state_text;
    const char* latch_text;
  } cases[] = {{2, 1, "Latch", "Latched"}, {0, 0, "Planting", "NOT Latched"}, {7, 3, "Unknown", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.latch_text);
    use_config(PlanterConfig());
    report(status_block(c.state, c.latch, true, false));
    auto& screen = shown<PlanterControlDiagScreen>(136);
    EXPECT_EQ(std::string(screen.title_box().text()), "Planter Control Diagnostics");
    EXPECT_EQ(value_of(screen.button(PlanterControlDiagScreen::kStateButton)), c.state_text);
    EXPECT_EQ(value_of(screen.button(PlanterControlDiagScreen::kLatchButton)), c.latch_text);
    EXPECT_EQ(value_of(screen.button(PlanterControlDiagScreen::kPositionButton)), "--") << "no lift input";
  }
  // The screen is fetched again because the reference in the loop has gone out of scope. Window 47
  // is the target the button table gives for the position button.
  tap_rect(screen_of_window<PlanterControlDiagScreen>(136).button(PlanterControlDiagScreen::kPositionButton).rect());
  EXPECT_EQ(get_current_window(), 47);
}

// The hidden buttons have different reasons: the second channel's three wait for its report, the
// automatic target is hidden by manual mode, and the fill status and calibration buttons are not
// shown on the vacuum window.
TEST_F(PlanterControlScreensTest, TheSecondVacuumChannelShowsOnceItReports) {
  use_config(manual_vacuum());
  report(status_block(0, 1, true, false));
  auto& screen = shown<VacScreen>(VacScreen::kVacuumWindow);
  EXPECT_EQ(screen.button(VacScreen::kManualButton).style(), 10);
  EXPECT_EQ(value_of(screen.button(VacScreen::kManualButton)), "40.0");
  for (int hidden : {VacScreen::kManual2Button, VacScreen::kPlus2Button, VacScreen::kMinus2Button,
                     VacScreen::kAutoTargetButton, VacScreen::kLeftFillButton, VacScreen::kCalibrateButton}) {
    EXPECT_EQ(screen.button(hidden).style(), kHiddenButtonStyle) << hidden;
  }
  // A hidden button still has its rectangle, so the tap lands where it would be and must commit
  // nothing.
  tap_rect(screen.button(VacScreen::kPlus2Button).rect());
  EXPECT_TRUE(committed_texts().empty()) << "a hidden button does nothing";
  // The screen stays open here, so the buttons have to appear from the new report alone, without
  // reopening the window.
  report(status_block(0, 1, true, true));
  EXPECT_EQ(screen.button(VacScreen::kManual2Button).style(), 10);
  EXPECT_EQ(screen.button(VacScreen::kPlus2Button).style(), 11);
  EXPECT_EQ(text_in(screen.button(VacScreen::kPlus2Button).label_box()), "+1%\nAdjust");
}

// The configuration is not posted back between the taps, so it still says 40. The second tap must
// build on the pending 41 to reach 42; starting from the configuration would commit 41 twice.
TEST_F(PlanterControlScreensTest, AdjustingTwiceBeforeTheChangeReturnsAddsTwice) {
  use_config(manual_vacuum());
  report(status_block(0, 1, true, false));
  auto& screen = shown<VacScreen>(VacScreen::kVacuumWindow);
  tap_rect(screen.button(VacScreen::kPlusButton).rect());
  tap_rect(screen.button(VacScreen::kPlusButton).rect());
  EXPECT_EQ(committed_texts(), (std::vector<std::string>{"planter_control { vacuum1_control_manual_pct: 41 }",
                                                         "planter_control { vacuum1_control_manual_pct: 42 }"}));
}

TEST_F(PlanterControlScreensTest, TheModeButtonSwapsTheAutoTargetAndTheManualCommand) {
  use_config(PlanterConfig());
  report(status_block(0, 1, true, false));
  auto& screen = shown<VacScreen>(VacScreen::kVacuumWindow);
  EXPECT_EQ(value_of(screen.button(VacScreen::kModeButton)), "Auto");
  EXPECT_EQ(screen.button(VacScreen::kAutoTargetButton).style(), 10);
  EXPECT_EQ(screen.button(VacScreen::kManualButton).style(), kHiddenButtonStyle);
  // The step follows the mode: 0.2 on the automatic target, 1 % on the manual command.
  EXPECT_EQ(text_in(screen.button(VacScreen::kPlusButton).label_box()), "+0.2\nAdjust");
  tap_rect(screen.button(VacScreen::kModeButton).rect());
  const std::vector<PlanterConfig> changes = committed();
  // Stops the test before changes[0] is read if nothing was committed.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].planter_control().vacuum_control_mode(), Control::VACUUM_CONTROL_MODE_MANUAL);
  // The tap only commits the change. Posting a manual configuration plays the part of that change
  // coming back, and the buttons swap then.
  use_config(manual_vacuum());
  EXPECT_EQ(screen.button(VacScreen::kAutoTargetButton).style(), kHiddenButtonStyle);
  EXPECT_EQ(screen.button(VacScreen::kManualButton).style(), 10);
  EXPECT_EQ(text_in(screen.button(VacScreen::kMinusButton).label_box()), "-1%\nAdjust");
}

TEST_F(PlanterControlScreensTest, ATypedAutoTargetIsStored) {
  use_config(PlanterConfig());
  auto& screen = shown<VacScreen>(VacScreen::kVacuumWindow);
  tap_rect(screen.button(VacScreen::kAutoTargetButton).rect());
  ASSERT_EQ(screen.selection_window().active_item(), VacScreen::kAutoTargetEntry);
  // An unset target opens the pad at zero with one decimal.
  EXPECT_EQ(screen.selection_window().edit_text(), "0.0");
  screen.selection_window().set_edit_text(-1, "5.5");
  tap_enter();
  EXPECT_EQ(committed_texts(), (std::vector<std::string>{"planter_control { vacuum_control_auto_target: 5.5 }"}));
  // Active item 0 means that no entry is open, so an accepted value closes the pad.
  EXPECT_EQ(screen.selection_window().active_item(), 0);
}

// Both limits are inclusive: 50.0 and 100.0 are taken, while 50.1 and 100.1, one step of the pad's
// single decimal further, are refused. "1e1" and "0x5" would be 10 and 5 to a C number parser and
// within the limits, yet must be refused as not being numbers.
TEST_F(PlanterControlScreensTest, TypedTargetsAreJudgedAtThePadsDecimalInTheStoredUnit) {
  PlanterConfig automatic;
  automatic.mutable_planter_control()->set_vacuum_control_auto_target(10.0f);
  // Exactly one of change and refusal is set in each case, and a null refusal selects the accepted
  // branch below.
  struct Case {
    bool manual;
    bool metric;
    const char* shown;  // the pad's first text
    const char* typed;
    const char* change;   // when taken
    const char* refusal;  // else
  };
  const Case cases[] = {
      // The pad shows and takes the stored inches in either system.
      {false, true, "10.0", "50.0", "planter_control { vacuum_control_auto_target: 50 }", nullptr},
      {false, true, "10.0", "50.1", nullptr, "The vacuum control automatic target must be between 0.0 and 50.0 in."},
      {false, false, "10.0", "50.1", nullptr, "The vacuum control automatic target must be between 0.0 and 50.0 in."},
      {false, false, "10.0", "1e1", nullptr, "The vacuum control automatic target must be a number."},
      {true, false, "40.0", "100.0", "planter_control { vacuum1_control_manual_pct: 100 }", nullptr},
      {true, false, "40.0", "100.1", nullptr, "The vacuum 1 control manual target must be between 0.0 and 100.0 %."},
      {true, true, "40.0", "0x5", nullptr, "The vacuum 1 control manual target must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.metric ? "metric " : "english ") << c.typed);
    use_config(c.manual ? manual_vacuum() : automatic);
    // Units are posted before the window opens, so the pad's first text is already formed under
    // the system being tested.
    post_units(c.metric);
    auto& screen = shown<VacScreen>(VacScreen::kVacuumWindow);
    // Opens the entry directly instead of tapping its button, with the item chosen to match the
    // mode, since each mode hides the other's button.
    screen.select_item(c.manual ? VacScreen::kManualEntry : VacScreen::kAutoTargetEntry, -1, 0);
    SelectionWindow& editor = screen.selection_window();
    ASSERT_EQ(editor.active_item(), c.manual ? VacScreen::kManualEntry : VacScreen::kAutoTargetEntry);
    EXPECT_EQ(editor.edit_text(), c.shown);
    editor.set_edit_text(-1, c.typed);
    tap_enter();
    if (c.refusal == nullptr) {
      EXPECT_EQ(committed_texts(), std::vector<std::string>{c.change});
      EXPECT_EQ(editor.active_item(), 0);
    } else {
      EXPECT_TRUE(committed_texts().empty());
      const std::vector<Popup> popups = take_posted_popups();
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.refusal);
      // After a refusal the entry stays open, so the operator can correct the value.
      EXPECT_NE(editor.active_item(), 0);
    }
  }
}

// Both channels are reported as present, so the second channel's buttons are hidden here because
// of the window and not for lack of a report.
TEST_F(PlanterControlScreensTest, TheCcsScreenHidesTheVacuumOnlyButtons) {
  use_config(manual_vacuum());
  report(status_block(0, 1, true, true));
  auto& screen = shown<VacScreen>(VacScreen::kCcsWindow);
  EXPECT_EQ(std::string(screen.title_box().text()), "CCS Diagnostics / Control");
  EXPECT_EQ(text_in(screen.button(VacScreen::kControlButton).label_box()), "CCS\nControl");
  // 3.3 is the block's CCS pressure; 12.5 would mean that the vacuum reading was shown.
  EXPECT_EQ(value_of(screen.button(VacScreen::kActualButton)), "3.3");
  for (int hidden :
       {VacScreen::kTargetButton, VacScreen::kManual2Button, VacScreen::kPlus2Button, VacScreen::kMinus2Button}) {
    EXPECT_EQ(screen.button(hidden).style(), kHiddenButtonStyle) << hidden;
  }
}

// Two gates stand before the command: CCS control has to be off, and the question has to be
// answered with "Yes". The command queue is checked after the refusal and after each answer.
TEST_F(PlanterControlScreensTest, TheSensorCalibrationIsAskedFirstAndRefusedWhileCcsControlIsOn) {
  use_config(manual_vacuum(true));
  auto& screen = shown<VacScreen>(VacScreen::kCcsWindow);
  tap_rect(screen.button(VacScreen::kCalibrateButton).rect());
  std::vector<Popup> popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_TRUE(popups[0].message.starts_with("CCS control is currently enabled.")) << popups[0].message;
  EXPECT_EQ(take_cpm_commands(), 0);

  // Turns CCS control off with the screen still open, so the second tap must judge by the current
  // configuration, not by the one in force when the window opened.
  use_config(manual_vacuum(false));
  tap_rect(screen.button(VacScreen::kCalibrateButton).rect());
  popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_TRUE(popups[0].message.starts_with("Are you sure that you want to calibrate")) << popups[0].message;
  EXPECT_EQ(popups[0].buttons[0], "Yes");
  EXPECT_EQ(popups[0].buttons[1], "No");
  // Answers count from 1 while the buttons array counts from 0, so 2 is "No" and 1 is "Yes". "No"
  // goes first to show that neither the question nor declining it queues a command.
  screen.on_popup_answer(0, 2);
  EXPECT_EQ(take_cpm_commands(), 0);
  screen.on_popup_answer(0, 1);
  EXPECT_EQ(take_cpm_commands(), 1);
}

}  // namespace
}  // namespace Gui::test
