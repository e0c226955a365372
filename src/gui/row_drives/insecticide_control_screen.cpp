#include "gui/row_drives/insecticide_control_screen.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr RgbColor kInsecticideControlYellow{1, 1, 0};

// A row of the table: grey background, units drawn 3 smaller, no value
// format; the label, when given, translated now.
TextBoxDescriptor insecticide_control_row(int32_t id, const char* label, Rect rect, int32_t font, int32_t min_font,
                                          int32_t framed, RgbColor text_colour) {
  const TextArg text = label == nullptr ? TextArg() : TextArg(TextSpec{0, label, nullptr}, TextArg::translate_now);
  return {id, text, rect, kAlignCentre, font, min_font, 3, framed, kBoxGrey, text_colour,
          TextBoxFormat{{}, {}, 0.0f, 1.0f, {}, {}, {}}};
}

}  // namespace

std::array<TextBoxDescriptor, kInsecticideControlBoxes>& insecticide_control_text_boxes() {
  static std::array<TextBoxDescriptor, kInsecticideControlBoxes> rows = {{
      insecticide_control_row(0, "Section A", {176, 95, 91, 48}, 28, 20, 0, kWhite),
      insecticide_control_row(1, "Section B", {176, 155, 91, 48}, 28, 20, 0, kWhite),
      insecticide_control_row(2, "Section C", {176, 215, 91, 48}, 28, 20, 0, kWhite),
      insecticide_control_row(3, nullptr, {20, 151, 128, 26}, 16, 14, 1, kBlack),
      insecticide_control_row(4, nullptr, {20, 333, 500, 30}, 16, 14, 0, kWhite),
      insecticide_control_row(5, nullptr, {20, 365, 500, 30}, 16, 14, 0, kWhite),
      insecticide_control_row(6, nullptr, {20, 397, 500, 30}, 16, 14, 0, kWhite),
      insecticide_control_row(7, "No Active Sections", {20, 358, 500, 75}, 20, 20, 0, kInsecticideControlYellow),
  }};
  return rows;
}

ConfigKRotorInsecticideControlScreen::ConfigKRotorInsecticideControlScreen(int32_t window_id)
    : PlaceholderScreen(window_id) {
  set_text_boxes(insecticide_control_text_boxes().data(), boxes_, kInsecticideControlBoxes, 1);
}

void ConfigKRotorInsecticideControlScreen::draw(cairo_t* cr) {
  paint_placeholder_background(cr);
  draw_frame(cr);
  draw_text_boxes(cr);
}

}  // namespace Gui
