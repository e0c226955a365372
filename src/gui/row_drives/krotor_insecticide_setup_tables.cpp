#include "gui/row_drives/krotor_insecticide_setup_tables.h"

namespace Gui {

namespace {

using veltrin::config::EnumName;

constexpr int32_t kInsecticideCellStyle = 10;
constexpr int32_t kInsecticideLabelAndValueLayout = 1;
constexpr int32_t kInsecticideRowAdjustWindow = 30;
constexpr int32_t kInsecticideSealedCalibrationWindow = 156;
constexpr float kInsecticideCentimetresPerInch = 2.54f;
constexpr float kInsecticideKilogramsPerPound = 0.4536f;
constexpr int32_t kInsecticideSectionX[] = {1, 179, 358};

constexpr EnumName kInsecticideMeterTypeScreen[] = {
    {0, "VT Standard"}, {1, "Sealed\nHigh Flow"}, {2, "Sealed\nLow Flow"}, {3, "VT Low Flow"}};

TextArg insecticide_text(const char* text) {
  return text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg();
}

struct InsecticideValue {
  const char* format;  // null: none
  const char* units;   // null: none
  const char* metric_units;
  float metric_factor;
  const char* invalid_text;  // null: none
};

constexpr InsecticideValue kInsecticideNoValue{nullptr, nullptr, nullptr, 1.0f, nullptr};
constexpr InsecticideValue kInsecticideText{"%s", nullptr, nullptr, 1.0f, nullptr};
constexpr InsecticideValue kInsecticideMass{"%.2lf", " lbs", " kg", kInsecticideKilogramsPerPound, nullptr};

SettingButtonDescriptor insecticide_button(int32_t index, Rect rect, const char* label, InsecticideValue value,
                                           int32_t window, int32_t item, int32_t param) {
  const TextBoxFormat format{TextArg(value.format),         {}, 0.0f, value.metric_factor, insecticide_text(value.units),
                             insecticide_text(value.metric_units), TextArg(value.invalid_text)};
  const int32_t layout = value.format != nullptr ? kInsecticideLabelAndValueLayout : kLabelOnlyLayout;
  return {index, kInsecticideCellStyle, rect, insecticide_text(label), TextArg(), layout, format, window, item, param,
          nullptr, 0};
}

// Section s (0..2): its header, active rows and calibration mass.
SettingButtonDescriptor insecticide_header(int32_t s) {
  return insecticide_button(4 + s, {kInsecticideSectionX[s], 190, 178, 46}, nullptr, kInsecticideNoValue, -1, 5, s);
}
SettingButtonDescriptor insecticide_active_rows(int32_t s) {
  return insecticide_button(7 + s, {kInsecticideSectionX[s], 238, 178, 94}, "Active Rows", kInsecticideText, -1, 7,
                            s);
}
SettingButtonDescriptor insecticide_cal_mass(int32_t s) {
  return insecticide_button(10 + s, {kInsecticideSectionX[s], 334, 178, 94}, "Cal Mass", kInsecticideMass, -1, 3, s);
}

}  // namespace

const std::array<SettingButtonDescriptor, kKRotorInsecticideSetupButtonCount> kKRotorInsecticideSetupButtons = {{
    insecticide_button(0, {0, 46, 133, 94}, "Meter Type", kInsecticideText, -1, 4, -1),
    insecticide_button(1, {135, 46, 133, 94}, "Row Rate\nAdjustment", kInsecticideText, kInsecticideRowAdjustWindow, 0,
                       -1),
    insecticide_button(2, {270, 46, 133, 94}, "Delivery Offset",
                       InsecticideValue{"%s", " in", " cm", kInsecticideCentimetresPerInch, "--"}, -1, 1, -1),
    insecticide_button(3, {404, 46, 133, 94}, "Sealed\nContainer\nCalibration", kInsecticideText,
                       kInsecticideSealedCalibrationWindow, 0, -1),
    insecticide_header(0),
    insecticide_header(1),
    insecticide_header(2),
    insecticide_active_rows(0),
    insecticide_active_rows(1),
    insecticide_active_rows(2),
    insecticide_cal_mass(0),
    insecticide_cal_mass(1),
    insecticide_cal_mass(2),
}};

const veltrin::config::EnumNameMap kInsecticideMeterTypeScreenNames{kInsecticideMeterTypeScreen};

}  // namespace Gui
