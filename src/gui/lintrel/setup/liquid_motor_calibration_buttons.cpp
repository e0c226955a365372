/*
 * Defines the one-row button table of a calibration screen: a label-only "Press to Continue"
 * button whose three target fields are all -1, through kNoTarget.
 */
#include "gui/lintrel/setup/liquid_motor_calibration_buttons.h"

#include "gui/config_screen/setup_screen_tables.h"

namespace Gui {

namespace {

constexpr int32_t kNoTarget = -1;

}  // namespace

const std::array<SettingButtonDescriptor, kLiquidMotorCalibrationButtonCount> kLiquidMotorCalibrationButtons = {{
    {0, kPressButtonStyle, {50, 200, 440, 92}, TextSpec{0, "Press to Continue", nullptr}, TextArg(),
     kLabelOnlyLayout, TextBoxFormat{}, kNoTarget, kNoTarget, kNoTarget, nullptr, 0},
}};

}  // namespace Gui
