/*
 * Splits rows over chart panels and turns row values into pixels painted with cairo. A splitting
 * function yields Level2PanelRows, a chart function places them as a RowChart, and the slot, bar,
 * number and remembered rectangles are all derived from that chart, so they share one geometry.
 * Nothing is stored between calls, but several painters leave their colour and line width set on
 * the cairo context.
 */
#include "gui/dashboard_base/row_charts/level2_row_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"

namespace Gui {

namespace {

constexpr int kOneChartMaxRows = 8;
constexpr int kVacuumOneGroupMaxRows = 6;
constexpr int kVacuumTwoGroupMaxRows = 12;
constexpr int kEveryOtherNumberFrom = 19;
constexpr int kNumberFont = 14;
constexpr int kNumberMinFont = 8;
constexpr int kTitleFont = 16;
constexpr double kBarShare = 0.6;
constexpr int kOffScaleFont = 13;
constexpr int kOffScaleMinFont = 10;

void set_source(cairo_t* cr, const RgbColor& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

}  // namespace

std::array<Level2PanelRows, 2> level2_panel_rows(int rows) {
  rows = std::min(rows, kLevel2RowRects);
  if (rows <= 0) return {};
  if (rows <= kOneChartMaxRows) return {{{1, rows, kOneChartMaxRows}, {}}};
  // Rounded up, so panel 1 takes the odd row: 9 rows give 1 to 5 and 6 to 9. Panel 2 still gets 5
  // slots, one of them blank, which keeps the bars equally wide in both panels.
  const int half = (rows + 1) / 2;
  return {{{1, half, half}, {half + 1, rows - half, half}}};
}

std::array<Level2PanelRows, 4> level2_vacuum_groups(int rows) {
  rows = std::min(rows, kLevel2RowRects);
  if (rows <= 0) return {};
  if (rows <= kVacuumOneGroupMaxRows) return {{{1, rows, rows}, {}, {}, {}}};
  if (rows <= kVacuumTwoGroupMaxRows) {
    const int half = (rows + 1) / 2;
    return {{{1, half, half}, {half + 1, rows - half, half}, {}, {}}};
  }
  // Rounded up as well: 13 rows give quarter 4, groups starting at rows 1, 5, 9 and 13, and a last
  // group of one row. From 13 rows on the last group is never empty.
  const int quarter = (rows + 3) / 4;
  return {{{1, quarter, quarter},
           {quarter + 1, quarter, quarter},
           {2 * quarter + 1, quarter, quarter},
           {3 * quarter + 1, rows - 3 * quarter, quarter}}};
}

RowChart level2_tall_chart(const Rect& panel, const Level2PanelRows& rows) {
  // The panel is told by its first row alone. An empty default Level2PanelRows also starts at row
  // 1 and so gets the first panel's layout.
  const bool first = rows.first_row <= 1;
  const int top = first ? 35 : 5;
  const Rect strip{panel.x + 54, panel.y + (first ? 5 : 165), 460, 30};
  return {{panel.x + 14, panel.y + top, 40, 160},
          {panel.x + 54, panel.y + top, 460, 160},
          rows,
          false,
          strip.y + strip.h / 2,
          strip};
}

RowChart level2_half_chart(const Rect& area, const Level2PanelRows& rows, bool lower) {
  const int top = lower ? 114 : 30;
  return {{area.x + 14, area.y + top, 40, 80},
          {area.x + 54, area.y + top, 460, 80},
          rows,
          false,
          area.y + (lower ? 204 : 17)};
}

RowChart level2_vacuum_chart(const Rect& panel, const Level2PanelRows& rows, bool lower) {
  const int top = lower ? 99 : 20;
  return {{panel.x + 14, panel.y + top, 40, 75},
          {panel.x + 54, panel.y + top, 460, 75},
          rows,
          false,
          panel.y + (lower ? 186 : 9)};
}

RowChart compact_row_chart(const Rect& tile, int row_count) {
  const int count = std::clamp(row_count, 0, kLevel2RowRects);
  return {{tile.x + 1, tile.y + 1, 40, tile.h - 2},
          {tile.x + 41, tile.y + 1, tile.w - 42, tile.h - 2},
          {1, count, std::max(count, kOneChartMaxRows)},
          true,
          0};
}

Rect row_chart_slot(const RowChart& c, int i) {
  const int slots = std::max(c.rows.slots, 1);
  // Multiplying before dividing spreads the rounding over the chart: with 460 pixels and 24 slots,
  // slot 23 starts at 440, where 23 slots of 19 pixels would end at 437. The lower limit of 1 slot
  // keeps an empty panel from dividing by zero.
  const int left = c.chart.x + i * c.chart.w / slots;
  return {left, c.chart.y, c.chart.w / slots, c.chart.h};
}

Rect row_chart_bar(const RowChart& c, int i, int height) {
  const Rect slot = row_chart_slot(c, i);
  // Truncated to whole pixels: a slot 57 wide gives a bar of 34, set 11 pixels in from the slot's
  // left edge.
  const int width = static_cast<int>(kBarShare * slot.w);
  const int h = std::clamp(height, 0, c.chart.h);
  return {slot.x + (slot.w - width) / 2, c.chart.y + c.chart.h - h, width, h};
}

int row_bar_height(double value, double full, int height) {
  // The tests are negated so that NaN takes the early return too: a NaN value gives 0, a NaN scale
  // the full height. The last one also stops results too large for the cast to int. 45 of 100 over
  // 80 pixels gives 36.
  if (!(value > 0)) return 0;
  if (!(full > 0)) return height;
  const double pixels = value * height / full;
  if (!(pixels < height)) return height;
  return static_cast<int>(pixels);
}

void fill_chart_rect(cairo_t* cr, const Rect& r, const RgbColor& colour) {
  if (r.empty()) return;
  set_source(cr, colour);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
}

void draw_reference_line(cairo_t* cr, const Rect& chart, int offset) {
  cairo_set_line_width(cr, 2);
  for (int pass = 1; pass <= 2; ++pass) {
    set_source(cr, pass == 1 ? kChartLineGrey : kChartDarkRed);
    // The second line covers the lower half of the first, so one pixel of grey stays visible above
    // two of dark red.
    cairo_move_to(cr, chart.x, chart.y + offset + pass);
    cairo_rel_line_to(cr, chart.w, 0);
    cairo_stroke(cr);
  }
}

void draw_chart_frames(cairo_t* cr, const RowChart& c) {
  cairo_set_line_width(cr, 2);
  set_source(cr, kChartFrameGrey);
  for (const Rect& r : {c.label, c.chart}) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_stroke(cr);
}

void draw_row_numbers_or_title(cairo_t* cr, const RowChart& c, const TextArg& title) {
  if (c.compact) {
    draw_centred_text(cr, c.chart.x + c.chart.w / 2 - 14, c.chart.y + 12, 220, title, kTitleFont, kChartWhite);
    return;
  }
  draw_centred_text(cr, c.label.x + c.label.w / 2, c.numbers_y, c.label.w + 12, TextSpec{0, "Row", nullptr},
                    kNumberFont, kChartFrameGrey);
  // Counts this chart's rows, not the machine's. The skip below goes by row number, so a chart of
  // rows 20 to 38 prints its first number, 21, under its second slot.
  const bool every_other = c.rows.count >= kEveryOtherNumberFrom;
  for (int i = 0; i < c.rows.count; ++i) {
    const int row = c.rows.first_row + i;
    if (every_other && row % 2 == 0) continue;
    const Rect slot = row_chart_slot(c, i);
    const std::string number = std::to_string(row);
    draw_centred_text(cr, slot.x + slot.w / 2, c.numbers_y, std::max(slot.w, 16), TextArg(number.c_str()), kNumberFont,
                      kChartFrameGrey);
  }
}

void remember_row_rect(Level2RowRects* rects, const RowChart& c, int i) {
  // Slot 2 of a chart starting at row 10 is stored at index 11. The whole slot is kept rather than
  // the bar, so a row with a short or missing bar still has a full-height rectangle.
  const int row = c.rows.first_row - 1 + i;
  if (rects == nullptr || row < 0 || row >= kLevel2RowRects) return;
  (*rects)[static_cast<std::size_t>(row)] = row_chart_slot(c, i);
}

void draw_off_scale_marker(cairo_t* cr, const Rect& bar, const Rect& chart, bool up, const RgbColor& colour) {
  const double half = bar.w / 2.0;
  const double tip = up ? chart.y : chart.y + chart.h;
  // The base lies half the bar's width inside the chart, so the triangle never leaves it at the
  // tip and its sides slope at 45 degrees.
  const double base = up ? tip + half : tip - half;
  set_source(cr, colour);
  cairo_move_to(cr, bar.x, base);
  cairo_line_to(cr, bar.x + half, tip);
  cairo_line_to(cr, bar.x + bar.w, base);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void draw_off_scale_value(cairo_t* cr, const Rect& box, const std::string& text, const RgbColor& background,
                          const RgbColor& colour) {
  const TextArg arg(text.c_str());
  draw_label(cr, &box, 1, &arg, kAlignCentre, kOffScaleFont, kOffScaleMinFont, background, colour);
}

void draw_centred_text(cairo_t* cr, int x, int centre_y, int width, const TextArg& text, int font_size,
                       const RgbColor& colour) {
  const int height = font_size + 6;
  const Rect box{x - width / 2, centre_y - height / 2, width, height};
  draw_label(cr, &box, 0, &text, kAlignCentre, font_size, std::max(font_size - 4, 6), kChartDarkRed, colour);
}

void draw_rotated_caption(cairo_t* cr, const Rect& box, const TextArg& text, int font_size, const RgbColor& colour) {
  cairo_save(cr);
  // With the origin at the box's bottom left corner and a quarter turn, x runs up the screen and y
  // to the right. A rectangle with width and height swapped then covers the box exactly.
  cairo_translate(cr, box.x, box.y + box.h);
  cairo_rotate(cr, -std::numbers::pi / 2);
  const Rect turned{0, 0, box.h, box.w};
  draw_label(cr, &turned, 0, &text, kAlignCentre, font_size, std::max(font_size - 4, 6), kChartDarkRed, colour);
  cairo_restore(cr);
}

void draw_row_pair_separators(cairo_t* cr, const Rect& rect, int slots) {
  if (slots <= 0) return;
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  for (int pass = 1; pass <= 2; ++pass) {
    const RgbColor& colour = pass == 1 ? kChartGroove : kChartDarkRed;
    cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
    // Stops before the right edge: 6 slots get lines after slots 2 and 4 only. The division
    // matches row_chart_slot, so the lines follow the slot boundaries.
    for (int i = 2; i < slots; i += 2) {
      const int x = rect.x + rect.w * i / slots + pass;
      cairo_move_to(cr, x, rect.y);
      cairo_rel_line_to(cr, 0, rect.h);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace Gui
