/*
 * Lists the stored wiring record as pages of ten rows. update copies the record and rebuilds the
 * row list from it, show_screen then picks the opening page, and draw looks up each visible row's
 * result through section_of. The record and the list must be replaced together, since the list
 * holds indices into the record. first_row_ is the top row of the page and stays a multiple of
 * ten, which the arrows and the browse methods rely on.
 */
#include "gui/lintrel/health_checks/lintrel_wiring_test_results_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kWiringArrowLit = 8;
constexpr int kWiringArrowUnlit = 0;
constexpr int kWiringTextColour = 1;

}  // namespace

// Motors go in before swath sections, and lintrel_wiring_first_row depends on that order. The
// section count comes from the record, so it is clamped before it bounds the loop: a negative
// count lists no sections, and one above the array size stops at its end.
std::vector<LintrelWiringRow> lintrel_wiring_rows(const GuiLnmWiringTestRecord& record) {
  std::vector<LintrelWiringRow> rows;
  for (int m = 0; m < kLintrelDriveMotors; ++m) {
    if (record.drive_motor_sections[static_cast<std::size_t>(m)].enabled != 0) rows.push_back({true, m});
  }
  const int sections = std::clamp(record.swath_section_count, 0, kLintrelSwathSections);
  for (int s = 0; s < sections; ++s) {
    if (record.swath_sections[static_cast<std::size_t>(s)].enabled != 0) rows.push_back({false, s});
  }
  return rows;
}

int lintrel_wiring_first_row(const GuiLnmWiringTestRecord& record, const std::vector<LintrelWiringRow>& rows) {
  // Motor rows head the list, so a failed motor test opens the first page.
  if (record.drive_motor_test_passed == 0) return 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LintrelWiringRow& row = rows[i];
    if (!row.motor && record.swath_sections[static_cast<std::size_t>(row.index)].passed == 0) {
      // Integer division rounds down to the start of the page: a failed section at list position
      // 23 gives 23 / 10 * 10 = 20.
      return static_cast<int>(i) / kLintrelWiringRowsPerPage * kLintrelWiringRowsPerPage;
    }
  }
  return 0;
}

LintrelWiringTestResultsScreen::LintrelWiringTestResultsScreen(int32_t window_id) : LintrelResultsScreen(window_id, kTestWindow) {}

void LintrelWiringTestResultsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_results(data, widget, "Setup / Wiring - Summary", false);
  // Reads record_ and rows_, so it has to come after show_results. The arrows are then set again
  // for the page chosen here.
  first_row_ = lintrel_wiring_first_row(record_, rows_);
  update_enter_label();
}

void LintrelWiringTestResultsScreen::update(GuiData data, int) {
  if (!data) return;
  record_ = data->tests().lintrel_test_log.wiring;
  rows_ = lintrel_wiring_rows(record_);
  // A new record can be shorter than the old one. With the page at 20 and 15 rows left, the view
  // returns to the top; otherwise the operator's page is kept.
  if (first_row_ >= static_cast<int>(rows_.size())) first_row_ = 0;
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

const LintrelWiringSectionResult& LintrelWiringTestResultsScreen::section_of(const LintrelWiringRow& row) const {
  return row.motor ? record_.drive_motor_sections[static_cast<std::size_t>(row.index)]
                   : record_.swath_sections[static_cast<std::size_t>(row.index)];
}

void LintrelWiringTestResultsScreen::draw(cairo_t* cr) {
  const bool passed = record_.drive_motor_test_passed != 0 && record_.swath_section_test_passed != 0;
  draw_lintrel_results_head(cr, passed, record_.test_date);
  draw_frame(cr);
  draw_lintrel_result_label(cr, 15, 60, 160, 28, translate("Control Section"));
  draw_lintrel_result_label(cr, 185, 60, 160, 28, translate("Rows Expected"));
  draw_lintrel_result_label(cr, 365, 60, 160, 28, translate("Seed Present"));
  const int last = std::min(static_cast<int>(rows_.size()), first_row_ + kLintrelWiringRowsPerPage);
  for (int i = first_row_; i < last; ++i) {
    const LintrelWiringRow& row = rows_[static_cast<std::size_t>(i)];
    const LintrelWiringSectionResult& section = section_of(row);
    // Rows are 33 apart and 28 high, so the tenth starts at 95 + 33 * 9 = 392 and ends at 420.
    const int y = 95 + 33 * (i - first_row_);
    const std::string label = row.motor ? lintrel_motor_label(row.index + 1) : std::to_string(row.index + 1);
    draw_lintrel_result_label(cr, 15, y, 160, 28, label);
    // The expected rows are passed as good whatever the outcome; just the detected rows carry the
    // section's result.
    draw_lintrel_value_cell(cr, 185, y, 160, 28, lintrel_flagged_rows(section.rows_expected), true);
    draw_lintrel_value_cell(cr, 365, y, 160, 28, lintrel_flagged_rows(section.rows_detected), section.passed != 0);
  }
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  // 355 is the middle of the gap between the second column's end at 345 and the third's start at
  // 365; 1 and 51 are added as an offset.
  cairo_move_to(cr, 1 + 355, 51 + 90);
  cairo_line_to(cr, 1 + 355, 51 + 425);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// With 23 rows, page 0 lights Down, page 10 lights both arrows, and page 20 lights Up alone
// because 20 + 10 is not below 23. A list that fits one page lights neither.
void LintrelWiringTestResultsScreen::update_enter_label() {
  update_nav_buttons();
  const int count = static_cast<int>(rows_.size());
  if (count <= kLintrelWiringRowsPerPage) {
    set_up_button(TextArg(), kWiringTextColour, kWiringArrowUnlit);
    set_down_button(TextArg(), kWiringTextColour, kWiringArrowUnlit);
    return;
  }
  set_up_button(TextArg(), kWiringTextColour, first_row_ >= 1 ? kWiringArrowLit : kWiringArrowUnlit);
  set_down_button(TextArg(), kWiringTextColour,
                  first_row_ + kLintrelWiringRowsPerPage < count ? kWiringArrowLit : kWiringArrowUnlit);
}

// Does no range check itself; browse_up and browse_down test that the target page exists before
// calling it.
void LintrelWiringTestResultsScreen::page(int rows) {
  first_row_ += rows;
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelWiringTestResultsScreen::browse_up() {
  if (first_row_ >= kLintrelWiringRowsPerPage) page(-kLintrelWiringRowsPerPage);
}

void LintrelWiringTestResultsScreen::browse_down() {
  if (first_row_ + kLintrelWiringRowsPerPage < static_cast<int>(rows_.size())) page(kLintrelWiringRowsPerPage);
}

}  // namespace Gui
