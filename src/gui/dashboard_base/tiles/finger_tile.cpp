// The finger tile: a header column and a column per finger of the test
// stand's finger-pickup meter, its number over its skips and multiples.
#include <algorithm>
#include <string>

#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/dashboard_base/tiles/dashboard_gauge_tiles.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

constexpr int kFingerMeter = 0;
constexpr int kMostFingers = kCxFingerCells;
constexpr int kTableWidth = 408;
constexpr int kHeaderWidth = 54;
constexpr int kHeaderBoxWidth = 51;
constexpr int kBoxHeight = 27;
constexpr int kTableHeight = 81;
constexpr int kFont = 13;
constexpr int kMinFont = 10;

void finger_source(cairo_t* cr, const RgbColor& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

void finger_box(cairo_t* cr, const Rect& box, const TextArg& text) {
  draw_label(cr, &box, 1, &text, kAlignCentre, kFont, kMinFont, kChartDarkRed, kChartWhite);
}

void finger_number_box(cairo_t* cr, const Rect& box, int value) {
  const std::string text = std::to_string(value);
  finger_box(cr, box, TextArg(text.c_str()));
}

// A groove of width 2: the light line one pixel right of x, the dark one
// two pixels right (or below for a horizontal one).
void finger_groove(cairo_t* cr, double x, double y, double dx, double dy) {
  cairo_set_line_width(cr, 2);
  // Each pass moves the line across its own direction: a vertical one (dx 0) shifts in x, a
  // horizontal one in y. The strokes are 2 wide but 1 apart, so the dark one, drawn second, covers
  // half of the light one.
  for (int pass = 1; pass <= 2; ++pass) {
    finger_source(cr, pass == 1 ? kChartGroove : kChartDarkRed);
    const double sx = dx == 0 ? pass : 0;
    const double sy = dy == 0 ? pass : 0;
    cairo_move_to(cr, x + sx, y + sy);
    cairo_rel_line_to(cr, dx, dy);
    cairo_stroke(cr);
  }
}

}  // namespace

// Leaves the tile unpainted, without even a frame, when there is no GUI data, the meter is of
// another type or no cells are given.
void draw_finger_tile(cairo_t* cr, const Rect& tile) {
  const GuiData data = gui_data();
  if (!data) return;
  const CalvexUltraTestRecord& run = data->live().cx_test_data;
  // Packed fields: read by value, never bound to a reference.
  const int32_t meter = run.meter_type;
  const int32_t cells = run.cells_per_revolution;
  // The cap keeps the index within the per-finger arrays, and the check for a positive count must
  // come before the division by it.
  const int count = std::min<int32_t>(cells, kMostFingers);
  if (meter != kFingerMeter || count <= 0) return;
  // Whole pixels per finger can leave the table narrower than 408 + 54 = 462, so it is centred by
  // its real width: 12 fingers get 34 each and fill 462, 10 fingers get 40 each and make 454.
  const int w = kTableWidth / count;
  const int width = count * w + kHeaderWidth;
  const int table_x = tile.x + (tile.w - width) / 2;
  const int top = tile.y + 1;
  cairo_save(cr);
  for (int i = 0; i < count; ++i) {
    const int x = table_x + kHeaderWidth + 1 + i * w;
    const int32_t skips = run.skips_per_finger[i];
    const int32_t doubles = run.doubles_per_finger[i];
    finger_number_box(cr, {x, top, w, kBoxHeight}, i + 1);
    finger_number_box(cr, {x, top + kBoxHeight, w, kBoxHeight}, skips);
    finger_number_box(cr, {x, top + 2 * kBoxHeight, w, kBoxHeight}, doubles);
    // Drawn after the three boxes of its column so that it lies over their left edge.
    finger_groove(cr, x, top, 0, kTableHeight);
  }
  // Starts one pixel early because finger_groove shifts by one: the light line then falls exactly
  // on the boundary between two rows of boxes.
  for (int k = 1; k <= 2; ++k) finger_groove(cr, table_x, top + k * kBoxHeight - 1, width, 0);
  const int header_x = table_x + 3;
  finger_box(cr, {header_x, top, kHeaderBoxWidth, kBoxHeight}, TextSpec{0, "Finger", nullptr});
  finger_box(cr, {header_x, top + kBoxHeight, kHeaderBoxWidth, kBoxHeight}, TextSpec{0, "Skips", nullptr});
  finger_box(cr, {header_x, top + 2 * kBoxHeight, kHeaderBoxWidth, kBoxHeight}, TextSpec{0, "Mult's", nullptr});
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The frame and the divider behind the header form one path; the move starts a new subpath, so
  // no line joins them.
  cairo_rectangle(cr, table_x, top, width, kTableHeight);
  cairo_move_to(cr, table_x + kHeaderWidth, top);
  cairo_rel_line_to(cr, 0, kTableHeight);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace Gui
