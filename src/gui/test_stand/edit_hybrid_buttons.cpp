/*
 * Builds the constant table of seven buttons, each from its index, label, rectangle, value format
 * and editor item.
 */
#include "gui/test_stand/edit_hybrid_buttons.h"

namespace Gui {

namespace {

constexpr int32_t kEditHybridButtonStyle = 10;
constexpr int32_t kEditHybridValueLayout = 1;
constexpr int32_t kEditHybridNoItem = -1;

// Fills in what the buttons share, such as the style, the value layout and a scale of 1, so a
// table row holds only what differs.
SettingButtonDescriptor edit_hybrid_button(int32_t index, const char* label, Rect rect, const char* value_format,
                                           int32_t editor_item) {
  TextBoxFormat format{};
  format.format = TextArg(value_format);
  format.scale = 1.0f;
  return {index,       kEditHybridButtonStyle,
          rect,        TextSpec{0, label, nullptr},
          TextArg(),   kEditHybridValueLayout,
          format,      -1,
          editor_item, -1,
          nullptr,     0};
}

}  // namespace

// Rectangles are x, y, width and height with gaps of 2: 0 + 268 + 2 = 270 starts the next button
// across, and 46 + 94 + 2 = 142 the second row.
const std::array<SettingButtonDescriptor, kEditHybridButtonCount> kEditHybridButtons = {{
    edit_hybrid_button(0, "Name", {0, 46, 268, 94}, nullptr, kEditHybridNoItem),
    edit_hybrid_button(1, "Lot Number", {270, 46, 268, 94}, nullptr, 4),
    edit_hybrid_button(2, "Shape", {0, 142, 133, 94}, nullptr, 5),
    edit_hybrid_button(3, "Seeds\nPer Unit", {135, 142, 133, 94}, "%.0f", 7),
    edit_hybrid_button(4, "Seeds Per\nPound", {270, 142, 133, 94}, "%.0f", 8),
    edit_hybrid_button(5, "Pounds\nPer Unit", {405, 142, 133, 94}, "%.0f", 9),
    edit_hybrid_button(6, "Seed Company", {0, 238, 268, 94}, nullptr, kEditHybridNoItem),
}};

}  // namespace Gui
