// Text slots, geometry, flags, colours and texts of a text box.
#include "gui/widgets/text_box.h"

#include <gtk/gtk.h>

#include <string>
#include <utility>

namespace Gui {

namespace {

bool is_empty_arg(const TextArg& arg) { return arg == TextArg(); }

// The argument, or the empty plain text when it has neither a plain text
// nor a message id.
TextArg text_or_blank(const TextArg* arg) {
  // A missing argument becomes an empty text, so a null suffix in set_text clears the previous
  // suffix.
  if (arg == nullptr || (arg->plain_text() == nullptr && arg->text_spec().message_id == nullptr)) return TextArg("");
  return *arg;
}

}  // namespace

void TextBox::TextSlot::set(const TextArg& t) {
  if (t == arg_) return;
  changed_ = true;
  if (t.translatable()) {
    arg_ = t;
    return;
  }
  // t may point into copy_, so the new string is built in full before copy_ is replaced.
  std::string copy = t.plain_text() != nullptr ? t.plain_text() : "";
  copy_ = std::move(copy);
  // Made only after the move, because the argument has to refer to the characters copy_ now holds.
  arg_ = copy_.empty() ? TextArg() : TextArg(copy_.c_str());
}

const char* TextBox::TextSlot::text() { return arg_.text(); }

bool TextBox::TextSlot::empty() const { return is_empty_arg(arg_); }

// Reads and clears in one step, so a change is reported once.
bool TextBox::TextSlot::take_changed() { return std::exchange(changed_, false); }

void TextBox::set_geometry(const Rect* parent, const Rect* rect, int halign, int font_size, int min_font_size,
                           int suffix_shrink) {
  set_rect(parent, rect);
  // Narrowing turns -1 into 255, which is kAlignLeft.
  halign_ = static_cast<uint8_t>(halign);
  font_size_ = static_cast<uint8_t>(font_size);
  min_font_size_ = static_cast<uint8_t>(min_font_size);
  suffix_shrink_ = static_cast<int8_t>(suffix_shrink);
}

void TextBox::set_rect(const Rect* parent, const Rect* rect) {
  const Rect given = rect != nullptr ? *rect : Rect{};
  // For a parent at (100, 50) sized 200 by 100, a rectangle at (150, 10) sized 80 by 20 lands at
  // (250, 60) and is cut to 50 by 20.
  rect_ = parent != nullptr ? placed_in(*parent, given) : given;
  invalidate();
}

void TextBox::set_fonts(int font_size, int min_font_size, int suffix_shrink) {
  font_size_ = static_cast<uint8_t>(font_size);
  min_font_size_ = static_cast<uint8_t>(min_font_size);
  suffix_shrink_ = static_cast<int8_t>(suffix_shrink);
  invalidate();
}

void TextBox::set_hidden(bool hidden) {
  const uint8_t flag = hidden ? 1 : 0;
  // Hiding needs the redraw as well, to clear what the box had drawn; queue_redraw does not look
  // at the flag.
  if (flag != hidden_) queue_redraw();
  hidden_ = flag;
}

void TextBox::show() { set_hidden(false); }

void TextBox::set_valid() {
  // The layout goes stale only on a real change of validity, so repeated calls cost no redraw.
  if (valid_ == 0) {
    invalidate();
    queue_redraw();
  }
  valid_ = 1;
}

void TextBox::set_invalid() {
  if (valid_ == 1) {
    invalidate();
    queue_redraw();
  }
  valid_ = 0;
}

void TextBox::redraw(GtkWidget* widget) {
  if (widget != nullptr) widget_ = widget;
  queue_redraw();
}

Point TextBox::line_position(int i) const {
  // A stale layout has no usable positions; line, by contrast, still returns the lines of the last
  // layout.
  if (layout_valid_ == 0 || i < 0 || i >= line_count_ || static_cast<std::size_t>(i) >= line_pos_.size()) return {};
  return line_pos_[static_cast<std::size_t>(i)];
}

void TextBox::set_appearance(int style, int border, int strike, RgbColor bg, RgbColor fg) {
  const auto new_style = static_cast<uint8_t>(style);
  // Compared before the fields are overwritten, and with the style already narrowed to the form in
  // which it is stored. The layout stays valid, since only the look changes.
  if (widget_ != nullptr && (new_style != style_ || bg != bg_ || fg != fg_)) queue_redraw();
  style_ = new_style;
  border_ = static_cast<uint8_t>(border);
  strike_ = static_cast<uint8_t>(strike);
  bg_ = bg;
  fg_ = fg;
}

// Keeps style and border but clears strike.
void TextBox::set_colors(RgbColor bg, RgbColor fg) { set_appearance(style_, border_, 0, bg, fg); }

void TextBox::set_style_colors(int style, RgbColor bg, RgbColor fg) { set_appearance(style, style, 0, bg, fg); }

void TextBox::set_style_border_colors(int style, int border, RgbColor bg, RgbColor fg) {
  set_appearance(style, border, 0, bg, fg);
}

void TextBox::set_alternate_colors(RgbColor alt_bg, RgbColor alt_fg) { set_alternate_colors(0, alt_bg, alt_fg); }

// Queues no redraw itself, so the new pair appears when the box is next drawn.
void TextBox::set_alternate_colors(int strike_placeholder, RgbColor alt_bg, RgbColor alt_fg) {
  alt_bg_ = alt_bg;
  alt_fg_ = alt_fg;
  alt_colors_ = 1;
  strike_placeholder_ = static_cast<uint8_t>(strike_placeholder);
}

void TextBox::set_text(GtkWidget* widget, const TextArg* text, const TextArg* suffix) {
  clear_value_flags();
  if (widget != nullptr) widget_ = widget;
  suffix_.set(text_or_blank(suffix));
  text_.set(text_or_blank(text));
  // Both flags are taken before the test. Calling take_changed inside the || would skip the suffix
  // whenever the text had changed, and leave its flag set for a later call.
  const bool text_changed = text_.take_changed();
  const bool suffix_changed = suffix_.take_changed();
  if (text_changed || suffix_changed) {
    invalidate();
    queue_redraw();
  }
}

void TextBox::append_text(GtkWidget* widget, const char* text) {
  clear_value_flags();
  if (widget != nullptr) widget_ = widget;
  if (text != nullptr) {
    const char* current = text_.empty() ? nullptr : text_.text();
    // The joined text is stored as plain text, so a translated text stays in the language it had
    // when something was appended.
    std::string joined = current != nullptr ? current : "";
    joined += text;
    text_.set(TextArg(joined.c_str()));
  }
  const char* current_suffix = suffix_.empty() ? nullptr : suffix_.text();
  // Copied because the pointer belongs to the slot about to be set. A translated suffix becomes
  // plain text here too, even when the text to append is null.
  const std::string suffix_copy = current_suffix != nullptr ? current_suffix : "";
  suffix_.set(TextArg(suffix_copy.c_str()));
  const bool text_changed = text_.take_changed();
  const bool suffix_changed = suffix_.take_changed();
  if (text_changed || suffix_changed) {
    invalidate();
    queue_redraw();
  }
}

bool TextBox::has_text() {
  if (text_.empty()) return false;
  const char* shown = text_.text();
  // A slot can hold an argument and still show nothing, so the shown characters decide.
  return shown != nullptr && shown[0] != '\0';
}

const char* TextBox::text() { return has_text() ? text_.text() : nullptr; }

void append_shown_text(TextBox& box, std::vector<std::string>* texts) {
  // A skipped box adds no entry at all, so joined_texts gets no blank between separators from it.
  if (box.hidden() || box.rect().empty() || !box.has_text()) return;
  std::string shown = box.text();
  if (const char* suffix = box.suffix()) shown += suffix;
  texts->push_back(std::move(shown));
}

std::string joined_texts(const std::vector<std::string>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += " | ";
    joined += texts[i];
  }
  return joined;
}

void TextBox::set_format(const char* format, const char* format2, float scale, float threshold,
                         const TextArg& units_text, const TextArg& alt_units_text, const TextArg& placeholder) {
  // Only the pointers are kept, so both format strings must outlive their use by the box.
  format_ = format;
  format2_ = format2;
  scale_ = scale;
  threshold_ = threshold;
  units_text_ = units_text;
  alt_units_text_ = alt_units_text;
  placeholder_ = placeholder;
  clear_value_flags();
  suffix_.set(TextArg());
  text_.set(placeholder_);
  // The redraw below is unconditional; taking the flags keeps the next set_text from mistaking
  // this change for its own.
  text_.take_changed();
  suffix_.take_changed();
  invalidate();
  queue_redraw();
}

void TextBox::set_format(const TextBoxFormat& value_format) {
  set_format(value_format.format.text(), value_format.format2.text(), value_format.scale, value_format.threshold,
             value_format.units_text, value_format.alt_units_text, value_format.placeholder);
}

void TextBox::setup(const Rect* parent, const Rect* rect, int style, int halign, int font_size, int min_font_size,
                    int suffix_shrink, RgbColor bg, RgbColor fg, const char* format, const char* format2,
                    float threshold, float scale, const char* units, const char* alt_units, const char* placeholder) {
  set_geometry(parent, rect, halign, font_size, min_font_size, suffix_shrink);
  set_appearance(style, style, 0, bg, fg);
  // Scale goes before threshold here, the reverse of this method's own parameters; both are
  // floats, so a mix-up would compile.
  set_format(format, format2, scale, threshold, TextArg(units), TextArg(alt_units), TextArg(placeholder));
}

void TextBox::apply(const TextBoxDescriptor& row, const Rect* parent) {
  set_appearance(row.style, row.style, 0, row.bg, row.fg);
  set_format(row.value_format);
  set_geometry(parent, &row.rect, row.halign, row.font_size, row.min_font_size, row.suffix_shrink);
  const char* initial = row.text.text();
  // Has to follow set_format, which puts the placeholder in the text slot. A row with an empty
  // text leaves that placeholder showing.
  if (initial != nullptr && initial[0] != '\0') set_text(nullptr, &row.text, nullptr);
}

const std::string& TextBox::line(int i) const {
  // Static, so the reference returned for a line out of range stays valid after the call.
  static const std::string no_line;
  if (i < 0 || i >= line_count_ || static_cast<std::size_t>(i) >= lines_.size()) return no_line;
  return lines_[static_cast<std::size_t>(i)];
}

void TextBox::queue_redraw() const {
  if (widget_ == nullptr || rect_.w + 2 <= 0 || rect_.h + 2 <= 0) return;
  // One pixel more on each side: a box at (10, 20) sized 100 by 30 asks for (9, 19) sized 102 by
  // 32.
  gtk_widget_queue_draw_area(widget_, rect_.x - 1, rect_.y - 1, rect_.w + 2, rect_.h + 2);
}

}  // namespace Gui
