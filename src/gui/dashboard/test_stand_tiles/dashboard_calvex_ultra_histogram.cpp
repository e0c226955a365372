/*
 * Draws a run's seed spacing histogram in the bottom strip, with marks at fixed multiples of the
 * target spacing. A refresh turns the bin counts into bar heights in pixels and stores them with
 * the target and the unit; drawing uses just these stored values and does not go back to the data.
 * Refreshes compare new values with the stored ones, so a changed bar repaints its own column and
 * a changed scale, target or unit repaints the whole tile. When the histogram belongs to another
 * run than the current record, the strip moves on to its next tile, as it does on a press.
 */
#include "gui/dashboard/test_stand_tiles/dashboard_calvex_ultra_histogram.h"

#include <algorithm>
#include <string>

#include "gui/dashboard/run_screen/dashboard_screen.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/text_drawing.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kCxHistogramStatus = 9;
constexpr uint32_t kCxHistogramMask2 = 0x24;  // the statistics and histogram blocks
// A tenth of the seed count is the least full-scale value, so a few seeds at the start of a run do
// not fill the plot.
constexpr int kCxSeedsPerScaleCount = 10;

// The plot, relative to the tile: bars 9 pixels apart from x 8, 7 wide,
// standing on y 68; marks from x 7 over 450 pixels for 2.5 targets.
constexpr int kCxBinPitch = 9;
constexpr int kCxBarOffset = 8;
constexpr int kCxBarWidth = 7;
constexpr int kCxPlotTop = 1;
constexpr int kCxPlotBottom = 68;
constexpr int kCxMarkOffset = 7;
// 450 pixels for 2.5 targets make 180 pixels per target, or 20 bins of 9 pixels. Pitch, span and
// targets spanned depend on each other, and changing one alone would shift the marks against the
// bars.
constexpr int kCxMarkSpan = 450;
constexpr double kCxTargetsSpanned = 2.5;
constexpr int kCxLabelBaseline = 80;
constexpr Rect kCxPlotFrame{5, 1, 454, 67};
constexpr double kCxInchesPerFoot = 12.0;
constexpr double kCxCentimetresPerInch = 2.54;

struct CxHistogramMark {
  double targets;     // the mark's value in target spacings
  const char* label;  // null: the value in inches or centimetres
  bool target;        // the target mark: darker line, larger text
};

// The marks at 0.35 and 1.65 lie equally far, 0.65, on either side of the target.
constexpr CxHistogramMark kCxHistogramMarks[] = {
    {0.0, "Mults", false},  {0.35, nullptr, false}, {1.0, nullptr, true},
    {1.65, nullptr, false}, {2.0, "Skips", false},  {2.5, nullptr, false},
};

// The text beside a mark's line at lx: centred, moved left of the line
// when centred it passes the tile's right edge, from the line when
// centred it is cut at the left edge.
void draw_cx_mark_text(cairo_t* cr, const Rect& tile, double lx, const std::string& text, int font_size) {
  cairo_set_font_face(cr, text_font_face(cr));
  set_mapped_font_size(cr, font_size);
  cairo_text_extents_t extents;
  // The font and size must be set before measuring, since the extents depend on them.
  cairo_text_extents(cr, text.c_str(), &extents);
  const double width = extents.x_advance;
  double start = lx - width / 2;
  if (start < tile.x) {
    start = lx;
  } else if (lx + width / 2 > tile.x + tile.w) {
    start = lx - width;
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_move_to(cr, start, tile.y + kCxLabelBaseline);
  cairo_show_text(cr, text.c_str());
}

void draw_cx_marks(cairo_t* cr, const Rect& tile, float target, bool metric) {
  for (const CxHistogramMark& mark : kCxHistogramMarks) {
    const double value = mark.targets * target;
    // No position for a target of 0 (nor for one that is not a number).
    const double position = value * kCxMarkSpan / (kCxTargetsSpanned * target);
    // A target of 0 makes the position 0 / 0, which is not a number. Comparisons with it are
    // false, so the negated test skips the mark where a plain range check for exclusion would let
    // it through. The extra pixel in the limit admits the last mark, at 450.
    if (!(position >= 0.0 && position < kCxMarkSpan + 1)) continue;
    const double lx = tile.x + static_cast<int>(position) + kCxMarkOffset;
    const double grey = mark.target ? 0.25 : 0.5;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_move_to(cr, lx, tile.y + kCxPlotTop);
    cairo_line_to(cr, lx, tile.y + kCxPlotBottom);
    cairo_stroke(cr);
    const std::string text =
        mark.label != nullptr ? tile_text(mark.label).translated() : cx_histogram_mark_text(value, metric);
    draw_cx_mark_text(cr, tile, lx, text, mark.target ? 12 : 10);
  }
}

}  // namespace

// Takes feet and gives one decimal without a unit: 0.5 feet is 6.0 in inches and 15.2 in
// centimetres.
std::string cx_histogram_mark_text(double feet, bool metric) {
  const double inches = feet * kCxInchesPerFoot;
  std::string text;
  string_printf(&text, "%.01lf", metric ? inches * kCxCentimetresPerInch : inches);
  return text;
}

DashboardCalvexUltraHistogram::DashboardCalvexUltraHistogram() : DashboardButton(83) { set_status(kCxHistogramStatus); }

void DashboardCalvexUltraHistogram::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, 0, 0, kCxHistogramMask2, 0);
  clear_framed();
}

// The force flag is ignored; repainting depends on what differs from the stored values.
void DashboardCalvexUltraHistogram::update(GuiData data, bool) {
  if (!data) return;
  const CalvexUltraHistogram& histogram = data->cx_histogram();
  const CalvexUltraTestRecord& run = data->live().cx_test_data;
  // The check applies only while this tile is the strip on view. It returns before anything is
  // stored, so bars of another run do not replace the present ones.
  if (data->view() == kTestStandHistogramStrip && static_cast<uint32_t>(histogram.test_number) != run.test_number) {
    next_strip(true);
    return;
  }
  // Full scale is the larger of a tenth of the seed count and the highest bin. With 500 seeds and
  // a highest bin of 30 it is 50, and that bar reaches 60 percent of the plot height.
  int32_t maximum = run.seed_count / kCxSeedsPerScaleCount;
  for (int bin = 0; bin < kBins; ++bin) maximum = std::max<int32_t>(maximum, histogram.bins[bin]);
  bool marked = maximum != scale_maximum_;
  scale_maximum_ = maximum;
  for (int bin = 0; bin < kBins; ++bin) {
    const int32_t count = histogram.bins[bin];
    // Multiplying before dividing keeps the fraction in integer arithmetic, and a maximum of 0,
    // with no seeds yet, gives flat bars instead of a division by zero.
    const int32_t height = maximum > 0 ? std::clamp(count * kPlotHeight / maximum, 0, kPlotHeight) : 0;
    int32_t& shown = bar_heights_[static_cast<std::size_t>(bin)];
    if (height == shown) continue;
    shown = height;
    // The rectangle covers the full plot height, not just the new bar, so that a shrinking bar is
    // erased too. Its position is relative to the tile, unlike the coordinates in draw.
    queue_redraw_rect({kCxBinPitch * bin + kCxBarOffset, kCxPlotTop, kCxBarWidth, kPlotHeight}, 0);
  }
  const uint8_t metric = data->display_config().display_units == 1 ? 1 : 0;
  // The target cancels out of the mark positions, but the printed distances change with it and
  // with the unit, so either change repaints everything.
  marked = marked || run.set_nominal_spacing_distance != target_spacing_ || metric != metric_;
  target_spacing_ = run.set_nominal_spacing_distance;
  metric_ = metric;
  if (marked) queue_redraw();
}

int DashboardCalvexUltraHistogram::draw(int32_t, int size_class, const Rect& rect, cairo_t* cr) {
  layout(size_class, rect);
  const Rect& tile = this->rect();
  fill_tile_body(cr, tile, status());
  // In other size classes the tile is just its filled body.
  if (size_class != kBottomStripClass) return status();
  cairo_save(cr);
  cairo_set_line_width(cr, 2);
  // The marks come before the bars, so a bar covers a mark's line where they meet.
  draw_cx_marks(cr, tile, target_spacing_, metric_ == 1);
  for (int bin = 0; bin < kBins; ++bin) {
    const int height = bar_heights_[static_cast<std::size_t>(bin)];
    // The bars are collected into one path and filled together after the loop. Each rises from the
    // base line, so its top is the bottom of the plot less its height.
    cairo_rectangle(cr, tile.x + kCxBinPitch * bin + kCxBarOffset, tile.y + kCxPlotBottom - height, kCxBarWidth,
                    height);
  }
  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, tile.x + kCxPlotFrame.x, tile.y + kCxPlotFrame.y, kCxPlotFrame.w, kCxPlotFrame.h);
  cairo_stroke(cr);
  cairo_restore(cr);
  return status();
}

void DashboardCalvexUltraHistogram::release(int32_t, GtkWidget*, GdkEventButton*) { next_strip(true); }

}  // namespace Gui
