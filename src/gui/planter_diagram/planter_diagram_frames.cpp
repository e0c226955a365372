// The toolbar frames, row units and tyres of the planter diagram.
#include <algorithm>
#include <cmath>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/planter_diagram/diagram_paths.h"
#include "gui/planter_diagram/diagram_rows.h"
#include "gui/planter_diagram/planter_diagram.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

// Rows from this count on carry no numbers.
constexpr int kNumberedRowsLimit = 33;

using diagram::kRowLength;
using diagram::kRowWidth;
using diagram::rounded_rectangle;

// The rows of the evenly spaced single layouts that stand on the rear line:
// the centre rows of a centre-trailing frame, the odd rows of a dual-rear one.
bool rear_in_even_layout(int frame_type, int rows, int row) {
  if (frame_type == 3) return row % 2 == 1;
  if (frame_type != 2) return false;
  // An even count gives four centre rows, an odd count five: 16 rows give 6 to 9, 15 rows give 5
  // to 9.
  const int half = rows / 2;
  const int last = half + (rows % 2 == 0 ? 1 : 2);
  return row >= half - 2 && row <= last;
}

}  // namespace

// Strokes the toolbars before the rows, because draw_row_unit changes the line width and paints
// over the bars. The tyres come last, since they take their places from the positions the rows
// have stored.
void PlanterDiagram::draw_single_frame(cairo_t* cr) {
  const int rows = rows_to_draw();
  const int frame = frame_type();
  const double half = true_positions_ ? natural_width() / 2 - 20.833333333333332 : natural_width() / 2;
  const double gap = row_gap();
  const veltrin::config::PlanterConfig& config = config_.config();

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 20);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  diagram::stroke_line(cr, -half, 0, half, 0);
  if (frame == 2) {
    diagram::stroke_line(cr, 0, 0, 0, 25);
    if (!rows_at_true_positions()) {
      diagram::stroke_line(cr, -(gap + 40), 25, gap + 40, 25);
    } else {
      // The rear bar spans the outermost rear rows. The first one found sets both ends; starting
      // from 0 would stretch the bar to the middle. Rear rows at 30 and 70 give a bar from 20 to
      // 80, and without a rear row there is no bar.
      bool any = false;
      double left = 0;
      double right = 0;
      for (int row = 0; row < rows; ++row) {
        if (!is_rear_row(config, row)) continue;
        const double x = row_lateral_units(config, row);
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        any = true;
      }
      if (any) diagram::stroke_line(cr, left - 10, 25, right + 10, 25);
    }
  }

  if (rows_at_true_positions()) {
    draw_true_position_rows(cr);
  } else {
    for (int row = 0; row < rows; ++row) {
      // One row stands in the middle.
      const double x = rows == 1 ? -kRowWidth / 2 : (gap + kRowWidth) * row - half;
      draw_row_unit(cr, row, x, rear_in_even_layout(frame, rows, row) ? 45 : 20);
    }
  }

  if (!show_tractor_) return;
  const auto tyres_at = [&](int row, double y) {
    // Short planters ask for rows that do not exist: with two rows, rows / 2 - 2 is -1 and rows /
    // 2 + 1 is 2.
    if (row < 0 || row >= rows) return;
    const double x = row_position_[static_cast<std::size_t>(row)].x;
    // A tyre is 14 wide, so this one touches the left side of the row and the next one the right
    // side.
    draw_tyre(cr, x - 14, y);
    draw_tyre(cr, x + kRowWidth, y);
  };
  tyres_at(1, 20);
  tyres_at(rows - 2, 20);
  // With 16 rows the inner tyres flank rows 6 and 9, which stand at 45 on a type 2 frame, so the
  // tyres move down with them.
  const double inner_y = frame == 2 ? 45 : 20;
  tyres_at(rows / 2 - 2, inner_y);
  tyres_at(rows / 2 + 1, inner_y);
}

// Slots count places from left to right, while row numbers run through one rank and then the
// other. Even slots hold the first rank at y 40, odd slots the second at y -65. At true positions
// the rows are placed by draw_true_position_rows instead, and no tyres are drawn.
void PlanterDiagram::draw_dual_front_frame(cairo_t* cr) {
  const int rows = rows_to_draw();
  const double half = true_positions_ ? natural_width() / 2 - 20.833333333333332 : natural_width() / 2;
  const double gap = row_gap();

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  diagram::stroke_line(cr, -half, 0, half, 0);
  diagram::stroke_line(cr, -half, 25, half, 25);
  if (rows_at_true_positions()) {
    draw_true_position_rows(cr);
    return;
  }

  const auto slot_x = [&](int slot) { return rows == 1 ? -kRowWidth / 2 : (gap + kRowWidth) * slot - half; };
  // Rounded up because an odd count puts the extra row in the even slots. With 15 rows slot 14 is
  // row 7 and slot 1 is row 8; with 16 rows slot 3 is row 9.
  const int rear_rank = (rows + 1) / 2;
  for (int slot = 0; slot < rows; slot += 2) draw_row_unit(cr, slot / 2, slot_x(slot), 40);
  for (int slot = 1; slot < rows; slot += 2) draw_row_unit(cr, rear_rank + slot / 2, slot_x(slot), -65);

  if (!show_tractor_) return;
  for (int slot = 0; slot < rows; slot += 2) {
    const double x = slot_x(slot);
    // With 16 rows, slots 0, 6, 8 and 14 get a tyre on the right, slots 6 and 10 one on the left.
    if (slot == 0 || slot == 6 || slot == 8 || slot >= rows - 2) draw_tyre(cr, x + kRowWidth, 40);
    if (slot == 6 || slot == 10) draw_tyre(cr, x - 14, 40);
  }
}

void PlanterDiagram::draw_true_position_rows(cairo_t* cr) {
  const veltrin::config::PlanterConfig& config = config_.config();
  const bool dual_front = frame_type() == 1;
  for (int row = 0; row < rows_to_draw(); ++row) {
    const bool rear = is_rear_row(config, row);
    // The same levels as in the evenly spaced layouts, so code that reads the stored positions
    // works for both.
    const double y = dual_front ? (rear ? 40 : -65) : (rear ? 45 : 20);
    draw_row_unit(cr, row, row_lateral_units(config, row) - kRowWidth / 2, y);
  }
}

// Stores the rounded top left corner of the row before drawing it; the tyres, the dimension
// letters and the section labels read it back. The row must be a valid index into row_position_.
void PlanterDiagram::draw_row_unit(cairo_t* cr, int row, double x, double y) {
  row_position_[static_cast<std::size_t>(row)] = {static_cast<int32_t>(std::lround(x)),
                                                  static_cast<int32_t>(std::lround(y))};
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (sidedress_) {
    cairo_set_line_width(cr, 6);
    // A sidedress row is a bar hanging from the toolbar line down to where the row's box would
    // end.
    diagram::stroke_line(cr, x + kRowWidth / 2, 0, x + kRowWidth / 2, y + kRowLength);
  } else {
    rounded_rectangle(cr, x, y, kRowWidth, kRowLength, 5);
    cairo_fill(cr);
  }
  if (mark_end_rows_ && (row == leftmost_row_ || row == rightmost_row_)) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, x - 6, y - 6, kRowWidth + 12, kRowLength + 12);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  if (show_labels_ && rows_to_draw() < kNumberedRowsLimit) draw_row_number(cr, row, x, y);
}

void PlanterDiagram::draw_row_number(cairo_t* cr, int row, double x, double y) {
  cairo_save(cr);
  use_pixel_frame(cr);
  cairo_set_font_face(cr, text_font_face(cr));
  cairo_set_font_size(cr, 16);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "00", &extents);
  // The size is chosen so that two digits fill the width of a row: if "00" is 18 pixels wide at
  // size 16 and the row is 27, the size becomes 24. A width of zero would divide by zero, so no
  // number is drawn then.
  if (extents.width > 0) {
    const double size = 16 * (kRowWidth * scale_) / extents.width;
    cairo_set_font_size(cr, size);
    const std::string number = std::to_string(row + 1);
    cairo_text_extents(cr, number.c_str(), &extents);
    double text_x = (x + kRowWidth / 2) * scale_ - extents.x_advance / 2;
    if (number[0] == '1') text_x -= 2 * size / 16;
    // cairo places text by its baseline, and y_bearing is negative for ink above it. A bearing of
    // -12 with a height of 12 puts the baseline 6 pixels below the middle of the row.
    const double text_y = (y + kRowLength / 2) * scale_ - (extents.y_bearing + extents.height / 2);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, text_x, text_y);
    cairo_show_text(cr, number.c_str());
  }
  cairo_restore(cr);
}

void PlanterDiagram::draw_tyre(cairo_t* cr, double x, double y) {
  rounded_rectangle(cr, x, y, 14, 35, 4);
  // The path is preserved for the outline stroked below. Without a tread pattern the tyre is only
  // an outline.
  if (cairo_pattern_t* tread = images_.tread_pattern()) {
    cairo_set_source(cr, tread);
    cairo_fill_preserve(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace Gui
