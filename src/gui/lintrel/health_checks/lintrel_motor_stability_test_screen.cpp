/*
 * Guides the user through the motor stability check and titles the run with the current subtest.
 * The base class handles the views and passes test states to handle_state, which opens the running
 * view, the results or a popup. Because several subtests share one running state, update watches
 * the active subtest as well and makes the base handle the state afresh when it changes. The speed
 * and title helpers are free functions, and the results screen uses the same speed table.
 */
#include "gui/lintrel/health_checks/lintrel_motor_stability_test_screen.h"

#include <array>

#include "gui/gui_data/gui_data_impl.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr RgbColor kStabilityBoxWhite{1, 1, 1};
constexpr RgbColor kStabilityBoxBlack{0, 0, 0};
constexpr uint32_t kStabilityProgressMask2 = 0x400;
// Indexed by subtest. The results screen reads 0 and 1 as the no load pair and 2 and 3 as the full
// load pair, so the order must match the record.
constexpr std::array<double, kLintrelStabilitySubtests> kStabilitySpeedsMph{3.0, 7.0, 3.0, 7.0};
constexpr double kStabilityMphToKmh = 1.609344;

enum StabilityTestState : int {
  kStabilityRunning = 2,
  kStabilityComplete = 3,
  kStabilityStopped = 4,
  kStabilityAutoloadReleased = 5,
  kStabilityMotorsNotTurning = 6,
  kStabilityFailed = 7,
};

// View numbers and test states are separate scales that happen to share values: 2 is the running
// view here and the running state above.
enum StabilityView : int { kStabilityPrepare = 0, kStabilityWaiting = 1, kStabilityRunningView = 2 };

TextBoxDescriptor stability_box(int id, const char* text, Rect rect, int font, int align) {
  // The size after font depends on it: the 48 and 28 point boxes get 20, the 18 point ones get 12.
  return {id, TextSpec{0, text, nullptr}, rect, align, font, font > 20 ? 20 : 12, 0, 0, kStabilityBoxBlack,
          kStabilityBoxWhite, {}};
}

const std::array<TextBoxDescriptor, 5> kStabilityBoxes = {{
    stability_box(0, "Prepare to Drive Motors", {0, 8, 540, 42}, 48, kAlignCentre),
    stability_box(1, "- Hydraulic Pressure to Motor\n- NO Seed Required\n- NO Vaccuum Required", {40, 52, 460, 140}, 18,
                  kAlignLeft),
    stability_box(2,
                  "During this test, Trelix will drive the motors at planting speeds\nof 3 MPH and 7 MPH, and assess "
                  "the stability of the drives at\nfull load (clutches disengaged) and no load (clutches engaged).",
                  {0, 300, 540, 120}, 18, kAlignCentre),
    stability_box(3, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, 28,
                  kAlignCentre),
    stability_box(4, "Lift and Hold\nAuto-Load Switches\nto Start Process", {220, 230, 320, 130}, 28, kAlignCentre),
}};

}  // namespace

// The index is not checked, so callers must pass 0 to 3. In metric units 3 mph becomes 4.83 and 7
// mph becomes 11.27 km/h before rounding for display.
double lintrel_stability_speed(int subtest, bool metric) {
  const double mph = kStabilitySpeedsMph[static_cast<std::size_t>(subtest)];
  return metric ? mph * kStabilityMphToKmh : mph;
}

// Subtests count from 0 but are shown from 1: subtest 3 at 45 percent in metric units reads "Step
// 4 of 4 - 11.3 km/h - 45%".
std::string lintrel_stability_step_title(int subtest, int percent, bool metric) {
  if (subtest < 0 || subtest >= kLintrelStabilitySubtests) return {};
  const double speed = lintrel_stability_speed(subtest, metric);
  if (metric) {
    return format_with_step_numbers(TextSpec{0, "Step %d of %d - %.01f km/h - %d%%", nullptr}, subtest + 1,
                                    kLintrelStabilitySubtests, speed, percent);
  }
  return format_with_step_numbers(TextSpec{0, "Step %d of %d - %.01f MPH - %d%%", nullptr}, subtest + 1,
                                  kLintrelStabilitySubtests, speed, percent);
}

// Bit n of a view's mask selects box n: 0x07 is boxes 0 to 2 while preparing, 0x18 (16 + 8) is the
// warning and the switch prompt while waiting. The running view has no boxes, leaving the area to
// the diagram.
LintrelMotorStabilityTestScreen::LintrelMotorStabilityTestScreen(int32_t window_id)
    : LintrelDiagramCheckScreen(window_id, {.calibration = kCalibration,
                                           .progress_mask2 = kStabilityProgressMask2,
                                           .prepare_title = "Motor Stability - Prepare",
                                           .button_label = "Press to Continue",
                                           .boxes = kStabilityBoxes.data(),
                                           .box_count = static_cast<int>(kStabilityBoxes.size()),
                                           .view_boxes = {0x07, 0x18, 0x00, 0x00},
                                           .running_view = kStabilityRunningView,
                                           .running_title = "Motor Stability - Running"}) {}

void LintrelMotorStabilityTestScreen::draw_view(cairo_t* cr) {
  if (view() == kStabilityWaiting) motor_picture_.draw(cr);
  if (view() == kStabilityRunningView) diagram().draw(cr);
}

void LintrelMotorStabilityTestScreen::update(GuiData data, int first) {
  if (!data) return;
  const GuiLnmStabilityTestRecord& record = data->tests().lnm_stability;
  // This must come before the base update, which would otherwise take the unchanged running state
  // as already handled. handled_subtest_ starts at -1, so subtest 0 counts as a change too.
  if (view() != kStabilityPrepare && record.active_subtest != handled_subtest_) {
    forget_handled_state();
    handled_subtest_ = record.active_subtest;
  }
  LintrelDiagramCheckScreen::update(data, first);
  // The title is set after the base update so that it replaces any title set there. The range
  // check matters because the title helper returns an empty string for other subtests, which would
  // blank the title.
  if (record.test_state == kStabilityRunning && record.active_subtest >= 0 &&
      record.active_subtest < kLintrelStabilitySubtests) {
    const std::string title =
        lintrel_stability_step_title(record.active_subtest, record.percent_complete,
                                     data->display_config().display_units == 1);
    set_title(TextArg(title.c_str()));
  }
}

int LintrelMotorStabilityTestScreen::read_test_state(const GuiDataImpl& data) const {
  return data.tests().lnm_stability.test_state;
}

// Relies on the end states being consecutive, from complete (3) to failed (7); a new state between
// them would count as an end.
bool LintrelMotorStabilityTestScreen::is_end_state(int state) const {
  return state >= kStabilityComplete && state <= kStabilityFailed;
}

bool LintrelMotorStabilityTestScreen::handle_state(const GuiDataImpl&, int state) {
  switch (state) {
    case kStabilityRunning:
      open_view(kStabilityRunningView);
      return true;
    case kStabilityComplete:
      return switch_to(kResultsWindow);
    case kStabilityStopped:
      return go_back();
    case kStabilityAutoloadReleased:
      post_back_popup("Health Check Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
      return true;
    case kStabilityMotorsNotTurning:
      post_back_popup("Health Check Failed to Complete due to the motors not turning.");
      return true;
    case kStabilityFailed:
      post_back_popup("Health Check Failed to Complete due to an unspecified error.");
      return true;
    default:
      return true;
  }
}

}  // namespace Gui
