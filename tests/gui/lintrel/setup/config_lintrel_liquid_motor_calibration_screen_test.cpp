// The Lintrel liquid motor calibration (window 44) on the real main window:
// the ratio entered per revolution and stored as its reciprocal, the shown
// ratio and progress, the run's start and cancel commands and the states
// the calibration reports.
#include "gui/lintrel/setup/config_lintrel_liquid_motor_calibration_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/lintrel_setup_fixture.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/palette.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_live_records.h"

namespace Gui::test {
namespace {

using veltrin::config::PlanterConfig;
using MotorCal = ConfigLintrelLiquidMotorCalibrationScreen;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// The motor calibration window and the window it returns to once a ratio is stored.
constexpr int kMotorCalWindow = 44;
constexpr int kMotorCalFrom = 42;

// Puts a seeding section ahead of the section under test, so an edit that went to index 0 by
// mistake would show. The 10 revolutions are the target against which progress is measured.
PlanterConfig motor_cal_planter(DriveSection::State kind, float ratio) {
  PlanterConfig config;
  auto* vr = config.mutable_variable_rate();
  vr->add_planting_drive_section()->set_state(DriveSection::VR_DRIVE_STATE_SEEDING);
  auto* section = vr->add_planting_drive_section();
  section->set_state(kind);
  section->set_pump_liquid_ratio(ratio);
  vr->set_liquid_cal_revs(10);
  return config;
}

// (command, calibration id) of each calibration packet posted.
std::vector<std::pair<int, int>> take_motor_cal_commands() {
  std::vector<std::pair<int, int>> commands;
  // Pops until the queue is empty, so a call reports what was posted since the last one. Packets
  // of other types are released without being counted.
  while (void* packet = ThreadComm::data_proc_in_pop()) {
    const auto* command = static_cast<const DataProcCalibrationPacket*>(packet);
    if (command->type == PROC_CMD_START_CALIBRATION || command->type == PROC_CMD_CANCEL_CALIBRATION) {
      commands.emplace_back(command->type, command->kind);
    }
    release_data_proc_packet(packet);
  }
  return commands;
}

class LintrelMotorCalTest : public LintrelSetupTest {
 protected:
  // Starts with an empty command queue, so leftovers from an earlier test cannot pass for this
  // screen's commands.
  void SetUp() override {
    LintrelSetupTest::SetUp();
    take_motor_cal_commands();
  }
  MotorCal& motor_cal(const PlanterConfig& config) {
    use_config(config);
    // The 1 selects the second drive section, the one motor_cal_planter gives the requested kind
    // and ratio.
    return shown<MotorCal>(kMotorCalWindow, 1, 0, kMotorCalFrom);
  }
  // Posts the reported state with the revolutions turned so far, then ticks once so that the
  // screen has reacted by the time the caller checks it.
  static void post_cal(int32_t state, float revolutions) {
    const GuiLiquidMotorCalResult cal{state, revolutions};
    post_block(GUI_DATA_IN_LIQUID_MOTOR_CAL_RESULT, cal);
    gui_data()->tick();
  }
};

// The flags are metric and granular. 1 / 0.29586 is 3.380. In metric a liquid ratio is also
// multiplied by 29.57353, which gives 100.000, and a granular one by 28.35, so 0.5 becomes 2 and
// then 56.700. Zero and negative ratios have no usable reciprocal and show dashes.
TEST(LintrelMotorCalFiguresTest, TheShownRatioIsTheReciprocalAndNothingForNoRatio) {
  EXPECT_EQ(MotorCal::shown_ratio(0.29586, false, false), "3.380");
  EXPECT_EQ(MotorCal::shown_ratio(1.0 / (100.0 / 29.57353), true, false), "100.000");
  EXPECT_EQ(MotorCal::shown_ratio(0.5, true, true), "56.700");
  EXPECT_EQ(MotorCal::shown_ratio(0.0, false, false), "--");
  EXPECT_EQ(MotorCal::shown_ratio(-2.0, true, false), "--");
}

// 12 of 10 revolutions would be 120 percent and is held to 100. 4.56 of 10 is 45.6 and is cut to
// 45, not rounded up. A target of 0 gives 0 instead of a division by zero.
TEST(LintrelMotorCalFiguresTest, ProgressIsHeldTo100AndIs0WithoutATarget) {
  EXPECT_EQ(MotorCal::progress_percent(12, 10), 100);
  EXPECT_EQ(MotorCal::progress_percent(4.56, 10), 45);
  EXPECT_EQ(MotorCal::progress_percent(5, 0), 0);
}

TEST_F(LintrelMotorCalTest, TheRatioIsStoredAsRevolutionsPerUnitAndMarksTheCalibration) {
  struct Case {
    bool metric;
    DriveSection::State kind;
    const char* typed;
    double stored;
  };
  // Typed amounts per revolution and the reciprocals expected in the config: 3.38 gives 0.29586,
  // 100 in metric is 3.3814 and gives 0.29574, and 56.7 is 2 and gives 0.5.
  const Case cases[] = {
      {false, DriveSection::VR_DRIVE_STATE_FLUID, "3.38", 1.0 / 3.38},
      {true, DriveSection::VR_DRIVE_STATE_FLUID, "100", 1.0 / (100.0 / 29.57353)},
      {true, DriveSection::VR_DRIVE_STATE_GRANULAR, "56.7", 1.0 / 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    post_units(c.metric);
    MotorCal& screen = motor_cal(motor_cal_planter(c.kind, 0.25f));
    ASSERT_EQ(screen.page(), MotorCal::kRatioPage);
    // The posted 0.25 reads as 4.000 per revolution, which in metric is 4 x 29.57353 = 118.294 for
    // liquid and 4 x 28.35 = 113.400 for granular.
    EXPECT_EQ(screen.selection_window().edit_text(),
              c.metric ? (c.kind == DriveSection::VR_DRIVE_STATE_GRANULAR ? "113.400" : "118.294") : "4.000");
    screen.selection_window().set_edit_text(-1, c.typed);
    tap_enter();
    const auto changes = committed();
    // Two change sets are expected, in this order: the ratio first, then the status that marks the
    // calibration as done.
    ASSERT_EQ(changes.size(), 2u);
    // The change carries both drive sections, not just the edited one, so the ratio is read at
    // index 1.
    ASSERT_EQ(changes[0].variable_rate().planting_drive_section_size(), 2);
    EXPECT_NEAR(changes[0].variable_rate().planting_drive_section(1).pump_liquid_ratio(), c.stored, 1e-5);
    EXPECT_EQ(changes[1].variable_rate().liquid_cal_status(), veltrin::config::PlanterConfig::CAL_STATUS_CALIBRATED);
    EXPECT_EQ(get_current_window(), kMotorCalFrom);
  }
}

// 0 is stored as 0, which the ratio's limits refuse: nothing is stored
// and the keypad stays with their message.
TEST_F(LintrelMotorCalTest, ARatioOfZeroIsRefusedByItsLimits) {
  MotorCal& screen = motor_cal(motor_cal_planter(DriveSection::VR_DRIVE_STATE_FLUID, 0.0f));
  // With no ratio stored the editor opens with dashes, as there is no reciprocal to show.
  EXPECT_EQ(screen.selection_window().edit_text(), "--");
  screen.selection_window().set_edit_text(-1, "0");
  // Clears popups raised while the screen opened, so the count below belongs to this Enter.
  take_posted_popups();
  tap_enter();
  EXPECT_TRUE(committed().empty());
  EXPECT_EQ(screen.page(), MotorCal::kRatioPage);
  const auto popups = take_posted_popups();
  ASSERT_EQ(popups.size(), 1u);
  // Looks for the field's name alone, which leaves the rest of the limits' wording free to change.
  EXPECT_NE(popups[0].message.find("liquid ratio"), std::string::npos) << popups[0].message;
}

TEST_F(LintrelMotorCalTest, ARatioThatIsNoDecimalNumberIsRefusedWithTheRatiosSentence) {
  struct Case {
    DriveSection::State kind;
    const char* typed;
    const char* sentence;
  };
  // "1e1" and "0x2" would be 10 and 2 if exponent or hex notation were accepted. The sentence
  // names the liquid or the granular ratio according to the drive section's kind.
  const Case cases[] = {
      {DriveSection::VR_DRIVE_STATE_FLUID, "1e1", "The liquid ratio must be a number."},
      {DriveSection::VR_DRIVE_STATE_FLUID, "0x2", "The liquid ratio must be a number."},
      {DriveSection::VR_DRIVE_STATE_GRANULAR, "abc", "The granular ratio must be a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    MotorCal& screen = motor_cal(motor_cal_planter(c.kind, 0.25f));
    screen.selection_window().set_edit_text(-1, c.typed);
    take_posted_popups();
    tap_enter();
    EXPECT_TRUE(committed().empty());
    EXPECT_EQ(screen.page(), MotorCal::kRatioPage);
    const auto popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].message, c.sentence);
  }
}

TEST_F(LintrelMotorCalTest, PressToContinueStartsTheRunAndCancelStopsIt) {
  MotorCal& screen = motor_cal(motor_cal_planter(DriveSection::VR_DRIVE_STATE_FLUID, 0.25f));
  // From the ratio page Up does not leave the screen but leads to the prepare page, where box 4
  // shows the target of 10 revolutions.
  tap_up();
  ASSERT_EQ(screen.page(), MotorCal::kPreparePage);
  EXPECT_EQ(text_in(screen.text_box(4)), "10");
  tap_rect(screen.button().rect());
  EXPECT_EQ(screen.page(), MotorCal::kRunPage);
  // The run starts on the press that opens the run page, and with exactly one command.
  EXPECT_EQ(take_motor_cal_commands(), (std::vector<std::pair<int, int>>{{PROC_CMD_START_CALIBRATION, 12}}));
  // 4.5 of the 10 target revolutions gives the 45% in the text.
  post_cal(1, 4.5f);
  EXPECT_EQ(text_in(screen.text_box(MotorCal::kProgressBox)), "Continue Holding\nAuto-Load Switches\n45% Complete");
  // Back during a run returns to the ratio page and must also post the cancel, or the calibration
  // would be left running.
  tap_back();
  EXPECT_EQ(screen.page(), MotorCal::kRatioPage);
  EXPECT_EQ(take_motor_cal_commands(), (std::vector<std::pair<int, int>>{{PROC_CMD_CANCEL_CALIBRATION, 12}}));
}

// The frame's cells are dark: each page's labels read in white, the run
// the ratio page offers in the highlight yellow.
TEST_F(LintrelMotorCalTest, EachPagesLabelsAreReadableOnTheDarkFrameCells) {
  MotorCal& screen = motor_cal(motor_cal_planter(DriveSection::VR_DRIVE_STATE_FLUID, 0.25f));
  struct Label {
    TextBox& box;
    const char* text;
    int colour;
  };
  // Checks text and colour together. The trace names the label, because a failure inside the
  // shared lambda would not show which page's box was wrong.
  const auto expect_labels = [](const std::vector<Label>& labels) {
    for (const Label& label : labels) {
      SCOPED_TRACE(label.text);
      EXPECT_EQ(text_in(label.box), label.text);
      EXPECT_EQ(label.box.fg(), palette_color(label.colour));
    }
  };
  ASSERT_EQ(screen.page(), MotorCal::kRatioPage);
  expect_labels({{screen.enter_box(), "Enter", 1}, {screen.up_box(), "Liquid\nRun Cal", 8}});
  tap_up();
  ASSERT_EQ(screen.page(), MotorCal::kPreparePage);
  expect_labels({{screen.up_box(), "Number\n of Revs\n\n", 1}, {screen.down_box(), "Pump\nRPM\n\n", 1}});
  tap_rect(screen.button().rect());
  ASSERT_EQ(screen.page(), MotorCal::kRunPage);
  expect_labels({{screen.up_box(), "Cancel", 1}});
  // Opening the run page posted a start command; it is taken here so that it does not stay in the
  // queue.
  take_motor_cal_commands();
}

TEST_F(LintrelMotorCalTest, AFailedRunShowsWhyAndReturnsToTheRatio) {
  struct Case {
    int32_t state;
    const char* popup;  // null: none
  };
  // State 6 has its own explanation, state 5 the general one, and state 3 returns to the ratio
  // page without a popup.
  const Case cases[] = {
      {6, "Calibration Failed to Complete due to the Auto-Load Switches not Remaining Lifted"},
      {5, "Calibration failed to complete due to an unspecified error."},
      {3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Returns the reported state to 0 before the screen is shown. A state already present at that
    // point is ignored, so the one posted later has to arrive as a change.
    post_cal(0, 0.0f);
    MotorCal& screen = motor_cal(motor_cal_planter(DriveSection::VR_DRIVE_STATE_FLUID, 0.25f));
    tap_up();
    tap_rect(screen.button().rect());
    ASSERT_EQ(screen.page(), MotorCal::kRunPage);
    // Clears popups from the way to the run page, so those counted below come from the reported
    // state.
    take_posted_popups();
    post_cal(c.state, 3.0f);
    EXPECT_EQ(screen.page(), MotorCal::kRatioPage);
    const auto popups = take_posted_popups();
    if (c.popup == nullptr) {
      EXPECT_TRUE(popups.empty());
    } else {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0].message, c.popup);
    }
  }
}

TEST_F(LintrelMotorCalTest, AStateAlreadyReportedOnShowDoesNothing) {
  // Leaves a failure from an earlier run in place before the screen opens. Posting the same state
  // again during the new run is no change, so it must neither end the run nor raise the popup.
  post_cal(6, 3.0f);
  MotorCal& screen = motor_cal(motor_cal_planter(DriveSection::VR_DRIVE_STATE_FLUID, 0.25f));
  tap_up();
  tap_rect(screen.button().rect());
  take_posted_popups();
  post_cal(6, 3.0f);
  EXPECT_EQ(screen.page(), MotorCal::kRunPage);
  EXPECT_TRUE(take_posted_popups().empty());
}

TEST_F(LintrelMotorCalTest, TooManyRevolutionsAreRefusedWithTheLimitsText) {
  MotorCal& screen = motor_cal(motor_cal_planter(DriveSection::VR_DRIVE_STATE_FLUID, 0.25f));
  // The first Up leads from the ratio to the prepare page, the second from there to the
  // revolutions editor.
  tap_up();
  tap_up();
  ASSERT_EQ(screen.page(), MotorCal::kRevolutionsPage);
  // 40000 still fits in 16 unsigned bits, while 70000 does not and would wrap to 4464. Both must
  // be refused as typed. The page stays open after a refusal, so the second value goes into the
  // same editor.
  for (const char* typed : {"40000", "70000"}) {
    SCOPED_TRACE(typed);
    screen.selection_window().set_edit_text(-1, typed);
    take_posted_popups();
    tap_enter();
    EXPECT_TRUE(committed().empty());
    EXPECT_EQ(screen.page(), MotorCal::kRevolutionsPage);
    const auto popups = take_posted_popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_NE(popups[0].message.find("liquid calibration revolutions"), std::string::npos) << popups[0].message;
  }
  // The editor must still work after two refusals: 20 is stored and the screen returns to the
  // prepare page.
  screen.selection_window().set_edit_text(-1, "20");
  tap_enter();
  const auto changes = committed();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].variable_rate().liquid_cal_revs(), 20u);
  EXPECT_EQ(screen.page(), MotorCal::kPreparePage);
}

}  // namespace
}  // namespace Gui::test
