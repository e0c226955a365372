// The kDose HD pump calibration (window 148) on the real main window, fed
// with synthetic calibration records: the start checks with the per-module
// flows of the row spacing, the start command with its run number and
// rates, the run followed to the diagnostics page and the proposed points,
// the save of both points in one change set (all or nothing), the metric
// rate entry, the settings behind five Down presses, and the abort and
// Home, which end in the prepare state.
#include "gui/liquid/checks/kdose_pump_calibration_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "gui/liquid/kdose_screen_fixture.h"
#include "gui/shared/setup_data/kdose_view_modes.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_test_records.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

// Takes the pump calibration screen through its states with records made up here instead of a real
// pump. Commands leave through the data_proc inbox and records come back through the GUI inbox; a
// run is followed only by records that carry its number. The state goes from prepare to start
// sent, in progress, and then complete or failed, where an abort also ends. Planter and idle
// record are posted before the screen is shown, since the start checks use both. The results tests
// at the end share the fixture and begin by finishing a run.
constexpr int kPumpWindowOfTest = 148;

class KDosePumpCalibrationTest : public KDoseSetupFixture {
 protected:
  // A started run may leave commands in the data_proc inbox. They are released before the base
  // fixture is torn down, so that the next test doesn't count them.
  void TearDown() override {
    pump_commands();
    KDoseSetupFixture::TearDown();
  }
  // The products run from 3 gal/acre at 3 mph to 6 gal/acre at 5 mph. With these fixed, the row
  // spacing alone decides whether the smallest module flow is high enough for a start.
  void post_pump_planter(float spacing_in, bool hd = true, int products = 1) {
    KDoseConfig config = kdose_planter({});
    config.mutable_planter()->set_effective_row_spacing(spacing_in);
    for (int i = 0; i < products; ++i) {
      KDoseTestProduct* p = config.mutable_fertility()->add_product();
      p->set_control_style(hd ? KDoseTestProduct::CONTROL_STYLE_KDOSE_HD : KDoseTestProduct::CONTROL_STYLE_KDOSE);
      p->set_enabled(true);
      p->set_target_rate_minimum(3);
      p->set_target_speed_minimum(3);
      p->set_target_rate_maximum(6);
      p->set_target_speed_maximum(5);
    }
    post_planter(config);
  }
  // The record sits behind four zero bytes at the head of the block, so both the size and the copy
  // position allow for them. The tick delivers it to the screen at once.
  static void post_pump(const KDosePumpCalibrationRecord& r) {
    std::vector<unsigned char> block(sizeof(uint32_t) + sizeof r, 0);
    std::memcpy(block.data() + sizeof(uint32_t), &r, sizeof r);
    post_block(GUI_DATA_IN_KDOSE_PUMP_CALIBRATION, block.data(), block.size());
    gui_data()->tick();
  }
  // Everything not set here is zero, so no point counts as found. The switches are reported as
  // correct, because otherwise the start would be refused for them.
  static std::unique_ptr<KDosePumpCalibrationRecord> pump_record(uint32_t id, uint32_t state) {
    auto r = std::make_unique<KDosePumpCalibrationRecord>();
    r->id = id;
    r->state = state;
    r->switches_ok = 1;
    return r;
  }
  // Drains the inbox and returns an entry for every packet, in order. Only a start packet is
  // copied whole; of any other just the type is read, as its size is not known to match the start
  // packet. A stop command thus appears with its type and zeros.
  static std::vector<DataProcPumpCalibrationPacket> pump_commands() {
    std::vector<DataProcPumpCalibrationPacket> commands;
    while (void* packet = ThreadComm::data_proc_in_pop()) {
      DataProcPumpCalibrationPacket copy{};
      std::memcpy(&copy.type, packet, sizeof copy.type);
      if (copy.type == PROC_CMD_START_KDOSE_PUMP_CALIBRATION) std::memcpy(&copy, packet, sizeof copy);
      commands.push_back(copy);
      release_data_proc_packet(packet);
    }
    return commands;
  }
  // Popups posted while the screen comes up are thrown away, so that a later check sees those
  // caused by the tap alone.
  KDosePumpCalibrationScreen& pump(int product) {
    auto& screen = shown<KDosePumpCalibrationScreen>(kPumpWindowOfTest, -1, -1, product);
    take_posted_popups();
    return screen;
  }
  // Goes through a real tap in the middle of the button, so the start checks run. Tests that need
  // a running calibration skip this and answer the confirmation popup directly.
  static void press_to_calibrate(KDosePumpCalibrationScreen& screen) {
    const Rect& r = screen.button(KDosePumpCalibrationScreen::kStartButton).rect();
    tap(r.x + r.w / 2, r.y + r.h / 2);
  }
};

TEST_F(KDosePumpCalibrationTest, TheStartChecksTheModuleFlowsOfTheRowSpacing) {
  struct Case {
    float spacing_in;
    bool hd;
    bool switches;
    const char* popup;
  };
  // Each row after the first breaks one condition: the flow at 30 inches, the control style, or
  // the switches. The first row passes all checks and gets the warning that asks for confirmation.
  const Case cases[] = {
      {60, true, true, "Warning: The pump will spin and liquid will dispense. Do you want to start the calibration?"},
      {30, true, true, "The Application Rate Minimum for each kDose HD module is too low."},
      {60, false, true, "The kDose HD Pump Calibration is for kDose HD systems only."},
      {60, true, false,
       "The Master Plant switch needs to be ON (up), and the Section Plant switches needs to be centered or held up."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    post_pump_planter(c.spacing_in, c.hd);
    auto r = pump_record(0, 0);
    r->switches_ok = c.switches ? 1 : 0;
    post_pump(*r);
    KDosePumpCalibrationScreen& screen = pump(0);
    press_to_calibrate(screen);
    EXPECT_EQ(popup_texts(), std::vector<std::string>{c.popup});
    // Holds for the first row too: passing the checks only asks the question, and the start
    // command waits for the answer.
    EXPECT_TRUE(pump_commands().empty());
  }
  post_pump_planter(60);
  // Gallons per minute are gal/acre times mph times the width in feet, divided by 495: 3 * 3 * 5 /
  // 495 = 0.0909. At 30 inches the width is 2.5 feet, which halves the flow to 0.04545, and that
  // is too low for a start.
  EXPECT_NEAR(pump(0).module_min_flow(), 0.0909, 0.0001) << "5 ft, 3 gal/ac at 3 mph";
  post_pump_planter(30);
  EXPECT_NEAR(pump(0).module_min_flow(), 0.04545, 0.0001);
}

TEST_F(KDosePumpCalibrationTest, ThePrepareTitleShowsWholeInItsBoxAboveTheTestsPurpose) {
  post_pump_planter(60);
  post_pump(*pump_record(0, 0));
  KDosePumpCalibrationScreen& screen = pump(0);
  ImageSurface image;
  screen.draw(image.cr());
  EXPECT_EQ(text_in(screen.text_box(0)), "Prepare to Calibrate");
  EXPECT_FALSE(screen.text_box(0).cut());
  // Looks for a fragment of the text, so the wording around it is free to change.
  EXPECT_NE(text_in(screen.text_box(4)).find("the correct PWM percentage settings to"), std::string::npos)
      << text_in(screen.text_box(4));
}

TEST_F(KDosePumpCalibrationTest, YesSendsTheRunAndTheRecordLeadsToTheProposedPoints) {
  // Two products are configured and the second is calibrated, so an index that is lost on the way
  // shows up as product 0 in the command or in the saved change.
  post_pump_planter(60, true, 2);
  post_pump(*pump_record(0, 0));
  KDosePumpCalibrationScreen& screen = pump(1);
  const uint32_t before = screen.run_number();
  // Answers the confirmation popup as if Yes had been pressed, without tapping the start button
  // first.
  screen.on_popup_answer(KDosePumpCalibrationScreen::kConfirmTag, 1);
  const std::vector<DataProcPumpCalibrationPacket> sent = pump_commands();
  ASSERT_EQ(sent.size(), 1u);
  // A start raises the run number by one and sends it along. The records below are matched against
  // this number.
  EXPECT_EQ(sent[0].id, before + 1);
  EXPECT_EQ(sent[0].product, 1u);
  EXPECT_FLOAT_EQ(sent[0].min_rate, 3);
  EXPECT_FLOAT_EQ(sent[0].min_speed, 3);
  EXPECT_FLOAT_EQ(sent[0].max_rate, 6);
  EXPECT_FLOAT_EQ(sent[0].max_speed, 5);
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kStartSent);
  // The same state as in the next record but with the previous number. It must not move the screen
  // on, or a late record of an old run could pass for the new one.
  post_pump(*pump_record(before, 1));
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kStartSent) << "another run's record";
  post_pump(*pump_record(before + 1, 1));
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kInProgress);
  // Once the run is in progress, the screen hands over to window 104, with the pump calibration
  // view in param3.
  EXPECT_EQ(get_current_window(), 104);
  EXPECT_EQ(box_int("param3"), KDOSE_PUMP_CALIBRATION_VIEW);
  auto done = pump_record(before + 1, 2);
  // Point 0 is the minimum and point 1 the maximum; their duty cycles and flows become the
  // proposed calibration.
  done->point[0].found = 1;
  done->point[0].found_duty_cycle = 30;
  done->point[0].found_flow = 1.5f;
  done->point[1].found = 1;
  done->point[1].found_duty_cycle = 60;
  done->point[1].found_flow = 4.5f;
  post_pump(*done);
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kComplete);
  EXPECT_EQ(screen.proposed_min_duty(), 30u);
  EXPECT_FLOAT_EQ(screen.proposed_max_flow(), 4.5f);
  EXPECT_EQ(KDosePumpCalibrationScreen::kFirstRunNumber, 2'276'753'242u);
  // The run had switched to window 104, so the calibration window is brought back for product 1
  // and drawn before its save button is tapped.
  show_window(kPumpWindowOfTest, -1, -1, 1, 1);
  screen.draw(surface_.cr());
  // Clears popups and changes that were posted so far, so the checks below see those of the save
  // alone.
  take_posted_popups();
  committed();
  const Rect& save = screen.button(KDosePumpCalibrationScreen::kSaveButton).rect();
  tap(save.x + save.w / 2, save.y + save.h / 2);
  EXPECT_EQ(popup_texts(), std::vector<std::string>{"Pump Calibration constants successfully saved."});
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].fertility().product(1).pump_cal_duty_cycle_0(), 30u);
  EXPECT_FLOAT_EQ(changes[0].fertility().product(1).pump_cal_flow_1(), 4.5f);
}

TEST_F(KDosePumpCalibrationTest, TheSaveStoresBothPointsTogetherOrNothing) {
  post_pump_planter(60);
  // Calls the save function directly, without a screen. The arguments after the product are duty
  // cycle and flow of the first point, then those of the second.
  save_pump_calibration(kdose_change_set(), 0, 20, 1.0f, 70, 5.0f);
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u) << "one change set";
  const KDoseTestProduct& saved = changes[0].fertility().product(0);
  EXPECT_EQ(saved.pump_cal_duty_cycle_0(), 20u);
  EXPECT_FLOAT_EQ(saved.pump_cal_flow_0(), 1.0f);
  EXPECT_EQ(saved.pump_cal_duty_cycle_1(), 70u);
  EXPECT_FLOAT_EQ(saved.pump_cal_flow_1(), 5.0f);
  // The status is stored in the same change set as the points, so the calibration hub can't see
  // new points with an old status.
  EXPECT_EQ(saved.pump_cal_status(), veltrin::config::PlanterConfig::CAL_STATUS_CALIBRATED);
  take_posted_popups();
  // Only the last value is bad. The three before it are valid, so a save that stored value by
  // value would leave half a calibration behind.
  const veltrin::config::ValidationResult refused =
      save_pump_calibration(kdose_change_set(), 0, 20, 1.0f, 70, std::nanf(""));
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(committed().empty()) << "a failing operation leaves the stored calibration unchanged";
  take_posted_popups();
  EXPECT_FALSE(save_pump_calibration(kdose_change_set(), 5, 20, 1.0f, 70, 5.0f).ok) << "no product 6";
  EXPECT_TRUE(committed().empty());
}

TEST_F(KDosePumpCalibrationTest, EachEditorShowsItsValueWithTheUnitOfTheDisplay) {
  struct Case {
    int item;
    bool metric;
    const char* text;
  };
  // Stored values are in gallons and miles and are converted for display: 3 * 9.35396 = 28.06
  // liters/hectare, 5 mph * 1.609344 = 8.05 km/h, shown as "8.0", and 4.5 * 3.785412 = 17.03
  // liters/minute. Items 1 and 3 are the rates, 2 and 4 the speeds, and the items from 5 on belong
  // to the calibration points.
  const Case cases[] = {
      {1, false, "3.00 gallons/acre"},
      {1, true, "28.06 liters/hectare"},
      {3, false, "6.00 gallons/acre"},
      {2, false, "3.0 mph"},
      {4, true, "8.0 km/h"},
      {5, false, "30%"},
      {6, false, "1.50 gallons/minute"},
      {8, true, "17.03 liters/minute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    post_display(c.metric, false);
    KDoseConfig config = kdose_planter({});
    config.mutable_planter()->set_effective_row_spacing(30);
    KDoseTestProduct* product = config.mutable_fertility()->add_product();
    product->set_control_style(KDoseTestProduct::CONTROL_STYLE_KDOSE_HD);
    product->set_enabled(true);
    product->set_target_rate_minimum(3);
    product->set_target_speed_minimum(3);
    product->set_target_rate_maximum(6);
    product->set_target_speed_maximum(5);
    product->set_pump_cal_duty_cycle_0(30);
    product->set_pump_cal_flow_0(1.5f);
    product->set_pump_cal_flow_1(4.5f);
    post_planter(config);
    KDosePumpCalibrationScreen& screen = pump(0);
    screen.select_item(c.item, -1, 0);
    EXPECT_EQ(screen.selection_window().edit_text(), c.text);
    // Returns to item 0, which is no setting, so the next case starts without an open editor when
    // it changes units and planter.
    screen.select_item(0, -1, 0);
  }
}

TEST_F(KDosePumpCalibrationTest, AValueEnteredWithItsUnitIsReadWithoutIt) {
  post_display(true, false);
  post_pump_planter(60);
  KDosePumpCalibrationScreen& screen = pump(0);
  screen.select_item(4, -1, 0);
  ASSERT_EQ(screen.selection_window().edit_text(), "8.0 km/h");
  // Enter takes the shown text as it stands, with " km/h" still behind the number.
  tap_enter();
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // The rounded text is what gets stored: 8.0 / 1.609344 = 4.971 mph, and not the 5 mph the editor
  // was opened with.
  EXPECT_NEAR(changes[0].fertility().product(0).target_speed_maximum(), 8.0 / 1.609344, 1e-4);
}

TEST_F(KDosePumpCalibrationTest, AMetricRateEntryIsStoredInGallonsAndTheFifthDownOpensTheSettings) {
  post_display(true, false);
  post_pump_planter(60);
  KDosePumpCalibrationScreen& screen = pump(0);
  screen.select_item(1, -1, 0);
  screen.selection_window().set_edit_text(-1, "28.06");
  tap_enter();
  std::vector<KDoseConfig> changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  // 28.06 / 9.353957 = 2.9998, slightly under the 3 from which the text was rounded.
  EXPECT_NEAR(changes[0].fertility().product(0).target_rate_minimum(), 2.9998, 0.0001);
  // Shows the screen again after the entry, so the Down presses are made with no editor open. Four
  // of them must leave the window alone; the fifth opens window 149 for the same product.
  pump(0);
  for (int press = 1; press < 5; ++press) {
    tap_down();
    EXPECT_EQ(get_current_window(), kPumpWindowOfTest);
  }
  tap_down();
  EXPECT_EQ(get_current_window(), 149);
  EXPECT_EQ(box_int("param3"), 0);
}

TEST_F(KDosePumpCalibrationTest, TheHealthCheckSwitchLogsTheShowTheCommandsAndTheAbort) {
  post_pump_planter(60);
  post_pump(*pump_record(0, 0));
  take_log_lines();
  KDosePumpCalibrationScreen& screen = pump(0);
  EXPECT_TRUE(take_log_lines().empty()) << "nothing without the switch";
  // Switches the logging on for the rest of this test; the option goes back when the object leaves
  // scope.
  ScopedOption logging(opt::d_kdose_health_check, 1);
  pump(0);
  screen.on_popup_answer(KDosePumpCalibrationScreen::kConfirmTag, 1);
  // Once a start has been sent, Enter means abort: it sends the stop command and leaves the run
  // failed.
  tap_enter();
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kFailed);
  // The first show came before the option was set and is missing here. The abort line still has
  // CALIBRATE_START_SENT, because the state is logged before it changes to failed.
  const std::vector<std::string> expected{
      "KDosePumpCalibrationScreen::show screen_state=PREPARE_TO_CALIBRATE active_setting=0",
      "KDosePumpCalibrationScreen::_send_start_kdose_pump_calibration_packet PROC_CMD_START_KDOSE_PUMP_CALIBRATION "
      "to data_proc",
      "KDosePumpCalibrationScreen::_abort_test_if_running screen_state=CALIBRATE_START_SENT active_setting=0",
      "KDosePumpCalibrationScreen::_send_stop_kdose_pump_calibration_packet PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION "
      "to data_proc",
  };
  EXPECT_EQ(take_log_line_texts(), expected);
}

// "Abort" stops a started run and ends the edit: a running wizard whose
// step is another window goes on to its next step.
TEST_F(KDosePumpCalibrationTest, AbortHandsARunningWizardItsNextStep) {
  post_pump_planter(60);
  post_pump(*pump_record(0, 0));
  KDosePumpCalibrationScreen& screen = pump(0);
  screen.on_popup_answer(KDosePumpCalibrationScreen::kConfirmTag, 1);
  ASSERT_EQ(screen.state(), KDosePumpCalibrationScreen::kStartSent);
  // Removes the start command, so the single command expected below has to be the stop.
  pump_commands();
  RecordingWizard wizard;
  set_current_wizard(&wizard);
  tap_enter();
  // The wizard is a local object known to the GUI through a plain pointer, so it is unset before
  // it goes out of scope.
  set_current_wizard(nullptr);
  const std::vector<DataProcPumpCalibrationPacket> sent = pump_commands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, PROC_CMD_STOP_KDOSE_PUMP_CALIBRATION);
  // Exactly one step was asked for, with the argument 0.
  EXPECT_EQ(wizard.next_steps, std::vector<int>{0});
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kFailed);
}

TEST_F(KDosePumpCalibrationTest, TheFirstShowLogsTheStateBeforeAnyAsUnknown) {
  post_pump_planter(60);
  ScopedOption logging(opt::d_kdose_health_check, 1);
  take_log_lines();
  // Built directly instead of through the window, because a screen that was shown before would
  // already have a state to log.
  KDosePumpCalibrationScreen fresh(kPumpWindowOfTest);
  fresh.show_screen(gui_data(), nullptr);
  EXPECT_EQ(take_log_line_texts(),
            std::vector<std::string>{"KDosePumpCalibrationScreen::show screen_state=? active_setting=0"});
  // The log line is written before the show sets the state: the text has "?", while the screen is
  // in the prepare state by the time the call returns.
  EXPECT_EQ(fresh.state(), KDosePumpCalibrationScreen::kPrepare);
}

// Adds finished runs to the pump calibration fixture. finished_run() starts a run, reports it
// active, ends it with the caller's record and returns the screen with its results drawn; the
// other helpers prepare that record and read buttons and boxes.
class KDosePumpResultsTest : public KDosePumpCalibrationTest {
 protected:
  // A run of product 0 started and ended with the record given (its id
  // and state set here), the screen shown again with its results.
  KDosePumpCalibrationScreen& finished_run(KDosePumpCalibrationRecord& end, uint32_t state) {
    post_pump_planter(60);
    post_pump(*pump_record(0, 0));
    KDosePumpCalibrationScreen& screen = pump(0);
    screen.on_popup_answer(KDosePumpCalibrationScreen::kConfirmTag, 1);
    pump_commands();
    const uint32_t run = screen.run_number();
    // The run is reported active before its end, the order a real calibration has, so the screen
    // passes through in progress.
    post_pump(*pump_record(run, KDosePumpCalibration::ACTIVE));
    end.id = run;
    end.state = state;
    end.switches_ok = 1;
    post_pump(end);
    // The active record moved the GUI to window 104, so the results are seen only after the
    // calibration window is shown again.
    show_window(kPumpWindowOfTest, -1, -1, 1, 0);
    take_posted_popups();
    screen.draw(surface_.cr());
    return screen;
  }
  // Duty cycle and flow are filled in even for a point that is not found. The "--" expected for
  // such a point thus proves that the screen goes by the flag and not by the numbers.
  static std::unique_ptr<KDosePumpCalibrationRecord> found(bool minimum, bool maximum) {
    auto r = std::make_unique<KDosePumpCalibrationRecord>();
    r->point[0].found = minimum ? 1 : 0;
    r->point[0].found_duty_cycle = 30;
    r->point[0].found_flow = 1.5f;
    r->point[1].found = maximum ? 1 : 0;
    r->point[1].found_duty_cycle = 60;
    r->point[1].found_flow = 4.5f;
    return r;
  }
  // A button counts as shown when it is neither hidden nor invalid. The name hides the fixture's
  // shown<>() template within this class; pump() belongs to the base class and still uses that
  // one.
  static bool shown(KDosePumpCalibrationScreen& screen, int button) {
    return screen.button(button).style() != kHiddenButtonStyle && screen.button(button).is_valid();
  }
  // The unit is kept as a suffix beside the text and may be null, so "30" and "%" are joined to
  // "30%" for comparison.
  static std::string value_of(TextBox& box) { return text_in(box) + (box.suffix() != nullptr ? box.suffix() : ""); }
};

TEST_F(KDosePumpResultsTest, TheBriefViewShowsTheOutcomeItsAdviceOrTheSave) {
  struct Case {
    bool minimum, maximum;
    uint32_t state;
    std::vector<int> boxes;  // shown in the lower area
    bool save;
    const char* title_end;
    bool minimum_grey;  // found and valid: the second point (the current 15 %) is below 30 % without a maximum
  };
  // The boxes follow the reason for the failure: 19 and 20 without a minimum, 21 and 22 without a
  // maximum, 17 and 23 after high pressure. In the last row both points were found, yet the end
  // state alone makes the run a failure and takes the save away.
  const Case cases[] = {
      {true, true, KDosePumpCalibration::COMPLETE, {}, true, " Pump Calibration Passed", true},
      {false, true, KDosePumpCalibration::STOPPED_ERROR, {19, 20}, false, " Pump Calibration Failed", false},
      {true, false, KDosePumpCalibration::STOPPED_ERROR, {21, 22}, false, " Pump Calibration Failed", false},
      {true, true, KDosePumpCalibration::ABORTED_HIGH_PRESSURE, {17, 23}, false, " Pump Calibration Failed", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title_end + std::to_string(c.state));
    auto end = found(c.minimum, c.maximum);
    KDosePumpCalibrationScreen& screen = finished_run(*end, c.state);
    const std::string title = text_in(screen.title_box());
    // Only the end of the title is compared, as the part before it names the product.
    EXPECT_EQ(title.substr(title.size() - std::string(c.title_end).size()), c.title_end);
    EXPECT_EQ(
        text_in(screen.text_box(KDosePumpCalibrationScreen::kHeadlineBox)),
        c.state == KDosePumpCalibration::COMPLETE ? "Calibration Passed - Results:" : "Calibration Failed - Results:");
    EXPECT_FALSE(screen.text_box(KDosePumpCalibrationScreen::kHeadlineBox).cut());
    // Goes through all the advice boxes and not just the expected ones, so one left visible by
    // mistake also fails.
    for (const int box : {17, 19, 20, 21, 22, 23}) {
      const bool expected = std::find(c.boxes.begin(), c.boxes.end(), box) != c.boxes.end();
      EXPECT_EQ(screen.text_box(box).is_visible(), expected) << "box " << box;
    }
    EXPECT_EQ(shown(screen, KDosePumpCalibrationScreen::kSaveButton), c.save);
    EXPECT_EQ(value_of(screen.button(4).value_box()), c.minimum ? "30%" : "--");
    EXPECT_EQ(value_of(screen.button(5).value_box()), c.minimum ? "1.500 gal/min" : "--");
    const Rect& min_pwm = screen.button(4).value_box().rect();
    const Pixel colour = surface_.at(min_pwm.x + 3, min_pwm.y + 3);
    // Grey marks a minimum pair that can be used and yellow one that can't. In the second row
    // there is no minimum at all, so its "--" is yellow.
    const Pixel expected = c.minimum_grey ? Pixel{224, 224, 224} : Pixel{255, 255, 0};
    EXPECT_EQ(colour, expected) << "the minimum pair's colour";
    EXPECT_EQ(value_of(screen.text_box(9)), "15%") << "the current calibration";
    screen.browse_up();  // back to a new calibration for the next case
  }
}

TEST_F(KDosePumpResultsTest, HomeLeavesTheResultsAndTheNextShowPreparesAnotherRun) {
  auto end = found(true, true);
  KDosePumpCalibrationScreen& screen = finished_run(*end, KDosePumpCalibration::COMPLETE);
  ASSERT_EQ(screen.state(), KDosePumpCalibrationScreen::kComplete);
  screen.home();
  EXPECT_EQ(get_current_window(), 0);
  // The same call that kept the results on screen in finished_run(). After Home it starts over
  // with the prepare state, so the finished run is not shown a second time.
  show_window(kPumpWindowOfTest, -1, -1, 1, 0);
  EXPECT_EQ(screen.state(), KDosePumpCalibrationScreen::kPrepare);
}

TEST_F(KDosePumpResultsTest, DownShowsTheDetailedViewWithItsSaveAndMetricValues) {
  auto end = found(false, true);
  // Gives the detailed table steps of the minimum point to draw, beginning at a duty cycle of 0;
  // the colour of its first cell is checked below.
  end->dc_begin = 0;
  end->point[0].steps_started = 11;
  KDosePumpCalibrationScreen& screen = finished_run(*end, KDosePumpCalibration::STOPPED_ERROR);
  EXPECT_FALSE(shown(screen, KDosePumpCalibrationScreen::kSaveButton)) << "no save in the brief view";
  tap_down();
  EXPECT_FALSE(screen.brief_view());
  EXPECT_NE(text_in(screen.title_box()).find(" Pump Calibration Detailed Results"), std::string::npos);
  EXPECT_FALSE(screen.text_box(KDosePumpCalibrationScreen::kHeadlineBox).is_visible());
  EXPECT_TRUE(shown(screen, KDosePumpCalibrationScreen::kDetailedSaveButton)) << "the detailed view saves";
  EXPECT_FALSE(shown(screen, 4));
  EXPECT_EQ(value_of(screen.button(8).value_box()), "15%") << "second line: current";
  // In this view the units box serves as the line for the proposed value. The minimum was not
  // found, so there is nothing to propose.
  EXPECT_EQ(value_of(screen.button(8).units_box()), "--") << "third line: proposed";
  EXPECT_EQ(value_of(screen.button(11).units_box()), "4.500 gal/min");
  EXPECT_TRUE(screen.text_box(25).is_visible());
  screen.draw(surface_.cr());
  const Rect area = KDosePumpCalibrationScreen::table_area();
  // The table's 265 pixels are divided into 13 rows, and three of them lie above the first duty
  // cycle: 3 * 265 / 13 = 61.2, cut to 61.
  const int row_top = area.y + static_cast<int>(3 * 265.0 / 13);
  EXPECT_EQ(surface_.at(area.x + 4, row_top + 3), (Pixel{0, 255, 0})) << "the table's first duty cycle cell";
  // The units change while the window stays open, and the texts must follow without a new show:
  // 4.5 * 3.785412 = 17.034.
  post_display(true, false);
  EXPECT_EQ(value_of(screen.button(11).units_box()), "17.034 ltr/min");
  // Down works as a toggle between the two views, so the second press returns to the brief one,
  // still with metric values.
  tap_down();
  EXPECT_TRUE(screen.brief_view());
  EXPECT_EQ(value_of(screen.button(7).value_box()), "17.034 ltr/min");
}

}  // namespace
}  // namespace Gui::test
