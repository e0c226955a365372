/*
 * Defines the table of setting buttons and ties it to the screen's own button objects in the
 * constructor. Drawing is the placeholder background followed by the general configuration screen.
 */
#include "gui/downforce/weight_mgmt_control_screen.h"

#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

namespace {

constexpr int32_t kLabelOnlyStyle = 12;
constexpr int32_t kStepButtonStyle = 11;
constexpr int32_t kWeightMgmtAutoSetupWindow = 133;
constexpr int32_t kMaxWeightOffPlanterItem = 17;
constexpr int32_t kReturnAfterEdit = 1;

// A button that shows its label alone; a press opens `window` (-1 none)
// with its item (param2) and param1.
SettingButtonDescriptor weight_mgmt_button(int32_t index, int32_t style, Rect rect, TextArg label,
                                           int32_t window = -1, int32_t item = -1, int32_t param = -1) {
  return {index, style, rect, label, TextArg(), 0, TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}},
          window, item, param, nullptr, 0};
}

}  // namespace

// Each row's index equals its position in the table. Only row 4 names a window; the other five
// keep the -1 defaults, so a press on them opens none.
const std::array<SettingButtonDescriptor, kWeightMgmtControlButtons> weight_mgmt_control_buttons = {{
    weight_mgmt_button(0, kLabelOnlyStyle, {10, 329, 140, 94}, TextSpec{0, "Enabled", nullptr}),
    weight_mgmt_button(1, kLabelOnlyStyle, {170, 313, 140, 52}, TextSpec{0, "Automatic", nullptr}),
    weight_mgmt_button(2, kLabelOnlyStyle, {170, 370, 140, 52}, TextSpec{0, "Manual", nullptr}),
    weight_mgmt_button(3, kStepButtonStyle, {330, 294, 198, 48}, TextSpec{0, "Increase", nullptr}),
    weight_mgmt_button(4, kLabelOnlyStyle, {322, 343, 214, 32}, TextArg("--"), kWeightMgmtAutoSetupWindow,
                       kMaxWeightOffPlanterItem, kReturnAfterEdit),
    weight_mgmt_button(5, kStepButtonStyle, {330, 377, 198, 48}, TextSpec{0, "Decrease", nullptr}),
}};

WeightMgmtControlScreen::WeightMgmtControlScreen(int32_t window_id) : ConfigPlaceholderScreen(window_id) {
  // The table and the buttons go in as bare pointers with one shared count, so both arrays must
  // keep that length.
  set_setting_buttons(weight_mgmt_control_buttons.data(), buttons_, kWeightMgmtControlButtons);
}

void WeightMgmtControlScreen::draw(cairo_t* cr) {
  // The background comes first, as it would cover the buttons otherwise. Naming ConfigScreen
  // passes over the direct base class in the call below.
  paint_placeholder_background(cr);
  ConfigScreen::draw(cr);
}

}  // namespace Gui
