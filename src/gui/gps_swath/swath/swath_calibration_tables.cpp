/*
 * Defines the buttons and text boxes of the timing calibration as constant tables, with small
 * helpers filling in the fields that rows have in common. Some rows occupy the same place, such as
 * buttons 3, 10 and 11, so the tables hold alternatives for different stages and not one picture
 * to be shown whole. The helpers are not constexpr, so another file's static initialisation cannot
 * count on finding the tables filled.
 */
#include "gui/gps_swath/swath/swath_calibration_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kCalPress = 11;
constexpr int32_t kCalPanel = 12;
constexpr int32_t kCalLabelOverValue = 1;
constexpr int32_t kCalSystemLogWindow = 157;
constexpr RgbColor kCalYellowText{1, 1, 0};

// One number format serves both unit systems, and the factor converts the stored value for metric
// display; 1.0 leaves it alone. Null units give an empty text, for numbers whose unit stands in a
// separate box.
TextBoxFormat cal_format(const char* format, const char* units, const char* metric_units, float factor) {
  return {TextArg(format),
          TextArg(format),
          0.0f,
          factor,
          units != nullptr ? TextArg(TextSpec{0, units, nullptr}) : TextArg(),
          metric_units != nullptr ? TextArg(TextSpec{0, metric_units, nullptr}) : TextArg(),
          TextArg()};
}

// The window and item arguments tell what a button leads to. Button 12 names a window, buttons 1
// to 5 and 7 name an item equal to their own index, and the rest pass -1 for both.
SettingButtonDescriptor cal_button(int32_t index, int32_t style, Rect rect, const char* label, int32_t layout,
                                   TextBoxFormat format, int32_t window, int32_t item) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), layout, format, window, item, -1, nullptr, 0};
}

// Null text leaves the box empty until it is filled elsewhere. Alignment is the last default, so a
// left-aligned box has to spell out the fonts and colour before it.
TextBoxDescriptor cal_box(int32_t id, const char* text, Rect rect, int32_t font = 18, int32_t min_font = 12,
                          RgbColor fg = kWhite, int32_t halign = kAlignCentre) {
  const TextArg shown = text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg();
  return {id, shown, rect, halign, font, min_font, 0, 0, kBlack, fg, {}};
}

// Made for values: black on grey, no text of its own, and a number format where one is needed.
TextBoxDescriptor cal_framed_box(int32_t id, Rect rect, TextBoxFormat format) {
  return {id, TextArg(), rect, kAlignCentre, 18, 12, 0, 1, kBoxGrey, kBlack, format};
}

}  // namespace

// Keep each index equal to its position and the count in step with the header: a missing row would
// still compile and leave an empty descriptor at the end. Delays in seconds read the same in both
// systems, while offsets are held in inches, so 12 in shows as 30 cm. Buttons 8 to 11 carry no
// unit.
const std::array<SettingButtonDescriptor, kSwathCalButtonCount> kSwathCalButtons = {{
    cal_button(0, kCalPress, {120, 80, 300, 94}, "Timing Calibration State", kCalLabelOverValue, {}, -1, -1),
    cal_button(1, kCalPress, {30, 310, 140, 94}, "Start Seeding\nDelay", kCalLabelOverValue,
               cal_format("%.3f", " sec", " sec", 1.0f), -1, 1),
    cal_button(2, kCalPress, {200, 310, 140, 94}, "Stop Seeding\nDelay", kCalLabelOverValue,
               cal_format("%.3f", " sec", " sec", 1.0f), -1, 2),
    cal_button(3, kCalPress, {370, 310, 140, 94}, "Stop Seeding\nVariation", kCalLabelOverValue,
               cal_format("%.3f", " seeds", " seeds", 1.0f), -1, 3),
    cal_button(4, kCalPress, {115, 250, 140, 94}, "Start Seeding\nOffset", kCalLabelOverValue,
               cal_format("%.0f", " in", " cm", 2.54f), -1, 4),
    cal_button(5, kCalPress, {285, 250, 140, 94}, "Stop Seeding\nOffset", kCalLabelOverValue,
               cal_format("%.0f", " in", " cm", 2.54f), -1, 5),
    cal_button(6, kCalPress, {50, 314, 440, 92}, nullptr, kLabelOnlyLayout, {}, -1, -1),
    cal_button(7, kCalPress, {50, 200, 440, 92}, "Press to Continue", kLabelOnlyLayout, {}, -1, 7),
    cal_button(8, kCalPanel, {30, 310, 140, 100}, "Start Delay", kCalLabelOverValue,
               cal_format("%.3f", nullptr, nullptr, 1.0f), -1, -1),
    cal_button(9, kCalPanel, {200, 310, 140, 100}, "Stop Delay", kCalLabelOverValue,
               cal_format("%.3f", nullptr, nullptr, 1.0f), -1, -1),
    cal_button(10, kCalPanel, {370, 310, 140, 100}, "Stop Delay\nVariation", kCalLabelOverValue,
               cal_format("%.3f", nullptr, nullptr, 1.0f), -1, -1),
    cal_button(11, kCalPanel, {370, 310, 140, 100}, "Calibration\nMeter Speed", kCalLabelOverValue,
               cal_format("%.1f", nullptr, nullptr, 1.0f), -1, -1),
    cal_button(12, kCalPress, {180, 60, 180, 50}, "System Log", kLabelOnlyLayout, {}, kCalSystemLogWindow, -1),
}};

// Boxes 13 to 16 are the units for buttons 8 to 11; they start at y 395, inside panels that end at
// 410. Boxes 15 and 16 share one spot, so "seeds" belongs with button 10 and "RPM" with button 11.
// Box 9 holds mph, and 5 mph reads 8.0 in km/h.
const std::array<TextBoxDescriptor, kSwathCalBoxCount> kSwathCalBoxes = {{
    cal_box(0, nullptr, {5, 194, 530, 96}),
    cal_box(1, "Delay (seconds)", {5, 5, 260, 28}),
    cal_box(2, "Trelix\nRecommendation", {260, 54, 270, 48}),
    cal_framed_box(3, {320, 115, 145, 36}, {}),
    cal_box(4, nullptr, {260, 170, 270, 240}),
    cal_box(5, nullptr, {20, 20, 500, 210}, 18, 12, kWhite, kAlignLeft),
    cal_box(6, "To start or stop seeding SOONER, INCREASE the value.\nTo start or stop seeding LATER, DECREASE the value.",
            {5, 360, 530, 60}),
    cal_box(7, nullptr, {0, 0, 540, 70}, 48, 28),
    cal_box(8, nullptr, {15, 70, 525, 130}, 28, 20, kWhite, kAlignLeft),
    cal_framed_box(9, {548, 193, 80, 32}, cal_format("%.1f", "mph", "km/h", 1.609344f)),
    cal_box(10, "Continue only when Driveline\nand Planting Path are Clear", {89, 220, 362, 70}, 18, 12, kCalYellowText),
    cal_box(11, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, 48, 28,
            kCalYellowText),
    cal_box(12, "Lift and Hold\nAuto-Load Switches\nto Start Process", {210, 230, 320, 130}, 28, 20),
    cal_box(13, "seconds", {30, 395, 140, 24}),
    cal_box(14, "seconds", {200, 395, 140, 24}),
    cal_box(15, "seeds", {370, 395, 140, 24}),
    cal_box(16, "RPM", {370, 395, 140, 24}),
    cal_framed_box(17, {550, 290, 80, 32}, {}),
    cal_box(18, "Note: Errors occurred during Calibration", {20, 10, 500, 40}, 18, 12, kCalYellowText),
}};

}  // namespace Gui
