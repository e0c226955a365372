/*
 * Lays out and paints one page of quick test results. The constructor fixes the spacing for
 * sections or rows mode, and every box is then placed through cell(). Drawing makes two passes
 * over the targeted rows: the first folds all of them into header verdicts, the second paints the
 * rows of the current page. Header colours therefore cover the whole test, including rows on other
 * pages. Flow set j is read together with stage 2 * j + 1, whose row data supplies the pressure,
 * the time to reach and the last reading.
 */
#include "gui/liquid/checks/kdose_quick_results_table.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "options/options.h"
#include "packets/gui_test_records.h"
#include "packets/kdose_status_record.h"
#include "platform/clock.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

constexpr double kResultsX = 1;
constexpr double kResultsY = 51;
constexpr double kResultsW = 532;
constexpr double kResultsH = 428;
constexpr int kFlowSets = kKDoseQuickFlowSetCount;
// Highest row number allowed to index the record's per-row arrays; draw checks targeted_row
// entries against it before using them.
constexpr int kMaxListedRow = kKDoseTestRows - 1;

constexpr DiagState kResultRed = DiagState::MISSING;
constexpr DiagState kResultYellow = DiagState::PROBLEM;
constexpr DiagState kResultGreen = DiagState::READY;
constexpr DiagState kResultBlank = DiagState::NONE;

// A failed ok outranks good: red means data is missing, and yellow means it is there but did not
// pass.
DiagState verdict(bool ok, bool good) { return !ok ? kResultRed : good ? kResultGreen : kResultYellow; }

std::string results_number(int decimals, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// passed and reached start true so that rows can only clear them; complete starts false, so a set
// for which no row responded shows red.
struct SetVerdict {
  bool complete = false;
  bool passed = true;
  bool reached = true;
};

// One cell; with d_kdose_health_check its place and text go to the debug log.
void _draw_labeled_box(cairo_t* cr, TextArg text, DiagState kind, const Rect& rect) {
  if (opt::d_kdose_health_check != 0) {
    debug_printf(DLOG_TS "_draw_labeled_box({%3d,%3d,%3d,%3d},%s)\n", get_current_time_us(), rect.x, rect.y, rect.w,
                 rect.h, text.text());
  }
  draw_result_cell(cr, rect, kind, text);
}

// A row past the end of the configured list counts as inactive. The range test must come first,
// since protobuf's Get expects an index below size().
bool row_active(const veltrin::config::PlanterConfig& config, int row) {
  const auto& active = config.planter().row_active();
  return row >= 0 && row < active.size() && active.Get(row);
}

}  // namespace

// Twelve percent of the width goes to gaps. In sections mode that is 63.84 / 17, about 3.76 a gap,
// with cells of 468.16 / 11 = 42.56. Down the page, 16 gaps cover two above, two below, eleven
// between rows and one extra under the headers.
KDoseQuickResultsTable::KDoseQuickResultsTable(bool sections_mode) : sections_mode_(sections_mode) {
  const int n = sections_mode ? 11 : 10;
  spacer_ = 0.12 * kResultsW / (n + 6);
  cell_width_ = (kResultsW - 0.12 * kResultsW) / n;
  row_height_ = (kResultsH - 16 * spacer_) / kGridRows;
}

// b counts the gaps to the left, with an extra one before columns 3, 5, 7 and 9 to set the flow
// sets apart; a counts the cells. In sections mode cell(3, 0, 2) has b = 6 and a = 3, so x is 151
// and the width 88. Rows mode has no column 0, so a is one less there. A span must not cross an
// extra gap, which the width does not include.
Rect KDoseQuickResultsTable::cell(int column, int grid_row, int span) const {
  const int b = column + 2 + (column >= 3) + (column >= 5) + (column >= 7) + (column >= 9);
  const int a = sections_mode_ ? column : column - 1;
  const double x = kResultsX + b * spacer_ + a * cell_width_;
  const double y = kResultsY + 2 * spacer_ + grid_row * (row_height_ + spacer_) + (grid_row >= 2 ? spacer_ : 0);
  const double w = (span - 1) * spacer_ + span * cell_width_;
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(row_height_)};
}

int KDoseQuickResultsTable::page_start(int offset, int rows_targeted) {
  return results_page_start(offset, std::clamp(rows_targeted, 0, kKDoseTestRows), kRowsPerPage);
}

// The last page may be short: with 23 rows and a page starting at 20, 3 remain.
int KDoseQuickResultsTable::rows_on_page(int offset, int rows_targeted) {
  const int rows = std::clamp(rows_targeted, 0, kKDoseTestRows);
  const int start = page_start(offset, rows);
  return std::clamp(rows - start, 0, kRowsPerPage);
}

// Flags the rows to list, then leaves the wording to row_list_string. A row outside the status
// table has section -1 and matches no index, so no flag is set.
std::string KDoseQuickResultsTable::section_rows_text(const KDoseProductStatus& product, int row) {
  const int section = row >= 0 && row < kKDoseStatusRows ? product.rows[static_cast<std::size_t>(row)].section : -1;
  const bool whole_section = section >= 0 && section < product.section_count;
  std::array<int32_t, kKDoseStatusRows> listed{};
  for (int r = 0; r < kKDoseStatusRows; ++r) {
    const std::size_t at = static_cast<std::size_t>(r);
    listed[at] = r == row || (whole_section && product.rows[at].section == section) ? 1 : 0;
  }
  return row_list_string(listed, 1);
}

void KDoseQuickResultsTable::draw(cairo_t* cr, const KDoseQuickTestRecord& record,
                                  const veltrin::config::PlanterConfig& config, const KDoseProductStatus& product,
                                  bool metric, int offset) const {
  const int targeted = static_cast<int>(std::min<uint32_t>(record.rows_targeted, kKDoseTestRows));
  // With no targeted rows this stays false, and the rows header is red rather than passed.
  bool all_responded = targeted > 0;
  std::array<SetVerdict, kFlowSets> sets{};
  std::array<bool, kFlowSets> any_responding{};
  for (int p = 0; p < targeted; ++p) {
    const int row = record.targeted_row[p];
    // The range tests must precede the look into record.row. A silent row spoils the rows verdict
    // but is left out of the flow set verdicts.
    if (row < 0 || row > kMaxListedRow || record.row[row].responses == 0) {
      all_responded = false;
      continue;
    }
    for (int j = 0; j < kFlowSets; ++j) {
      SetVerdict& set = sets[static_cast<std::size_t>(j)];
      const auto& flow = record.flow_set_row[j][row];
      // The first responding row raises complete; from then on a single row without flow samples
      // clears it for good.
      if (!any_responding[static_cast<std::size_t>(j)]) set.complete = true;
      any_responding[static_cast<std::size_t>(j)] = true;
      set.complete = set.complete && flow.count != 0;
      set.passed = set.passed && flow.status != 0;
      set.reached = set.reached && record.stage_table[2 * j + 1].row[row].time_to_reach != kKDoseNotReached;
    }
  }
  // Red as soon as one targeted row is silent, whatever all_passed says.
  const DiagState rows_kind = verdict(all_responded, record.all_passed != 0);
  const int first = sections_mode_ ? 0 : 1;
  const Rect rows_header = cell(first, 0, 3 - first);
  _draw_labeled_box(cr,
                    sections_mode_ ? TextArg(TextSpec{0, "Sections", nullptr}) : TextArg(TextSpec{0, "Rows", nullptr}),
                    rows_kind, rows_header);
  const char* set_names[kFlowSets] = {"Default Meas", "Max Measured", "Min Measured", "Closed"};
  for (int j = 0; j < kFlowSets; ++j) {
    const SetVerdict& s = sets[static_cast<std::size_t>(j)];
    const Rect header = cell(3 + 2 * j, 0, 2);
    _draw_labeled_box(cr, TextSpec{0, set_names[j], nullptr}, verdict(s.complete, s.passed), header);
    // The unit boxes tell whether the rows reached the stage's rate, while the header above them
    // tells whether they passed.
    const DiagState unit_kind = verdict(s.complete, s.reached);
    const Rect rate = cell(3 + 2 * j, 1);
    const Rect pressure = cell(4 + 2 * j, 1);
    draw_connector(cr, header, rate);
    draw_connector(cr, header, pressure);
    _draw_labeled_box(cr, TextArg(metric ? "l/ha" : "gpa"), unit_kind, rate);
    _draw_labeled_box(cr, TextArg(metric ? "kPa" : "psi"), unit_kind, pressure);
  }
  if (sections_mode_) {
    draw_connector(cr, rows_header, cell(0, 1));
    _draw_labeled_box(cr, TextSpec{0, "Sect", nullptr}, kResultGreen, cell(0, 1));
  }
  draw_connector(cr, rows_header, cell(1, 1));
  _draw_labeled_box(cr, sections_mode_ ? TextArg(TextSpec{0, "Rows", nullptr}) : TextArg(TextSpec{0, "Row", nullptr}),
                    kResultGreen, cell(1, 1));
  draw_connector(cr, rows_header, cell(2, 1));
  _draw_labeled_box(cr, TextSpec{0, "Pass\nFail", nullptr}, rows_kind, cell(2, 1));

  const int start = page_start(offset, targeted);
  const double rate_factor = metric ? kKDoseLitresHectarePerGallonAcre : 1.0;
  const double pressure_factor = metric ? kKDoseKilopascalsPerPsi : 1.0;
  for (int i = 0; i < kRowsPerPage; ++i) {
    const int p = start + i;
    if (p >= targeted) break;
    const int row = record.targeted_row[p];
    // Skips the entry but keeps its grid row, so the rows after it do not move up.
    if (row < 0 || row > kMaxListedRow) continue;
    const int grid_row = i + 2;
    const bool active = row_active(config, row);
    bool any_empty = false;
    for (int j = 0; j < kFlowSets; ++j) any_empty = any_empty || record.flow_set_row[j][row].count == 0;
    const bool passed = record.row[row].passed != 0;
    // Inactive comes first and hides the other verdicts; a single flow set without samples then
    // makes the row red even if it is marked passed.
    const DiagState row_kind = !active ? kResultBlank : any_empty ? kResultRed : passed ? kResultGreen : kResultYellow;
    // Links each box to the one above it; for the first data row, grid row 2, that is the second
    // header row.
    const auto put = [&](int column, DiagState kind, const TextArg& text) {
      const Rect upper = cell(column, grid_row - 1);
      const Rect here = cell(column, grid_row);
      draw_connector(cr, upper, here);
      _draw_labeled_box(cr, text, kind, here);
    };
    if (sections_mode_) {
      char number[16];
      // Numbers by position in the targeted list, so a page starting at 10 begins with 11.
      std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(p + 1));
      put(0, row_kind, TextArg(number));
    }
    const std::string rows_text = section_rows_text(product, row);
    put(1, row_kind, TextArg(rows_text.c_str()));
    put(2, row_kind, passed ? TextArg(TextSpec{0, "Pass", nullptr}) : TextArg(TextSpec{0, "Fail", nullptr}));
    for (int j = 0; j < kFlowSets; ++j) {
      const auto& flow = record.flow_set_row[j][row];
      const auto& stage_row = record.stage_table[2 * j + 1].row[row];
      const DiagState kind = !active ? kResultBlank : flow.count == 0 ? kResultRed : flow.status != 0 ? kResultGreen : kResultYellow;
      // Only the text changes when the stage has no responses; the colour still comes from the
      // flow set.
      if (stage_row.responses == 0) {
        put(3 + 2 * j, kind, TextSpec{0, "No\nResp", nullptr});
        put(4 + 2 * j, kind, TextSpec{0, "No\nResp", nullptr});
        continue;
      }
      const bool reached = stage_row.time_to_reach != kKDoseNotReached;
      const bool by_target = j == 1 || j == 2;
      // For the maximum and minimum sets, a row that never reached its rate shows its last reading
      // in place of the average.
      const double rate = (by_target && !reached ? stage_row.last_reading : flow.average) * rate_factor;
      const std::string rate_text = results_number(1, rate);
      const std::string pressure_text = results_number(0, stage_row.pump_pressure * pressure_factor);
      put(3 + 2 * j, kind, TextArg(rate_text.c_str()));
      put(4 + 2 * j, kind, TextArg(pressure_text.c_str()));
    }
  }
}

}  // namespace Gui
