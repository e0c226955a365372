// Placeholder bodies until the text box is built.
#include "gui/widgets/text_box.h"

namespace Gui {

void TextBox::TextSlot::set(const TextArg& t) { arg_ = t; }
const char* TextBox::TextSlot::text() { return arg_.text(); }
bool TextBox::TextSlot::empty() const { return arg_ == TextArg(); }
bool TextBox::TextSlot::take_changed() { return false; }
void TextBox::set_geometry(const Rect*, const Rect* rect, int, int, int, int) { rect_ = rect ? *rect : Rect{}; }
void TextBox::set_rect(const Rect*, const Rect* rect) { rect_ = rect ? *rect : Rect{}; }
void TextBox::set_fonts(int, int, int) {}
void TextBox::set_hidden(bool hidden) { hidden_ = hidden; }
void TextBox::show() { hidden_ = 0; }
void TextBox::set_valid() { valid_ = 1; }
void TextBox::set_invalid() { valid_ = 0; }
void TextBox::redraw(GtkWidget*) {}
Point TextBox::line_position(int) const { return {}; }
void TextBox::set_appearance(int style, int border, int, RgbColor bg, RgbColor fg) {
  style_ = static_cast<uint8_t>(style);
  border_ = static_cast<uint8_t>(border);
  bg_ = bg;
  fg_ = fg;
}
void TextBox::set_colors(RgbColor bg, RgbColor fg) { set_appearance(style_, border_, 0, bg, fg); }
void TextBox::set_style_colors(int style, RgbColor bg, RgbColor fg) { set_appearance(style, style, 0, bg, fg); }
void TextBox::set_style_border_colors(int style, int border, RgbColor bg, RgbColor fg) {
  set_appearance(style, border, 0, bg, fg);
}
void TextBox::set_alternate_colors(RgbColor alt_bg, RgbColor alt_fg) { set_alternate_colors(0, alt_bg, alt_fg); }
void TextBox::set_alternate_colors(int, RgbColor alt_bg, RgbColor alt_fg) {
  alt_bg_ = alt_bg;
  alt_fg_ = alt_fg;
  alt_colors_ = 1;
}
void TextBox::set_text(GtkWidget*, const TextArg* text, const TextArg* suffix) {
  text_.set(text ? *text : TextArg(""));
  suffix_.set(suffix ? *suffix : TextArg(""));
}
void TextBox::append_text(GtkWidget*, const char*) {}
bool TextBox::has_text() { return text_.text() != nullptr && text_.text()[0] != '\0'; }
const char* TextBox::text() { return has_text() ? text_.text() : nullptr; }
void TextBox::set_format(const char*, const char*, float, float, const TextArg&, const TextArg&, const TextArg&) {}
void TextBox::setup(const Rect* parent, const Rect* rect, int style, int halign, int font_size, int min_font_size,
                    int suffix_shrink, RgbColor bg, RgbColor fg, const char*, const char*, float, float, const char*,
                    const char*, const char*) {
  set_geometry(parent, rect, halign, font_size, min_font_size, suffix_shrink);
  set_appearance(style, style, 0, bg, fg);
}
void TextBox::apply(const TextBoxDescriptor&, const Rect*) {}
int TextBox::set_int_value(GtkWidget*, int, int, int32_t) { return 0; }
int TextBox::set_float_value(GtkWidget*, int, int, float) { return 0; }
int TextBox::set_double_value(GtkWidget*, int, double) { return 0; }
void TextBox::dump() {}
void TextBox::layout(cairo_t*) {}
void TextBox::draw(cairo_t*) {}
const std::string& TextBox::line(int) const {
  static const std::string empty;
  return empty;
}
void TextBox::queue_redraw() const {}
int TextBox::finish_value(bool, const std::string*) { return 0; }

}  // namespace Gui
