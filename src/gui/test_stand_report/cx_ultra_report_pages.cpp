/*
 * Lays out the report page in inches and turns each length into device units through PagePen, so
 * one layout serves every resolution. Both page functions first paint the white page and its
 * header, then place the runs at a fixed vertical step and fill their cells or boxes. The records
 * hold US units; conversion to metric happens as each text is made, according to the display
 * setting. Cairo's current colour is shared state between the helpers: frames set it to black,
 * while plain lines take whatever is set.
 */
#include "gui/test_stand_report/cx_ultra_report_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/crops/hybrid_labels.h"
#include "config/display/display_config.h"
#include "gui/test_stand_report/cx_ultra_text.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/language.h"
#include "util/format_check.h"

namespace Gui {

namespace {

// Per-acre figures are divided by this, while the three factors below multiply: 32000 seeds per
// acre become about 79074 per hectare.
constexpr double kCxHectare = 0.404685642;
constexpr float kCxKph = 1.609344F;
constexpr float kCxNewtonMetre = 0.113F;
constexpr float kCxCentimetre = 2.54F;
constexpr int kCxFingerColumns = 24;
constexpr RgbColor kCxInk{0.0, 0.0, 0.0};
constexpr RgbColor kCxPaper{1.0, 1.0, 1.0};

// The value arrives as a double, so the format needs a floating conversion such as "%.1f". Whole
// numbers with "%d" go to format_with_number directly, as the run number does.
std::string cx_format(const char* format, double value) {
  return format_with_number(TextSpec{0, format, nullptr}, value);
}

std::string cx_format_text(const char* format, const std::string& value) {
  return format_message_with_string(TextSpec{0, format, nullptr}, value.c_str());
}

// The page's length converter and text boxes.
class PagePen {
 public:
  PagePen(cairo_t* cr, int units_per_inch) : cr_(cr), s_(units_per_inch) {}
  int len(double inches) const { return cx_page_length(inches, s_); }
  // Position and size are rounded separately, so a right or bottom edge can fall one unit away
  // from the rounded sum of the two.
  Rect rect(double x, double y, double w, double h) const { return Rect{len(x), len(y), len(w), len(h)}; }
  // Sizes are in inches, but the rectangle is already in device units. An empty suffix is passed
  // on as null.
  void text(const Rect& r, const std::string& text, int halign, double size, double min_size,
            const std::string& suffix = {}, double shrink = 0.0) const {
    const TextArg main(text.c_str());
    const TextArg after(suffix.c_str());
    draw_text_box(cr_, &r, 0, &main, suffix.empty() ? nullptr : &after, halign, len(size), len(min_size), len(shrink),
                  kCxPaper, kCxInk);
  }
  // Here r is measured from the frame's corner, not the page's: callers pass rectangles starting
  // at 0 for boxes that lie inches into the page.
  void text_in(const Rect& frame, const Rect& r, const std::string& text, int halign, double size, double min_size,
               const std::string& suffix = {}, double shrink = 0.0) const {
    const TextArg main(text.c_str());
    const TextArg after(suffix.c_str());
    draw_text_box_in(cr_, frame, r, &main, suffix.empty() ? nullptr : &after, halign, len(size), len(min_size),
                     len(shrink), kCxPaper, kCxInk);
  }
  void frame(const Rect& r) const { stroke(r, 0.017); }
  // End points are device units and only the width is in inches. The width is kept at one unit or
  // more, since 0.007 inch at 38 units per inch would round to 0. The colour is the context's
  // current one.
  void line(int x0, int y0, int x1, int y1, double width) const {
    cairo_set_line_width(cr_, std::max(1, len(width)));
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    cairo_stroke(cr_);
  }
  cairo_t* cr() const { return cr_; }
  int units() const { return s_; }

 private:
  void stroke(const Rect& r, double width) const {
    // Sets black itself and leaves it set, which the divider lines drawn after a frame rely on.
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_set_line_width(cr_, std::max(1, len(width)));
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_stroke(cr_);
  }
  cairo_t* cr_;
  int s_;
};

void draw_logo(const PagePen& pen, cairo_surface_t* logo) {
  if (logo == nullptr) return;
  cairo_t* cr = pen.cr();
  cairo_save(cr);
  // Counts 600 image pixels to the inch. The offset is divided by the same scale because cairo
  // applies the scaling to it as well: at 38 units per inch, 0.55 inch is 21 units, and 21 / scale
  // lands at 21 again. Save and restore keep the scaling away from later drawing.
  const double scale = pen.units() / 600.0;
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, logo, pen.len(0.55) / scale, pen.len(0.625) / scale);
  cairo_paint(cr);
  cairo_restore(cr);
}

void draw_page_start(const PagePen& pen, const CxReportPage& page) {
  cairo_t* cr = pen.cr();
  // The fill covers the whole page, so it has to come before anything else, the logo included.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, pen.len(8.5), pen.len(11.0));
  cairo_fill(cr);
  for (int i = 0; i < veltrin::config::kTestStandHeaderLines; ++i) {
    // Lines step by the rounded line height instead of rounding each position, which keeps them
    // evenly spaced and touching.
    const Rect r{pen.len(2.6), pen.len(0.5) + i * pen.len(0.2), pen.len(5.4), pen.len(0.2)};
    const std::string line = cx_fixed_text(page.settings.header_information[static_cast<std::size_t>(i)]);
    const TextArg text(line.c_str());
    // The first line is a tenth larger, truncated: at 600 units per inch 108 becomes 118, while at
    // 38 the 7 stays 7.
    const int size = i == 0 ? static_cast<int>(1.1 * pen.len(0.18)) : pen.len(0.18);
    draw_text_box(cr, &r, 0, &text, nullptr, kAlignRight, size, pen.len(0.1), 0, kCxPaper, kCxInk);
  }
}

std::string speed_text(const CalvexUltraTestRecord& run, bool metric) {
  return cx_format("%.1f", metric ? run.ground_speed * kCxKph : run.ground_speed);
}

std::string torque_text(const CalvexUltraTestRecord& run, bool metric) {
  // The cut-off applies to the stored value before conversion, so the same runs show "0" on either
  // display. A torque of 100 prints as "100", or as "11.3" in metric.
  if (run.meter_motor_torque < 5.0F) return "0";
  return metric ? cx_format("%.1f", run.meter_motor_torque * kCxNewtonMetre) : cx_format("%.0f", run.meter_motor_torque);
}

std::string spacing_row_text(const CalvexUltraTestRecord& run, bool metric) {
  return cx_format("%.0f", metric ? run.row_spacing * kCxCentimetre : run.row_spacing);
}

// The label is an untranslated string literal; the summary translates it, and the full page builds
// a format from it.
struct MeterSetting {
  const char* label;
  std::string value;
};

MeterSetting meter_setting(const CalvexUltraTestRecord& run) {
  // Motor type 2 is tested first and so overrides whatever the meter type would select.
  if (run.motor_type == 2) return {"Active Meter:", veltrin::config::tank_name(run.kprism_select_tank)};
  switch (run.meter_type) {
    case 1:
      return {"Singulator:", cx_fixed_text(run.singulator_setting)};
    case 2:
      return {"Disk:", cx_fixed_text(run.disk_setting)};
    case 4:
      return {"Plate:", cx_fixed_text(run.plate_setting)};
    // Takes meter type 0 as well as any value not listed above.
    default:
      return {"Brush:", cx_fixed_text(run.brush_setting)};
  }
}

struct SpacingFigures {
  const char* middle;
  const char* bottom;
  double first;
  double second;
};

// Here metric is the spacing figure chosen in the settings, not the unit system. Values other than
// 1 and 2 fall to SRI. draw_figure_frames picks its box titles by the same numbers, so a new kind
// must be added in both places.
SpacingFigures spacing_figures(const CalvexUltraTestRecord& run, uint8_t metric) {
  if (metric == 1) {
    return {"CP1, mid. (%):", "CP1, bot. (%):", run.coefficient_of_precision_0, run.coefficient_of_precision_1};
  }
  if (metric == 2) return {"Spacing, mid. (%):", "Spacing, bot. (%):", run.good_spacing_0, run.good_spacing_1};
  return {"SRI, mid. (%):", "SRI, bot. (%):", run.seed_release_index_0, run.seed_release_index_1};
}

void draw_summary_block(const PagePen& pen, const CxReportPage& page, const CalvexUltraTestRecord& run, int top) {
  const bool metric = display_units_metric();
  const SpacingFigures spacing = spacing_figures(run, page.settings.spacing_metric);
  const MeterSetting setting = meter_setting(run);
  std::string vacuum_label;
  std::string vacuum_value;
  // Other meter types leave both strings empty, which blanks the cell but keeps its column in
  // place.
  if (run.meter_type == 1 || run.meter_type == 4 || run.meter_type == 2) {
    vacuum_label = translate(run.meter_type == 2 ? "Pressure:" : "Vacuum:");
    vacuum_value = cx_format("%.1f", run.vacuum_level);
  }
  // Indexed as row, pair, then label or value. The widths below belong to the same five pairs, so
  // all rows share their columns, and unused pairs stay in as empty strings.
  const std::string rows[4][5][2] = {
      {{translate("Test Run:"), std::to_string(run.test_number)},
       {translate("Crop:"), cx_fixed_text(run.crop_name)},
       {translate(metric ? "Row Spacing (cm.):" : "Row Spacing (in.):"), spacing_row_text(run, metric)},
       {translate("Singulation (%):"), cx_percentage_text(run.singulation)},
       {translate(spacing.middle), cx_spacing_text(spacing.first)}},
      {{translate("Customer:"), cx_fixed_text(run.customer_name)},
       {translate("Seed:"), cx_fixed_text(run.seed_name)},
       {translate(metric ? "Seed Pop. (seeds/H):" : "Seed Pop. (seeds/A):"), cx_population_text(run.population, metric)},
       {translate("Skips (%):"), cx_percentage_text(run.skips_pct)},
       {translate(spacing.bottom), cx_spacing_text(spacing.second)}},
      {{translate("Row No:"), cx_fixed_text(run.row)},
       {translate(metric ? "Speed (kph):" : "Speed (mph):"), speed_text(run, metric)},
       {translate(setting.label), setting.value},
       {translate("Multiples (%):"), cx_percentage_text(run.doubles_pct)},
       {translate(metric ? "Torque (N-m):" : "Torque (in-lb):"), torque_text(run, metric)}},
      {{translate("Planter:"), cx_fixed_text(run.planter_name)},
       {vacuum_label, vacuum_value},
       {translate("Memo:"), cx_fixed_text(run.memo)},
       {"", ""},
       {"", ""}},
  };
  // The five widths add up to 7.125 inches, the block width used for the right edge below. Each
  // includes its label from kLabels; the value gets the rest, 1.3125 - 0.625 = 0.6875 inch in the
  // first column.
  static constexpr double kPairs[5] = {1.3125, 1.5625, 1.875, 1.3125, 1.0625};
  static constexpr double kLabels[5] = {0.625, 0.875, 1.125, 0.8125, 0.75};
  const int x0 = pen.len(0.5375);
  const int right = x0 + pen.len(7.125);
  const int row_h = pen.len(0.125);
  for (int r = 0; r < 4; ++r) {
    int x = x0;
    const int y = top + r * row_h;
    for (int k = 0; k < 5; ++k) {
      const int pair = pen.len(kPairs[k]);
      const int label = pen.len(kLabels[k]);
      // The memo may run on to the block's right edge because the two pairs after it are empty:
      // its value starts 4.0 inches in and gets 3.125 inches instead of 0.75.
      const bool memo = r == 3 && k == 2;
      // Widths are rounded one by one, so their sum can pass the right edge; the minimum trims the
      // value there, and the maximum below stops a negative width.
      const int value_w = memo ? right - (x + label) : std::min(pair - label, right - (x + label));
      pen.text(Rect{x, y, label, row_h}, rows[r][k][0], kAlignLeft, 0.094, 0.094);
      pen.text(Rect{x + label, y, std::max(0, value_w), row_h}, rows[r][k][1], kAlignLeft, 0.094, 0.094);
      x += pair;
    }
  }
}

void draw_info_frame(const PagePen& pen, const CxReportPage&, const CalvexUltraTestRecord& run, double t) {
  const Rect frame = pen.rect(0.52, t, 2.48, 2.0);
  pen.frame(frame);
  const auto meters = veltrin::config::test_stand_meter_types();
  const uint32_t meter = static_cast<uint32_t>(run.meter_type);
  // A type outside the table gives an empty name; a negative one becomes a huge unsigned number
  // and fails the same test.
  const std::string meter_name = meter < meters.size() ? translate(meters[meter]) : "";
  const MeterSetting setting = meter_setting(run);
  // The label becomes part of a format, "Plate:" giving "Plate:  %s", so labels must not contain a
  // percent sign.
  std::string setting_format = setting.label;
  setting_format += "  %s";
  const std::string meter_line = format_with_text_and_number(TextSpec{0, "Meter Type:  %s %d", nullptr},
                                                             meter_name.c_str(), run.cells_per_revolution);
  const std::string run_line =
      format_with_number(TextSpec{0, "Test Run:  %d", nullptr}, static_cast<int>(run.test_number));
  const std::string lines[10] = {
      cx_format_text("Customer:  %s", cx_fixed_text(run.customer_name)),
      cx_format_text("Planter:  %s", cx_fixed_text(run.planter_name)),
      cx_format_text("Memo:  %s", cx_fixed_text(run.memo)),
      cx_format_text("Row:  %s", cx_fixed_text(run.row)),
      meter_line,
      cx_format_text(setting_format.c_str(), setting.value),
      cx_format_text("Crop:  %s", cx_fixed_text(run.crop_name)),
      cx_format_text("Seed:  %s", cx_fixed_text(run.seed_name)),
      cx_format_text("Desc:  %s", cx_fixed_text(run.seed_description)),
      run_line,
  };
  for (int i = 0; i < 10; ++i) {
    pen.text(pen.rect(0.56, t + 0.2 * i, 2.4, 0.2), lines[i], kAlignLeft, 0.12, 0.08);
    const int y = pen.len(t + 0.2 * (i + 1));
    // Ten lines of 0.2 inch fill the 2 inch frame, so the last one needs no rule: the frame's
    // bottom edge is there.
    if (i < 9) pen.line(frame.x, y, frame.x + frame.w, y, 0.007);
  }
}

// Four boxes across the upper inch span 3.0 to 8.0 inches (0.96 + 1.34 + 1.34 + 1.36), and the
// loss box sits under the first. The rest of the lower inch is left for draw_finger_table or
// draw_pressure_frames.
void draw_figure_frames(const PagePen& pen, const CxReportPage& page, const CalvexUltraTestRecord& run, double t) {
  const bool metric = display_units_metric();
  const Rect speed = pen.rect(3.0, t, 0.96, 1.0);
  pen.frame(speed);
  pen.text_in(speed, pen.rect(0, 0.05, 0.96, 0.3), speed_text(run, metric), 0, 0.26, 0.15,
              translate(metric ? " km/h" : " mph"), 0.05);
  pen.text_in(speed, pen.rect(0, 0.35, 0.96, 0.3), torque_text(run, metric), 0, 0.18, 0.1,
              translate(metric ? " N-m" : " in-lb"), 0.05);
  pen.text_in(speed, pen.rect(0, 0.65, 0.96, 0.3), cx_format("%.0f", run.rotational_speed), 0, 0.18, 0.1,
              translate(" RPM"), 0.05);

  const Rect population = pen.rect(3.96, t, 1.34, 1.0);
  pen.frame(population);
  pen.text_in(population, pen.rect(0, 0, 1.34, 0.25), translate("Population"), 0, 0.18, 0.1);
  pen.text_in(population, pen.rect(0, 0.25, 1.35, 0.3), cx_population_text(run.population, metric), 0, 0.26, 0.15);
  // Converted before the size test, so the decimal is dropped by the displayed number: a set point
  // of 45000 reads "45.0" per acre but "111" per hectare.
  const double target = metric ? run.population_set_point / kCxHectare : run.population_set_point;
  pen.text_in(population, pen.rect(0, 0.55, 1.35, 0.2),
              cx_format(target >= 100000.0 ? "Target:  %.0lf" : "Target:  %.1lf", target / 1000.0), 0, 0.12, 0.08);
  pen.text_in(population, pen.rect(0, 0.75, 1.35, 0.2),
              cx_format(metric ? "Row Spacing:  %.0f cm" : "Row Spacing:  %.0f in",
                        metric ? run.row_spacing * kCxCentimetre : run.row_spacing),
              0, 0.12, 0.08);

  const Rect singulation = pen.rect(5.3, t, 1.34, 1.0);
  pen.frame(singulation);
  pen.text_in(singulation, pen.rect(0, 0, 1.35, 0.25), translate("Singulation"), 0, 0.18, 0.1);
  pen.text_in(singulation, pen.rect(0, 0.25, 1.35, 0.3), cx_percentage_text(run.singulation), 0, 0.26, 0.15, "%",
              0.05);
  const char* names[2] = {"Skips", "Mult's"};
  const int counts[2] = {run.skips_count, run.doubles_count};
  const double pcts[2] = {run.skips_pct, run.doubles_pct};
  for (int i = 0; i < 2; ++i) {
    const double y = 0.55 + 0.2 * i;
    pen.text_in(singulation, pen.rect(0, y, 0.5, 0.2), translate(names[i]), 0, 0.12, 0.08);
    pen.text_in(singulation, pen.rect(0.5, y, 0.4, 0.2), std::to_string(counts[i]), 0, 0.12, 0.08);
    pen.text_in(singulation, pen.rect(0.9, y, 0.45, 0.2), cx_percentage_text(pcts[i]), 0, 0.12, 0.08, "%", 0.05);
  }

  const Rect spacing = pen.rect(6.64, t, 1.36, 1.0);
  pen.frame(spacing);
  const uint8_t kind = page.settings.spacing_metric;
  const char* first_title = kind == 1 ? "Coeff. of" : kind == 2 ? "Good" : "Seed Release";
  const char* second_title = kind == 1 ? "Precision" : kind == 2 ? "Spacing" : "Index";
  pen.text_in(spacing, pen.rect(0, 0, 1.35, 0.25), translate(first_title), 0, 0.18, 0.1);
  pen.text_in(spacing, pen.rect(0, 0.225, 1.35, 0.2), translate(second_title), 0, 0.18, 0.1);
  pen.text_in(spacing, pen.rect(0, 0.475, 0.675, 0.205), translate("Middle"), 0, 0.12, 0.08);
  pen.text_in(spacing, pen.rect(0.675, 0.475, 0.675, 0.205), translate("Bottom"), 0, 0.12, 0.08);
  const SpacingFigures figures = spacing_figures(run, kind);
  const double values[2] = {figures.first, figures.second};
  for (int i = 0; i < 2; ++i) {
    const std::string text = cx_spacing_text(values[i]);
    // The "--" placeholder gets no percent sign, so this comparison must match the text
    // cx_spacing_text returns.
    pen.text_in(spacing, pen.rect(0.675 * i, 0.65, 0.675, 0.3), text, 0, 0.18, 0.1, text == "--" ? "" : "%", 0.05);
  }

  const Rect loss = pen.rect(3.0, t + 1.0, 0.96, 1.0);
  pen.frame(loss);
  pen.text_in(loss, pen.rect(0, 0, 1.35, 0.25), translate("Loss/"), 0, 0.18, 0.1);
  pen.text_in(loss, pen.rect(0, 0.225, 1.35, 0.2), translate(metric ? "Hectare" : "Acre"), 0, 0.18, 0.1);
  std::string loss_text;
  // Both sides are per acre, so the verdict does not depend on the display units. With a threshold
  // of 2.00, a loss of 1.50 reads "Good" and 3.25 reads "$3.25", or "8.03" per hectare; a loss
  // equal to the threshold is printed as a figure.
  if (run.loss_good_threshold > run.loss_per_acre) {
    loss_text = translate("Good");
  } else {
    const double value = metric ? run.loss_per_acre / kCxHectare : run.loss_per_acre;
    loss_text = (metric ? "" : "$") + cx_format(value < 99.99 ? "%.2lf" : "%.0lf", value);
  }
  pen.text_in(loss, pen.rect(0, 0.425, 1.35, 0.575), loss_text, 0, 0.26, 0.15);
}

// The packed record's arrays may lie unaligned: copy the element out.
int32_t finger_count(const int32_t* counts, int j) {
  // The index is not checked here; draw_finger_table keeps it below kCxFingerColumns.
  int32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(counts) + j * sizeof(int32_t), sizeof value);
  return value;
}

void draw_finger_table(const PagePen& pen, const CalvexUltraTestRecord& run, double t) {
  const Rect frame = pen.rect(3.96, t + 1.0, 4.04, 1.0);
  pen.frame(frame);
  const int cells = run.cells_per_revolution;
  const int n = std::min(cells, kCxFingerColumns);
  const int rows[3] = {0, pen.len(0.333), pen.len(0.667)};
  const int row_h = pen.len(0.333);
  // Integer division leaves a remainder, which goes to the label column so that the finger columns
  // end flush with the frame. At 100 units per inch the frame is 404 wide: 14 fingers get (404 -
  // 44) / 14 = 25 each and the labels 404 - 350 = 54. Without fingers the division is skipped and
  // the labels take the full width.
  const int cell = n > 0 ? (frame.w - pen.len(0.44)) / n : 0;
  const int label_w = n > 0 ? frame.w - n * cell : frame.w;
  for (int j = 0; j < n; ++j) {
    const int x = frame.x + label_w + j * cell;
    pen.line(x, frame.y, x, frame.y + frame.h, 0.007);
    // Fingers are numbered from 1 on paper but from 0 in the arrays.
    const int figures[3] = {j + 1, finger_count(run.skips_per_finger, j), finger_count(run.doubles_per_finger, j)};
    for (int r = 0; r < 3; ++r) {
      pen.text(Rect{x, frame.y + rows[r], cell, row_h}, std::to_string(figures[r]), 0, 0.12, 0.08);
    }
  }
  pen.line(frame.x + label_w, frame.y, frame.x + label_w, frame.y + frame.h, 0.007);
  pen.line(frame.x, frame.y + rows[1], frame.x + frame.w, frame.y + rows[1], 0.007);
  pen.line(frame.x, frame.y + rows[2], frame.x + frame.w, frame.y + rows[2], 0.007);
  const char* labels[3] = {" Finger", " Skips", " Mult's"};
  for (int r = 0; r < 3; ++r) {
    pen.text(Rect{frame.x, frame.y + rows[r], label_w, row_h}, translate(labels[r]), kAlignLeft, 0.12, 0.08);
  }
}

// Fills the area the finger table would take, 1.34 + 2.7 = 4.04 inches wide, with one figure box
// and one frame left blank.
void draw_pressure_frames(const PagePen& pen, const CalvexUltraTestRecord& run, double t) {
  const Rect box = pen.rect(3.96, t + 1.0, 1.34, 1.0);
  pen.frame(box);
  pen.text_in(box, pen.rect(0, 0, 1.35, 0.425), translate(run.meter_type == 2 ? "Pressure" : "Vacuum"), 0, 0.18, 0.1);
  pen.text_in(box, pen.rect(0, 0.425, 1.35, 0.575), cx_format("%.1f", run.vacuum_target), 0, 0.26, 0.15,
              translate(" in"), 0.05);
  pen.frame(pen.rect(5.3, t + 1.0, 2.7, 1.0));
}

}  // namespace

// The cast truncates, so the added half rounds to the nearest unit for lengths that are not
// negative: 0.125 inch at 38 gives 5.25 and then 5.
int cx_page_length(double inches, int units_per_inch) { return static_cast<int>(inches * units_per_inch + 0.5); }

std::string cx_percentage_text(double value) {
  // From here on "%.1f" would round up to "100.0"; 99.94 still prints as "99.9".
  if (value >= 99.95) return "100";
  return cx_format("%.1f", value);
}

std::string cx_spacing_text(double value) { return value < 0.0 ? "--" : cx_percentage_text(value); }

std::string cx_population_text(double seeds_per_acre, bool metric) {
  const double converted = metric ? seeds_per_acre / kCxHectare : seeds_per_acre;
  // The test uses the converted number, so 34000 per acre reads "34.0", or "84.0" per hectare.
  return cx_format(converted < 100000.0 ? "%.1lf" : "%.0lf", converted / 1000.0);
}

void draw_cx_summary_page(cairo_t* cr, const CxReportPage& page) {
  const PagePen pen(cr, page.units_per_inch);
  draw_page_start(pen, page);
  draw_logo(pen, page.logo);
  const int gap = pen.len(0.09375);
  // Four rows and a gap make 0.59375 inch, so 14 blocks starting at 2.0 end near 10.3 of the
  // page's 11 inches.
  const int block = 4 * pen.len(0.125) + gap;
  const int x0 = pen.len(0.5375);
  for (std::size_t i = 0; i < page.runs.size(); ++i) {
    const int top = pen.len(2.0) + static_cast<int>(i) * block;
    if (i > 0) {
      cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
      // Centres the divider in the gap above the block; the first run has none.
      const int y = top - gap / 2 - pen.len(0.015625) / 2;
      pen.line(x0, y, x0 + pen.len(7.125), y, 0.015625);
      // Back to black, because the grey would otherwise stay set for later drawing.
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
    draw_summary_block(pen, page, page.runs[i], top);
  }
}

void draw_cx_full_page(cairo_t* cr, const CxReportPage& page) {
  const PagePen pen(cr, page.units_per_inch);
  draw_page_start(pen, page);
  for (std::size_t k = 0; k < page.runs.size(); ++k) {
    const CalvexUltraTestRecord& run = page.runs[k];
    // Panels are 2 inches high with a gap of 0.125, so the fourth ends at 10.375. The number of
    // runs is not capped here, and a fifth would start at 10.5 and run off the page.
    const double t = 2.0 + static_cast<double>(k) * 2.125;
    // Needed because the page start sets white for its fill.
    cairo_set_source_rgb(cr, 0, 0, 0);
    draw_info_frame(pen, page, run, t);
    draw_figure_frames(pen, page, run, t);
    // Per-finger counts are printed for meter type 0 alone.
    if (run.meter_type == 0) {
      draw_finger_table(pen, run, t);
    } else {
      draw_pressure_frames(pen, run, t);
    }
  }
  draw_logo(pen, page.logo);
}

}  // namespace Gui
