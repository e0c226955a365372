/*
 * Builds three label-only buttons that differ in height on the screen, label and the window they
 * lead to.
 */
#include "gui/gps_swath/gps/gps_setup_selection_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kGpsSelectionStyle = 11;
constexpr int32_t kGpsTractorModelWindow = 25;
constexpr int32_t kGpsConfigSetupWindow = 23;

SettingButtonDescriptor gps_selection_button(int32_t index, int32_t y, const char* label, int32_t window) {
  // The format is a neutral filler, since this layout shows no value. The window follows it, and
  // -1 there names no window, as for the planter button.
  return {index,  kGpsSelectionStyle, {330, y, 170, 70}, TextSpec{0, label, nullptr}, TextArg(), kLabelOnlyLayout,
          TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}}, window, -1, -1, nullptr, 0};
}

}  // namespace

const std::array<SettingButtonDescriptor, kGpsSetupSelectionButtonCount> kGpsSetupSelectionButtons = {{
    gps_selection_button(0, 40, "Tractor", kGpsTractorModelWindow),
    gps_selection_button(1, 175, "Planter", -1),
    gps_selection_button(2, 310, "GPS\nCommunications", kGpsConfigSetupWindow),
}};

}  // namespace Gui
