// The planter row diagram of the setup, hybrids and population screens: a
// top view of the tool bar in the planter make's colour, the hitch with its
// braces, and one box per row coloured by the seed hybrid that plants it
// (the tank strips on a two-tank drive), numbered or crossed out. It draws
// in a band 526 pixels wide from x + 1 and keeps no state. GTK thread only.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "util/rgb_color.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// The colour of a planter make (black for a custom make), components 0..1.
RgbColor make_color(int32_t make);
void set_make_color(cairo_t* cr, int32_t make);

// Where the rows of a planter of that many rows go in a band at x.
struct PlanterRowsLayout {
  int32_t rows;  // the rows drawn: the row count, at most 54
  int32_t pitch;
  int32_t box_width;
  int32_t strip_width;
  int32_t strip_x;

  // The left edge of row i's box.
  int32_t box_x(int32_t i) const { return strip_x + i * pitch + (pitch - box_width) / 2; }
};
PlanterRowsLayout planter_rows_layout(int32_t x, uint32_t num_rows);

// The hitch's top and height: 67 high from y, or 31 from y + 36 when
// compact, never above pixel 1.
struct HitchSpan {
  int32_t top;
  int32_t height;
};
HitchSpan planter_hitch_span(int32_t y, bool compact);

void draw_planter_rows(cairo_t* cr, int32_t x, int32_t y, const veltrin::config::PlanterConfig& config, bool compact);

}  // namespace Gui
