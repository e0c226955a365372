// The singulation, SRI and population painters.
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/dashboard_base/level_two/level2_row_painters.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/setup_data/population_chart_scale.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig_Population;

constexpr int kLabelFont = 12;
constexpr int kSingulationLabelFont = 10;
constexpr int kValueBoxHeight = 20;
constexpr uint8_t kRowOffBarFlag = 0x40;
constexpr uint8_t kRowListedFlag = 0x02;
// From this many rows in one chart, the values drop their decimal to fit the narrower slots.
constexpr int kWholeValuesFrom = 17;
// Acres in one hectare; it turns a population per acre into one per hectare.
constexpr double kPerHectare = 2.47105;

template <typename Draw>
void for_each_seed_row(const RowChart& c, int limit, Draw draw) {
  // Turns chart slots into zero-based record rows, as first_row counts from 1. The limit is the
  // caller's bound on the record's rows, and the first index outside it ends the loop.
  for (int i = 0; i < c.rows.count; ++i) {
    const int row = c.rows.first_row - 1 + i;
    if (row < 0 || row >= limit) break;
    draw(i, static_cast<std::size_t>(row));
  }
}

void draw_label_value(cairo_t* cr, const RowChart& c, int y, const TextSpec& format, double value, int font,
                      const RgbColor& colour) {
  const std::string text = format_with_number(format, value);
  draw_centred_text(cr, c.label.x + c.label.w / 2, y, c.label.w, TextArg(text.c_str()), font, colour);
}

}  // namespace

void draw_sri_rows(cairo_t* cr, const RowChart& c, const SingulationBlock& block, float alert_threshold,
                   const RowTanks* tanks, Level2RowRects* rects) {
  // Leaves before cairo_save, so save and restore stay paired.
  if (c.rows.count <= 0) return;
  cairo_save(cr);
  const int h = c.chart.h;
  const double t = alert_threshold;
  if (tanks != nullptr) draw_hybrid_strip(cr, *tanks, c.rows, c.strip);
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  // Quarter lines of a scale that ends at 2t; the labels below give them as 1.5t, t and 0.5t from
  // the top. For a threshold of 2.5 they read 3.8, 2.5 and 1.2 after rounding.
  for (const int offset : {h / 4, h / 2, 3 * h / 4}) draw_reference_line(cr, c.chart, offset);
  for_each_seed_row(c, kQualityRows, [&](int i, std::size_t row) {
    const SingulationRow& r = block.rows[row];
    if (r.status == kQualityNoData) return;
    // With a threshold of 2.5, an SRI of 3 is yellow at 60% of the height and one of 5.5 is red.
    // Exactly 2.5 is still green.
    const RgbColor colour = r.sri > 2 * t ? kChartRed : r.sri > t ? kChartYellow : kChartGreen;
    fill_chart_rect(cr, row_chart_bar(c, i, row_bar_height(r.sri, 2 * t, h)), colour);
    remember_row_rect(rects, c, i);
  });
  const TextSpec format{0, "%.1lf", nullptr};
  draw_label_value(cr, c, c.chart.y + h / 4, format, 1.5 * t, kLabelFont, kChartFrameGrey);
  draw_label_value(cr, c, c.chart.y + h / 2, format, t, kLabelFont, kChartFrameGrey);
  draw_label_value(cr, c, c.chart.y + 3 * h / 4, format, 0.5 * t, kLabelFont, kChartFrameGrey);
  draw_chart_frames(cr, c);
  draw_row_numbers_or_title(cr, c, TextSpec{0, "SRI", nullptr});
  cairo_restore(cr);
}

void draw_singulation_rows(cairo_t* cr, const RowChart& c, const SingulationBlock& block, const RowTanks* tanks,
                           Level2RowRects* rects) {
  if (c.rows.count <= 0) return;
  cairo_save(cr);
  const int h = c.chart.h;
  const int half = h / 2;
  const int middle = c.chart.y + half;
  const double allowed = 100.0 - block.alert_limit;
  // Each half has its own scale of twice the allowance, so the lines at h / 4 and 3h / 4 both mark
  // the allowance. With a limit of 98, that is 2% on a half that ends at 4%.
  const double full = 2 * allowed;
  if (tanks != nullptr) draw_hybrid_strip(cr, *tanks, c.rows, c.strip);
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  draw_reference_line(cr, c.chart, h / 4);
  draw_reference_line(cr, c.chart, 3 * h / 4);
  // One half's bar: its height and colour.
  const auto half_bar = [&](double value, int* height) {
    // With 2% allowed, a value of 3 fills 75% of its half in yellow and one of 5 fills the half in
    // red. The cap keeps a bar from leaving its half.
    if (value > full) {
      *height = half;
      return kChartRed;
    }
    *height = row_bar_height(value, full, half);
    return value > allowed ? kChartYellow : kChartGreen;
  };
  for_each_seed_row(c, kQualityRows, [&](int i, std::size_t row) {
    const SingulationRow& r = block.rows[row];
    if (r.status == kQualityNoData) return;
    // Only this bar's x and width are used; the heights are measured from the middle.
    const Rect slot_bar = row_chart_bar(c, i, h);
    int up = 0;
    const RgbColor up_colour = half_bar(r.doubles, &up);
    // Rectangles grow downwards from their top edge, so the rising bar starts at middle - up,
    // while the hanging one starts at the middle.
    fill_chart_rect(cr, {slot_bar.x, middle - up, slot_bar.w, up}, up_colour);
    int down = 0;
    const RgbColor down_colour = half_bar(r.skips, &down);
    fill_chart_rect(cr, {slot_bar.x, middle, slot_bar.w, down}, down_colour);
    remember_row_rect(rects, c, i);
  });
  // Drawn after the bars so that the zero line stays visible between them.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, c.label.x, middle);
  cairo_line_to(cr, c.chart.x + c.chart.w, middle);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  // Seven ticks at the eighths of the height, each worth half the allowance: 1% when 2% is
  // allowed.
  for (int k = 1; k < 8; ++k) {
    cairo_move_to(cr, c.chart.x, c.chart.y + h * k / 8);
    cairo_rel_line_to(cr, 6, 0);
  }
  cairo_stroke(cr);
  // On a compact chart "Mult's" moves up 3 pixels and "Skips" down 2, away from the percentages
  // next to them.
  const int lift = c.compact ? 3 : 0;
  draw_centred_text(cr, c.label.x + c.label.w / 2, c.chart.y + h / 6 - lift, c.label.w, TextSpec{0, "Mult's", nullptr},
                    kSingulationLabelFont, kChartWhite);
  draw_label_value(cr, c, c.chart.y + h / 4, TextSpec{0, "%.1f%%", nullptr}, allowed, kSingulationLabelFont,
                   kChartWhite);
  draw_label_value(cr, c, c.chart.y + 3 * h / 4, TextSpec{0, "%.1f%%", nullptr}, allowed, kSingulationLabelFont,
                   kChartWhite);
  draw_centred_text(cr, c.label.x + c.label.w / 2, c.chart.y + 5 * h / 6 + lift * 2 / 3, c.label.w,
                    TextSpec{0, "Skips", nullptr}, kSingulationLabelFont, kChartWhite);
  draw_chart_frames(cr, c);
  draw_row_numbers_or_title(cr, c, TextSpec{0, "Singulation", nullptr});
  cairo_restore(cr);
}

void draw_population_rows(cairo_t* cr, const RowChart& c, GuiData data, Level2RowRects* rects) {
  if (c.rows.count <= 0 || !data) return;
  const population_status_t& block = data->live().population;
  // The count comes from the record, so it is clamped to the array before the span and the row
  // loop rely on it.
  const int row_count = std::clamp<int>(block.row_count, 0, kGuiRecordRows);
  const std::span<const population_row_t> listed(block.row.data(), static_cast<std::size_t>(row_count));
  const PopulationTargetStats stats = population_target_stats(listed);
  const bool specific_rows =
      data->config().config.config().population().mode() == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS;
  const double centre = population_chart_centre(specific_rows, block.ranked_set_point[0], block.set_point, stats);
  const double tolerance = block.alert_deviation;
  // Grows with the zoom level: level 4 and a tolerance of 1,000 give a margin of 8,000, against
  // 2,000 at level 1.
  const double margin = data->display_config().population_chart_zoom_level * tolerance * 2;
  const PopulationChartScale scale = population_chart_scale(centre, stats, margin, false);
  // Applied to printed numbers only; bars, scale and deviations stay in the record's own unit.
  const double factor = data->display_config().display_units == 1 ? kPerHectare : 1.0;
  const bool whole_values = c.rows.count >= kWholeValuesFrom;

  cairo_save(cr);
  const int h = c.chart.h;
  // Unlike the other two painters, this one gets the tanks from the data itself and leaves out the
  // strip when there are none.
  if (const std::optional<RowTanks> tanks = hybrid_strip_tanks(data)) draw_hybrid_strip(cr, *tanks, c.rows, c.strip);
  draw_row_pair_separators(cr, c.chart, c.rows.slots);
  for (const int offset : {h / 4, h / 2, 3 * h / 4}) draw_reference_line(cr, c.chart, offset);
  for_each_seed_row(c, row_count, [&](int i, std::size_t row) {
    const population_row_t& r = block.row[row];
    // A row is passed over only when its state is zero and it is not flagged as listed; either one
    // is enough for a bar.
    if (r.state == 0 && (r.flags & kRowListedFlag) == 0) return;
    const double deviation = r.population - r.target;
    const int code = population_deviation_colour(deviation, tolerance, (r.flags & kRowOffBarFlag) != 0);
    // These two palette codes count as red when the marker and value colours are chosen below, so
    // that both stand out from the bar.
    const bool red = code == 21 || code == 24;
    const Rect bar = row_chart_bar(c, i, population_bar_height(r.population, scale, h));
    fill_chart_rect(cr, bar, palette_color(code));
    remember_row_rect(rects, c, i);

    const double thousands = r.population * factor / 1000.0;
    // Values above 99.9 thousand lose the decimal to stay short. In metric units 32,000 prints as
    // "79.1" and 41,000 as "101".
    const std::string text =
        format_with_number(TextSpec{0, whole_values || thousands > 99.9 ? "%.0lf" : "%.1lf", nullptr}, thousands);
    const Rect slot = row_chart_slot(c, i);
    // Half the bar's width is kept free at the chart's edge for the off-scale marker, and the
    // value goes beyond it. In a chart 200 high with bars 20 wide, the low value's box spans 168
    // to 188.
    const int half_width = bar.w / 2;
    // At most one branch applies: below the scale, above it, or on the scale with the row's flag
    // set. Other rows on the scale get a bar without a value.
    if (r.population < scale.bottom) {
      draw_off_scale_marker(cr, row_chart_bar(c, i, h), c.chart, false, kChartWhite);
      draw_off_scale_value(cr, {slot.x, c.chart.y + h - 22 - half_width, slot.w, kValueBoxHeight}, text, kChartDarkRed,
                           kChartWhite);
    } else if (r.population > scale.top) {
      draw_off_scale_marker(cr, row_chart_bar(c, i, h), c.chart, true, red ? kChartWhite : kChartMarkerGrey);
      draw_off_scale_value(cr, {slot.x, c.chart.y + 2 + half_width, slot.w, kValueBoxHeight}, text,
                           red ? kChartRed : kChartWhite, red ? kChartWhite : kChartMarkerGrey);
    } else if ((r.flags & kRowOffBarFlag) != 0) {
      // Compares the distance from the row's own target with half the upper part of the scale. For
      // a centre of 32,000 and a top of 36,000, a deviation beyond 2,000 switches the pair of
      // colours.
      const bool wide = std::fabs(deviation) > (scale.top - scale.centre) / 2;
      draw_off_scale_value(cr, {slot.x, c.chart.y + 2 + half_width, slot.w, kValueBoxHeight}, text,
                           wide ? kChartWhite : kChartRed, wide ? kChartMarkerGrey : kChartWhite);
    }
  });
  const TextSpec format{0, "%.1lf", nullptr};
  // The step from the lower half serves both quarter labels: a centre of 32,000 and a bottom of
  // 28,000 give 2,000, and the labels read 34.0, 32.0 and 30.0.
  const double lower_half = (scale.centre - scale.bottom) / 2;
  draw_label_value(cr, c, c.chart.y + h / 4, format, (scale.centre + lower_half) * factor / 1000, kLabelFont,
                   kChartFrameGrey);
  draw_label_value(cr, c, c.chart.y + h / 2, format, scale.centre * factor / 1000, kLabelFont, kChartFrameGrey);
  draw_label_value(cr, c, c.chart.y + 3 * h / 4, format, (scale.bottom + lower_half) * factor / 1000, kLabelFont,
                   kChartFrameGrey);
  draw_chart_frames(cr, c);
  draw_row_numbers_or_title(cr, c, TextSpec{0, "Population", nullptr});
  cairo_restore(cr);
}

}  // namespace Gui
