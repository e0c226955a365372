/*
 * Keeps the control center's fixed layout as compact rows and expands them into the descriptors
 * its widgets are built from. A button row holds just what differs between buttons;
 * down_force_control_buttons() fills in the rest with the same values for each row, while the
 * boxes are written out in full. Position is identity in both tables: the place of a row becomes
 * its index, so the order must match the button and box constants of DownForceControlScreen.
 * Nothing is cached, and each call returns a fresh array by value.
 */
#include "gui/downforce/down_force/down_force_control_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;

// The values 0 to 4 run in the same order as the mode buttons 12 to 16 of the screen, so mode 3
// (Custom) goes with button 15. Reordering one side without the other would pair a mode with the
// wrong label.
constexpr EnumName kControlModeList[] = {{0, "Light\nAutomatic"},
                                         {1, "Standard\nAutomatic"},
                                         {2, "Heavy\nAutomatic"},
                                         {3, "Custom\nAutomatic"},
                                         {4, "Manual"}};

constexpr int32_t kTablePicture = 11;
constexpr int32_t kTablePanel = 12;
constexpr int32_t kTableLabelValue = 1;
constexpr int32_t kTableShortLabelValue = 5;
constexpr int32_t kTableLoadPinCalibrationWindow = 7;
constexpr int32_t kTableDownForceDetailsWindow = 158;
constexpr const char* kTableUpArrowImage = "./images/UpArrowButton.png";
constexpr const char* kTableDownArrowImage = "./images/DownArrowButton.png";
constexpr RgbColor kControlBoxGrey{0.878, 0.878, 0.878};
constexpr int32_t kTableFramedBox = 1;
constexpr int32_t kTableTextOnly = 0;

// The four text pointers may be null, meaning the button has no such part; window is -1 for a
// button that names no window.
struct ControlButtonRow {
  Rect rect;
  int32_t style;
  int32_t layout;
  const char* label;
  const char* suffix;
  const char* format;
  const char* image;
  int32_t window;
};

// Rows are found by position, so a new one needs a matching constant and count. A row left out at
// the end would still compile, zero-filled, with window 0 instead of -1. The lift target buttons
// repeat the down target ones 184 to the right (165 + 184 = 349, 191 + 184 = 375). Several
// rectangles overlap: the five mode buttons share one, and the lift override at x 70 to 202
// crosses the compressor hours at 5 to 137. Which buttons are visible together therefore matters.
constexpr ControlButtonRow kControlRows[kDownForceControlButtons] = {
    {{7, 2, 150, 75}, kTablePanel, kTableShortLabelValue, "Control Mode", nullptr, nullptr, nullptr, -1},
    {{7, 60, 150, 80}, kTablePanel, kTableLabelValue, "Kalvorn\nTarget", nullptr, nullptr, nullptr, -1},
    {{165, 5, 184, 60}, kTablePanel, kLabelOnlyLayout, nullptr, nullptr, nullptr, nullptr, -1},
    {{191, 69, 60, 60}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, kTableUpArrowImage, -1},
    {{263, 69, 60, 60}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, kTableDownArrowImage, -1},
    {{349, 5, 184, 60}, kTablePanel, kLabelOnlyLayout, nullptr, nullptr, nullptr, nullptr, -1},
    {{375, 69, 60, 60}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, kTableUpArrowImage, -1},
    {{447, 69, 60, 60}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, kTableDownArrowImage, -1},
    {{365, 5, 64, 36}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, nullptr, -1},
    {{435, 5, 64, 36}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, nullptr, -1},
    {{155, 99, 64, 36}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, nullptr, -1},
    {{225, 99, 64, 36}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, nullptr, -1},
    {{23, 150, 96, 72}, kTablePicture, kLabelOnlyLayout, "Light\n", "Auto Mode", nullptr, nullptr, -1},
    {{23, 150, 96, 72}, kTablePicture, kLabelOnlyLayout, "Standard\n", "Auto Mode", nullptr, nullptr, -1},
    {{23, 150, 96, 72}, kTablePicture, kLabelOnlyLayout, "Heavy\n", "Auto Mode", nullptr, nullptr, -1},
    {{23, 150, 96, 72}, kTablePicture, kLabelOnlyLayout, "Custom\n", "Auto Mode", nullptr, nullptr, -1},
    {{23, 150, 96, 72}, kTablePicture, kLabelOnlyLayout, "Manual\n", "Mode", nullptr, nullptr, -1},
    {{5, 235, 132, 90}, kTablePanel, kTableLabelValue, "Compressor\nHours", nullptr, "%.1f", nullptr, -1},
    {{137, 235, 132, 90}, kTablePanel, kTableLabelValue, "Compressor\nDuty Cycle", nullptr, "%.0f", nullptr, -1},
    {{269, 235, 132, 90}, kTablePanel, kTableLabelValue, "Compressor\nAir Temp", nullptr, "%.0f", nullptr, -1},
    {{401, 235, 132, 90}, kTablePanel, kTableLabelValue, "Compressor\nVoltage", nullptr, "%.1f", nullptr, -1},
    {{401, 329, 132, 90}, kTablePanel, kTableLabelValue, "Auto Control\nHours", nullptr, "%.1f", nullptr, -1},
    {{70, 235, 132, 90}, kTablePanel, kTableLabelValue, "Lift Force\nTarget", nullptr, nullptr, nullptr, -1},
    {{5, 250, 60, 60}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, kTableUpArrowImage, -1},
    {{207, 250, 60, 60}, kTablePicture, kLabelOnlyLayout, nullptr, nullptr, nullptr, kTableDownArrowImage, -1},
    {{419, 342, 96, 72}, kTablePicture, kLabelOnlyLayout, "Row Unit\nLoad Sensor\nCalibration", nullptr, nullptr, nullptr,
     kTableLoadPinCalibrationWindow},
    {{287, 342, 96, 72}, kTablePicture, kLabelOnlyLayout, "Downforce\nDetails", nullptr, nullptr, nullptr,
     kTableDownForceDetailsWindow},
};

// Maps a null label to an empty TextArg, so that no TextSpec is built around a null pointer.
TextArg table_spec_or_none(const char* text) { return text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(); }

}  // namespace

// The extern declaration in the header gives this const external linkage; without that include it
// would be private to this file and users elsewhere would not link.
const veltrin::config::EnumNameMap kControlModeListNames{kControlModeList};

// Starts from value-initialised descriptors and overwrites every one of them in table order.
std::array<SettingButtonDescriptor, kDownForceControlButtons> down_force_control_buttons() {
  std::array<SettingButtonDescriptor, kDownForceControlButtons> rows{};
  for (int i = 0; i < kDownForceControlButtons; ++i) {
    const ControlButtonRow& r = kControlRows[i];
    // Just the first field differs between buttons: the number format, such as "%.1f" for the
    // compressor hours, or an empty TextArg where the row has none.
    const TextBoxFormat format{r.format != nullptr ? TextArg(r.format) : TextArg(), TextArg(), 0.0f, 1.0f, TextArg(),
                               TextArg(), TextArg()};
    // The initialiser is positional, so it depends on the field order of SettingButtonDescriptor.
    // The last value follows the image: 1 for the up arrow of row 3, 0 for row 0, which has no
    // picture.
    rows[static_cast<std::size_t>(i)] = {i,        r.style, r.rect, table_spec_or_none(r.label), table_spec_or_none(r.suffix),
                                         r.layout, format,  r.window, -1,                  0,
                                         r.image,  r.image != nullptr ? 1 : 0};
  }
  return rows;
}

// Boxes 0 and 2 carry fixed captions; 1, 3 and 4 start empty and get their text at run time. Each
// value box is centred under its caption: 160 + 92 and 207 + 45 both give 252.
std::array<TextBoxDescriptor, kDownForceControlBoxes> down_force_control_boxes() {
  return {{
      {0, TextSpec{0, "Down Force Target", nullptr}, {160, 2, 184, 24}, kAlignCentre, 14, 12, 0, kTableTextOnly, kBoxGrey,
       kWhite, {}},
      {1, TextArg(), {207, 29, 90, 28}, kAlignCentre, 16, 14, 0, kTableFramedBox, kControlBoxGrey, kBlack, {}},
      {2, TextSpec{0, "Lift Force Target", nullptr}, {344, 2, 184, 24}, kAlignCentre, 14, 12, 0, kTableTextOnly, kBoxGrey,
       kWhite, {}},
      {3, TextArg(), {391, 29, 90, 28}, kAlignCentre, 16, 14, 0, kTableFramedBox, kControlBoxGrey, kBlack, {}},
      {4, TextArg(), {5, 322, 277, 72}, kAlignCentre, 16, 14, 0, kTableTextOnly, kBoxGrey, kWhite, {}},
  }};
}

}  // namespace Gui
