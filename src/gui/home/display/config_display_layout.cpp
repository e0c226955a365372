/*
 * Holds the fixed layout of the display settings screen: a table of setting buttons and a table of
 * text boxes. Small builder functions fill in the descriptor fields that rows have in common, so a
 * row states its place, label and target. A target is either a window to show, an editor item for
 * the selection window, or empty for a button that the screen handles itself.
 */
#include "gui/home/display/config_display_layout.h"

#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int32_t kDisplayButtonStyle = 10;
constexpr int32_t kDisplayLabelOnly = 0;
constexpr int32_t kDisplayLabelAndValue = 1;
constexpr int32_t kDisplayPlainBox = 0;
constexpr int32_t kDisplayBorderedBox = 1;
constexpr int32_t kDisplayDashViewWindow = 71;
constexpr int32_t kDisplaySoundWindow = 173;
constexpr int32_t kDisplayDateTimeWindow = 171;
constexpr int32_t kDisplayTouchCalWindow = 3;
constexpr int32_t kDisplayAdvancedWindow = 70;

// For a window target, item and param carry the window's param1 and param2; for an editor target,
// item is the editor's number and window stays -1. The defaults name neither.
struct DisplayButtonTarget {
  int32_t window = -1;
  int32_t item = -1;
  int32_t param = 0;
};

// A window opened with param1 -1 and param2 -1.
constexpr DisplayButtonTarget display_window_without_params(int32_t window) { return {window, -1, -1}; }
// A window opened with param1 0 and param2 0.
constexpr DisplayButtonTarget display_window_with_zeros(int32_t window) { return {window, 0, 0}; }
// The number must be one that the screen's open_editor() handles; its default branch closes the
// editor.
constexpr DisplayButtonTarget display_editor_item(int32_t number) { return {-1, number, -1}; }

// The descriptor is filled by position, so the order of the values here must follow its fields.
// The label doubles as the translation key, line breaks included.
SettingButtonDescriptor display_button(int32_t index, Rect rect, const char* label, int32_t layout,
                                       TextBoxFormat format, DisplayButtonTarget target) {
  return {index,       kDisplayButtonStyle,
          rect,        TextSpec{0, label, nullptr},
          TextArg(),   layout,
          format,      target.window,
          target.item, target.param,
          nullptr,     0};
}

SettingButtonDescriptor display_label_button(int32_t index, Rect rect, const char* label, DisplayButtonTarget target) {
  return display_button(index, rect, label, kDisplayLabelOnly, {}, target);
}

SettingButtonDescriptor display_value_button(int32_t index, Rect rect, const char* label, DisplayButtonTarget target) {
  return display_button(index, rect, label, kDisplayLabelAndValue, {{}, {}, 0.0f, 1.0f, {}, {}, {}}, target);
}

// The same units text goes into both units fields, so it does not vary between them.
TextBoxFormat display_int_format(TextArg units) { return {TextArg("%d"), {}, 0.0f, 1.0f, units, units, {}}; }

TextBoxDescriptor display_box(int32_t id, TextArg text, Rect rect, int32_t font, int32_t min_font, int32_t style,
                              RgbColor fg, TextBoxFormat format) {
  return {id, text, rect, kAlignCentre, font, min_font, 0, style, kBoxGrey, fg, format};
}

}  // namespace

// A grid of four columns 135 apart and rows 96 apart; buttons of 133 by 94 leave gaps of 2. Button
// 6 sits in column 2, row 1: x = 2 * 135 = 270, y = 46 + 96 = 142. The first argument is the
// button's index and follows the row order. Rows with an empty target open nothing themselves;
// their presses are left to the screen's code.
const std::array<SettingButtonDescriptor, kDisplayButtonCount> config_display_buttons = {{
    display_label_button(0, {0, 46, 133, 94}, "Dashboard\nView", display_window_without_params(kDisplayDashViewWindow)),
    display_label_button(1, {135, 46, 133, 94}, "Sound\nSettings", display_window_with_zeros(kDisplaySoundWindow)),
    display_label_button(2, {270, 46, 133, 94}, "Date/\nTime", display_window_with_zeros(kDisplayDateTimeWindow)),
    display_label_button(3, {405, 46, 133, 94}, "Dashboard\nMinichart\nAuto Scroll",
                         display_editor_item(display_item::kAutoscrollPages)),
    display_button(4, {0, 142, 133, 94}, "Screen\nBrightness", kDisplayLabelAndValue, display_int_format(TextArg("%")),
                   display_window_without_params(kDisplayBrightnessWindow)),
    display_value_button(5, {135, 142, 133, 94}, "Row\nFailure", display_editor_item(display_item::kRowFailure)),
    display_value_button(6, {270, 142, 133, 94}, "Down Force\nMode", display_editor_item(display_item::kDownForceMode)),
    display_value_button(7, {405, 142, 133, 94}, "Units", display_editor_item(display_item::kUnits)),
    display_value_button(8, {0, 238, 133, 94}, "Field\nSummary", display_editor_item(display_item::kSummaryMode)),
    display_button(9, {135, 238, 133, 94}, "Quick Adjust\nPopulation", kDisplayLabelAndValue,
                   display_int_format(TextArg()), display_editor_item(display_item::kPopulationStep)),
    display_value_button(10, {270, 238, 133, 94}, "Quad Map\nZoom", display_editor_item(display_item::kZoom)),
    display_label_button(11, {405, 238, 133, 94}, "Field\nSummary", {}),
    display_label_button(12, {0, 334, 133, 94}, "Calibrate\nTouch\nScreen",
                         display_window_with_zeros(kDisplayTouchCalWindow)),
    display_label_button(13, {135, 334, 133, 94}, "Reboot\nDisplay\nUnit", {}),
    display_value_button(14, {270, 334, 133, 94}, "Streaming\nCoverage", {}),
    display_label_button(15, {405, 334, 133, 94}, "Advanced\nSetup", display_window_with_zeros(kDisplayAdvancedWindow)),
}};

// The mode box and the autoscroll box occupy the same rectangle, so showing both at once would
// draw one over the other. The units text " Seconds" begins with a space to keep it apart from the
// number.
const std::array<TextBoxDescriptor, kDisplayTextBoxCount> config_display_text_boxes = {{
    display_box(kDisplayModeBox, TextArg(), {550, 244, 80, 32}, 16, 14, kDisplayPlainBox, kWhite, {}),
    display_box(
        kDisplayPagesNoteBox,
        TextSpec{0, "Select which charts should be displayed\nduring auto scroll of Dashboard MiniChart", nullptr},
        {1, 56, 540, 56}, 18, 16, kDisplayPlainBox, kWhite, {}),
    display_box(kDisplayAutoscrollBox, TextArg(), {550, 244, 80, 32}, 16, 14, kDisplayBorderedBox, kBlack, {}),
    display_box(kDisplayDelayBox, TextArg(), {550, 340, 80, 32}, 16, 14, kDisplayPlainBox, kWhite,
                display_int_format(TextSpec{0, " Seconds", nullptr})),
}};

}  // namespace Gui
