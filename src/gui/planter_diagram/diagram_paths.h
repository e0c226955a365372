// Path helpers and sizes shared by the planter diagram's drawing files.
#pragma once

#include <cairo.h>

#include <cmath>

namespace Gui::diagram {

// A row unit's size in diagram units.
inline constexpr double kRowWidth = 20;
inline constexpr double kRowLength = 50;

inline void stroke_line(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

// Four quarter arcs; leaves antialiasing switched off on the context.
inline void rounded_rectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

}  // namespace Gui::diagram
