// The ride quality, placement, economic loss and vacuum painters, and the
// gauge tiles' painters.
#include "gui/dashboard_base/level_two/level2_row_painters.h"

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/setup_data/vacuum_row_sensors.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kLimitFont = 12;
constexpr int kCaptionFont = 10;
// Chosen with the reference line a sixth below the top: 5/6 of 33.6 is the 28 written beside it.
constexpr double kVacuumFullScale = 33.6;
// Readings below this are shown as 0.0, with a bar for zero.
constexpr double kLowestVacuum = 1.0;
constexpr int kVacuumValueFont = 17;
// Hectares in one acre; dividing an amount per acre by it gives the amount per hectare.
constexpr double kAcresPerHectare = 0.404685642;

// Calls draw(i, row) for each slot with a row of the record.
template <typename Draw>
void for_each_row(const RowChart& c, Draw draw) {
  // Chart rows are numbered from 1 and the record's array from 0: first_row 9 starts at index 8.
  // Slot i counts from the chart's left, whichever rows it holds.
  for (int i = 0; i < c.rows.count; ++i) {
    const int row = c.rows.first_row - 1 + i;
    // Row indexes only rise, so the first one past the array ends the loop.
    if (row < 0 || row >= kQualityRows) break;
    draw(i, static_cast<std::size_t>(row));
  }
}

int label_centre(const RowChart& c) { return c.label.x + c.label.w / 2; }

void draw_label_text(cairo_t* cr, const RowChart& c, int y, const TextArg& text, int font, const RgbColor& colour) {
  draw_centred_text(cr, label_centre(c), y, c.label.w, text, font, colour);
}

void draw_limit_label(cairo_t* cr, const RowChart& c, int y, double percent) {
  const std::string text = format_with_number(TextSpec{0, "%.0f%%", nullptr}, percent);
  draw_label_text(cr, c, y, TextArg(text.c_str()), kLimitFont, kChartFrameGrey);
}

// The common close of a chart: frames, then row numbers or title.
void finish_chart(cairo_t* cr, const RowChart& c, const TextArg& title) {
  // Frames come after the bars so that the bars cannot paint over them.
  draw_chart_frames(cr, c);
  draw_row_numbers_or_title(cr, c, title);
}

}  // namespace

void draw_ride_quality_rows(cairo_t* cr, const RowChart& c, const RideQualityBlock& block, Level2RowRects* rects) {
  // Leaves before cairo_save, so save and restore stay paired.
  if (c.rows.count <= 0) return;
  cairo_save(cr);
  const int h = c.chart.h;
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  draw_reference_line(cr, c.chart, h / 3);
  const double limit = block.alert_limit;
  // The reference line a third below the top then marks the allowed roughness. With a limit of 90,
  // full scale is 15 and the line stands for 10.
  const double full = 1.5 * (100.0 - limit);
  for_each_row(c, [&](int i, std::size_t row) {
    const RideQualityRow& r = block.rows[row];
    if (r.status == kQualityNoData) return;
    const double rough = 100.0 - r.ride_quality;
    const bool normal = r.status == kQualityNormal;
    RgbColor colour = kChartGreen;
    int height = h;
    // With a limit of 90, a ride of 84 is 16 rough, beyond 15, and gets a full-height red bar. A
    // ride of 88 is 12 rough: 80% of the height and yellow. A row with normal status keeps the
    // same heights but stays green.
    if (rough > full) {
      if (!normal) colour = kChartRed;
    } else {
      height = row_bar_height(rough, full, h);
      if (r.ride_quality < limit && !normal) colour = kChartYellow;
    }
    fill_chart_rect(cr, row_chart_bar(c, i, height), colour);
    remember_row_rect(rects, c, i);
  });
  const int line = c.chart.y + h / 3;
  draw_limit_label(cr, c, line, 100.0 - limit);
  draw_label_text(cr, c, line + 16, TextSpec{0, "Rough", nullptr}, kCaptionFont, kChartFrameGrey);
  draw_label_text(cr, c, line + 28, TextSpec{0, "Ride", nullptr}, kCaptionFont, kChartFrameGrey);
  finish_chart(cr, c, TextSpec{0, "Ride Quality", nullptr});
  cairo_restore(cr);
}

void draw_placement_rows(cairo_t* cr, const RowChart& c, const SpacingBlock& block, Level2RowRects* rects) {
  if (c.rows.count <= 0) return;
  cairo_save(cr);
  const int h = c.chart.h;
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  draw_reference_line(cr, c.chart, h / 2);
  const double allowed = 100.0 - block.alert_limit;
  // Twice the allowed errors puts the allowance at half height, where the reference line is. With
  // a limit of 95, 5% is allowed and 10% fills the chart.
  const double full = 2.0 * allowed;
  for_each_row(c, [&](int i, std::size_t row) {
    const SpacingRow& r = block.rows[row];
    if (r.status == kQualityNoData) return;
    const double errors = 100.0 - r.good_spacing;
    RgbColor colour = kChartGreen;
    int height = h;
    // Colour depends on the errors alone; the status only decides whether there is a bar. With 5%
    // allowed, 7% errors give a yellow bar at 70% of the height, and exactly 10% is still yellow.
    if (errors > full) {
      colour = kChartRed;
    } else {
      height = row_bar_height(errors, full, h);
      if (errors > allowed) colour = kChartYellow;
    }
    fill_chart_rect(cr, row_chart_bar(c, i, height), colour);
    remember_row_rect(rects, c, i);
  });
  const int line = c.chart.y + h / 2;
  draw_limit_label(cr, c, line, allowed);
  draw_label_text(cr, c, line + 14, TextSpec{0, "Place", nullptr}, kCaptionFont, kChartFrameGrey);
  draw_label_text(cr, c, line + 26, TextSpec{0, "Errors", nullptr}, kCaptionFont, kChartFrameGrey);
  finish_chart(cr, c, TextSpec{0, "Good Spacing", nullptr});
  cairo_restore(cr);
}

void draw_economic_loss_rows(cairo_t* cr, const RowChart& c, const YieldLossBlock& block, bool metric,
                             Level2RowRects* rects) {
  if (c.rows.count <= 0) return;
  cairo_save(cr);
  const int h = c.chart.h;
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  draw_reference_line(cr, c.chart, h / 3);
  const double reference = block.good_threshold;
  // The line a third below the top therefore stands for twice the threshold, which is the amount
  // on the label: a threshold of 5 gives a full scale of 15 and a line at 10.
  const double full = 3.0 * reference;
  for_each_row(c, [&](int i, std::size_t row) {
    const YieldLossRow& r = block.rows[row];
    if (r.status == kQualityNoData) return;
    const int lower = row_bar_height(r.skip_and_double, full, h);
    // Cut to the room above the red part, so the stack cannot leave the chart: with h 100, a lower
    // part of 80 leaves at most 20 of an upper 40.
    const int upper = std::min(row_bar_height(r.misplacement, full, h), h - lower);
    const Rect first = row_chart_bar(c, i, lower);
    fill_chart_rect(cr, first, kChartRed);
    // The bar for the summed height supplies the top edge; only the upper pixels below that edge
    // are filled, so the red part stays visible.
    const Rect stacked = row_chart_bar(c, i, lower + upper);
    fill_chart_rect(cr, {stacked.x, stacked.y, stacked.w, upper}, kChartYellow);
    remember_row_rect(rects, c, i);
  });
  const int line = c.chart.y + h / 3;
  // Only the label is converted. The bars are ratios of loss to threshold and need no unit. Twice
  // a threshold of 5 is "$10" per acre, or 10 / 0.4047, shown as "25", per hectare.
  const std::string value = metric ? format_with_number(TextSpec{0, "%.0f", nullptr}, 2 * reference / kAcresPerHectare)
                                   : format_with_number(TextSpec{0, "$%.0f", nullptr}, 2 * reference);
  draw_label_text(cr, c, line, TextArg(value.c_str()), kLimitFont, kChartFrameGrey);
  draw_label_text(cr, c, line + 18, TextSpec{0, "Per", nullptr}, kCaptionFont, kChartFrameGrey);
  draw_label_text(cr, c, line + 30, metric ? TextArg(TextSpec{0, "Hectare", nullptr}) : TextSpec{0, "Acre", nullptr},
                  kCaptionFont, kChartFrameGrey);
  finish_chart(cr, c, TextSpec{0, "Economic Loss", nullptr});
  cairo_restore(cr);
}

void draw_vacuum_rows(cairo_t* cr, const RowChart& c, const VacuumBlock& block, Level2RowRects* rects) {
  if (c.rows.count <= 0) return;
  cairo_save(cr);
  const int h = c.chart.h;
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  draw_reference_line(cr, c.chart, h / 6);
  for_each_row(c, [&](int i, std::size_t row) {
    const VacuumRow& r = block.rows[row];
    // One sensor is enough; a row with neither gets no bar, no value and no stored slot.
    if (r.first_sensor != 1 && r.second_sensor != 1) return;
    const double value = r.vacuum < kLowestVacuum ? 0.0 : r.vacuum;
    const Rect bar = row_chart_bar(c, i, row_bar_height(value, kVacuumFullScale, h));
    fill_chart_rect(cr, bar, r.status >= kQualityAlert ? kChartYellow : kChartGreen);
    const std::string text = format_with_number(TextSpec{0, "%.1f", nullptr}, value);
    const Rect slot = row_chart_slot(c, i);
    // A bar under a third of the height, about 11.2 inches, is too short to hold its value, so the
    // text goes above it, 2 pixels clear, in white. Taller bars carry it in their middle, black on
    // a full chart and white on a compact one.
    const bool above = bar.h < h / 3;
    const int y = above ? bar.y - 2 - (kVacuumValueFont + 6) / 2 : bar.y + bar.h / 2;
    draw_centred_text(cr, slot.x + slot.w / 2, y, slot.w, TextArg(text.c_str()), kVacuumValueFont,
                      above || c.compact ? kChartWhite : RgbColor{0, 0, 0});
    remember_row_rect(rects, c, i);
  });
  const int line = c.chart.y + h / 6;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  // Five ticks divide the scale into steps of 5.6 inches. Multiplying before dividing keeps the
  // rounding from adding up over the steps.
  for (int k = 1; k <= 5; ++k) {
    cairo_move_to(cr, c.label.x + c.label.w - 3, c.chart.y + h * k / 6);
    cairo_rel_line_to(cr, 3, 0);
  }
  cairo_stroke(cr);
  // Fixed text that depends on kVacuumFullScale and the h / 6 line; all three must change
  // together.
  draw_label_text(cr, c, line, TextArg("28"), 14, kChartWhite);
  draw_label_text(cr, c, line + 16, TextSpec{0, "in.", nullptr}, 14, kChartWhite);
  finish_chart(
      cr, c,
      vacuum_rows_read_pressure(block) ? TextArg(TextSpec{0, "Pressure", nullptr}) : TextSpec{0, "Vacuum", nullptr});
  cairo_restore(cr);
}

// Like the other tile painters, it fetches the data model at each paint, leaves the tile untouched
// without one, and passes no store for row slots.
void paint_ride_quality_gauge(cairo_t* cr, const Rect& tile, const GaugeScope&) {
  const GuiData data = gui_data();
  if (!data) return;
  const RideQualityBlock& block = data->live().ride_quality;
  draw_ride_quality_rows(cr, compact_row_chart(tile, block.row_count), block, nullptr);
}

void paint_placement_gauge(cairo_t* cr, const Rect& tile, const GaugeScope&) {
  const GuiData data = gui_data();
  if (!data) return;
  const SpacingBlock& block = data->live().spacing;
  draw_placement_rows(cr, compact_row_chart(tile, block.row_count), block, nullptr);
}

void paint_economic_loss_gauge(cairo_t* cr, const Rect& tile, const GaugeScope&) {
  const GuiData data = gui_data();
  if (!data) return;
  const YieldLossBlock& block = data->live().economic_loss;
  // The unit setting selects the scale label only; the bars come out the same.
  draw_economic_loss_rows(cr, compact_row_chart(tile, block.row_count), block,
                          data->display_config().display_units == 1, nullptr);
}

void paint_vacuum_gauge(cairo_t* cr, const Rect& tile, const GaugeScope&) {
  const GuiData data = gui_data();
  if (!data) return;
  const VacuumBlock& block = data->live().vacuum;
  draw_vacuum_rows(cr, compact_row_chart(tile, block.row_count), block, nullptr);
}

void paint_singulation_gauge(cairo_t* cr, const Rect& tile, const GaugeScope&) {
  const GuiData data = gui_data();
  if (!data) return;
  const SingulationBlock& block = data->live().singulation;
  // The first null leaves out the hybrid strip, the second the row slots.
  draw_singulation_rows(cr, compact_row_chart(tile, block.row_count), block, nullptr, nullptr);
}

void paint_sri_gauge(cairo_t* cr, const Rect& tile, const GaugeScope&) {
  const GuiData data = gui_data();
  if (!data) return;
  const SingulationBlock& block = data->live().singulation;
  // Taken from the active crop at each paint, so a change of crop or threshold shows at the next
  // one.
  const float threshold = veltrin::config::active_crop(data->config().config.config()).sri_alert_threshold();
  draw_sri_rows(cr, compact_row_chart(tile, block.row_count), block, threshold, nullptr, nullptr);
}

}  // namespace Gui
