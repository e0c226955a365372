/*
 * Draws a tile's raised border and its face, in colours derived from the status colour: half
 * brightness for the shadow, 0.9 for the highlight. Each edge and the face go through finish,
 * which darkens them when the tile is not solid. The phase makes statuses 3 and 5 change their
 * look between calls.
 */
#include "gui/shared/diagnostic_state/tile_frame.h"

namespace Gui {

namespace {

constexpr double kVeilAlpha = 0.5;

RgbColor scaled(const RgbColor& color, double factor) {
  return {color.red * factor, color.green * factor, color.blue * factor};
}

void set_source(cairo_t* cr, const RgbColor& color) { cairo_set_source_rgb(cr, color.red, color.green, color.blue); }

// Strokes or fills the current path in its colour, and once more dimmed
// unless solid.
void finish(cairo_t* cr, bool solid, bool fill) {
  // The preserving variants keep the path, so the veil covers exactly the same shape; the path is
  // then dropped so that it doesn't join the next one. The veil replaces the source colour, so a
  // caller must set its own before each shape. Yellow (1, 1, 0) ends up as (0.5, 0.5, 0).
  auto paint = fill ? cairo_fill_preserve : cairo_stroke_preserve;
  paint(cr);
  if (!solid) {
    cairo_set_source_rgba(cr, 0, 0, 0, kVeilAlpha);
    paint(cr);
  }
  cairo_new_path(cr);
}

void line(cairo_t* cr, const RgbColor& color, double x, double y, double dx1, double dy1, double dx2, double dy2,
          bool solid) {
  set_source(cr, color);
  cairo_move_to(cr, x, y);
  cairo_rel_line_to(cr, dx1, dy1);
  cairo_rel_line_to(cr, dx2, dy2);
  finish(cr, solid, false);
}

}  // namespace

RgbColor tile_status_fill(int status) { return status_source_rgb(status); }

RgbColor tile_status_shadow(int status) { return scaled(tile_status_fill(status), 0.5); }
RgbColor tile_status_highlight(int status) { return scaled(tile_status_fill(status), 0.9); }

void set_frame_shadow_colour(cairo_t* cr, int status) { set_source(cr, tile_status_shadow(status)); }
void set_frame_highlight_colour(cairo_t* cr, int status) { set_source(cr, tile_status_highlight(status)); }

void draw_tile_frame(cairo_t* cr, const Rect& outer, const Rect& inner, int status, bool solid, int phase) {
  // In phase 0 these two are drawn as status 1, entirely green, edges included; in other phases
  // they keep yellow or red.
  if (phase == 0 && (status == 3 || status == 5)) status = 1;
  const double x = outer.x;
  const double y = outer.y;
  const double w = outer.w;
  const double h = outer.h;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 2);
  // Black goes first and the shadow one pixel further in, so the 2-wide shadow line covers part of
  // it.
  line(cr, {0, 0, 0}, x + 1, y + h, w - 1, 0, 0, -(h - 1), solid);
  line(cr, tile_status_shadow(status), x, y + h - 1, w - 1, 0, 0, -(h - 1), solid);
  line(cr, tile_status_highlight(status), x + 1, y + h - 1, 0, -(h - 2), w - 2, 0, solid);
  set_status_source_color(cr, status);
  if (inner.w == 0) {
    cairo_rectangle(cr, x + 1, y + 1, w - 2, h - 2);
  } else {
    const double right = x + w - 1;
    const double bottom = y + h - 1;
    const double inner_right = inner.x + inner.w;
    const double inner_bottom = inner.y + inner.h;
    // Four strips, top, left, right and bottom, leave the inner rectangle unpainted. Both
    // rectangles share one coordinate system: outer (0, 0, 100, 60) with inner (20, 10, 60, 40)
    // gives strips 9 high and 19 wide.
    cairo_rectangle(cr, x + 1, y + 1, w - 2, inner.y - (y + 1));
    cairo_rectangle(cr, x + 1, inner.y, inner.x - (x + 1), inner.h);
    cairo_rectangle(cr, inner_right, inner.y, right - inner_right, inner.h);
    cairo_rectangle(cr, x + 1, inner_bottom, w - 2, bottom - inner_bottom);
  }
  finish(cr, solid, true);
  // A green centre, 5 in from each side, leaves a yellow or red rim. It is filled directly, so it
  // is not dimmed even when solid is false.
  if (phase == 1 && (status == 3 || status == 5) && inner.w == 0) {
    set_status_source_color(cr, 1);
    cairo_rectangle(cr, x + 5, y + 5, w - 10, h - 10);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace Gui
