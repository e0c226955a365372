/*
 * Draws the down force charts of two layouts, Nimbrel and Kalvorn. Both place force and ground
 * contact on either side of a shared meeting line, so one bar grows up with force and down with
 * lost contact. The active rows are gathered first, their number fixes the slot grid, and bars,
 * texts and the reported row rectangles all take their positions from that grid. Forces are
 * handled in pounds throughout and converted only for text.
 */
#include "gui/dashboard_base/row_charts/level2_down_force_charts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "packets/down_force_blocks.h"
#include "util/format_check.h"

namespace Gui {

namespace {

constexpr int kForceBarArea = 460;
// Compared with the slot count, not the row count. At 19 slots a slot is 460 / 19 = 24 pixels
// wide, and from there on row texts are written at even columns only.
constexpr int kEveryOtherColumnFrom = 19;
constexpr int kScaleStrip = 21;
constexpr int kChartCaptionWidth = 15;
constexpr int kRowTextFont = 14;
constexpr int kRowTextMinFont = 10;
// Share of a slot's width that its bar takes; the rest is split between both sides.
constexpr double kForceBarShare = 0.6;
constexpr double kChartKilograms = 0.4536;
constexpr double kLostContactSpan = 40;  // percent lost that fills the contact chart
constexpr RgbColor kRowTextGrey{0.878, 0.878, 0.878};
constexpr RgbColor kRowTextBlack{0, 0, 0};
constexpr RgbColor kFlaggedGreen{0, 0.25, 0};
constexpr RgbColor kFlaggedYellow{0.75, 0.75, 0};

// Nimbrel: two charts and the two text lines above them.
constexpr Rect kNimbrelForce{61, 99, kForceBarArea, 118};
constexpr Rect kNimbrelContact{61, 217, kForceBarArea, 118};
constexpr int kNimbrelRowLine = 57;
constexpr int kNimbrelFigureLine = 77;
constexpr int kTextLineHeight = 20;
// Pounds that fill the force chart, fixed here whatever the target is, unlike the Kalvorn scale.
constexpr double kNimbrelForceScale = 100;

// Kalvorn: three charts, the row numbers above them.
constexpr Rect kKalvornForce{55, 71, kForceBarArea, 98};
constexpr Rect kKalvornContact{55, 169, kForceBarArea, 98};
constexpr Rect kKalvornMargin{55, 270, kForceBarArea, 98};
constexpr int kKalvornNumberLine = 51;
constexpr int kKalvornNumberHeight = 18;
// Margin value at the chart's top edge. With the span of 1250 the bottom edge stands for -500, so
// zero lies inside the chart and bars can go both ways.
constexpr int kMarginTop = 750;
constexpr int kMarginSpan = 1250;

void set_chart_colour(cairo_t* cr, const RgbColor& c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

// Either flag is enough. A flagged row still gets its bar, in a darker colour.
bool row_flagged(const DownForceRowStatus& row) {
  return (row.sensor_flags & (kLoadSensorDisabled | kLoadSensorFaulted)) != 0;
}

// Where the bars of `slots` slots over `area` lie.
struct ForceSlotGrid {
  int x;
  int width;
  int slots;
  // Multiplying before dividing keeps rounding from adding up: with 460 pixels and 7 slots, slot 6
  // starts at 394, where six whole widths of 65 would give 390. slots must not be zero.
  Rect slot(int i, int top, int height) const { return {x + i * width / slots, top, width / slots, height}; }
  // With 6 slots a slot is 76 pixels wide, so the bar is 45 wide and starts 15 pixels in.
  Rect bar(int i, int top, int height) const {
    const Rect s = slot(i, top, height);
    const int w = static_cast<int>(kForceBarShare * s.w);
    return {s.x + (s.w - w) / 2, top, w, height};
  }
};

// The grid lines of every second slot and each chart's middle line.
void draw_force_grid(cairo_t* cr, const Rect& span, int slots, std::initializer_list<Rect> charts) {
  draw_row_pair_separators(cr, span, slots);
  for (const Rect& chart : charts) draw_reference_line(cr, chart, chart.h / 2);
}

void stroke_chart_frame(cairo_t* cr, const Rect& r) {
  cairo_set_line_width(cr, 2);
  set_chart_colour(cr, kChartFrameGrey);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_stroke(cr);
}

// The chart and its label strip at its left, framed, with the caption
// written upwards left of the strip.
void draw_chart_box(cairo_t* cr, const Rect& chart, const TextSpec& caption) {
  stroke_chart_frame(cr, chart);
  stroke_chart_frame(cr, {chart.x - kScaleStrip, chart.y, kScaleStrip, chart.h});
  draw_rotated_caption(cr, {chart.x - kScaleStrip - kChartCaptionWidth - 2, chart.y, kChartCaptionWidth, chart.h},
                       TextArg(caption), 11, kChartFrameGrey);
}

// A scale label in the chart's strip, centred on y.
void draw_strip_label(cairo_t* cr, const Rect& chart, int y, const std::string& text) {
  draw_centred_text(cr, chart.x - kScaleStrip / 2, y, kScaleStrip, TextArg(text.c_str()), 10, kChartFrameGrey);
}

// Labels go from the top down at one, two and three quarters of the height, so the largest value
// must come first.
void draw_force_labels(cairo_t* cr, const Rect& chart, const std::array<int, 3>& labels) {
  for (int k = 1; k <= 3; ++k) {
    draw_strip_label(cr, chart, chart.y + chart.h * k / 4,
                     format_with_number(TextSpec{0, "%d", nullptr}, labels[static_cast<std::size_t>(k - 1)]));
  }
}

// The steps of 10 percent follow from kLostContactSpan: a quarter of the height is a quarter of 40
// percent lost. Changing that span means changing these labels too.
void draw_contact_labels(cairo_t* cr, const Rect& chart) {
  for (int k = 1; k <= 3; ++k) {
    draw_strip_label(cr, chart, chart.y + chart.h * k / 4,
                     format_with_number(TextSpec{0, "%d%%", nullptr}, 100 - 10 * k));
  }
}

// A text of the shared one-off painter on light grey.
void draw_row_text(cairo_t* cr, const Rect& box, const TextArg& text) {
  draw_text_box(cr, &box, 0, &text, nullptr, kAlignCentre, kRowTextFont, kRowTextMinFont, 0, kRowTextGrey,
                kRowTextBlack);
}

// v as whole pixels cut to lo..hi; lo for a value that is not a number.
int cut_pixels(double v, int lo, int hi) {
  // The comparisons are negated so that a value that is not a number fails the first one and
  // returns lo. Cutting before the cast also keeps huge values from overflowing int.
  if (!(v >= lo)) return lo;
  if (!(v <= hi)) return hi;
  return static_cast<int>(v);
}

// Pixels of the force above the meeting line and of the lost contact
// below it.
int force_pixels(double force, double scale, int height) {
  // A force of 50 on a scale of 100 gives 59 of 118 pixels. Negative forces give 0 and forces
  // beyond the scale fill the chart.
  const double pixels = height * force / scale;
  // The order of the arguments matters: std::max returns its first argument, 0, when pixels is not
  // a number.
  return static_cast<int>(std::min<double>(height, std::max(0.0, pixels)));
}
int contact_pixels(double contact, int height) {
  // 90 percent contact loses 10 of the 40 percent span, giving 29 of 118 pixels; 60 percent or
  // less fills the chart.
  const double pixels = (100 - contact) * height / kLostContactSpan;
  return static_cast<int>(std::min<double>(height, std::max(0.0, pixels)));
}

// The bar from the meeting line: up by the force, down by the lost contact.
void fill_bar(cairo_t* cr, const Rect& bar_column, int meet, int up, int down, const RgbColor& colour) {
  fill_chart_rect(cr, {bar_column.x, meet - up, bar_column.w, up + down}, colour);
}

// The target rules apply: valid values, a target and not manual control.
bool target_applies(const DownForceChartInput& in) {
  return in.values_valid && in.target != nullptr && in.control_mode != kDownForceManualMode;
}

// The bounds themselves count as inside. Leaving either the force or the contact range is enough,
// and without an applicable target nothing is outside.
bool outside_target(const DownForceChartInput& in, double force, double contact) {
  if (!target_applies(in)) return false;
  const DownforceTargetBounds& t = *in.target;
  return force < t.lower_force || force > t.upper_force || contact < t.lower_contact || contact > t.upper_contact;
}

// Two separate facts share the colour: yellow or green tells whether the row is outside the
// target, the darker shade that its sensor is flagged.
RgbColor row_colour(const DownForceChartInput& in, const DownForceRowStatus& row) {
  const bool outside = outside_target(in, row.average_load, row.average_ground_contact);
  if (row_flagged(row)) return outside ? kFlaggedYellow : kFlaggedGreen;
  return outside ? kChartYellow : kChartGreen;
}

// Used for the load status and the contact status alike; both must pass before the average column
// is drawn.
bool average_valid(int32_t status) { return status != 0 && status != 13; }

// For text only. Bar heights and target tests stay in pounds, so the unit setting never changes
// the picture.
double shown_force(const DownForceChartInput& in, double pounds) {
  return in.metric ? pounds * kChartKilograms : pounds;
}

}  // namespace

// Returns 0-based row indexes in ascending order. Rows without a load sensor are left out, while
// disabled or faulted ones stay in. The count is capped at the size of the record's array, so an
// oversized row_count cannot read past it.
std::vector<int> active_down_force_rows(const DownForceStatus& record) {
  std::vector<int> rows;
  const int count = std::min<int>(record.row_count, kDownForceBlockRows);
  for (int i = 0; i < count; ++i) {
    if ((record.rows[static_cast<std::size_t>(i)].sensor_flags & kLoadSensorPresent) != 0) rows.push_back(i);
  }
  return rows;
}

// Largest label first: a scale of 100 gives 75, 50, 25, or 34, 22, 11 in kilograms, since the cast
// drops the fraction.
std::array<int, 3> force_quarter_labels(int scale, bool metric) {
  std::array<int, 3> labels{};
  for (int k = 0; k < 3; ++k) {
    const int quarters = 3 - k;
    labels[static_cast<std::size_t>(k)] =
        metric ? static_cast<int>(scale * kChartKilograms * quarters / 4) : scale * quarters / 4;
  }
  return labels;
}

// The two extra slots hold the target and average columns. The minimum of 6 keeps bars from
// growing too wide and fits both columns beside up to four rows.
int nimbrel_slot_count(int active_rows) { return active_rows >= 4 ? active_rows + 2 : 6; }

// No lead columns here, so rows and slots match from 6 rows on; the minimum also keeps the grid's
// division from meeting zero.
int kalvorn_slot_count(int active_rows) { return std::max(active_rows, 6); }

// Picks the first scale on which the upper bound stays within nine tenths of the height: 90 gives
// 100, 108 gives 120, 109 gives 160, and above 144 the answer is 200. No target, or a bound that
// is not a number, gives 100.
int kalvorn_force_scale(const DownforceTargetBounds* target) {
  if (target == nullptr || !(target->upper_force > 90)) return 100;
  for (const int scale : {120, 160}) {
    if (!(target->upper_force > scale * 9 / 10)) return scale;
  }
  return 200;
}

void draw_nimbrel_charts(cairo_t* cr, const DownForceChartInput& in, Level2RowRects* rects) {
  // Returning before cairo_save keeps the save and restore calls paired.
  if (in.rows == nullptr) return;
  cairo_save(cr);
  const std::vector<int> active = active_down_force_rows(*in.rows);
  const ForceSlotGrid grid{kNimbrelForce.x, kForceBarArea, nimbrel_slot_count(static_cast<int>(active.size()))};
  const Rect span{kNimbrelForce.x, kNimbrelForce.y, kForceBarArea, kNimbrelForce.h + kNimbrelContact.h};
  draw_force_grid(cr, span, grid.slots, {kNimbrelForce, kNimbrelContact});
  // The contact chart's top is also the force chart's bottom (99 + 118 = 217), which lets one
  // rectangle cross both charts.
  const int meet = kNimbrelContact.y;
  const int h = kNimbrelForce.h;
  const bool every_other = grid.slots >= kEveryOtherColumnFrom;
  const auto row_line = [&](int i) { return grid.slot(i, kNimbrelRowLine, kTextLineHeight); };
  const auto figure_line = [&](int i) { return grid.slot(i, kNimbrelFigureLine, kTextLineHeight); };
  draw_row_text(cr, {21, kNimbrelRowLine, 40, kTextLineHeight}, TextSpec{0, "Row:", nullptr});
  draw_row_text(cr, {21, kNimbrelFigureLine, 40, kTextLineHeight}, TextSpec{0, "Avg:", nullptr});

  // Next free column. The target and average columns advance it only when drawn, so rows move left
  // when either is absent and a row's column cannot be derived from its index.
  int column = 0;
  if (target_applies(in)) {
    const DownforceTargetBounds& t = *in.target;
    // top and bottom are offsets from the meeting line, negative upwards. An upper force of 50 and
    // a lower contact of 80 give -59 and 59, a zone reaching equally far into both charts.
    int top = -force_pixels(t.upper_force, kNimbrelForceScale, h);
    // With practically no force allowed, the zone starts in the contact chart, at the upper
    // contact bound.
    if (t.upper_force < 1) top = cut_pixels((100 - t.upper_contact) * h / kLostContactSpan, -h, h);
    int bottom = cut_pixels((100 - t.lower_contact) * h / kLostContactSpan, -h, h);
    // When full contact is required, no lost contact is allowed, so the zone ends in the force
    // chart at the lower force bound.
    if (t.lower_contact >= 100) bottom = -force_pixels(t.lower_force, kNimbrelForceScale, h);
    top = std::clamp(top, -h, h);
    bottom = std::clamp(bottom, -h, h);
    const Rect bar = grid.bar(column, 0, 0);
    // Taking the minimum and the absolute difference keeps the height from going negative if the
    // bounds are reversed.
    fill_chart_rect(cr, {bar.x, meet + std::min(top, bottom), bar.w, std::abs(bottom - top)}, kChartGreen);
    draw_row_text(cr, row_line(column), TextSpec{0, "Target", nullptr});
    draw_row_text(cr, figure_line(column), TextSpec{0, "Zone", nullptr});
    ++column;
  }
  const DownForceStatus& record = *in.rows;
  if (record.row_count > 0 && average_valid(record.overall_status) && average_valid(record.ground_contact_status)) {
    const RgbColor colour =
        outside_target(in, record.average_load, record.average_ground_contact) ? kChartYellow : kChartGreen;
    fill_bar(cr, grid.bar(column, 0, 0), meet, force_pixels(record.average_load, kNimbrelForceScale, h),
             contact_pixels(record.average_ground_contact, kNimbrelContact.h), colour);
    draw_row_text(cr, row_line(column), TextSpec{0, "Avg", nullptr});
    const std::string average = format_with_number(TextSpec{0, in.metric ? "%.0f kg" : "%.0f lbs", nullptr},
                                                   shown_force(in, record.average_load));
    draw_row_text(cr, figure_line(column), TextArg(average.c_str()));
    ++column;
  }
  for (const int row_index : active) {
    const DownForceRowStatus& row = record.rows[static_cast<std::size_t>(row_index)];
    fill_bar(cr, grid.bar(column, 0, 0), meet, force_pixels(row.average_load, kNimbrelForceScale, h),
             contact_pixels(row.average_ground_contact, kNimbrelContact.h), row_colour(in, row));
    // Stored under the row's index, not its column, and covering the full slot over both charts.
    // Entries of inactive rows are left as the caller had them.
    if (rects != nullptr) (*rects)[static_cast<std::size_t>(row_index)] = grid.slot(column, span.y, span.h);
    // Parity goes by column: with both lead columns drawn, the first active row is in column 2 and
    // keeps its texts.
    if (!every_other || column % 2 == 0) {
      const std::string number = std::to_string(row_index + 1);
      draw_row_text(cr, row_line(column), TextArg(number.c_str()));
      const std::string figure = format_with_number(TextSpec{0, "%.0f", nullptr}, shown_force(in, row.average_load));
      draw_row_text(cr, figure_line(column), TextArg(figure.c_str()));
    }
    ++column;
  }

  // Frames and labels come after the bars, so they stay visible on top of them.
  draw_chart_box(cr, kNimbrelForce, TextSpec{0, "Margin", nullptr});
  draw_chart_box(cr, kNimbrelContact, TextSpec{0, "Ground Contact", nullptr});
  draw_force_labels(cr, kNimbrelForce, force_quarter_labels(static_cast<int>(kNimbrelForceScale), in.metric));
  draw_contact_labels(cr, kNimbrelContact);
  cairo_restore(cr);
}

// Unlike the Nimbrel charts, this has no target or average column; the target acts only through
// the force scale and the row colours.
void draw_kalvorn_charts(cairo_t* cr, const DownForceChartInput& in, Level2RowRects* rects) {
  if (in.rows == nullptr) return;
  cairo_save(cr);
  const std::vector<int> active = active_down_force_rows(*in.rows);
  const ForceSlotGrid grid{kKalvornForce.x, kForceBarArea, kalvorn_slot_count(static_cast<int>(active.size()))};
  const Rect span{kKalvornForce.x, kKalvornForce.y, kForceBarArea,
                  kKalvornMargin.y + kKalvornMargin.h - kKalvornForce.y};
  draw_force_grid(cr, span, grid.slots, {kKalvornForce, kKalvornContact});
  const int scale = kalvorn_force_scale(in.target);
  const int meet = kKalvornContact.y;
  const int h = kKalvornForce.h;
  const bool every_other = grid.slots >= kEveryOtherColumnFrom;
  // Maps a margin to a screen y: 750 falls on 270, the chart's top, 500 on 289.6 and 0 on 328.8.
  const auto margin_y = [](double v) { return kKalvornMargin.y + (kMarginTop - v) * kKalvornMargin.h / kMarginSpan; };
  for (const int v : {500, 0, -250}) {
    draw_reference_line(cr, kKalvornMargin, static_cast<int>(margin_y(v)) - kKalvornMargin.y - 1);
  }
  draw_row_text(cr, {15, kKalvornNumberLine, 40, kKalvornNumberHeight}, TextSpec{0, "Row:", nullptr});

  const DownForceStatus& record = *in.rows;
  const int zero = static_cast<int>(margin_y(0));
  for (std::size_t column = 0; column < active.size(); ++column) {
    const int i = static_cast<int>(column);
    const int row_index = active[column];
    const DownForceRowStatus& row = record.rows[static_cast<std::size_t>(row_index)];
    const Rect bar = grid.bar(i, 0, 0);
    fill_bar(cr, bar, meet, force_pixels(row.average_load, scale, h), contact_pixels(row.average_ground_contact, h),
             row_colour(in, row));
    const double margin = row.average_margin;
    // Signed length from the zero line: a margin of 500 gives 39 pixels, so the bar runs from 289
    // to 328 and ends level with the 500 label.
    const int pixels = cut_pixels(kKalvornMargin.h * margin / kMarginSpan, -kKalvornMargin.h, kKalvornMargin.h);
    // Cutting the length is not enough, as zero is not at the chart's edge: a margin of 1000 gives
    // 78 pixels and would reach 250, above the top at 270.
    const int top = std::clamp(std::min(zero, zero - pixels), kKalvornMargin.y, kKalvornMargin.y + kKalvornMargin.h);
    const int bottom = std::clamp(std::max(zero, zero - pixels), kKalvornMargin.y, kKalvornMargin.y + kKalvornMargin.h);
    fill_chart_rect(cr, {bar.x, top, bar.w, bottom - top}, kChartGreen);
    if (rects != nullptr) (*rects)[static_cast<std::size_t>(row_index)] = grid.slot(i, span.y, span.h);
    if (!every_other || i % 2 == 0) {
      const Rect slot = grid.slot(i, kKalvornNumberLine, kKalvornNumberHeight);
      const std::string number = std::to_string(row_index + 1);
      draw_row_text(cr, {slot.x + 2, slot.y, slot.w - 4, slot.h}, TextArg(number.c_str()));
    }
  }

  draw_chart_box(cr, kKalvornForce, TextSpec{0, "Net Applied Force", nullptr});
  draw_chart_box(cr, kKalvornContact, TextSpec{0, "Ground Contact", nullptr});
  draw_chart_box(cr, kKalvornMargin, TextSpec{0, "Margin", nullptr});
  draw_force_labels(cr, kKalvornForce, force_quarter_labels(scale, in.metric));
  draw_contact_labels(cr, kKalvornContact);
  for (const int v : {500, 0, -250}) {
    draw_strip_label(cr, kKalvornMargin, static_cast<int>(margin_y(v)),
                     format_with_number(TextSpec{0, "%d", nullptr}, v));
  }
  cairo_restore(cr);
}

}  // namespace Gui
