/*
 * Builds the five offset buttons from one helper that varies only the index, the height on the
 * screen and the label, so they share size, style and number format.
 */
#include "gui/gps_swath/gps/gps_offset_check_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kOffsetCheckStyle = 11;
constexpr float kOffsetCheckCentimetresPerInch = 2.54f;

SettingButtonDescriptor offset_check_button(int32_t index, int32_t y, const char* label) {
  // Values print without decimals, and the factor turns inches into centimetres: 10 in corresponds
  // to 25.4 cm, printed as 25.
  const TextBoxFormat format{TextArg("%.0f"),
                             {},
                             0.0f,
                             kOffsetCheckCentimetresPerInch,
                             TextArg(TextSpec{0, " in", nullptr}),
                             TextArg(TextSpec{0, " cm", nullptr}),
                             {}};
  return {index,  kOffsetCheckStyle, {20, y, 96, 78}, TextSpec{0, label, nullptr}, TextArg(), kGpsOffsetCheckLayout,
          format, -1,                -1,              -1,                          nullptr,   0};
}

}  // namespace

const std::array<SettingButtonDescriptor, kGpsOffsetCheckButtonCount> kGpsOffsetCheckButtons = {{
    offset_check_button(0, 55, "Seed Exit 1"),
    offset_check_button(1, 55, "Pivot"),
    offset_check_button(2, 138, "Forward"),
    offset_check_button(3, 221, "Seed Exit 1"),
    offset_check_button(4, 345, "Center"),
}};

}  // namespace Gui
