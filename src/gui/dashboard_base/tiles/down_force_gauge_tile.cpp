// The down-force tile: per column the margin rising and the ground contact
// hanging from the line between the chart's halves, for the target band,
// the planter's average and each active row.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/down_force/down_force_profiles.h"
#include "gui/dashboard_base/row_charts/level2_down_force_charts.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/dashboard_base/tiles/dashboard_gauge_tiles.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/widgets/text_box.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "gui/widgets/text_drawing.h"
#include "packets/down_force_blocks.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::DownForceControlProfile;
using veltrin::config::PlanterConfig_DownForce;

constexpr Rect kLabels{1, 1, 40, 82};
constexpr Rect kChart{41, 1, 504, 82};
constexpr int kHalf = 41;
constexpr int kCentre = 42;  // the line between the halves
constexpr int kFewestColumns = 8;
constexpr int kSparseLabelsFrom = 19;
// A contact of 60 % or less fills the whole lower half: (100 - 60) x 41 / 40 = 41 pixels.
constexpr int kContactSpan = 40;  // percent of lost contact over a half
// The figure at the middle of the lower half: (100 - 80) x 41 / 40 = 20.5 pixels down, where the
// lower tick is drawn. It must change together with kContactSpan.
constexpr int kContactLabel = 80;
constexpr double kKilogramsPerPound = 0.4536;
// Either flag dims a row's bars but keeps its column; whether there is a column depends on
// kLoadSensorPresent alone.
constexpr uint8_t kDimmedRow = kLoadSensorDisabled | kLoadSensorFaulted;
constexpr RgbColor kDimYellow{0.75, 0.75, 0};
constexpr RgbColor kDimGreen{0, 0.25, 0};
constexpr RgbColor kGaugeBlack{0, 0, 0};

// One slot of the chart. The row is a zero-based index into the block's rows and stays -1 for the
// target and the average, which have none.
struct Column {
  enum Kind { kTarget, kAverage, kRow } kind;
  int row = -1;
};

bool down_force_shown(int32_t status) { return status != 0 && status != 13; }

// The negated comparison sends NaN to 0 together with negative figures, so the cast to int sees
// nothing outside 0..41.
int clamp_half(double pixels) {
  if (!(pixels > 0)) return 0;
  return pixels >= kHalf ? kHalf : static_cast<int>(pixels);
}

// Pixels above the centre line for a margin on scale S (below for negative).
double margin_offset(double margin, int scale) { return margin * kHalf / scale; }
// Pixels below the centre line for a ground contact.
double contact_offset(double contact) { return (100.0 - contact) * kHalf / kContactSpan; }

// Coordinates are relative to the tile. Empty and inverted bars are skipped, since cairo would
// still fill a rectangle with a negative size.
void down_force_fill(cairo_t* cr, const Rect& tile, double x, double y, double w, double h, const RgbColor& c) {
  if (w <= 0 || h <= 0) return;
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
  cairo_rectangle(cr, tile.x + x, tile.y + y, w, h);
  cairo_fill(cr);
}

// Holds a reference and a pointer, no copies: the block and the band must outlive it, so it is
// built and used within a single draw.
struct DownForceTile {
  const DownForceStatus& block;
  const DownForceControlProfile* band;  // null: the band does not apply
  int scale;
  bool metric;

  // The margin limits lose their fraction before the comparison, the contact limits do not: with a
  // margin_low of 20.7 a margin of 20.2 still counts as inside. The limits themselves are inside,
  // and without a band nothing is outside.
  bool outside_band(double margin, double contact) const {
    if (band == nullptr) return false;
    return margin < std::trunc(band->margin_low) || margin > std::trunc(band->margin_high) ||
           contact < band->ground_contact_low || contact > band->ground_contact_high;
  }
};

// Lists the columns in drawing order: target, average, then the rows upwards. A row without a
// sensor leaves no gap, so a column's position does not tell its row; the label has to take it
// from Column::row.
std::vector<Column> down_force_columns(const DownForceTile& t) {
  std::vector<Column> columns;
  if (t.band != nullptr) columns.push_back({Column::kTarget});
  if (t.block.row_count > 0 && down_force_shown(t.block.margin_status) &&
      down_force_shown(t.block.ground_contact_status))
    columns.push_back({Column::kAverage});
  // The block supplies its own row count, so it is capped before it serves as an index into the
  // rows.
  const int rows = std::min<int>(t.block.row_count, kDownForceBlockRows);
  for (int row = 0; row < rows; ++row) {
    if ((t.block.rows[static_cast<std::size_t>(row)].sensor_flags & kLoadSensorPresent) != 0)
      columns.push_back({Column::kRow, row});
  }
  return columns;
}

// The target bar from its upper to its lower end, in pixels from the
// centre line (positive upwards).
void draw_target_bar(cairo_t* cr, const Rect& tile, const DownForceTile& t, double x, double w) {
  // Needs a band. That holds because a kTarget column is made only when there is one.
  const DownForceControlProfile& b = *t.band;
  double upper = 0;
  double lower = 0;
  // A band that accepts less than full contact ends below the centre line, and its top lies above
  // it only with a positive margin_high. With scale 100, margin_high 50 and ground_contact_low 90,
  // upper is 20.5 and lower -10.25, so the bar crosses the line with a height of 30.75.
  if (b.ground_contact_low < 100) {
    upper = b.margin_high > 0 ? margin_offset(b.margin_high, t.scale) : -contact_offset(b.ground_contact_high);
    lower = -contact_offset(b.ground_contact_low);
  } else {
    upper = margin_offset(b.margin_high, t.scale);
    lower = margin_offset(b.margin_low, t.scale);
  }
  // Cuts a bar that leaves the scale at the chart's edge. If both ends lie beyond the same edge
  // the height becomes 0 and nothing is painted.
  upper = std::clamp(upper, double{-kHalf}, double{kHalf});
  lower = std::clamp(lower, double{-kHalf}, double{kHalf});
  down_force_fill(cr, tile, x, kCentre - upper, w, upper - lower, kChartGreen);
}

void draw_label_column(cairo_t* cr, const Rect& tile, const DownForceTile& t) {
  // The upper tick is halfway up, so it shows half the scale: 50 for a scale of 100, or in metric
  // 100 x 0.4536 x 0.5 = 22.68, cut to 22. Only this label is converted; the bars are placed with
  // the unconverted figures.
  const double half_scale = t.metric ? t.scale * kKilogramsPerPound * 0.5 : t.scale / 2.0;
  const std::string scale = format_with_number(TextSpec{0, "%d", nullptr}, static_cast<int>(half_scale));
  const std::string contact = format_with_number(TextSpec{0, "%d%%", nullptr}, kContactLabel);
  const int upper_middle = kLabels.y + kHalf / 2;
  const int lower_middle = kCentre + kHalf / 2;
  const Rect upper_value{tile.x + 13, tile.y + upper_middle - 8, 26, 16};
  const Rect lower_value{tile.x + 13, tile.y + lower_middle - 8, 26, 16};
  const TextArg scale_text(scale.c_str());
  const TextArg contact_text(contact.c_str());
  draw_label(cr, &upper_value, 0, &scale_text, kAlignCentre, 12, 9, kChartDarkRed, kChartFrameGrey);
  draw_label(cr, &lower_value, 0, &contact_text, kAlignCentre, 12, 9, kChartDarkRed, kChartFrameGrey);
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  cairo_set_line_width(cr, 2);
  // Both ticks end at the chart's left edge and share one path, drawn by the single stroke after
  // the loop.
  for (const int y : {upper_middle, lower_middle}) {
    cairo_move_to(cr, tile.x + kChart.x - 3, tile.y + y + 1);
    cairo_rel_line_to(cr, 3, 0);
  }
  cairo_stroke(cr);
  draw_rotated_caption(cr, {tile.x + 1, tile.y + kLabels.y, 13, kHalf}, TextSpec{0, "Margin", nullptr}, 10,
                       kChartFrameGrey);
  draw_rotated_caption(cr, {tile.x + 1, tile.y + kCentre, 13, kHalf}, TextSpec{0, "Gr Cnt", nullptr}, 10,
                       kChartFrameGrey);
}

}  // namespace

// Paints in layers: separators and reference lines, then bars with their labels, then the label
// column, frames and title on top.
void draw_down_force_tile(cairo_t* cr, const Rect& tile) {
  const GuiData data = gui_data();
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  const PlanterConfig_DownForce& settings = config.down_force();
  // When control is unavailable or manual the band stays null, which removes the target column,
  // keeps every bar from turning yellow and leaves the scale at 100.
  const bool applies = down_force_control_available(data->live().system_info) &&
                       settings.control_mode() != PlanterConfig_DownForce::CONTROL_MODE_MANUAL;
  const DownForceControlProfile* band = applies ? veltrin::config::down_force_target_band(config) : nullptr;
  int scale = 100;
  if (band != nullptr && settings.down_force_system() == PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN) {
    const DownforceTargetBounds bounds{static_cast<float>(band->ground_contact_low),
                                       static_cast<float>(band->ground_contact_high), band->margin_low,
                                       band->margin_high};
    scale = kalvorn_force_scale(&bounds);
  }
  const DownForceTile t{data->live().down_force, band, scale, data->display_config().display_units == 1};
  const std::vector<Column> columns = down_force_columns(t);
  const int active = static_cast<int>(
      std::count_if(columns.begin(), columns.end(), [](const Column& c) { return c.kind == Column::kRow; }));
  // From six active rows on, two columns are added for target and average, even if one of them is
  // missing; below that the chart keeps eight so the bars do not get too wide. Five rows give 504
  // / 8 = 63 pixels a column, sixteen rows 504 / 18 = 28.
  const int n = active >= 6 ? active + 2 : kFewestColumns;
  const int width = kChart.w / n;
  const bool sparse = n >= kSparseLabelsFrom;

  cairo_save(cr);
  const Rect chart{tile.x + kChart.x, tile.y + kChart.y, kChart.w, kChart.h};
  draw_row_pair_separators(cr, chart, n);
  draw_reference_line(cr, {chart.x, tile.y + kLabels.y, chart.w, kHalf}, kHalf / 2 - 1);
  draw_reference_line(cr, {chart.x, tile.y + kCentre, chart.w, kHalf}, kHalf / 2 - 1);
  for (std::size_t i = 0; i < columns.size() && static_cast<int>(i) < n; ++i) {
    const Column& column = columns[i];
    // Multiplies before dividing so that the lost fractions do not add up: with 26 columns the
    // width is 19, yet the last column starts 25 x 504 / 26 = 484 pixels in, not 475.
    const double x = kChart.x + static_cast<int>(i) * kChart.w / n;
    const double bar_w = 0.6 * width;
    const double bar_x = x + (width - bar_w) / 2;
    // Kept for the label's colour below; it stays 0 for the target, whose label is therefore
    // white.
    int lower = 0;
    if (column.kind == Column::kTarget) {
      draw_target_bar(cr, tile, t, bar_x, bar_w);
    } else {
      const bool average = column.kind == Column::kAverage;
      const DownForceRowStatus* row = average ? nullptr : &t.block.rows[static_cast<std::size_t>(column.row)];
      const double margin = average ? t.block.average_margin : row->average_margin;
      const double contact = average ? t.block.average_ground_contact : row->average_ground_contact;
      const bool yellow = t.outside_band(margin, contact);
      const bool dimmed = !average && (row->sensor_flags & kDimmedRow) != 0;
      const RgbColor colour = yellow ? (dimmed ? kDimYellow : kChartYellow) : (dimmed ? kDimGreen : kChartGreen);
      // A negative margin gives no upper bar and a contact of 100 or more no lower one. On scale
      // 100 a margin of 30 rises 12 pixels (12.3 cut), and a contact of 90 hangs 10 (10.25 cut).
      const int upper = clamp_half(margin_offset(margin, scale));
      lower = clamp_half(contact_offset(contact));
      down_force_fill(cr, tile, bar_x, kCentre - upper, bar_w, upper, colour);
      down_force_fill(cr, tile, bar_x, kCentre, bar_w, lower, colour);
    }
    // Drops the label alone, as the bar is already painted. Positions count from the first column,
    // so which rows are numbered shifts when the target or the average is missing.
    if (sparse && i % 2 == 1) continue;
    // Held in a variable so that its characters live until the label is drawn. Target and average
    // do not use it.
    const std::string number = std::to_string(column.row + 1);
    const TextArg label = column.kind == Column::kTarget    ? TextArg(TextSpec{0, "Target", nullptr})
                          : column.kind == Column::kAverage ? TextArg(TextSpec{0, "Avg", nullptr})
                                                            : TextArg(number.c_str());
    const Rect box{tile.x + static_cast<int>(x), tile.y + kChart.y + kChart.h - 16, sparse ? 2 * width : width, 16};
    // The label box starts 25 pixels below the centre line, so a lower bar longer than 27 pixels
    // reaches behind the text, which then turns black.
    draw_label(cr, &box, 0, &label, kAlignCentre, 14, 10, kChartTextGrey,
               lower > kHalf * 2 / 3 ? kGaugeBlack : kChartWhite);
  }
  draw_label_column(cr, tile, t);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgb(cr, kChartFrameGrey.red, kChartFrameGrey.green, kChartFrameGrey.blue);
  cairo_rectangle(cr, tile.x + kLabels.x, tile.y + kLabels.y, kLabels.w, kLabels.h);
  cairo_rectangle(cr, chart.x, chart.y, chart.w, chart.h);
  cairo_stroke(cr);
  draw_centred_text(cr, tile.x + 268, tile.y + 5 + 11, 220, TextSpec{0, "Down Force", nullptr}, 16, kChartWhite);
  cairo_restore(cr);
}

}  // namespace Gui
