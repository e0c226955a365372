/*
 * Paints the downforce target chart and the air pressure gauges with cairo, from values the caller
 * passes in. Small conversion functions turn forces, percentages and pressures into pixels, and
 * the drawing functions place bars, marks and labels from those results. Forces stay in pounds and
 * pressures in psi throughout; the metric flag changes the scale ends and the printed numbers.
 * draw_down_force_chart draws the scale first, then the target span, then the marks, so later
 * items lie on top. Text goes through ChartTexts, which hands out its stored boxes in call order.
 */
#include "gui/downforce/down_force/down_force_chart.h"

#include <algorithm>
#include <cstdio>

#include "config/down_force/down_force_profiles.h"
#include "config/limits/limit_tables.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/text_arg.h"
#include "i18n/text_spec.h"

namespace Gui {

namespace {

namespace cfg = veltrin::config;

constexpr Rect kChartPKalvornBox{198, 96, 315, 50};
// The ground contact box ends at x 278, exactly where the margin box begins. Together they cover
// the same 315 pixels as the Kalvorn box, which lets one target zone run across both.
constexpr Rect kChartPGroundContactBox{198, 96, 80, 50};
constexpr Rect kChartPMarginBox{278, 96, 235, 50};
constexpr int kChartPChartRight = 513;
constexpr int kChartPKalvornTicks = 26;
// The box is split into 27 parts by 26 inner ticks, so a part is 10 lbs of the 270 lbs range, or 5
// kg of the 135 kg range.
constexpr int kChartPKalvornTickSpacing = 27;
constexpr int kChartPKalvornLabels = 10;
constexpr int kChartPMarginTicks = 15;
constexpr int kChartPMarginDivisions = 16;
constexpr int kChartPTickHeight = 8;
// A two-pixel line centred on a whole coordinate covers one full pixel on either side, so the
// chart lines need no half-pixel shift.
constexpr double kChartPChartLineWidth = 2.0;
constexpr double kChartPChartGrey = 0.9;
constexpr double kChartPKalvornMinLbs = -60.0;
constexpr double kChartPKalvornMaxLbs = 210.0;
constexpr double kChartPKalvornMinKg = -30.0;
constexpr double kChartPKalvornMaxKg = 105.0;
constexpr double kChartPMarginFullLbs = 160.0;
constexpr double kChartPMarginFullKg = 80.0;
constexpr double kChartPGroundContactMin = 60.0;
constexpr double kChartPGroundContactFull = 100.0;
constexpr double kChartPMarkY = 105.0;
constexpr double kChartPMarkHeight = 32.0;
constexpr int kChartPMarkerWidth = 3;
constexpr int kChartPBesideWidth = 60;
// A span must be wider than this for its label to fit inside; beyond the wide limit the longer
// wording is used.
constexpr double kChartPNarrowSpan = 21.0;
constexpr double kChartPWideSpan = 101.0;
constexpr RgbColor kChartPEnabledFill{0, 1, 0};
constexpr RgbColor kChartPDisabledFill{1, 1, 0};
constexpr Rect kChartPChartTitle{278, 166, 235, 18};
constexpr Rect kChartPGroundContactTitle{168, 56, 150, 18};

// Gauges.
constexpr int kChartPGaugeY0 = 380;
constexpr int kChartPGaugeBarBottom = 468;
constexpr int kChartPGaugeBarHeight = 60;
constexpr double kChartPGaugeFullPsi = 180.0;
constexpr int kChartPGaugeBarWidth = 40;
constexpr int kChartPGaugeTextTop = 441;
constexpr double kChartPGaugeBandPsi = 25.0;
constexpr RgbColor kChartPGaugeGreen{0, 1, 0};
constexpr RgbColor kChartPGaugeGreyedOutline{0.5, 0.5, 0.5};
constexpr RgbColor kChartPGaugePointerGreyed{0.25, 0.25, 0.25};

// Inverts the factor of the maximum force limit, so the chart converts with the same number as the
// limit table instead of a second constant.
double chart_lbs_per_kg() { return 1.0 / cfg::PlanterConfig_CTNimbrel_control_max_force_limits().factor; }
double chart_psi_factor() { return cfg::PlanterConfig_CTNimbrel_tank_pressure_target_limits().factor; }

void chart_set_colour(cairo_t* cr, RgbColor c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }

void chart_translated_at(ChartTexts& texts, cairo_t* cr, const Rect& rect, const char* text, int font, RgbColor fg) {
  const std::string shown = TextSpec{0, text, nullptr}.translated();
  texts.draw(cr, rect, shown.c_str(), font, fg);
}

void chart_chart_lines(cairo_t* cr) {
  cairo_set_source_rgb(cr, kChartPChartGrey, kChartPChartGrey, kChartPChartGrey);
  cairo_set_line_width(cr, kChartPChartLineWidth);
}

void chart_outline(cairo_t* cr, const Rect& r) {
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_stroke(cr);
}

void chart_tick(cairo_t* cr, double x, double y0, double y1) {
  cairo_move_to(cr, x, y0);
  cairo_line_to(cr, x, y1);
  cairo_stroke(cr);
}

std::string chart_number_text(double value, const char* suffix = "") {
  char text[48];
  std::snprintf(text, sizeof text, "%.0f%s", value, suffix);
  return text;
}

// Ticks multiply before the integer division, which keeps each within a pixel of its true place:
// tick 26 is 26 * 315 / 27 = 303 pixels from the left edge. Labels stand 35 pixels apart and are
// 35 wide, so neighbours touch without overlapping.
void chart_draw_kalvorn_scale(cairo_t* cr, bool metric, ChartTexts& texts) {
  chart_chart_lines(cr);
  chart_outline(cr, kChartPKalvornBox);
  const int bottom = kChartPKalvornBox.y + kChartPKalvornBox.h;
  for (int k = 1; k <= kChartPKalvornTicks; ++k) {
    chart_tick(cr, kChartPKalvornBox.x + k * kChartPKalvornBox.w / kChartPKalvornTickSpacing, bottom, bottom - kChartPTickHeight);
  }
  const int step = kChartPKalvornBox.w / (kChartPKalvornLabels - 1);
  for (int k = 0; k < kChartPKalvornLabels; ++k) {
    const std::string label = kalvorn_scale_label(k, metric);
    texts.draw(cr, Rect{kChartPKalvornBox.x + k * step - 17, bottom, 35, 20}, label.c_str(), 13, kWhite);
  }
  chart_translated_at(texts, cr, kChartPChartTitle, metric ? "Target (kg)" : "Target (lbs)", 14, kWhite);
}

void chart_draw_nimbrel_scales(cairo_t* cr, bool metric, ChartTexts& texts) {
  chart_chart_lines(cr);
  chart_outline(cr, kChartPGroundContactBox);
  chart_outline(cr, kChartPMarginBox);
  const int top = kChartPGroundContactBox.y;
  // The box has 2 pixels per percent from 60 at x 198, so these ticks mark 70, 80 and 90 percent.
  for (const int x : {218, 238, 258}) chart_tick(cr, x, top, top + kChartPTickHeight);
  const int percents[] = {60, 80, 100};
  for (int i = 0; i < 3; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percents[i]);
    texts.draw(cr, Rect{kChartPGroundContactBox.x + i * 40 - 17, 76, 35, 20}, text, 13, kWhite);
  }
  chart_translated_at(texts, cr, kChartPGroundContactTitle, "Ground Contact", 14, kWhite);
  const int bottom = kChartPMarginBox.y + kChartPMarginBox.h;
  // The line colour and width are set again because the labels drawn in between use their own
  // colour.
  chart_chart_lines(cr);
  for (int k = 1; k <= kChartPMarginTicks; ++k) {
    chart_tick(cr, kChartPMarginBox.x + k * kChartPMarginBox.w / kChartPMarginDivisions, bottom, bottom - kChartPTickHeight);
  }
  const double full_shown = metric ? kChartPMarginFullKg : kChartPMarginFullLbs;
  // Every second division gets a label: 20 to 160 in pounds, 10 to 80 in kilograms. The zero at
  // the left edge is left out, where the 100% end of the other box lies.
  for (int k = 2; k <= kChartPMarginDivisions; k += 2) {
    const std::string label = chart_number_text(full_shown * k / kChartPMarginDivisions);
    const int x = kChartPMarginBox.x + k * kChartPMarginBox.w / kChartPMarginDivisions;
    texts.draw(cr, Rect{x - 14, bottom, 29, 20}, label.c_str(), 13, kWhite);
  }
  chart_translated_at(texts, cr, kChartPChartTitle, metric ? "Margin (kg)" : "Margin (lbs)", 14, kWhite);
}

// Draws the fill before the label, since the label may lie on it: black on the coloured fill,
// white when it stands beside the span on the background.
void chart_draw_span(cairo_t* cr, const ChartSpan& span, bool control_enabled, ChartTexts& texts) {
  chart_set_colour(cr, control_enabled ? kChartPEnabledFill : kChartPDisabledFill);
  cairo_rectangle(cr, span.x, kChartPMarkY, span.w, kChartPMarkHeight);
  cairo_fill(cr);
  const ChartLabel label = chart_label(span, control_enabled);
  chart_translated_at(texts, cr, label.rect, label.text, 13, label.beside ? kWhite : kBlack);
}

void chart_triangle(cairo_t* cr, double x, double tip_y, double base_y) {
  cairo_move_to(cr, x - 9, base_y);
  cairo_line_to(cr, x + 9, base_y);
  cairo_line_to(cr, x, tip_y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Expects x0 to be the left end and x1 the right end; the flag chooses which of them becomes the
// tip.
void chart_arrow_head(cairo_t* cr, double x0, double x1, bool points_left) {
  const double tip = points_left ? x0 : x1;
  const double base = points_left ? x1 : x0;
  cairo_move_to(cr, base, 60);
  cairo_line_to(cr, base, 74);
  cairo_line_to(cr, tip, 67);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void chart_low_arrow_head(cairo_t* cr, double x0, double x1, bool points_left) {
  const double tip = points_left ? x0 : x1;
  const double base = points_left ? x1 : x0;
  cairo_move_to(cr, base, 154);
  cairo_line_to(cr, base, 168);
  cairo_line_to(cr, tip, 161);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

void ChartTexts::draw(cairo_t* cr, const Rect& rect, const char* text, int font, RgbColor fg) {
  // Once the stored boxes are used up, the text is still drawn, but directly and without a box to
  // keep its layout.
  if (next_ >= slots_.size()) {
    const TextArg arg(text);
    draw_text_box_plain(cr, &rect, 0, &arg, nullptr, font, font, kBlack, fg);
    return;
  }
  Slot& slot = slots_[next_++];
  // Geometry is set again just when the rectangle or font differs from the slot's last use.
  // Drawing the same texts in the same order therefore keeps the layout, and a changed order costs
  // a new layout but still draws correctly.
  if (!slot.placed || slot.rect != rect || slot.font != font) {
    slot.box.set_geometry(nullptr, &rect, kAlignCentre, font, font, 0);
    slot.rect = rect;
    slot.font = font;
    slot.placed = true;
  }
  slot.box.set_style_colors(0, kBlack, fg);
  slot.box.set_text(nullptr, TextArg(text));
  slot.box.draw(cr);
}

// Returns the ends twice, in pounds for placing values and in display units for the labels. The
// metric range is a little wider: -30 kg is about -66 lbs and 105 kg about 231 lbs.
KalvornScale kalvorn_scale(bool metric) {
  if (!metric) return {kChartPKalvornMinLbs, kChartPKalvornMaxLbs, kChartPKalvornMinLbs, kChartPKalvornMaxLbs};
  return {kChartPKalvornMinKg * chart_lbs_per_kg(), kChartPKalvornMaxKg * chart_lbs_per_kg(), kChartPKalvornMinKg, kChartPKalvornMaxKg};
}

std::optional<int> kalvorn_marker_x(float target_lbs, bool metric) {
  const KalvornScale scale = kalvorn_scale(metric);
  // Written as a negated range test so that a target that is not a number is rejected along with
  // one off the scale.
  if (!(target_lbs >= scale.min_lbs && target_lbs <= scale.max_lbs)) return std::nullopt;
  const double offset = (target_lbs - scale.min_lbs) * kChartPKalvornBox.w / (scale.max_lbs - scale.min_lbs);
  // The tiny addition keeps a result just under a whole pixel from being cut down by one.
  // Subtracting 1 centres the three-pixel marker: on the pound scale, 0 lbs is 60 * 315 / 270 = 70
  // pixels in, so the marker starts at 267 around x 268.
  return static_cast<int>(offset + 1e-9) + kChartPKalvornBox.x - 1;
}

// Label k lies k ninths along the range: in pounds, k = 2 gives -60 + 2 * 270 / 9 = 0.
std::string kalvorn_scale_label(int k, bool metric) {
  const KalvornScale scale = kalvorn_scale(metric);
  return chart_number_text(scale.min_shown + k * (scale.max_shown - scale.min_shown) / (kChartPKalvornLabels - 1));
}

double margin_full_scale_lbs(bool metric) { return metric ? kChartPMarginFullKg * chart_lbs_per_kg() : kChartPMarginFullLbs; }

// Rounds to the nearest pixel and pins the mark to the box. 80 percent gives x 238, values under
// 60 or not a number give 198, and values over 100 give 278.
int ground_contact_mark_x(float ground_contact) {
  const double x = (ground_contact - kChartPGroundContactMin) * kChartPGroundContactBox.w / (kChartPGroundContactFull - kChartPGroundContactMin) +
                   kChartPGroundContactBox.x + 0.5;
  if (!(x >= kChartPGroundContactBox.x)) return kChartPGroundContactBox.x;
  return static_cast<int>(std::min<double>(x, kChartPGroundContactBox.x + kChartPGroundContactBox.w));
}

int margin_mark_x(float margin_lbs, bool metric) {
  const double x = margin_lbs * kChartPMarginBox.w / margin_full_scale_lbs(metric) + kChartPMarginBox.x + 0.5;
  if (!(x >= kChartPMarginBox.x)) return kChartPMarginBox.x;
  return static_cast<int>(std::min<double>(x, kChartPChartRight));
}

// Treats the two boxes as one strip. With a low ground contact of 90 percent and a high margin of
// 40 lbs on the pound scale, the zone runs from x 258 to 336.75, across the shared edge.
std::optional<ChartSpan> nimbrel_target_zone(const cfg::DownForceControlProfile* zone, bool metric) {
  if (zone == nullptr) return std::nullopt;
  const auto gc_x = [](double percent) {
    return (percent - kChartPGroundContactMin) * kChartPGroundContactBox.w / (kChartPGroundContactFull - kChartPGroundContactMin) +
           kChartPGroundContactBox.x;
  };
  const double full = margin_full_scale_lbs(metric);
  const auto margin_x = [full](double lbs) { return lbs * kChartPMarginBox.w / full + kChartPMarginBox.x; };
  double left = 0.0;
  double right = 0.0;
  // A low limit of 100 percent or more leaves no room in the ground contact box, so both ends come
  // from the margins.
  if (zone->ground_contact_low >= kChartPGroundContactFull) {
    left = margin_x(zone->margin_low);
    right = margin_x(zone->margin_high);
  } else {
    left = gc_x(zone->ground_contact_low);
    // Without a positive high margin the zone ends inside the ground contact box, at its high
    // percentage.
    right = zone->margin_high > 0.0f ? margin_x(zone->margin_high) : gc_x(zone->ground_contact_high);
  }
  // Kept on the chart.
  left = std::clamp<double>(left, kChartPGroundContactBox.x, kChartPChartRight);
  right = std::clamp<double>(right, kChartPGroundContactBox.x, kChartPChartRight);
  // Clamping can collapse a zone that lies wholly off the chart, such as margins of 200 to 240 lbs
  // on the pound scale, which both land at 513. Empty and reversed zones are dropped here as well.
  if (!(right - left > 0.0)) return std::nullopt;
  return ChartSpan{left, right - left};
}

// Picks the wording and place from the span's width. The three-pixel Kalvorn marker always gets
// its label beside it, and a wide span reads Target Zone only while control is enabled.
ChartLabel chart_label(const ChartSpan& span, bool control_enabled) {
  const char* text = control_enabled ? "Target" : "Disabled";
  if (span.w > kChartPNarrowSpan) {
    if (control_enabled && span.w > kChartPWideSpan) text = "Target Zone";
    return {Rect{static_cast<int>(span.x), static_cast<int>(kChartPMarkY), static_cast<int>(span.w),
                 static_cast<int>(kChartPMarkHeight)},
            text, false};
  }
  const int x = static_cast<int>(span.x);
  // The label goes right of the marker unless it would reach the chart's right edge. A marker at x
  // 400 puts it at 403; one at 460 would reach 523, so it moves left to 397 and ends three pixels
  // short of the marker.
  const int left = x + kChartPBesideWidth + kChartPMarkerWidth < kChartPChartRight ? x + kChartPMarkerWidth : x - kChartPBesideWidth - kChartPMarkerWidth;
  return {Rect{left, static_cast<int>(kChartPMarkY), kChartPBesideWidth, static_cast<int>(kChartPMarkHeight)}, text, true};
}

void draw_down_force_chart(cairo_t* cr, const DownForceChartState& state, ChartTexts& texts) {
  cairo_save(cr);
  if (state.kalvorn) {
    chart_draw_kalvorn_scale(cr, state.metric, texts);
    // A target off the scale leaves the scale drawn with neither marker nor label.
    if (const std::optional<int> x = kalvorn_marker_x(state.kalvorn_target_lbs, state.metric)) {
      chart_draw_span(cr, ChartSpan{static_cast<double>(*x), static_cast<double>(kChartPMarkerWidth)}, state.control_enabled, texts);
    }
  } else {
    chart_draw_nimbrel_scales(cr, state.metric, texts);
    if (const std::optional<ChartSpan> zone = nimbrel_target_zone(state.zone, state.metric)) {
      chart_draw_span(cr, *zone, state.control_enabled, texts);
    }
    // The black triangles come after the zone so that it can't cover them. The ground contact one
    // points down from the top edge and the margin one points up from the bottom, which keeps them
    // apart when both are near the shared edge.
    chart_set_colour(cr, kBlack);
    cairo_set_line_width(cr, 1.0);
    chart_triangle(cr, ground_contact_mark_x(state.ground_contact), 112, 97);
    chart_triangle(cr, margin_mark_x(state.margin_lbs, state.metric), 130, 145);
  }
  if (state.custom_mode) draw_custom_marks(cr, state.kalvorn, texts);
  cairo_restore(cr);
}

void draw_custom_marks(cairo_t* cr, bool kalvorn, ChartTexts& texts) {
  cairo_save(cr);
  chart_set_colour(cr, kWhite);
  chart_arrow_head(cr, 390, 406, true);
  chart_arrow_head(cr, 460, 476, false);
  chart_translated_at(texts, cr, Rect{368, 77, 60, 13}, "Left", 12, kWhite);
  chart_translated_at(texts, cr, Rect{438, 77, 60, 13}, "Right", 12, kWhite);
  // The Stretch arrows point away from each other and the Squeeze arrows towards each other, each
  // pair centred over its word.
  if (!kalvorn) {
    chart_set_colour(cr, kWhite);
    chart_low_arrow_head(cr, 168, 184, true);
    chart_low_arrow_head(cr, 192, 208, false);
    chart_low_arrow_head(cr, 238, 254, false);
    chart_low_arrow_head(cr, 262, 278, true);
    chart_translated_at(texts, cr, Rect{158, 171, 60, 13}, "Stretch", 12, kWhite);
    chart_translated_at(texts, cr, Rect{228, 171, 60, 13}, "Squeeze", 12, kWhite);
  }
  cairo_restore(cr);
}

void draw_down_force_separators(cairo_t* cr, bool kalvorn) {
  cairo_save(cr);
  chart_set_colour(cr, kWhite);
  cairo_set_line_width(cr, 1.0);
  const double rows_kalvorn[] = {190, 378};
  const double rows_nimbrel[] = {190, 284, 378};
  const auto line = [cr](double y) {
    // The half-pixel shift puts a one-pixel line in the middle of a pixel row; on a whole
    // coordinate it would blur over two rows.
    cairo_move_to(cr, 6, y + 0.5);
    cairo_line_to(cr, 6 + 528, y + 0.5);
    cairo_stroke(cr);
  };
  if (kalvorn) {
    for (const double y : rows_kalvorn) line(y);
  } else {
    for (const double y : rows_nimbrel) line(y);
  }
  cairo_restore(cr);
}

// Scales 180 psi to 60 pixels with rounding: 90 psi gives 30, higher pressures stop at 60, and
// negative or not-a-number readings give 0.
int gauge_bar_height(float psi) {
  const double pixels = psi * kChartPGaugeBarHeight / kChartPGaugeFullPsi + 0.5;
  if (!(pixels >= 0.0)) return 0;
  return static_cast<int>(std::min<double>(pixels, kChartPGaugeBarHeight));
}

void draw_air_gauge(cairo_t* cr, int x0, const AirGauge& gauge, bool metric, ChartTexts& texts) {
  cairo_save(cr);
  const RgbColor text_colour = gauge.greyed ? kChartPGaugeGreyedOutline : kWhite;
  // A greyed gauge drops its real readings, so it shows an empty bar and zeros for both pressure
  // and target.
  const float pressure = gauge.greyed ? 0.0f : gauge.pressure;
  const float target = gauge.greyed ? 0.0f : gauge.target;
  const Rect frame{x0 + 8, kChartPGaugeY0 + 7, 116, 82};
  chart_set_colour(cr, text_colour);
  cairo_set_line_width(cr, 1.0);
  cairo_rectangle(cr, frame.x + 0.5, frame.y + 0.5, frame.w, frame.h);
  cairo_stroke(cr);
  chart_translated_at(texts, cr, Rect{frame.x, frame.y, frame.w, 20}, gauge.title, 16, text_colour);

  const char* unit = metric ? " kPa" : " psi";
  // Converts for the printed text alone; bar and pointer heights keep using psi, so they look the
  // same in both unit systems.
  const auto shown = [metric](float psi) { return metric ? psi * chart_psi_factor() : psi; };
  const int bar_x = x0 + 16;
  const int bar = gauge_bar_height(pressure);
  chart_set_colour(cr, kChartPGaugeGreen);
  cairo_rectangle(cr, bar_x, kChartPGaugeBarBottom - bar, kChartPGaugeBarWidth, bar);
  cairo_fill(cr);
  const std::string value = chart_number_text(shown(pressure), unit);
  const int bar_top = kChartPGaugeBarBottom - bar;
  // The value moves inside the bar once the bar is at least 27 pixels high, from about 80 psi; for
  // a shorter bar it sits just above the top.
  if (bar_top <= kChartPGaugeTextTop) {
    texts.draw(cr, Rect{bar_x - 4, bar_top, kChartPGaugeBarWidth + 8, 16}, value.c_str(), 11, kBlack);
  } else {
    texts.draw(cr, Rect{bar_x - 4, bar_top - 16, kChartPGaugeBarWidth + 8, 16}, value.c_str(), 11, text_colour);
  }

  // The target pointer from the bar's right edge to its label.
  const int label_h = 22;
  const int target_y = kChartPGaugeBarBottom - gauge_bar_height(target);
  // The band reaches 25 psi below the target but not below zero: a target of 120 psi puts target_y
  // at 428 and low_y at 436.
  const int low_y = kChartPGaugeBarBottom - gauge_bar_height(std::max(0.0f, target - static_cast<float>(kChartPGaugeBandPsi)));
  // Centres the label on the target, then keeps it under the title and inside the frame, between y
  // 407 and 447. A target of 0 would put it at 457, so it stops at 447 and the pointer slants to
  // meet it.
  const int label_y = std::clamp(target_y - label_h / 2, frame.y + 20, frame.y + frame.h - label_h);
  const int label_x = x0 + 78;
  const RgbColor pointer = gauge.greyed ? kChartPGaugePointerGreyed : kBlack;
  chart_set_colour(cr, pointer);
  cairo_move_to(cr, bar_x + kChartPGaugeBarWidth, target_y);
  // With a band the pointer starts as an edge from target_y to low_y; without one it starts as a
  // single point at the target.
  if (gauge.target_band) cairo_line_to(cr, bar_x + kChartPGaugeBarWidth, low_y);
  cairo_line_to(cr, label_x, label_y + label_h);
  cairo_line_to(cr, label_x, label_y);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, label_x, label_y, 46, label_h);
  cairo_fill(cr);
  const std::string target_text = chart_number_text(shown(target), unit);
  texts.draw(cr, Rect{label_x, label_y, 46, label_h}, target_text.c_str(), 11, kWhite);
  cairo_restore(cr);
}

}  // namespace Gui
