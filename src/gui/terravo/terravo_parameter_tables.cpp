/*
 * Lays the parameter screen's panels on a grid worked out from a panel index, so positions, styles
 * and formats stay in two small tables. Indices run down a column before moving right, and each
 * panel's place in the array equals the index built into it.
 */
#include "gui/terravo/terravo_parameter_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kTerravoRows = 5;
constexpr int32_t kTerravoRowY[kTerravoRows] = {50, 123, 196, 269, 342};
constexpr int32_t kTerravoPanelHeight = 68;

struct TerravoColumn {
  int32_t x;
  int32_t width;
  int32_t style;
  int32_t layout;
};

constexpr TerravoColumn kTerravoColumns[] = {
    {10, 230, 11, kLabelOnlyLayout}, {250, 140, 11, kLabelOnlyLayout}, {400, 130, 12, 5}};

SettingButtonDescriptor terravo_panel(int32_t index) {
  // Index 7 gives column 7 / 5 = 1 and row 7 % 5 = 2, hence the rectangle {250, 196, 140, 68}.
  const TerravoColumn& column = kTerravoColumns[index / kTerravoRows];
  const Rect rect{column.x, kTerravoRowY[index % kTerravoRows], column.width, kTerravoPanelHeight};
  // Only the third column has another layout, so panels 10 to 14 alone get the label and the
  // number formats.
  const bool population = column.layout != kLabelOnlyLayout;
  TextBoxFormat format{};
  format.scale = 1.0f;
  if (population) {
    format.format = TextArg("%.1f");
    format.format2 = TextArg("%.0f");
  }
  const TextArg label = population ? TextArg(TextSpec{0, "Avg. Pop.", nullptr}) : TextArg();
  return {index, column.style, rect, label, TextArg(), column.layout, format, -1, -1, -1, nullptr, 0};
}

}  // namespace

const std::array<SettingButtonDescriptor, kTerravoParameterPanelCount> kTerravoParameterPanels = {{
    terravo_panel(0),
    terravo_panel(1),
    terravo_panel(2),
    terravo_panel(3),
    terravo_panel(4),
    terravo_panel(5),
    terravo_panel(6),
    terravo_panel(7),
    terravo_panel(8),
    terravo_panel(9),
    terravo_panel(10),
    terravo_panel(11),
    terravo_panel(12),
    terravo_panel(13),
    terravo_panel(14),
}};

const TextBoxDescriptor kTerravoParameterTitle{
    0, TextSpec{0, "Select Parameter", nullptr}, {0, 0, 540, 48}, kAlignCentre, 18, 16, 0, 0, kBoxGrey, kWhite, {}};

}  // namespace Gui
