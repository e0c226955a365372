/*
 * Fills in the fields that the setup screens' table rows have in common, so that a table states
 * only position, style and text.
 */
#include "gui/config_screen/setup_screen_tables.h"

#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr int32_t kNoFill = 0;

}  // namespace

SettingButtonDescriptor label_button(int32_t index, int32_t style, Rect rect, const char* label) {
  // A null label must not reach TextSpec as a text, so it becomes an empty TextArg.
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, style, rect, text, TextArg(), kLabelOnlyLayout, TextBoxFormat{}, -1, -1, -1, nullptr, 0};
}

TextBoxDescriptor white_text_box(int32_t id, const char* text, Rect rect, int32_t font, int32_t min_font) {
  return {id, TextSpec{0, text, nullptr}, rect, kAlignCentre, font, min_font, 0, kNoFill, kBoxGrey, kWhite, {}};
}

}  // namespace Gui
