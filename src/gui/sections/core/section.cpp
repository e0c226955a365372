/*
 * Keeps a panel's boxes and buttons in arrays parallel to their descriptor tables, so one index
 * names both the row and its widget. Installing a table builds the widgets against the current
 * position; set_position later moves them from the same stored tables, which are referred to and
 * not copied. Drawing and presses walk the same arrays, and a press reaches a derived class
 * through button_pressed.
 */
#include "gui/sections/core/section.h"

namespace Gui {

namespace {

// What a button's layout resets: the style and colours of its boxes.
struct BoxLook {
  int style;
  int border;
  RgbColor bg;
  RgbColor fg;

  explicit BoxLook(const TextBox& box) : style(box.style()), border(box.border()), bg(box.bg()), fg(box.fg()) {}
  void restore(TextBox& box) const { box.set_appearance(style, border, 0, bg, fg); }
};

}  // namespace

Section::Section(int32_t width, int32_t height, std::span<const TextBoxDescriptor> text_boxes)
    : width_(width), height_(height) {
  // The section has no parent and no placement yet, so the boxes are cut to the asked size until
  // set_position runs.
  Section::set_text_boxes(text_boxes);
}

int32_t Section::set_text_boxes(std::span<const TextBoxDescriptor> table) {
  text_box_table_ = table;
  // Skipped rows get an element too, which keeps the indexes equal. Replacing the array destroys
  // the old boxes and invalidates spans taken from text_boxes().
  text_boxes_ = std::make_unique<TextBox[]>(table.size());
  const Rect area = bounds();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!row_in_use(table[i].id, i)) continue;
    text_boxes_[i].set_widget(parent_);
    text_boxes_[i].apply(table[i], &area);
  }
  return static_cast<int32_t>(table.size());
}

int32_t Section::set_setting_buttons(std::span<const SettingButtonDescriptor> table) {
  button_table_ = table;
  buttons_ = std::make_unique<SettingButton[]>(table.size());
  const Point origin{rect_.x, rect_.y};
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!row_in_use(table[i].index, i)) continue;
    buttons_[i].init(table[i], &origin);
    buttons_[i].set_widget(parent_);
  }
  return static_cast<int32_t>(table.size());
}

void Section::set_position(GtkWidget* widget, const Rect& rect) {
  const bool same_parent = widget == nullptr || widget == parent_;
  // placed_ lets the first call through even when its rectangle equals the default one.
  if (placed_ && same_parent && rect == rect_) return;
  if (widget != nullptr) parent_ = widget;
  rect_ = rect;
  placed_ = true;
  place_text_boxes();
  place_buttons();
}

void Section::place_text_boxes() {
  const Rect area = bounds();
  for (std::size_t i = 0; i < text_box_table_.size(); ++i) {
    if (!row_in_use(text_box_table_[i].id, i)) continue;
    TextBox& box = text_boxes_[i];
    box.set_widget(parent_);
    box.set_rect(&area, &text_box_table_[i].rect);
  }
}

void Section::place_buttons() {
  const Point origin{rect_.x, rect_.y};
  for (std::size_t i = 0; i < button_table_.size(); ++i) {
    if (!row_in_use(button_table_[i].index, i)) continue;
    SettingButton& button = buttons_[i];
    // Copied before set_rect and put back after it, because the layout resets the style, border
    // and colours of these boxes.
    const BoxLook label(button.label_box());
    const BoxLook value(button.value_box());
    const BoxLook units(button.units_box());
    button.set_widget(parent_);
    button.set_rect(button_table_[i].rect, &origin);
    label.restore(button.label_box());
    value.restore(button.value_box());
    units.restore(button.units_box());
  }
}

Rect Section::bounds() const { return placed_ ? rect_ : Rect{rect_.x, rect_.y, width_, height_}; }

void Section::press(int32_t x, int32_t y) {
  // Button rectangles include the section's origin, so it is added first: a press at (20, 10) in a
  // section at (100, 50) is tested as (120, 60).
  const int32_t at_x = x + rect_.x;
  const int32_t at_y = y + rect_.y;
  for (std::size_t i = 0; i < button_table_.size(); ++i) {
    if (!row_in_use(button_table_[i].index, i)) continue;
    const SettingButton& button = buttons_[i];
    if (button.style() == kHiddenButtonStyle || !button.rect().holds(at_x, at_y)) continue;
    // Returns right after this call, so the loop reads no button once a handler has replaced them.
    button_pressed(static_cast<int32_t>(i));
    return;
  }
}

void Section::button_pressed(int32_t /*index*/) {}

void Section::draw(cairo_t* cr) {
  for (std::size_t i = 0; i < button_table_.size(); ++i) {
    if (row_in_use(button_table_[i].index, i)) buttons_[i].draw(cr);
  }
  for (std::size_t i = 0; i < text_box_table_.size(); ++i) {
    if (row_in_use(text_box_table_[i].id, i)) text_boxes_[i].draw(cr);
  }
}

}  // namespace Gui
