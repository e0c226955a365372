/*
 * Holds the fixed geometry, fonts and number formats of one planter row's detail page as two
 * tables, built by small helpers that fill in the fields the rows have in common. The screen's
 * constructor hands both tables to its base, and a row's position in its table is the index by
 * which the screen later addresses that button or box. The button table is constant, while the box
 * table is a single array shared by every caller. Box rectangles are laid over button rectangles,
 * so moving a button means moving its boxes too.
 */
#include "gui/home/row_details/row_details_layout.h"

#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"

namespace Gui {

namespace {

constexpr int32_t kFigureStyle = 1;
constexpr int32_t kPlacementAreaStyle = 9;
constexpr int32_t kPictureStyle = 11;
constexpr int32_t kNoLabelLayout = 0;
constexpr int32_t kNoFill = 0;
constexpr int32_t kRowDetailsUnitsStep = 3;
// Carried by every box, not drawn: no box is filled.
constexpr RgbColor kBoxBackground{224.0 / 255, 224.0 / 255, 224.0 / 255};
constexpr RgbColor kBoxText{0, 0, 0};
// Percentages from this show as "100".
constexpr float kFullPercent = 99.95f;

// Namespace objects in one file are initialised in order of definition, so this must stand above
// the button table, whose rows copy it.
const TextBoxFormat kNoFormat{};

SettingButtonDescriptor button(int32_t index, int32_t style, Rect rect, int32_t window, const char* picture) {
  return {index, style, rect, TextArg(), TextArg(), kNoLabelLayout, kNoFormat, window, 0, 0, picture, 0};
}

TextBoxDescriptor box(int32_t id, TextArg text, Rect rect, int32_t halign, int32_t font, int32_t min_font,
                      const TextBoxFormat& format) {
  return {id, text, rect, halign, font, min_font, kRowDetailsUnitsStep, kNoFill, kBoxBackground, kBoxText, format};
}

TextBoxDescriptor label(int32_t id, const char* text, Rect rect, int32_t halign = kAlignCentre, int32_t font = 20,
                        int32_t min_font = 20) {
  return box(id, TextSpec{0, text, nullptr}, rect, halign, font, min_font, kNoFormat);
}

// A null metric_units becomes a default TextArg instead of one made from a null pointer; the
// vacuum box relies on this, having only an inch unit.
TextBoxFormat format(TextArg below, TextArg from, float threshold, float factor, const char* units,
                     const char* metric_units, const char* empty = "--") {
  return {below,         from,           threshold,
          factor,        TextArg(units), metric_units != nullptr ? TextArg(metric_units) : TextArg(),
          TextArg(empty)};
}

// With "%.1f" alone 99.96 would round to "100.0"; the threshold turns it into a plain "100", while
// 99.94 still prints as "99.9".
const TextBoxFormat kPercentFormat = format("%.1f", "100", kFullPercent, 1.0f, "%", "%");

}  // namespace

// The dollar formats are translated.
const TextBoxFormat row_details_loss_imperial =
    format(TextSpec{0, "$%.2f", nullptr}, TextSpec{0, "$%.0f", nullptr}, 99.99f, kPerAcreToPerHectare, "", "");
// Differs from the dollar form only in the missing sign and in using plain strings: two decimals
// below the threshold, whole numbers from it.
const TextBoxFormat row_details_loss_metric = format("%.2f", "%.0f", 99.99f, kPerAcreToPerHectare, "", "");

// Rows follow RowDetailsScreen::Button. The rows with window -1 are exactly those that
// apply_choice handles itself, so changing a window here may need a case changed there. Buttons 9
// to 11 lie inside the area of button 8. The array length is fixed by kRowDetailsButtons: a
// forgotten row would still compile and leave a default one at the end.
const std::array<SettingButtonDescriptor, kRowDetailsButtons> row_details_buttons = {{
    button(0, kFigureStyle, {0, 0, 194, 83}, kLevel2PopulationWindow, nullptr),
    button(1, kFigureStyle, {196, 0, 194, 83}, kLevel2SingulationWindow, nullptr),
    button(2, kFigureStyle, {392, 0, 146, 83}, kLevel2SingulationWindow, nullptr),
    button(3, kFigureStyle, {0, 84, 194, 167}, -1, nullptr),
    button(4, kFigureStyle, {196, 84, 194, 83}, -1, nullptr),
    button(5, kFigureStyle, {392, 84, 146, 83}, -1, nullptr),
    button(6, kFigureStyle, {196, 168, 194, 83}, kLevel2RideQualityWindow, nullptr),
    button(7, kFigureStyle, {392, 168, 146, 83}, kLevel2EconomicLossWindow, nullptr),
    button(8, kPlacementAreaStyle, {0, 252, 538, 176}, -1, nullptr),
    button(9, kPictureStyle, {317, 260, 68, 44}, -1, "./images/RewindArrow.png"),
    button(10, kPictureStyle, {390, 260, 68, 44}, -1, "./images/PlayPauseArrow.png"),
    button(11, kPictureStyle, {463, 260, 68, 44}, -1, "./images/ForwardArrow.png"),
}};

// Rows follow RowDetailsBox. The array is built on the first call and copies formats defined
// above, so no other file's start-up code may call this before they are initialised. The margin's
// lower format is a literal "0" with threshold 0, so a margin of -3 shows as "0". Boxes 17 to 19
// overlap on the speed button; the speed box therefore has "" as its empty text, as "--" would
// land on the state words.
std::array<TextBoxDescriptor, kRowDetailsBoxes>& row_details_boxes() {
  static std::array<TextBoxDescriptor, kRowDetailsBoxes> rows = {{
      label(0, "Population", {5, 1, 184, 32}),
      box(1, TextArg(), {5, 32, 184, 50}, kAlignCentre, 38, 28,
          format("%.1f", "%.0f", 100.0f, kPerAcreToPerHectare, "", "")),
      label(2, "Singulation", {201, 1, 184, 32}),
      box(3, TextArg(), {201, 32, 184, 50}, kAlignCentre, 38, 28, kPercentFormat),
      label(4, "Skips", {399, 4, 66, 36}, kAlignLeft),
      box(5, TextArg(), {465, 4, 70, 36}, kAlignCentre, 20, 20, kPercentFormat),
      label(6, "Mult's", {399, 40, 66, 36}, kAlignLeft),
      box(7, TextArg(), {465, 40, 70, 36}, kAlignCentre, 20, 20, kPercentFormat),
      label(8, "Down Force", {5, 86, 184, 29}),
      label(9, "Avg", {11, 122, 55, 40}, kAlignLeft, 16, 14),
      box(10, TextArg(), {66, 122, 120, 40}, kAlignCentre, 24, 20,
          format("%.0f", {}, 0.0f, kPoundsToKilograms, " lbs", " kg")),
      label(11, "Margin", {11, 164, 55, 40}, kAlignLeft, 16, 14),
      box(12, TextArg(), {66, 164, 120, 40}, kAlignCentre, 24, 20,
          format("0", "%.0f", 0.0f, kPoundsToKilograms, " lbs", " kg")),
      label(13, "Cont", {11, 206, 55, 40}, kAlignLeft, 16, 14),
      box(14, TextArg(), {66, 206, 120, 40}, kAlignCentre, 24, 20, format("%.0f", "100", kFullPercent, 1.0f, "%", "%")),
      label(15, "Vacuum", {201, 85, 184, 32}),
      box(16, TextArg(), {201, 116, 184, 50}, kAlignCentre, 38, 28, format("%.1f", {}, 0.0f, 1.0f, "in", nullptr)),
      box(17, TextArg(), {397, 84, 136, 83}, kAlignCentre, 24, 20, kNoFormat),
      box(18, TextArg(), {397, 84, 136, 30}, kAlignCentre, 18, 16, kNoFormat),
      box(19, TextArg(), {397, 84, 136, 83}, kAlignCentre, 28, 20,
          format("%.1f", {}, 0.0f, kMilesToKilometres, " mph", " km/h", "")),
      label(20, "Good Ride", {201, 169, 184, 32}),
      box(21, TextArg(), {201, 200, 184, 50}, kAlignCentre, 38, 28, format("%.0f", {}, 0.0f, 1.0f, "%", "%")),
      label(22, "Loss/acre", {397, 172, 136, 32}),
      box(23, TextArg(), {397, 204, 136, 45}, kAlignCentre, 28, 20, row_details_loss_imperial),
      label(24, "Seed Placement", {14, 260, 206, 43}, kAlignLeft),
      box(25, TextArg(), {220, 260, 74, 43}, kAlignRight, 28, 20, kPercentFormat),
  }};
  return rows;
}

}  // namespace Gui
