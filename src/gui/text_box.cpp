/*
 * Fixes both texts at the moment they are set: each argument is resolved to its shown text and
 * copied, so later reads just return stored strings.
 */
#include "gui/text_box.h"

namespace Gui {

namespace {

// Null becomes an empty string.
std::string shown_text(TextArg& text) {
  const char* shown = text.text();
  return shown != nullptr ? shown : "";
}

}  // namespace

void TextBox::set_text(TextArg label, TextArg value) {
  label_ = shown_text(label);
  value_ = shown_text(value);
}

void TextBox::set_colors(RgbColor text, RgbColor background) {
  text_color_ = text;
  background_color_ = background;
}

void TextBox::set_alternate_colors(RgbColor text, RgbColor background) {
  alternate_text_color_ = text;
  alternate_background_color_ = background;
}

}  // namespace Gui
