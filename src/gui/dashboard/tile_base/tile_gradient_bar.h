// The gradient bar of the singulation, spacing and population tiles in
// size classes 0, 5 and 6: its place in the tile, its three surfaces (a
// picture read from "./images/" with a black border and three ticks,
// made on first use), the marker positions along it and the black
// triangle and diamond markers; and the tile body these tiles paint
// before it. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <span>

#include "gui/widgets/rect.h"

namespace Gui {

inline constexpr int kGradientBarClasses = 3;  // size classes 0, 5 and 6

// 0, 1 or 2 for size classes 0, 5 and 6; -1 for any other class.
int gradient_bar_slot(int size_class);
// The bar relative to the tile; empty outside classes 0, 5 and 6.
Rect gradient_bar_rect(int size_class);

// whole(offset x width / span), kept within 0 .. width - 1 (0 for a span
// that is not positive or a value that is not a number).
int gradient_bar_position(double offset, double span, int width);

class GradientBarSurfaces {
 public:
  // The picture of classes 0 and 5, and the narrow one of class 6.
  GradientBarSurfaces(const char* image, const char* narrow_image) : image_(image), narrow_image_(narrow_image) {}
  ~GradientBarSurfaces();
  GradientBarSurfaces(const GradientBarSurfaces&) = delete;
  GradientBarSurfaces& operator=(const GradientBarSurfaces&) = delete;

  // Makes the three surfaces unless made: each the picture at its origin
  // (nothing when it cannot be read), a 2-pixel black rectangle at 1, 1,
  // width - 2, height - 2 and black ticks at width / 4 - 2, width / 2 and
  // 3 width / 4 over the lowest quarter.
  void make();
  bool made() const { return made_; }
  // Null before make and outside classes 0, 5 and 6.
  cairo_surface_t* surface(int size_class) const;
  // Paints the class's surface at the bar of the tile at `tile`.
  void paint(cairo_t* cr, int size_class, const Rect& tile) const;

 private:
  const char* image_;
  const char* narrow_image_;
  bool made_ = false;
  std::array<cairo_surface_t*, kGradientBarClasses> surfaces_{};
};

// Black triangles below the bar of the tile at `tile`, clipped to the
// tile: the value marker with a base of 12 pixels each side, the row
// markers of 7. Positions are relative to the tile.
void fill_triangle_markers(cairo_t* cr, const Rect& tile, int size_class, int value_x, std::span<const int> rows);
// Black diamonds on the bar's middle line, clipped to the bar: the planter
// marker 12 pixels from centre to each point, the row markers 7.
void fill_diamond_markers(cairo_t* cr, const Rect& tile, int size_class, int planter_x, std::span<const int> rows);

}  // namespace Gui
