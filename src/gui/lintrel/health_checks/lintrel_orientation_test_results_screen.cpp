/*
 * Judges the stored orientation record and shows each reading beside its limit. update copies the
 * record and the unit setting, then draw recomputes the verdict from the copy through
 * lintrel_orientation_passes, the same rules that colour the rows. All comparisons use the stored
 * feet based values; the metric factor is applied only to the text, so switching units cannot
 * change a verdict. A record dated 0 counts as having no result, and its measured cells show
 * dashes.
 */
#include "gui/lintrel/health_checks/lintrel_orientation_test_results_screen.h"

#include <gtk/gtk.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kOrientationNavColour = 1;
constexpr float kOrientationStartLimit = 2.0f;
constexpr float kOrientationStopLimit = -2.0f;
constexpr float kOrientationVerticalLimit = 20.0f;
constexpr float kOrientationFeetToMetres = 0.3048f;

// These codes expect a positive vertical reading; codes 5 to 8 expect a negative one.
bool vertical_positive_code(int code) { return (code >= 1 && code <= 4) || (code >= 9 && code <= 12); }

std::string orientation_value(float value) {
  std::string text;
  string_printf(&text, "%.02f", static_cast<double>(value));
  return text;
}

// The record holds a vertical reading once a reading replaced the
// largest-float start value.
bool orientation_vertical_read(const GuiLnmOrientationTestRecord& record) {
  // fabs covers a start value of either sign. Infinity and NaN also count as not read.
  return std::fabs(record.vertical_min_accel) < FLT_MAX;
}

// Takes the same coordinates as the results cell helpers and adds the 1 and 51 offsets itself,
// because draw_text_box gets the final rectangle. This keeps labels and units level with the cells
// of their row.
void orientation_left_text(cairo_t* cr, int x, int y, int w, const char* text) {
  const Rect rect{1 + x, 51 + y, w, 32};
  const TextArg arg(text);
  const TextArg no_suffix;
  draw_text_box(cr, &rect, 0, &arg, &no_suffix, kAlignLeft, 16, 14, 0, kLintrelCellBlack, kLintrelResultWhite);
}

}  // namespace

// The limits are strict, so exactly 20 or -20 fails. For example, code 6 with -25 passes, while
// code 2 with -25 fails.
bool lintrel_orientation_vertical_passes(const GuiLnmOrientationTestRecord& record) {
  const int code = record.lnm_orientation;
  if (vertical_positive_code(code)) return record.vertical_min_accel > kOrientationVerticalLimit;
  if (code >= 5 && code <= 8) return record.vertical_min_accel < -kOrientationVerticalLimit;
  return false;
}

// All four conditions must hold, and the limits themselves fail: a start of exactly 2.0 is not
// enough.
bool lintrel_orientation_passes(const GuiLnmOrientationTestRecord& record) {
  return record.starting_max_accel > kOrientationStartLimit && record.stopping_max_accel < kOrientationStopLimit &&
         lintrel_orientation_vertical_passes(record) && record.early_start_set != 0;
}

// The metric texts are the same limit rounded: 20 * 0.3048 = 6.096. They are literals, so a change
// to the vertical limit has to be made here too.
const char* lintrel_orientation_vertical_limit(const GuiLnmOrientationTestRecord& record, bool metric) {
  if (vertical_positive_code(record.lnm_orientation)) return metric ? "> 6.1" : "> 20";
  return metric ? "< -6.1" : "< -20";
}

LintrelOrientationTestResultsScreen::LintrelOrientationTestResultsScreen(int32_t window_id)
    : LintrelResultsScreen(window_id, kTestWindow) {}

void LintrelOrientationTestResultsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_results(data, widget, "LNM Orientation - Results", true);
  update_enter_label();
}

// Unlike the stability results, this redraws on every update with data, whatever the second
// argument is.
void LintrelOrientationTestResultsScreen::update(GuiData data, int) {
  if (!data) return;
  metric_ = data->display_config().display_units == 1;
  record_ = data->tests().lintrel_test_log.orientation;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelOrientationTestResultsScreen::draw(cairo_t* cr) {
  const bool passed = lintrel_orientation_passes(record_);
  draw_lintrel_results_head(cr, passed, record_.test_date);
  draw_frame(cr);
  draw_lintrel_result_label(cr, 195, 73, 110, 32, translate("Measured"), 16);
  draw_lintrel_result_label(cr, 315, 73, 110, 32, translate("Acceptable"), 16);
  const float factor = metric_ ? kOrientationFeetToMetres : 1.0f;
  const char* unit = metric_ ? "m / sec^2" : "ft / sec^2";
  struct OrientationRow {
    const char* label;
    // A string rather than a pointer, because the formatted number is a temporary and the row has
    // to own it until it is drawn.
    std::string measured;
    bool acceptable;
    const char* limit;
    const char* unit;
    bool measured_shown;
  };
  const bool result = record_.test_date != 0;
  // Readings are scaled for display but judged unscaled: a start of 5.0 reads 1.52 in metric units
  // and is still compared as 5.0 with 2.0. The vertical row needs both a dated result and a real
  // reading, which keeps the huge start value from being printed.
  const OrientationRow rows[] = {
      {"Early Start Flag", translate(record_.early_start_set != 0 ? "Set" : "Unset"), record_.early_start_set != 0,
       "Set", "", result},
      {"Starting", orientation_value(record_.starting_max_accel * factor),
       record_.starting_max_accel > kOrientationStartLimit, "+", unit, result},
      {"Stopping", orientation_value(record_.stopping_max_accel * factor),
       record_.stopping_max_accel < kOrientationStopLimit, "-", unit, result},
      {"Vertical", orientation_value(record_.vertical_min_accel * factor), lintrel_orientation_vertical_passes(record_),
       lintrel_orientation_vertical_limit(record_, metric_), unit, result && orientation_vertical_read(record_)},
  };
  for (int r = 0; r < 4; ++r) {
    const OrientationRow& row = rows[r];
    // Rows are 42 apart below the headings at 73, giving 115, 157, 199 and 241. The last one ends
    // at 273, clear of the hint that starts at 284.
    const int y = 73 + 42 * (r + 1);
    orientation_left_text(cr, 20, y, 170, translate(row.label));
    if (row.measured_shown) {
      draw_lintrel_value_cell(cr, 200, y, 100, 32, row.measured, row.acceptable, 16);
    } else {
      draw_lintrel_filled_cell(cr, {200, y, 100, 32}, "--", kLintrelCellMidGrey, 16, 12);
    }
    draw_lintrel_value_cell(cr, 320, y, 100, 32, translate(row.limit), true, 16);
    // The early start flag has an empty unit, so no text is drawn after its limit.
    if (row.unit[0] != '\0') orientation_left_text(cr, 430, y, 90, translate(row.unit));
  }
  if (!passed) {
    const Rect hint{1, 51 + 284, 540, 130};
    const TextArg text(TextSpec{0,
                                "Confirm the LNM Orientation is set up correctly\nthen retest. If problems persist, "
                                "consider\nstarting or stopping more aggressively.",
                                nullptr});
    const TextArg no_suffix;
    draw_text_box(cr, &hint, 0, &text, &no_suffix, kAlignCentre, 28, 20, 0, kLintrelCellBlack, kLintrelResultWhite);
  }
}

// The up button names the setup window that browse_up opens, so the label and the action must
// change together. Down has no text.
void LintrelOrientationTestResultsScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextSpec{0, "LNM\nOrientation\nDirection", nullptr}, kOrientationNavColour, 0);
  set_down_button(TextArg(), kOrientationNavColour, 0);
}

void LintrelOrientationTestResultsScreen::browse_up() { show_window(kOrientationSetupWindow, -1, -1, 1, -1); }

}  // namespace Gui
