// The dimension letters A to E of the geometry screens: yellow reference
// lines and red arrows between them, in device pixels relative to the
// origin. A letter measured to a row the planter does not have is left out.
#include <cmath>
#include <utility>

#include "gui/planter_diagram/diagram_paths.h"
#include "gui/planter_diagram/planter_diagram.h"

namespace Gui {

namespace {

constexpr double kArrowSize = 3;
constexpr double kLetterSize = 18;

void reference_line(cairo_t* cr, double x1, double y1, double x2, double y2) {
  cairo_set_source_rgb(cr, 1, 1, 0);
  cairo_set_line_width(cr, 2);
  diagram::stroke_line(cr, x1, y1, x2, y2);
}

}  // namespace

// Reads row_position() for the rows it measures to, so the rows must be drawn first: draw_row_unit
// stores those positions. They are in unscaled diagram units, hence the factor s, while margins
// such as the 20 and 30 added to w are plain pixels and keep their size at any scale.
void PlanterDiagram::draw_dimensions(cairo_t* cr) {
  const int rows = drawn_rows_;
  const int frame = frame_type();
  const double s = scale_;
  const double w = natural_width() / 2 * s;
  const double hitch_levels[] = {-136, -111, -93};
  const int hitch = hitch_type();
  // A hitch type outside 0 to 2 measures from level 0, the line of the toolbar. Type 1 at a scale
  // of 0.5 gives m = -55.5.
  const double m = hitch >= 0 && hitch <= 2 ? hitch_levels[hitch] * s : 0;
  const auto has = [&](int row) { return row >= 0 && row < rows; };
  const auto x_of = [&](int row) { return static_cast<double>(row_position(row).x); };
  const auto y_of = [&](int row) { return static_cast<double>(row_position(row).y); };

  cairo_save(cr);
  use_pixel_frame(cr);

  // With 16 evenly spaced rows, A goes to row 7 on a type 1 frame and to row 14 on the others. The
  // 57.5 and 37.5 below are the tops of those rows, 40 and 20, plus 17.5, so they must follow any
  // change to the row levels in the frame code. With one row k is -1 and A is skipped.
  const int k = frame == 1 ? rows / 2 - 1 : rows - 2;
  if (has(k)) {
    const double a = (frame == 1 ? 57.5 : 37.5) * s;
    reference_line(cr, 0, m, w + 30, m);
    reference_line(cr, (x_of(k) + 27) * s, a, w + 30, a);
    draw_dimension(cr, 'A', w + 20, m, w + 20, a, kArrowSize);
  }

  // On a type 1 frame with an even row count this is the first row of the rank at y -65, which
  // puts b at -27.5 * s.
  const int j = frame == 1 ? rows / 2 : 0;
  if (has(j)) {
    const double b = (y_of(j) + 37.5) * s;
    reference_line(cr, 0, m, -w - 30, m);
    reference_line(cr, (x_of(j) + 10) * s, b, -w - 30, b);
    draw_dimension(cr, 'B', -w - 20, m, -w - 20, b, kArrowSize);
  }

  if (sidedress_) {
    reference_line(cr, 0, 75 * s, 0, 75 * s + 30);
    draw_dimension(cr, 'C', -w - 20, 75 * s + 20, w + 20, 75 * s + 20, kArrowSize);
  } else if (frame != 0) {
    // With 16 rows, C goes to row 6 on a type 2 frame, the first of its centre rows, and to row 1
    // on a type 3 frame. Its arrow stands 30 pixels outside that of B, so the two do not cover
    // each other.
    const int d = frame == 2 ? rows / 2 - 2 : frame == 3 ? 1 : 0;
    if (has(d)) {
      const double c = (y_of(d) + 37.5) * s;
      reference_line(cr, 0, m, -w - 50, m);
      reference_line(cr, (x_of(d) + 10) * s, c, -w - 50, c);
      draw_dimension(cr, 'C', -w - 50, m, -w - 50, c, kArrowSize);
    }
  }
  // This early exit needs its own restore to balance the cairo_save above.
  if (frame == 2 || sidedress_) {
    cairo_restore(cr);
    return;
  }

  // These are the end rows of each rank in a 16-row layout. With 15 rows on a type 0 frame, D
  // still finds rows 0 and 14, but E lacks row 15 and is left out.
  const std::pair<int, int> d_rows = frame == 1 ? std::pair{8, 15} : std::pair{0, 14};
  const std::pair<int, int> e_rows = frame == 1 ? std::pair{0, 7} : std::pair{1, 15};
  const bool draw_d = has(d_rows.first) && has(d_rows.second);
  const bool draw_e = has(e_rows.first) && has(e_rows.second);
  if (draw_d || draw_e) reference_line(cr, 0, m, 0, frame == 1 ? 90 * s : 95 * s + 30);
  // The last 1 is added after scaling, so it is one pixel. Rows at x -300 and 260 give (-300 + 260
  // + 20) / 2 = -10, which is -9 at scale 1.
  const auto middle = [&](std::pair<int, int> p) { return (x_of(p.first) + x_of(p.second) + 20) / 2 * s + 1; };
  // On a type 3 frame the level is raised by 50 units, so that a line from l to l + 50 * s ends at
  // the top of the row: row 0 at y 20 gives -30 * s and 20 * s.
  const auto level = [&](std::pair<int, int> p) { return y_of(p.first) * s - (frame == 3 ? 50 * s : 0); };
  if (draw_d) {
    const double u = middle(d_rows);
    const double l = level(d_rows);
    reference_line(cr, u, l - 30, u, l + 50 * s);
    draw_dimension(cr, 'D', 0, l - 20, u, l - 20, kArrowSize);
  }
  if (draw_e) {
    const double u = middle(e_rows);
    const double l = level(e_rows);
    if (frame == 3) {
      reference_line(cr, u, l + 50 * s + 30, u, l);
      draw_dimension(cr, 'E', 0, l + 50 * s + 20, u, l + 50 * s + 20, kArrowSize);
    } else {
      reference_line(cr, u, l - 30, u, l + 50 * s);
      draw_dimension(cr, 'E', 0, l - 20, u, l - 20, kArrowSize);
    }
  }
  cairo_restore(cr);
}

void PlanterDiagram::draw_dimension(cairo_t* cr, char letter, double x1, double y1, double x2, double y2,
                                    double arrow_size) {
  // Recorded before anything is drawn, so a letter without an image is still listed.
  drawn_letters_ += letter;
  // Callers may pass the ends in either order. After this the span runs left to right, or top to
  // bottom when upright, which the letter placement below relies on.
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Unit vector along the span (none for a span of no length).
  const double ux = length > 0 ? (x2 - x1) / length : 0;
  const double uy = length > 0 ? (y2 - y1) / length : 0;
  // Keeps the stroke and its tips off the reference lines: a 30 pixel span is drawn 24 long, a 10
  // pixel span 8 long.
  const double cut = length > 22 ? 3 : 1;
  const double sx = x1 + ux * cut;
  const double sy = y1 + uy * cut;
  const double ex = x2 - ux * cut;
  const double ey = y2 - uy * cut;

  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_set_line_width(cr, 2);
  diagram::stroke_line(cr, sx, sy, ex, ey);
  // A span to the right has the unit vector (1, 0), so with arrow_size 3 the strokes at its start
  // go by (3, 3) and (3, -3), and those at its end by the negatives.
  if (length > 16) {
    // Open heads: two strokes back from each tip, at right angles to each other.
    const double bx = (ux - uy) * arrow_size;
    const double by = (uy + ux) * arrow_size;
    const double cx = (ux + uy) * arrow_size;
    const double cy = (uy - ux) * arrow_size;
    diagram::stroke_line(cr, sx, sy, sx + bx, sy + by);
    diagram::stroke_line(cr, sx, sy, sx + cx, sy + cy);
    diagram::stroke_line(cr, ex, ey, ex - bx, ey - by);
    diagram::stroke_line(cr, ex, ey, ex - cx, ey - cy);
  }

  cairo_surface_t* image = images_.letter(letter);
  if (image == nullptr) return;
  // Across the line, ending at the middle of the span; beyond an end when
  // the span is too short to hold the letter.
  const bool vertical = x1 == x2;
  double along = (vertical ? y1 + y2 : x1 + x2) / 2 - kLetterSize;
  // The letter moves away from the origin: a span from 4 to 16 puts it at 21, one from -16 to -4
  // puts it at -39.
  if (length < kLetterSize) {
    const double near_end = vertical ? y1 : x1;
    const double far_end = vertical ? y2 : x2;
    along = near_end < 0 ? near_end - 5 - kLetterSize : far_end + 5;
  }
  const double across = (vertical ? x1 : y1) - kLetterSize / 2;
  const double px = vertical ? across : along;
  const double py = vertical ? along : across;
  cairo_set_source_surface(cr, image, px, py);
  cairo_paint(cr);
}

}  // namespace Gui
