/*
 * Builds the button table of the product setup screen from one short row per cell. hd_button()
 * works out the cell's place from its index and its layout from whether it has a label, and packs
 * format and units into the value format. The screen addresses the cells by index and opens
 * editors by the item number in the last column.
 */
#include "gui/liquid/setup/kdose_hd_product_setup_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kHdCellStyle = 10;
constexpr int32_t kHdLabelAndValueLayout = 1;
// Multipliers from the stored imperial value to the metric one: 10 in shows as 25.4 cm, and 20
// gal/acre as 187.1 liters/hectare.
constexpr float kHdCentimetresPerInch = 2.54f;
constexpr float kHdLitresPerGallon = 3.785412f;
constexpr float kHdLitresPerHectarePerGallonPerAcre = 9.353957f;

struct HdUnits {
  const char* imperial;  // null: none
  const char* metric;
  float metric_factor;
};

constexpr HdUnits kHdNoUnits{nullptr, nullptr, 1.0f};
constexpr HdUnits kHdRate{" gal/acre", " liters/hectare", kHdLitresPerHectarePerGallonPerAcre};

TextArg hd_text(const char* text) { return text != nullptr ? TextArg(TextSpec{0, text, nullptr}) : TextArg(); }

// A null label or format: none. A labelled cell shows its value below the
// label.
SettingButtonDescriptor hd_button(int32_t index, const char* label, const char* format, HdUnits units, int32_t item) {
  // Four cells to a row: index 6 is column 2 of row 1, so x is 270 and y is 107.
  const Rect rect{(index % 4) * 135, (index / 4) * 107, 133, 106};
  const TextBoxFormat value_format{
      TextArg(format), {}, 0.0f, units.metric_factor, hd_text(units.imperial), hd_text(units.metric), {}};
  const int32_t layout = label != nullptr ? kHdLabelAndValueLayout : kLabelOnlyLayout;
  return {index, kHdCellStyle, rect, hd_text(label), TextArg(), layout, value_format, -1, item, -1, nullptr, 0};
}

}  // namespace

// The row order must equal the index, and the item numbers must match the editor constants of the
// screen. Item -1 opens no editor.
const std::array<SettingButtonDescriptor, kKDoseHDProductSetupButtonCount> kKDoseHDProductSetupButtons = {{
    hd_button(0, "Control Style", nullptr, kHdNoUnits, 1),
    hd_button(1, "Application\nNickname", nullptr, kHdNoUnits, 2),
    hd_button(2, "Active Rows", nullptr, kHdNoUnits, 4),
    hd_button(3, "Application\nPosition", "%.1f", HdUnits{" in", "cm", kHdCentimetresPerInch}, 6),
    hd_button(4, "Swath Section\nSetup", nullptr, kHdNoUnits, -1),
    hd_button(5, "Tank Volume", "%.0f", HdUnits{" gal", " liters", kHdLitresPerGallon}, 7),
    hd_button(6, "Pump Style", nullptr, kHdNoUnits, 8),
    hd_button(7, "Placement\nHardware", nullptr, kHdNoUnits, 11),
    hd_button(8, "Target Rate\nMinimum", "%.1f", kHdRate, 13),
    hd_button(9, "Default Rate", "%.1f", kHdRate, 14),
    hd_button(10, "Target Rate\nMaximum", "%.1f", kHdRate, 15),
    hd_button(11, "Tank Mix\nSetup", nullptr, kHdNoUnits, -1),
    hd_button(12, "Flow Rate\nAdjustment", "%d %%", kHdNoUnits, -1),
    hd_button(13, nullptr, nullptr, kHdNoUnits, -1),
    hd_button(14, nullptr, nullptr, kHdNoUnits, -1),
    hd_button(15, nullptr, nullptr, kHdNoUnits, -1),
}};

}  // namespace Gui
