// Drawing the three keyboards: keys placed left to right in table order,
// each as its kind's picture with its label centred on it, and each key's
// touch rectangle stored for the presses.
#include <cairo.h>
#include <gtk/gtk.h>

#include <array>
#include <cstddef>

#include "gui/keyboard/key_images.h"
#include "gui/keyboard/key_tables.h"
#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

// How a keyboard places its keys. A key's left edge x gives its centre
// x + margin + width / 2; its touch rectangle is the row's height tall and
// margin wider than the key on each side, and the next key starts there.
struct KeyboardGeometry {
  int rows;
  int row_height;
  int margin;
  int image_rise;  // picture top above the key's centre
};

constexpr KeyboardGeometry kFullGeometry{5, 48, 2, 22};
constexpr KeyboardGeometry kNumberGeometry{4, 80, 4, 36};
constexpr KeyboardGeometry kDigitGeometry{4, 76, 2, 36};

constexpr std::array<int, 5> kFullRowOffsets = {0, 22, 33, 0, 0};
constexpr int kNumberPadLeft = 60;
constexpr int kDigitPadWidth = 224;

void draw_key_face(cairo_t* cr, int kind, int image_x, int image_y, int centre_x, int centre_y, const char* label,
                   int font_size) {
  cairo_surface_t* image = key_image(kind);
  if (image != nullptr) {
    cairo_set_source_surface(cr, image, image_x, image_y);
    cairo_paint(cr);
  }
  cairo_set_font_face(cr, text_font_face(cr));
  cairo_set_font_size(cr, font_size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, label, &extents);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, centre_x - extents.width / 2, centre_y + extents.height / 2);
  cairo_show_text(cr, label);
}

// The touch rectangles follow the widget to its place in its parent.
Point keyboard_touch_offset(GtkWidget* widget) {
  if (widget == nullptr) return {};
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  if (allocation.x <= 0 || allocation.y <= 0) return {};
  GtkAllocation parent{};
  if (GtkWidget* parent_widget = gtk_widget_get_parent(widget)) gtk_widget_get_allocation(parent_widget, &parent);
  return {allocation.x - parent.x, allocation.y - parent.y};
}

void draw_keys(cairo_t* cr, GtkWidget* widget, std::span<KeyboardKey> keys, const KeyboardGeometry& geometry,
               const Rect& rect, bool capitals, int (*row_start)(const Rect& rect, int row)) {
  const Point offset = keyboard_touch_offset(widget);
  cairo_save(cr);
  int row = -1;
  int x = 0;
  for (KeyboardKey& key : keys) {
    if (key.row != row) {
      row = key.row;
      x = row_start(rect, row);
    }
    const int width = key_width(key.kind);
    const int centre_x = x + geometry.margin + width / 2;
    const int centre_y = row * geometry.row_height + geometry.row_height / 2 +
                         (rect.h - geometry.rows * geometry.row_height) / 2 + rect.y;
    const int left = centre_x - width / 2;
    draw_key_face(cr, key.kind, left, centre_y - geometry.image_rise, centre_x, centre_y,
                  capitals ? key.label_shifted : key.label, static_cast<int>(key.label_scale * 16));
    key.hit_x = left - geometry.margin + offset.x;
    key.hit_y = centre_y - geometry.row_height / 2 + offset.y;
    key.hit_w = width + 2 * geometry.margin;
    key.hit_h = geometry.row_height;
    x += width + 2 * geometry.margin;
  }
  cairo_restore(cr);
}

// Draws on cr, or without one on the widget's window over a dark green
// fill of the area.
void draw_keyboard(cairo_t* cr, GtkWidget* widget, std::span<KeyboardKey> keys, const KeyboardGeometry& geometry,
                   const Rect& rect, bool capitals, int (*row_start)(const Rect& rect, int row)) {
  if (cr != nullptr) {
    draw_keys(cr, widget, keys, geometry, rect, capitals, row_start);
    return;
  }
  GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
  if (window == nullptr) return;
  cairo_t* own = gdk_cairo_create(window);
  cairo_set_antialias(own, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(own, 9 / 255.0, 100 / 255.0, 33 / 255.0);
  cairo_rectangle(own, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(own);
  draw_keys(own, widget, keys, geometry, rect, capitals, row_start);
  cairo_destroy(own);
}

int full_row_start(const Rect& rect, int row) { return rect.x + kFullRowOffsets[static_cast<std::size_t>(row)]; }
int number_row_start(const Rect& rect, int /*row*/) { return rect.x + kNumberPadLeft; }
int digit_row_start(const Rect& rect, int /*row*/) { return rect.x + (rect.w - kDigitPadWidth) / 2; }

}  // namespace

void draw_full_keyboard(GtkWidget* widget, int setting_id, cairo_t* cr, const Rect* rect) {
  KeyboardState& state = keyboard_state();
  if (widget != state.widget || setting_id != state.setting_id) {
    // A fresh text starts with a capital, with Caps Lock on or off.
    state.shift = state.caps_lock == 0 ? 1 : 0;
    state.widget = widget;
    state.setting_id = setting_id;
  }
  Rect area;
  if (rect != nullptr) {
    area = *rect;
  } else if (widget != nullptr) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    area = {0, 0, allocation.width, allocation.height};
  } else {
    return;
  }
  draw_keyboard(cr, widget, keyboard::full_keys(), kFullGeometry, area, keyboard_capitals_on(), full_row_start);
}

void draw_number_pad(GtkWidget* widget, cairo_t* cr, const Rect& rect) {
  keyboard_state().shift = 0;
  keyboard_state().caps_lock = 0;
  draw_keyboard(cr, widget, keyboard::number_keys(), kNumberGeometry, rect, false, number_row_start);
}

void draw_digit_pad(GtkWidget* widget, cairo_t* cr, const Rect& rect) {
  keyboard_state().shift = 0;
  keyboard_state().caps_lock = 0;
  draw_keyboard(cr, widget, keyboard::digit_keys(), kDigitGeometry, rect, false, digit_row_start);
}

void draw_key(int kind, cairo_t* cr, int centre_x, int centre_y, const char* label) {
  cairo_save(cr);
  draw_key_face(cr, kind, centre_x - key_width(kind) / 2, centre_y - 22, centre_x, centre_y, label, 16);
  cairo_restore(cr);
}

}  // namespace Gui
