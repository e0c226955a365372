/*
 * Holds the constant data of a settings screen: a grid of buttons, the boxes beside and over it,
 * and the lists of option names. Small builder functions fill the long descriptors, so that each
 * table line states only what differs. A button's index sets both its identity and its place in
 * the grid, while the boxes have fixed rectangles that must be kept in line with the grid by hand.
 * The option lists are reached through an array of pointers whose order is part of the interface.
 */
#include "gui/planter_setup/advanced/advanced_configuration_tables.h"

#include "config/text/enum_names/enum_names.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;

constexpr int32_t kAdvancedButtonStyle = 10;
constexpr int32_t kAdvancedColumns = 4;
constexpr int32_t kAdvancedColumnPitch = 135;
// Each pitch is 2 pixels more than the button's size, which leaves a narrow gap between buttons.
constexpr int32_t kAdvancedRowPitch = 96;
constexpr int32_t kAdvancedFirstRowY = 46;
constexpr int32_t kAdvancedButtonWidth = 133;
constexpr int32_t kAdvancedButtonHeight = 94;
constexpr int32_t kAuxSensorsWindow = 89;
constexpr RgbColor kAdvancedYellow{1, 1, 0};
constexpr EnumName kForceRmc[] = {{0, "Normal"}, {1, "Force RMC"}};
constexpr EnumName kBadCorrectionSpeed[] = {{0, "Use Calc'd Speed"}, {1, "Disabled"}, {2, "Use GPS Speed"}};

// A null label: none. Editor items go in the second value.
SettingButtonDescriptor advanced_button(int32_t index, const char* label, int32_t layout, const char* value_format,
                                        int32_t window, int32_t editor_item) {
  // The index fills the grid row by row: index 6 is column 2 of row 1, so x = 270 and y = 46 + 96
  // = 142.
  const Rect rect{(index % kAdvancedColumns) * kAdvancedColumnPitch,
                  kAdvancedFirstRowY + (index / kAdvancedColumns) * kAdvancedRowPitch, kAdvancedButtonWidth,
                  kAdvancedButtonHeight};
  TextBoxFormat format{};
  format.format = TextArg(value_format);
  // The braces above zero the other fields, so the scale has to be set to 1 explicitly.
  format.scale = 1.0f;
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, kAdvancedButtonStyle, rect, text, TextArg(), layout, format, window, editor_item, -1, nullptr, 0};
}

// A button that opens neither a window nor an editor; -1 stands for none in both places.
SettingButtonDescriptor advanced_label(int32_t index, const char* label) {
  return advanced_button(index, label, kLabelOnlyLayout, nullptr, -1, -1);
}

SettingButtonDescriptor advanced_editor(int32_t index, const char* label, int32_t layout, const char* value_format,
                                        int32_t editor_item) {
  return advanced_button(index, label, layout, value_format, -1, editor_item);
}

TextBoxDescriptor advanced_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font, RgbColor fg) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, 0, kBoxGrey, fg, {}};
}

// Unlike advanced_box, this fixes the font sizes and the black text and leaves the background to
// the caller, so that a box can stand out in yellow.
TextBoxDescriptor advanced_value_box(int32_t id, const char* text, Rect rect, RgbColor bg) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, 16, 14, 0, 1, bg, kBlack, {}};
}

}  // namespace

// Each entry's first argument must equal its position, since the builder derives the rectangle
// from it. Places 0, 10 and 11 have no label. The extern declaration in the header gives these
// tables external linkage; a const at namespace scope would otherwise be local to its source file.
const std::array<SettingButtonDescriptor, kAdvancedConfigurationButtonCount> kAdvancedConfigurationButtons = {{
    advanced_label(0, nullptr),
    advanced_editor(1, "Bad GPS\nCorrection", 1, nullptr, 2),
    advanced_editor(2, "Simulated\nSpeed", 1, "%.2f", 5),
    advanced_editor(3, "Simulated\nGPS Data", 1, nullptr, 7),
    advanced_label(4, "Switch to\nCalvex\nUltra Mode"),
    advanced_button(5, "Aux\nSensors", kLabelOnlyLayout, nullptr, kAuxSensorsWindow, -1),
    advanced_editor(6, "Language", 4, nullptr, 8),
    advanced_label(7, "Enable\nRemote\nSupport"),
    advanced_editor(8, "Pass Closure\n Mode", 1, nullptr, 10),
    advanced_editor(9, "Show\nPass Lines", 1, nullptr, 11),
    advanced_label(10, nullptr),
    advanced_label(11, nullptr),
    advanced_label(12, "Reboot\nDisplay\nUnit"),
    advanced_label(13, "Restart\nApplication"),
    advanced_label(14, "Restart\nComm"),
    advanced_label(15, "Repair\nData\nStorage"),
}};

// The value boxes start at x 550, right of the grid, whose last column ends at 405 + 133 = 538.
// Their y is 6 pixels below the top of a button row: 148, 244 and 340 against 142, 238 and 334.
// Boxes 0 and 3 share one rectangle, so showing both would put one on top of the other.
const std::array<TextBoxDescriptor, kAdvancedConfigurationBoxCount> kAdvancedConfigurationBoxes = {{
    advanced_value_box(0, "ON", {550, 340, 80, 32}, kAdvancedYellow),
    advanced_value_box(1, "Normal", {550, 148, 80, 32}, kBoxGrey),
    advanced_value_box(2, "Calc", {550, 244, 80, 32}, kBoxGrey),
    advanced_value_box(3, "Normal", {550, 340, 80, 32}, kBoxGrey),
    advanced_box(4, "Motor Drive Password", {1, 51, 540, 48}, 28, 20, kWhite),
    advanced_box(5, "Caution:", {266, 111, 270, 32}, 48, 28, kAdvancedYellow),
    advanced_box(6,
                 "By Enabling this feature,\nthe motors WILL drive\nwhen the simulated GPS is\nenabled without the\n"
                 "AutoLoad switches being\nheld up.\n\nConsider all safety\nconcerns.\n\nIn order to stop motors,\n"
                 "toggle down the Master\nPlant switch.",
                 {266, 151, 270, 330}, 18, 16, kWhite),
}};

// Only wraps the array above, which has static storage and so outlives the map.
const veltrin::config::EnumNameMap kForceRmcNames{kForceRmc};
const veltrin::config::EnumNameMap kBadCorrectionSpeedNames{kBadCorrectionSpeed};

// The position in this array is what identifies a list, so the entries must not be reordered on
// their own.
const std::array<const veltrin::config::EnumNameMap*, kAdvancedConfigurationOptionListCount>
    kAdvancedConfigurationOptionLists = {{
        &veltrin::config::kPassClosureModeNames,
        &kForceRmcNames,
        &veltrin::config::kGpsPrimaryPacketNames,
        &kBadCorrectionSpeedNames,
    }};

}  // namespace Gui
