/*
 * Shows the stored motor stability record as pages of coloured cells above a fixed legend. update
 * copies the record and the unit setting out of the GUI data, and draw works from those copies and
 * the page number alone. The up and down keys go through turn_page, which calls update again so
 * that a page change also picks up the newest record and queues a redraw. The three acceptance
 * functions are free functions that colour the measured cells, while the headline verdict comes
 * from the record's own flag.
 */
#include "gui/lintrel/health_checks/lintrel_motor_stability_test_results_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/lintrel/health_checks/lintrel_motor_stability_test_screen.h"
#include "gui/widgets/text_box.h"
#include "i18n/language.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kStabilityResultsTextColour = 1;
constexpr int kStabilityMotorsPerPage = 3;
constexpr float kStabilityLimit = 50.0f;
constexpr float kAverageErrorLimit = 50.0f;
constexpr float kAbsoluteErrorLimit = 500.0f;
constexpr RgbColor kStallRed{1, 0, 0};
constexpr int kSlowGroupX = 120;
constexpr int kFastGroupX = 316;

struct StabilityHeading {
  const char* text;
  int x;
  int w;
};

// x is relative to the speed group's left edge. The first heading is wider than its 54 pixel cell
// and starts at -9 to stay centred over it: -9 + 71 / 2 is 26.5, against the cell's centre at 27.
constexpr StabilityHeading kStabilityHeadings[] = {{"Stability", -9, 71}, {"Avg\nErr", 61, 54}, {"Abs\nErr", 122, 54}};

struct StabilityLegendRow {
  const char* label;
  const char* ranges[3];
};

// These ranges are plain text, not built from the limits above, so changing a limit does not
// change the legend.
constexpr StabilityLegendRow kStabilityLegend[] = {
    {"Good", {"0 to 10", "-15 to 15", "0 to 70"}},
    {"Moderate", {"10 to 50", "15 to 60\n-60 to -15", "70 to 500"}},
    {"Poor", {"50 to 260", "60 to 130\n-130 to -60", "500 to 2600"}},
};
constexpr int kStabilityLegendX[] = {120, 207, 294};

}  // namespace

// The limit itself passes: 50.0 is acceptable and 50.1 is not. A NaN fails, as every comparison
// with it is false.
bool lintrel_stability_acceptable(float stability) { return stability <= kStabilityLimit; }
bool lintrel_average_error_acceptable(float average_error) { return average_error <= kAverageErrorLimit; }
bool lintrel_absolute_error_acceptable(float absolute_error) { return absolute_error <= kAbsoluteErrorLimit; }

LintrelMotorStabilityTestResultsScreen::LintrelMotorStabilityTestResultsScreen(int32_t window_id) : LintrelResultsScreen(window_id, kTestWindow) {}

void LintrelMotorStabilityTestResultsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_results(data, widget, "Motor Stability - Summary", true);
  update_enter_label();
}

// The copies are refreshed on every call with data, but a redraw is queued only when first is 1.
void LintrelMotorStabilityTestResultsScreen::update(GuiData data, int first) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1;
  record_ = data->tests().lintrel_test_log.stability;
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Pages do not wrap: up on page 0 asks for -1 and down on page 3 asks for 4, and both are ignored.
void LintrelMotorStabilityTestResultsScreen::turn_page(int page) {
  if (page < 0 || page >= kPages) return;
  page_ = page;
  update(gui_data(), 1);
}

void LintrelMotorStabilityTestResultsScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), kStabilityResultsTextColour, 0);
  set_down_button(TextArg(), kStabilityResultsTextColour, 0);
}

void LintrelMotorStabilityTestResultsScreen::draw(cairo_t* cr) {
  draw_lintrel_results_head(cr, record_.test_passed != 0, record_.test_date);
  draw_frame(cr);
  // The upper bit of the page picks the load and the lower bit the motors. Page 3 gives full load
  // with subtests 2 and 3, and first_motor = 1 * 3, so its rows are labelled motors 4 to 6.
  const bool full_load = page_ >= 2;
  draw_lintrel_filled_cell(cr, {20, 50, 80, 32}, translate(full_load ? "Full Load" : "No Load"), kLintrelCellGrey, 16,
                           14);
  const int first_subtest = full_load ? 2 : 0;
  draw_speed_group(cr, kSlowGroupX, first_subtest);
  draw_speed_group(cr, kFastGroupX, first_subtest + 1);
  const int first_motor = (page_ % 2) * kStabilityMotorsPerPage;
  for (int r = 0; r < kStabilityMotorsPerPage; ++r) {
    draw_lintrel_result_text(cr, {28, 127 + 40 * r, 84, 30}, lintrel_motor_label(first_motor + r + 1), 16, 14,
                             kAlignLeft);
  }
  // Direct cairo drawing needs the 1 and 51 offsets added by hand. In the cells' coordinates the
  // line lies at 247, midway between the end of the last motor row (207 + 30 = 237) and the legend
  // headings at 257. Save and restore keep its colour and width from reaching the legend.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 1 + 20, 51 + 247);
  cairo_line_to(cr, 1 + 530, 51 + 247);
  cairo_stroke(cr);
  cairo_restore(cr);
  draw_legend(cr);
}

// Draws three motors for one subtest. Only the speed in the heading follows the units, with 7 mph
// shown as 11.3 km/h; the measured figures are drawn as stored.
void LintrelMotorStabilityTestResultsScreen::draw_speed_group(cairo_t* cr, int x, int subtest) const {
  const TextArg format(TextSpec{0, metric_ ? "%.01f km/h" : "%.01f MPH", nullptr});
  draw_lintrel_result_text(cr, {x, 60, 176, 20}, format_with_number(format, lintrel_stability_speed(subtest, metric_)),
                           16, 14, kAlignCentre);
  for (const StabilityHeading& heading : kStabilityHeadings) {
    draw_lintrel_result_text(cr, {x + heading.x, 85, heading.w, 32}, translate(heading.text), 16, 14, kAlignCentre);
  }
  const int first_motor = (page_ % 2) * kStabilityMotorsPerPage;
  for (int r = 0; r < kStabilityMotorsPerPage; ++r) {
    // The record counts motors from 0, while the row labels in draw add 1. Both work out
    // first_motor the same way and must stay in step.
    const auto motor = static_cast<std::size_t>(first_motor + r);
    const auto test = static_cast<std::size_t>(subtest);
    const int y = 127 + 40 * r;
    const bool tested = record_.drive_motor_tested[motor] != 0;
    const float stability = record_.stability[motor][test];
    const float average = record_.average_error[motor][test];
    const float absolute = record_.absolute_error[motor][test];
    // A stall replaces the stability cell only, whether or not the motor is flagged as tested; the
    // two error cells are still drawn from the record.
    if (record_.drive_motor_stalled[motor] == 1) {
      draw_lintrel_filled_cell(cr, {x, y, 54, 30}, translate("Stall"), kStallRed, 16, 14);
    } else {
      draw_lintrel_measured_cell(cr, {x, y, 54, 30}, stability, "", tested, lintrel_stability_acceptable(stability));
    }
    draw_lintrel_measured_cell(cr, {x + 61, y, 54, 30}, average, "", tested, lintrel_average_error_acceptable(average));
    draw_lintrel_measured_cell(cr, {x + 122, y, 54, 30}, absolute, "", tested,
                               lintrel_absolute_error_acceptable(absolute));
  }
}

// The ranges shrink to 10 points: "500 to 2600" does not fit 80 pixels at 12.
void LintrelMotorStabilityTestResultsScreen::draw_legend(cairo_t* cr) {
  for (int c = 0; c < 3; ++c) {
    draw_lintrel_result_text(cr, {kStabilityLegendX[c], 257, 80, 32}, translate(kStabilityHeadings[c].text), 16, 14,
                             kAlignCentre);
  }
  for (int r = 0; r < 3; ++r) {
    const StabilityLegendRow& row = kStabilityLegend[r];
    const int y = 297 + 40 * r;
    draw_lintrel_result_text(cr, {28, y, 84, 32}, translate(row.label), 16, 14, kAlignLeft);
    for (int c = 0; c < 3; ++c) {
      draw_lintrel_filled_cell(cr, {kStabilityLegendX[c], y, 80, 30}, row.ranges[c], kLintrelCellGrey, 14, 10);
    }
  }
}

void LintrelMotorStabilityTestResultsScreen::browse_up() { turn_page(page_ - 1); }

void LintrelMotorStabilityTestResultsScreen::browse_down() { turn_page(page_ + 1); }

}  // namespace Gui
