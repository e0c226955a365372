/*
 * Draws the gradient bar and its markers for three tile sizes. gradient_bar_slot turns a size
 * class into an index that picks both the bar's rectangle and its surface, so the two arrays must
 * keep the same order. make has to run before paint shows anything; after that the surfaces are
 * reused until the destructor frees them. The marker functions draw over the bar, at positions
 * gradient_bar_position can supply.
 */
#include "gui/dashboard/tile_base/tile_gradient_bar.h"

#include <cmath>

#include "gui/dashboard/tile_base/scaled_image.h"

namespace Gui {

namespace {

constexpr int kValueMarkerSize = 12;
constexpr int kRowMarkerSize = 7;
constexpr double kBarLineWidth = 2.0;

constexpr std::array<Rect, kGradientBarClasses> kBarRects = {{
    {0, 80, 184, 30},
    {0, 80, 184, 25},
    {0, 80, 154, 25},
}};

// The picture drawn to the bar's size, with its outline and ticks.
cairo_surface_t* make_surface(const char* path, int width, int height) {
  cairo_surface_t* surface = create_scaled_image(path, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kBarLineWidth);
  // A 2-pixel line centred on 1 covers pixels 0 and 1, so the outline lies fully inside the
  // surface.
  cairo_rectangle(cr, 1, 1, width - 2, height - 2);
  // For a 184 x 30 bar the ticks stand at 44, 92 and 138 and run from 22 to 29.
  for (const int x : {width / 4 - 2, width / 2, 3 * width / 4}) {
    cairo_move_to(cr, x, 3 * height / 4);
    cairo_line_to(cr, x, 3 * height / 4 + height / 4);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  return surface;
}

void clip_to(cairo_t* cr, const Rect& rect) {
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_clip(cr);
}

// The tip is at the top and the base is twice size wide.
void add_triangle(cairo_t* cr, double x, double top, double size) {
  cairo_move_to(cr, x, top);
  cairo_line_to(cr, x + size, top + size);
  cairo_line_to(cr, x - size, top + size);
  cairo_close_path(cr);
}

void add_diamond(cairo_t* cr, double x, double middle, double size) {
  cairo_move_to(cr, x + size, middle);
  cairo_line_to(cr, x, middle - size);
  cairo_line_to(cr, x - size, middle);
  cairo_line_to(cr, x, middle + size);
  cairo_close_path(cr);
}

}  // namespace

int gradient_bar_slot(int size_class) {
  switch (size_class) {
    case 0:
      return 0;
    case 5:
      return 1;
    case 6:
      return 2;
    default:
      return -1;
  }
}

Rect gradient_bar_rect(int size_class) {
  const int slot = gradient_bar_slot(size_class);
  return slot < 0 ? Rect{} : kBarRects[static_cast<std::size_t>(slot)];
}

int gradient_bar_position(double offset, double span, int width) {
  // Written as a negated comparison so that a NaN span also gives 0; the test of position below
  // does the same.
  if (!(span > 0.0) || width <= 0) return 0;
  const double position = std::trunc(offset * width / span);
  if (!(position > 0.0)) return 0;
  // Compared as a double before the cast, since a huge value would not fit an int. Offset 5 in
  // span 20 at width 184 gives 46; offset 20 gives 184, held at 183.
  return position >= width - 1 ? width - 1 : static_cast<int>(position);
}

GradientBarSurfaces::~GradientBarSurfaces() {
  // Before make the entries are null, which cairo_surface_destroy accepts.
  for (cairo_surface_t* surface : surfaces_) cairo_surface_destroy(surface);
}

void GradientBarSurfaces::make() {
  if (made_) return;
  made_ = true;
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    // Slot 2 is class 6, whose bar is 154 wide instead of 184.
    surfaces_[i] = make_surface(i == 2 ? narrow_image_ : image_, kBarRects[i].w, kBarRects[i].h);
  }
}

cairo_surface_t* GradientBarSurfaces::surface(int size_class) const {
  const int slot = gradient_bar_slot(size_class);
  return slot < 0 ? nullptr : surfaces_[static_cast<std::size_t>(slot)];
}

void GradientBarSurfaces::paint(cairo_t* cr, int size_class, const Rect& tile) const {
  cairo_surface_t* bar = surface(size_class);
  if (bar == nullptr) return;
  const Rect rect = gradient_bar_rect(size_class);
  cairo_save(cr);
  cairo_set_source_surface(cr, bar, tile.x + rect.x, tile.y + rect.y);
  cairo_paint(cr);
  cairo_restore(cr);
}

void fill_triangle_markers(cairo_t* cr, const Rect& tile, int size_class, int value_x, std::span<const int> rows) {
  const Rect bar = gradient_bar_rect(size_class);
  if (bar.empty()) return;
  const double bottom = tile.y + bar.y + bar.h;
  cairo_save(cr);
  clip_to(cr, tile);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kBarLineWidth);
  add_triangle(cr, tile.x + value_x, bottom, kValueMarkerSize);
  for (const int x : rows) add_triangle(cr, tile.x + x, bottom, kRowMarkerSize);
  // One fill covers all triangles; they are wound the same way, so overlapping markers leave no
  // holes.
  cairo_fill(cr);
  cairo_restore(cr);
}

void fill_diamond_markers(cairo_t* cr, const Rect& tile, int size_class, int planter_x, std::span<const int> rows) {
  const Rect bar = gradient_bar_rect(size_class);
  if (bar.empty()) return;
  const double middle = tile.y + bar.y + bar.h / 2.0;
  cairo_save(cr);
  // Diamonds near an end of the bar are cut off there instead of reaching into the tile.
  clip_to(cr, {tile.x + bar.x, tile.y + bar.y, bar.w, bar.h});
  cairo_set_source_rgb(cr, 0, 0, 0);
  add_diamond(cr, tile.x + planter_x, middle, kValueMarkerSize);
  for (const int x : rows) add_diamond(cr, tile.x + x, middle, kRowMarkerSize);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace Gui
