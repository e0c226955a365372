#include "gui/config_screen/health_check_hub_tables.h"

namespace Gui {

namespace {

constexpr int32_t kHubButtonStyle = 11;
constexpr RgbColor kHubBoxWhite{1, 1, 1};
// Carried by the unframed boxes, not drawn.
constexpr RgbColor kHubBoxGrey{224.0 / 255, 224.0 / 255, 224.0 / 255};
constexpr int32_t kHubUnitsStep = 3;

SettingButtonDescriptor hub_button(int32_t index, int32_t x) {
  return {index, kHubButtonStyle, {x, 20, 166, 190}, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr,
          0};
}

TextBoxDescriptor hub_caption(int32_t id, const char* text, int32_t x) {
  return {id,
          TextSpec{0, text, nullptr},
          {x, 30, 156, 94},
          kAlignCentre,
          28,
          20,
          kHubUnitsStep,
          0,
          kHubBoxGrey,
          kHubBoxWhite,
          {}};
}

// Inside the button, shrinking far enough to show its longest line whole.
TextBoxDescriptor hub_description(int32_t id, const char* text, int32_t x) {
  return {id,
          TextSpec{0, text, nullptr},
          {x, 104, 156, 102},
          kAlignCentre,
          16,
          10,
          kHubUnitsStep,
          0,
          kHubBoxGrey,
          kHubBoxWhite,
          {}};
}

}  // namespace

const std::array<SettingButtonDescriptor, 3> kKRotorHubButtons = {{
    hub_button(0, 10),
    hub_button(1, 186),
    hub_button(2, 362),
}};

const std::array<TextBoxDescriptor, 6> kKRotorHubBoxes = {{
    hub_caption(0, "Voltage\nCurrent\nNo Load", 15),
    hub_description(1, "All kRotor Systems\nTests for Electrical\nShorts and High\nCurrents Under\nNo Load Conditions",
                    15),
    hub_caption(2, "Voltage\nCurrent\nFull Load", 191),
    hub_description(
        3, "All kRotor Systems\nTests for Electrical\nShorts and High\nCurrents Under\nFull Load Conditions", 191),
    hub_caption(4, "Gyro\nAccelerometer", 367),
    hub_description(5, "Tests functionality\nand verifies correct\noperation of the gyro\nand accelerometer", 367),
}};

const std::array<SettingButtonDescriptor, 1> kSingleTestHubButtons = {{hub_button(0, 10)}};

const std::array<TextBoxDescriptor, 2> kVelloxHubBoxes = {{
    hub_caption(0, "Voltage\nCurrent", 15),
    hub_description(1, "All Vellox Systems\n\nTests for Stability\nand Electrical Shorts\nand High Currents", 15),
}};

const std::array<TextBoxDescriptor, 2> kSystemHubBoxes = {{
    hub_caption(0, "Voltage/\nCurrent", 15),
    hub_description(1, "All Systems\n\nTests for Electrical\nShorts and High Currents", 15),
}};

const std::array<TextBoxDescriptor, 2> kInsecticideHubBoxes = {{
    hub_caption(0, "Voltage\nCurrent", 15),
    hub_description(1, "All kRotor Insecticide\nSystems Tests for\nElectrical Shorts and\nHigh Currents", 15),
}};

const std::array<TextBoxDescriptor, 4> kKDoseHubBoxes = {{
    hub_caption(0, "Manual Test", 15),
    hub_description(1, "kDose HD Systems\n\nAllows manually\nsetting rate/speed\nto find Flow Limits", 15),
    hub_caption(2, "Quick Test", 191),
    hub_description(3, "kDose HD Systems\n\nTests for Control\nCapabilities and\nFinds Flow Limits", 191),
}};

}  // namespace Gui
