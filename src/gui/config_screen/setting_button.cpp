/*
 * Places, paints and hit-tests a button made of a bevel, a picture and three text boxes. init
 * takes a descriptor row and runs layout(), which turns the layout number and the button's size
 * into box rectangles; a later change of rectangle or alignment places the boxes again. The label
 * box's validity stands for that of the whole button, both for touches and for the veil.
 */
#include "gui/config_screen/setting_button.h"

#include <gtk/gtk.h>

#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"

namespace Gui {

namespace {

constexpr RgbColor kLabelBackground{9 / 255.0, 100 / 255.0, 33 / 255.0};
constexpr RgbColor kVeil{0.5, 0.5, 0.5};
constexpr double kVeilAlpha = 0.4;
constexpr int kDeepBevelStyle = 11;
constexpr int kInsetValueStyle = 12;
// A long label or value shrinks this far before it is cut.
constexpr int kLabelMinFontSize = 11;
constexpr int kValueMinFontSize = 12;

// The boxes of one layout, given the button's size; a box that the layout
// does not show keeps its last rectangle.
struct Placement {
  Rect label;
  Rect value;
  Rect units;
  bool value_shown;
  bool units_shown;
  // Marks the layouts whose value box layout() may inset and shorten to fit the button.
  bool value_fits_button;  // the value box of layouts 1, 5 and 6
};

// Rectangles are relative to the button's top left corner. In layout 2 a button 132 wide gets a
// label 122 wide and value and units boxes 119 wide. An unknown layout number is treated as layout
// 1.
Placement placement(int layout, int w, int h) {
  switch (layout) {
    case 0:
      return {{5, 3, w - 10, h - 6}, {}, {}, false, false, false};
    case 2:
      return {{5, 3, w - 10, 28}, {6, 33, w - 13, 25}, {6, 62, w - 13, 25}, true, true, false};
    case 3:
      return {{5, 1, w - 10, 18}, {6, 21, w - 13, 25}, {6, 50, w - 13, 25}, true, true, false};
    case 4:
      return {{5, 3, w - 10, 28}, {6, 33, w - 13, h - 40}, {}, true, false, false};
    case 5:
      return {{5, 3, w - 10, 28}, {6, 33, w - 13, 25}, {}, true, false, true};
    case 6:
      return {{5, 1, w - 10, 18}, {6, 20, w - 13, 25}, {}, true, false, true};
    case 7:
      return {{5, 3, 123, 44}, {5, 3, w - 10, h - 6}, {}, true, false, false};
    default:  // layout 1
      return {{5, 3, w - 10, 44}, {6, 50, w - 13, 35}, {}, true, false, true};
  }
}

void set_value_geometry(TextBox& box, const Rect& button, const Rect& rect, int halign) {
  box.set_geometry(&button, &rect, halign, 18, kValueMinFontSize, 4);
  box.set_appearance(1, 1, 0, kBoxGrey, kBlack);
}

}  // namespace

SettingButton::SettingButton() = default;

SettingButton::~SettingButton() {
  if (image_ != nullptr) cairo_surface_destroy(image_);
}

// Can run again on the same button: texts, target and picture are then replaced. set_rect already
// lays the boxes out with the old style and layout, so layout() has to run once more after both
// are taken from the row.
void SettingButton::init(const SettingButtonDescriptor& row, const Point* origin) {
  set_rect(row.rect, origin);
  style_ = row.style;
  // A row that starts hidden leaves visible_style_ at its earlier value.
  if (row.style != kHiddenButtonStyle) visible_style_ = row.style;
  layout_ = row.layout;
  layout();
  label_box_.set_format(nullptr, nullptr, 1.0f, 0.0f, TextArg(), TextArg(), TextArg());
  // Translated once here; the label box keeps the translation with the text.
  TextArg label = row.label;
  const char* label_text = label.text();
  // An empty label is skipped, and its suffix with it.
  if (label_text != nullptr && label_text[0] != '\0') label_box_.set_text(nullptr, &label, &row.label_value);
  value_box_.set_format(row.value_format);
  units_box_.set_format(row.value_format);
  value_box_.set_hidden(layout_ == 0);
  units_box_.set_hidden(layout_ != 2 && layout_ != 3);
  target_ = {row.target_window, row.target_item, row.target_param};
  veil_when_invalid_ = row.veil_when_invalid;
  // The button owns its picture, so the one from an earlier init is released before the pointer is
  // cleared.
  if (image_ != nullptr) cairo_surface_destroy(image_);
  image_ = nullptr;
  if (row.image_path == nullptr) return;
  image_ = cairo_image_surface_create_from_png(row.image_path);
  // Cairo reports a failed load through the surface's status, not by a null pointer. Dropping such
  // a surface lets draw_image test for null alone.
  if (cairo_surface_status(image_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image_);
    image_ = nullptr;
  }
}

void SettingButton::layout() {
  Placement place = placement(layout_, rect_.w, rect_.h);
  if (place.value_fits_button) {
    // The inset comes before the height check, which needs the final top and height. In layout 1
    // the box {6, 50, w - 13, 35} becomes {16, 52, w - 33, 31}.
    if (style_ == kInsetValueStyle) {
      place.value = {place.value.x + 10, place.value.y + 2, rect_.w - 33, place.value.h - 4};
    }
    // Shortens a value box that would come within 3 pixels of the bottom edge. In layout 1 on a
    // button 80 high, 50 + 35 + 3 = 88 is too much, so the height becomes 80 - 50 - 7 = 23.
    if (place.value.y + place.value.h + 3 > rect_.h) place.value.h = rect_.h - place.value.y - 7;
  }
  if (style_ == kDeepBevelStyle && place.value.w > 0) place.value.x += 1;
  label_box_.set_geometry(&rect_, &place.label, kAlignCentre, 16, kLabelMinFontSize, 4);
  label_box_.set_appearance(0, 0, 0, kLabelBackground, palette_color(label_colour_));
  // Layouts without a value or units keep the previous rectangle, which value_rect() and
  // units_rect() go on returning.
  if (place.value_shown) value_rect_ = place.value;
  if (place.units_shown) units_rect_ = place.units;
  set_value_geometry(value_box_, rect_, value_rect_, value_align_);
  set_value_geometry(units_box_, rect_, units_rect_, value_align_);
}

void SettingButton::set_rect(const Rect& rect, const Point* origin) {
  rect_ = rect;
  if (origin != nullptr) {
    rect_.x += origin->x;
    rect_.y += origin->y;
  }
  layout();
}

// A null widget changes the style without queuing a redraw, as when a screen is still being built.
void SettingButton::set_style(GtkWidget* widget, int style, int blink) {
  if (style == style_ && blink == blink_flag_) return;
  queue_redraw(widget);
  style_ = style;
  // Remembers the last style that draws, so that hiding a button does not lose it.
  if (style != kHiddenButtonStyle) visible_style_ = style;
  blink_flag_ = blink;
}

void SettingButton::set_label_colour(GtkWidget* widget, int index) {
  // The index is stored because layout() sets the label's colours again from it.
  label_colour_ = index;
  label_box_.set_colors(kLabelBackground, palette_color(index));
  queue_redraw(widget);
}

void SettingButton::set_valid() {
  for (TextBox* box : {&label_box_, &value_box_, &units_box_}) box->set_valid();
}

void SettingButton::set_invalid() {
  for (TextBox* box : {&label_box_, &value_box_, &units_box_}) box->set_invalid();
}

void SettingButton::set_validity(bool valid) {
  if (valid) {
    set_valid();
  } else {
    set_invalid();
  }
}

// The alignment is kept in value_align_, so later layouts stay right-aligned; no method here sets
// it back.
void SettingButton::set_value_align() {
  value_align_ = kAlignRight;
  set_value_geometry(value_box_, rect_, value_rect_, value_align_);
  set_value_geometry(units_box_, rect_, units_rect_, value_align_);
}

void SettingButton::set_widget(GtkWidget* widget) {
  for (TextBox* box : {&label_box_, &value_box_, &units_box_}) box->set_widget(widget);
}

void SettingButton::draw(cairo_t* cr) {
  if (style_ == kHiddenButtonStyle) return;
  draw_button(cr, rect_, style_, blink_flag_);
  draw_image(cr);
  for (TextBox* box : {&label_box_, &value_box_, &units_box_}) box->draw(cr);
  // Drawn last, so that the veil dims the bevel, picture and texts together.
  if (veil_when_invalid_ != 0 && !is_valid()) {
    cairo_set_source_rgba(cr, kVeil.red, kVeil.green, kVeil.blue, kVeilAlpha);
    cairo_rectangle(cr, rect_.x, rect_.y, rect_.w, rect_.h);
    cairo_fill(cr);
  }
}

// Centred; each dimension larger than the button is scaled down to it.
void SettingButton::draw_image(cairo_t* cr) const {
  if (image_ == nullptr) return;
  const int image_w = cairo_image_surface_get_width(image_);
  const int image_h = cairo_image_surface_get_height(image_);
  if (image_w <= 0 || image_h <= 0) return;
  // The axes are scaled separately, so a picture can change its proportions. One of 200 by 50 on a
  // button of 100 by 80 gets scales 0.5 and 1, and is drawn 100 by 50, 15 below the button's top.
  const double scale_x = image_w > rect_.w ? static_cast<double>(rect_.w) / image_w : 1.0;
  const double scale_y = image_h > rect_.h ? static_cast<double>(rect_.h) / image_h : 1.0;
  // Save and restore keep the shift and scale away from the text boxes drawn next.
  cairo_save(cr);
  cairo_translate(cr, rect_.x + (rect_.w - image_w * scale_x) / 2, rect_.y + (rect_.h - image_h * scale_y) / 2);
  cairo_scale(cr, scale_x, scale_y);
  cairo_set_source_surface(cr, image_, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

int SettingButton::hit(const GdkEventButton* event, SettingTarget* target) const {
  const double x = event->x;
  const double y = event->y;
  // With the right and bottom edges left out, two buttons that share an edge cannot both claim a
  // touch. The target is left untouched whenever 0 is returned.
  if (x < rect_.x || x >= rect_.x + rect_.w || y < rect_.y || y >= rect_.y + rect_.h) return 0;
  if (style_ == kHiddenButtonStyle || !is_valid()) return 0;
  if (target != nullptr) *target = target_;
  return 1;
}

void SettingButton::queue_redraw(GtkWidget* widget) const {
  if (widget != nullptr) gtk_widget_queue_draw_area(widget, rect_.x, rect_.y, rect_.w, rect_.h);
}

}  // namespace Gui
