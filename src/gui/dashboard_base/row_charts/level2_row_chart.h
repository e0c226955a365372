// What the row charts of the level-2 screens and of the dashboard's gauge
// tiles share: where a chart, its label box and its row numbers lie, the
// slot and bar of a row, the reference lines, frames, captions and texts,
// and the splitting of the rows over the screens' panels. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "gui/widgets/rect.h"
#include "i18n/text_arg.h"
#include "util/rgb_color.h"

namespace Gui {

inline constexpr int kLevel2RowRects = 54;
// The bar rectangles of the rows, by 0-based row; a rectangle of negative
// width never holds a touch.
using Level2RowRects = std::array<Rect, kLevel2RowRects>;
inline constexpr Rect kNoRowRect{0, 0, -1, -1};

inline constexpr RgbColor kChartFrameGrey{0.9, 0.9, 0.9};
inline constexpr RgbColor kChartLineGrey{0.75, 0.75, 0.75};
inline constexpr RgbColor kChartDarkRed{0.4, 27 / 255.0, 24 / 255.0};
inline constexpr RgbColor kChartGreen{0, 1, 0};
inline constexpr RgbColor kChartYellow{1, 1, 0};
inline constexpr RgbColor kChartRed{1, 0, 0};
inline constexpr RgbColor kChartWhite{1, 1, 1};
inline constexpr RgbColor kChartGroove{115 / 255.0, 78 / 255.0, 76 / 255.0};
inline constexpr RgbColor kChartMarkerGrey{0.5, 0.5, 0.5};
inline constexpr RgbColor kChartTextGrey{224 / 255.0, 224 / 255.0, 224 / 255.0};

// The rows one chart draws: first_row is 1-based; count 0 draws nothing.
struct Level2PanelRows {
  int first_row = 1;
  int count = 0;
  int slots = 0;
  bool operator==(const Level2PanelRows&) const = default;
};

// Of at most 54 rows. Up to 8 rows: panel 1 shows them in 8 slots, panel 2 nothing. More: h =
// (n + 1) / 2 rows in panel 1, the rest in panel 2, both in h slots.
std::array<Level2PanelRows, 2> level2_panel_rows(int rows);
// The vacuum screen's groups: panel 1 upper, panel 1 lower, panel 2 upper,
// panel 2 lower. Under 7 rows one group of n slots; 7 to 12 two groups of
// h = (n + 1) / 2; from 13 four groups of q = (n + 3) / 4.
std::array<Level2PanelRows, 4> level2_vacuum_groups(int rows);

// One chart: its label box, its bars' area, its rows, the centre line of
// its row numbers (compact charts have none and a title instead) and the
// band of its hybrid strip (empty for charts without one).
struct RowChart {
  Rect label;
  Rect chart;
  Level2PanelRows rows;
  bool compact = false;
  int numbers_y = 0;
  Rect strip{};
};

// A tall chart of a panel (population, singulation, SRI): the first panel's
// hybrid strip and numbers above the bars, the second's below.
RowChart level2_tall_chart(const Rect& panel, const Level2PanelRows& rows);
// One of the two charts above the live-seed lane: `lower` for the second.
RowChart level2_half_chart(const Rect& area, const Level2PanelRows& rows, bool lower);
// One of the two vacuum charts of a panel.
RowChart level2_vacuum_chart(const Rect& panel, const Level2PanelRows& rows, bool lower);
// The dashboard tile's chart of all `row_count` rows, at least 8 slots.
RowChart compact_row_chart(const Rect& tile, int row_count);

// Slot i of the chart, the chart's height.
Rect row_chart_slot(const RowChart& c, int i);
// The bar of slot i: 0.6 of the slot wide and centred, `height` high,
// standing on the chart's bottom.
Rect row_chart_bar(const RowChart& c, int i, int height);
// value of full as pixels of height: 0 .. height (a scale of 0 or less
// makes any positive value full).
int row_bar_height(double value, double full, int height);

void fill_chart_rect(cairo_t* cr, const Rect& r, const RgbColor& colour);
// A line across the chart `offset` pixels below its top, width 2: grey
// 0.75 one pixel lower, the dark red two pixels lower.
void draw_reference_line(cairo_t* cr, const Rect& chart, int offset);
// The label box and the chart outlined in grey 0.9, width 2.
void draw_chart_frames(cairo_t* cr, const RowChart& c);
// "Row" in the label box and the 1-based row numbers under their slots
// on the numbers line (only the odd ones from 19 rows on); a compact chart
// gets its title instead, centred at its top.
void draw_row_numbers_or_title(cairo_t* cr, const RowChart& c, const TextArg& title);
// Remembers slot i's rectangle for row first_row - 1 + i.
void remember_row_rect(Level2RowRects* rects, const RowChart& c, int i);

// After every second of `slots` bar slots across rect (i = 2, 4, ... below
// slots), a vertical line of width 2 over the rect's height: one pixel
// right of the boundary in the groove colour, two pixels right in the dark
// red of status 9.
void draw_row_pair_separators(cairo_t* cr, const Rect& rect, int slots);

// The mark of a value beyond the scale: a triangle over the bar's width,
// pointing up from the chart's top or down at its bottom, half the bar's
// width high.
void draw_off_scale_marker(cairo_t* cr, const Rect& bar, const Rect& chart, bool up, const RgbColor& colour);
// The value of such a row, centred in box (font 13, at least 10).
void draw_off_scale_value(cairo_t* cr, const Rect& box, const std::string& text, const RgbColor& background,
                          const RgbColor& colour);

// A text centred on (x, centre_y), no background.
void draw_centred_text(cairo_t* cr, int x, int centre_y, int width, const TextArg& text, int font_size,
                       const RgbColor& colour);
// A text written upwards (rotated by -90 degrees) inside box.
void draw_rotated_caption(cairo_t* cr, const Rect& box, const TextArg& text, int font_size, const RgbColor& colour);

}  // namespace Gui
