/*
 * Builds the two constant tables that place the lift switch calibration screen's buttons and text
 * boxes. Small helpers fill in the fields that entries share, so each table row states only what
 * differs.
 */
#include "gui/planter_setup/calibrations/lift_switch_calibration_layout.h"

namespace Gui {

namespace {

constexpr int32_t kPressStyle = 11;
constexpr int32_t kValueStyle = 12;
constexpr int32_t kLabelAndValueLayout = 1;
constexpr int32_t kPlainBox = 0;
constexpr int32_t kBoxedBox = 1;
constexpr RgbColor kLiftCalBoxBackground{0.878, 0.878, 0.878};
constexpr RgbColor kLiftCalLabelText{1, 1, 1};
constexpr RgbColor kLiftCalValueText{0, 0, 0};

// Prints a value such as 42.37 as 42.4.
TextBoxFormat one_decimal() { return TextBoxFormat{TextArg("%.1f"), {}, 0.0f, 1.0f, {}, {}, {}}; }

// A button with only a label gets an empty format, as it has no number to print; any other layout
// gets the one-decimal format.
SettingButtonDescriptor lift_cal_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t layout) {
  const TextBoxFormat format =
      layout == kLabelOnlyLayout ? TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}} : one_decimal();
  return {index, style, rect, TextSpec{0, label, nullptr}, TextArg(), layout, format, -1, -1, -1, nullptr, 0};
}

TextBoxDescriptor lift_cal_box(int32_t id, TextArg text, Rect rect, int32_t halign, int32_t font, int32_t min_font,
                               int32_t style, RgbColor fg, TextBoxFormat format) {
  return {id, text, rect, halign, font, min_font, 0, style, kLiftCalBoxBackground, fg, format};
}

}  // namespace

// Each entry's index equals its place in the array, and the header's constants rely on that.
// Buttons 1 to 3 follow the order of LiftCalibrationValues: lowered, lifted, planting. They are
// 140 wide with gaps of 20, at 40, 200 and 360.
const std::array<SettingButtonDescriptor, kLiftCalButtonCount> lift_switch_calibration_buttons = {{
    lift_cal_button(0, kPressStyle, {20, 40, 500, 150}, "Calibration Complete", kLabelOnlyLayout),
    lift_cal_button(1, kValueStyle, {40, 300, 140, 120}, "Lowered\nPercent", kLabelAndValueLayout),
    lift_cal_button(2, kValueStyle, {200, 300, 140, 120}, "Lifted\nPercent", kLabelAndValueLayout),
    lift_cal_button(3, kValueStyle, {360, 300, 140, 120}, "Planting\nPercent", kLabelAndValueLayout),
    lift_cal_button(4, kPressStyle, {380, 190, 120, 75}, "Clear Cal\nValues", kLabelOnlyLayout),
}};

// Boxes 1 and 3 carry no text here, because they show live values; only the percent has a number
// format. Box 4 has exactly the rectangle of button 0, so the two occupy the same place.
const std::array<TextBoxDescriptor, kLiftCalTextBoxCount> lift_switch_calibration_text_boxes = {{
    lift_cal_box(0, TextSpec{0, "Current State:", nullptr}, {0, 186, 175, 36}, kAlignRight, 18, 16, kPlainBox,
                 kLiftCalLabelText, {}),
    lift_cal_box(1, TextArg(), {195, 186, 140, 36}, kAlignCentre, 18, 16, kBoxedBox, kLiftCalValueText, {}),
    lift_cal_box(2, TextSpec{0, "Current Percent:", nullptr}, {0, 232, 175, 36}, kAlignRight, 18, 16, kPlainBox,
                 kLiftCalLabelText, {}),
    lift_cal_box(3, TextArg(), {195, 232, 140, 36}, kAlignCentre, 18, 16, kBoxedBox, kLiftCalValueText, one_decimal()),
    lift_cal_box(4, TextSpec{0, "Calibration\nComplete", nullptr}, {20, 40, 500, 150}, kAlignCentre, 48, 28, kPlainBox,
                 kLiftCalLabelText, {}),
}};

}  // namespace Gui
