// The results views of the kDose HD pump calibration screen: the brief
// view (current and proposed points, the outcome's advice or the save
// button) and the detailed view (the table of every step above the
// current and proposed points).
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "dataproc/health_checks/kdose/kdose_pump_calibration.h"
#include "gui/liquid/checks/kdose_pump_calibration_screen.h"
#include "gui/widgets/palette.h"
#include "packets/gui_test_records.h"

namespace Gui {

namespace {

using ResultsScreen = KDosePumpCalibrationScreen;

constexpr RgbColor kResultsYellow{1, 1, 0};
constexpr RgbColor kResultsGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr Rect kResultsTableArea{1, 51, 538, 265};
constexpr int kResultsFilled = 1;

// Label boxes have a black background with the text in the given colour; results_value swaps this
// for black text on a grey fill.
TextBoxDescriptor results_label(int id, Rect rect, const char* text, RgbColor fg, int font = 18, int min_font = 16) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kBlack, fg, {}};
}

TextBoxDescriptor results_value(int id, Rect rect) {
  return {id, TextArg(), rect, kAlignCentre, 18, 16, 0, kResultsFilled, kResultsGrey, kBlack, {}};
}

const char* const kResultsMinimumAdvice =
    "Try these steps and rerun calibration:\n1)  Reduce pressure relief valve setting\n2)  Increase the minimum "
    "target speed\n3)  Increase the minimum target rate\n4)  Change the pump or plumbing";
const char* const kResultsMaximumAdvice =
    "Try these steps and rerun calibration:\n1)  Increase pressure relief valve setting\n2)  Decrease the minimum "
    "target speed\n3)  Decrease the minimum target rate\n4)  Change the pump or plumbing";
const char* const kResultsPressureAdvice =
    "Try these steps and rerun calibration:\n1)  Reduce pressure relief valve setting\n2)  Verify maximum pressure "
    "setting\n3)  Evaluate pump or plumbing";

// The longest uint32_t has 10 digits, so with the percent sign and the terminator the text needs
// 12 of the 16 bytes.
std::string results_duty(uint32_t duty) {
  char text[16];
  std::snprintf(text, sizeof text, "%u%%", duty);
  return text;
}

std::string results_flow(double gpm, bool metric) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", metric ? gpm * kKDoseLitresPerGallon : gpm);
  return text;
}

// The leading space separates the unit from the number, since results_text passes it as a suffix.
const char* results_flow_unit(bool metric) { return metric ? " ltr/min" : " gal/min"; }

void results_text(GtkWidget* widget, TextBox& box, const std::string& text, const char* suffix = nullptr) {
  const TextArg shown(text.c_str());
  const TextArg unit = suffix != nullptr ? TextArg(suffix) : TextArg();
  box.set_text(widget, &shown, &unit);
}

}  // namespace

Rect KDosePumpCalibrationScreen::table_area() { return kResultsTableArea; }

// Fills entries 6 to 17, 19 to 23, 25 and 26 of the shared table; 18 and 24 are not set here. Each
// id equals its index. The three advice boxes, 20, 22 and 23, have the same rectangle, so no more
// than one of them may be visible at a time.
void KDosePumpCalibrationScreen::add_results_boxes(std::array<TextBoxDescriptor, kBoxes>* rows) {
  auto& r = *rows;
  r[6] = results_label(6, {5, 9, 527, 34}, "", kWhite, 48, 28);
  r[7] = results_label(7, {161, 51, 215, 21}, "Current Calibration", kWhite);
  r[8] = results_label(8, {5, 73, 108, 26}, "Min PWM", kWhite);
  r[9] = results_value(9, {5, 103, 108, 26});
  r[10] = results_label(10, {113, 73, 129, 26}, "Min Rate", kWhite);
  r[11] = results_value(11, {113, 103, 129, 26});
  r[12] = results_label(12, {291, 73, 108, 26}, "Max PWM", kWhite);
  r[13] = results_value(13, {291, 103, 108, 26});
  r[14] = results_label(14, {398, 73, 129, 26}, "Max Rate", kWhite);
  r[15] = results_value(15, {398, 103, 129, 26});
  r[16] = results_label(16, {161, 146, 215, 21}, "Proposed Calibration", kWhite);
  r[17] = results_label(17, {5, 257, 527, 21}, "Test aborted due to excessive pressure", kResultsYellow);
  r[19] = results_label(19, {5, 257, 242, 21}, "Minimum Test Failed", kResultsYellow);
  r[20] = results_label(20, {113, 287, 323, 81}, kResultsMinimumAdvice, kWhite);
  r[21] = results_label(21, {291, 257, 237, 21}, "Maximum Test Failed", kResultsYellow);
  r[22] = results_label(22, {113, 287, 323, 81}, kResultsMaximumAdvice, kWhite);
  r[23] = results_label(23, {113, 287, 323, 81}, kResultsPressureAdvice, kWhite);
  r[25] = results_label(25, {231, 308, 75, 21}, "Current", kWhite);
  r[26] = results_label(26, {231, 338, 75, 21}, "Proposed", kWhite);
  // The advice and "Proposed" shrink further than the other labels to fit their boxes.
  for (const int fitted : {20, 22, 23, 26}) r[static_cast<std::size_t>(fitted)].min_font_size = 12;
  // The advice is a numbered list of several lines, so it is aligned left while the other labels
  // stay centred.
  for (const int left : {20, 22, 23}) r[static_cast<std::size_t>(left)].halign = kAlignLeft;
}

// The detailed view is tested before the outcome, so it has the same suffix whether the run passed
// or failed. The words are returned untranslated because show_results compares them with "Passed";
// set_pump_calibration_title translates them for display. An empty string means there is no
// outcome to name.
const char* KDosePumpCalibrationScreen::title_suffix() const {
  if (state_ != kComplete && state_ != kFailed && state_ != kJumpedTo) return "";
  if (!brief_view_) return "Detailed Results";
  if (state_ == kComplete) return "Passed";
  if (state_ == kFailed) return "Failed";
  // A jump to the results of a taken run shows how that run ended.
  if (!has_results_) return "";
  return min_found_ && max_found_ ? "Passed" : "Failed";
}

// Name, fixed text and suffix are joined after each is ready for display. In English, a passed run
// in the brief view for a product named "Product 1" gives "Product 1 Pump Calibration Passed".
void KDosePumpCalibrationScreen::set_pump_calibration_title() {
  std::string title = kdose_product_name(config(), product_index()) + TextSpec{0, " Pump Calibration", nullptr}.translated();
  const char* suffix = title_suffix();
  if (suffix[0] != '\0') title += std::string(" ") + TextSpec{0, suffix, nullptr}.translated();
  set_title(TextArg(title.c_str()));
}

// The duty and flow limits are checked for the chosen end only, but the order of the two ends is
// checked in both calls, so a wrong order makes both pairs invalid. Equal duties are accepted
// while equal flows are not: 20% at 0.5 and 20% at 1.0 pass if both flows are in range, but 0.5 at
// both ends fails twice.
bool KDosePumpCalibrationScreen::pair_valid(bool minimum) const {
  const auto range = flow_range();
  const double flow = minimum ? proposed_min_flow_ : proposed_max_flow_;
  const uint32_t duty = minimum ? proposed_min_duty_ : proposed_max_duty_;
  return duty <= 100 && flow >= range.first && flow <= range.second && proposed_max_duty_ >= proposed_min_duty_ &&
         proposed_max_flow_ > proposed_min_flow_;
}

// Writes one end of the proposal into a duty button and a flow button, using the units box when
// third_line is set and the value box otherwise. Dashes appear only when there are results and
// this end was not found. Without results the stored numbers are shown, but in yellow, because the
// end still counts as not found. A found end turns yellow too if pair_valid rejects it.
void KDosePumpCalibrationScreen::show_proposed_pair(bool minimum, int duty_button, int flow_button, bool third_line) {
  GtkWidget* widget = drawing_area();
  const bool found = minimum ? min_found_ : max_found_;
  const bool unknown = has_results_ && !found;
  const RgbColor colour = !found || !pair_valid(minimum) ? kResultsYellow : kResultsGrey;
  TextBox& duty = third_line ? button(duty_button).units_box() : button(duty_button).value_box();
  TextBox& flow = third_line ? button(flow_button).units_box() : button(flow_button).value_box();
  if (unknown) {
    results_text(widget, duty, "--");
    results_text(widget, flow, "--");
  } else {
    results_text(widget, duty, results_duty(minimum ? proposed_min_duty_ : proposed_max_duty_));
    results_text(widget, flow, results_flow(minimum ? proposed_min_flow_ : proposed_max_flow_, metric()),
                 results_flow_unit(metric()));
  }
  duty.set_style_colors(kResultsFilled, colour, kBlack);
  flow.set_style_colors(kResultsFilled, colour, kBlack);
}

// Reveals the boxes and buttons of the chosen view and fills them. It only unhides and validates,
// never the reverse, so whatever belongs to another view or outcome must be hidden before the
// call.
void KDosePumpCalibrationScreen::show_results() {
  GtkWidget* widget = drawing_area();
  const bool m = metric();
  const auto& p = product();
  const auto show_box = [&](int i) { text_box(i).set_hidden(false); };
  const auto show_button = [&](int i) {
    button(i).set_style(widget, kPumpShownResultsStyle, 0);
    button(i).set_validity(true);
  };
  if (brief_view_) {
    const std::string suffix = title_suffix();
    // With no outcome to name, the headline stays as it was, while the current and proposed
    // figures below are still filled in.
    if (!suffix.empty()) {
      const bool passed = suffix == "Passed";
      text_box(kHeadlineBox)
          .set_text(widget, TextSpec{0, passed ? "Calibration Passed - Results:" : "Calibration Failed - Results:",
                                     nullptr});
      text_box(kHeadlineBox).set_colors(kBlack, passed ? kWhite : kResultsYellow);
      show_box(kHeadlineBox);
    }
    for (int i = 7; i <= 16; ++i) show_box(i);
    results_text(widget, text_box(9), results_duty(p.pump_cal_duty_cycle_0()));
    results_text(widget, text_box(11), results_flow(p.pump_cal_flow_0(), m), results_flow_unit(m));
    results_text(widget, text_box(13), results_duty(p.pump_cal_duty_cycle_1()));
    results_text(widget, text_box(15), results_flow(p.pump_cal_flow_1(), m), results_flow_unit(m));
    // Buttons 4 and 5 hold the proposed minimum duty and flow, 6 and 7 the maximum.
    for (int i = 4; i <= 7; ++i) show_button(i);
    show_proposed_pair(true, 4, 5, false);
    show_proposed_pair(false, 6, 7, false);
    // The order of these cases matters. Without results the save button is offered at once. A
    // high-pressure abort comes before the found flags, so its own advice replaces that of a
    // failed end. A null record skips only the abort case.
    const KDosePumpCalibrationRecord* r = record();
    if (!has_results_) {
      show_button(kSaveButton);
    } else if (r != nullptr && r->state == KDosePumpCalibration::ABORTED_HIGH_PRESSURE) {
      show_box(17);
      show_box(23);
    } else if (max_found_ && min_found_) {
      show_button(kSaveButton);
    } else if (max_found_) {
      show_box(19);
      show_box(20);
    } else {
      show_box(21);
      show_box(22);
    }
    return;
  }
  // Index 0 is the minimum end and index 1 the maximum, matching half in the loop below.
  const uint32_t current_duty[2] = {p.pump_cal_duty_cycle_0(), p.pump_cal_duty_cycle_1()};
  const float current_flow[2] = {p.pump_cal_flow_0(), p.pump_cal_flow_1()};
  for (int half = 0; half < 2; ++half) {
    // Each end takes two neighbouring buttons: half 0 uses 8 and 9, half 1 uses 10 and 11.
    const int duty_button = 8 + 2 * half;
    show_button(duty_button);
    show_button(duty_button + 1);
    TextBox& duty = button(duty_button).value_box();
    TextBox& flow = button(duty_button + 1).value_box();
    results_text(widget, duty, results_duty(current_duty[half]));
    results_text(widget, flow, results_flow(current_flow[half], m), results_flow_unit(m));
    duty.set_style_colors(kResultsFilled, kResultsGrey, kBlack);
    flow.set_style_colors(kResultsFilled, kResultsGrey, kBlack);
    // The same two buttons carry both rows of figures: the current ones are in their value boxes,
    // and this call puts the proposed ones in their units boxes.
    show_proposed_pair(half == 0, duty_button, duty_button + 1, true);
  }
  show_box(25);
  show_box(26);
  show_button(kDetailedSaveButton);
}

}  // namespace Gui
