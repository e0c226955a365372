// The kDose quick test's results table: its grid geometry (spacers between
// the groups, inside the table), ten rows a page, the colours of active,
// inactive and failing rows, "No\nResp" cells, the section's row names,
// the paging of the quick test screen over 25 rows, and the debug line of
// each cell drawn with the kDose debug option.
#include "gui/liquid/checks/kdose_quick_results_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "packets/gui_test_records.h"
#include "packets/kdose_status_record.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace Gui::test {
namespace {

// Fill expected in the cells of an inactive row, compared separately from kGreenPixel so that a
// blank cell is not taken for a passing one.
constexpr Pixel kBlankGreenPixel{9, 100, 33};

// Builds a completed test (state 2) in which the first rows are targeted in order and have passing
// values, so a test only has to spoil the one field whose effect it checks. With rows at 0 the
// loops fill nothing and only the state is set.
std::unique_ptr<KDoseQuickTestRecord> results_record(int rows) {
  auto r = std::make_unique<KDoseQuickTestRecord>();
  r->state = 2;
  r->rows_targeted = static_cast<uint32_t>(rows);
  for (int i = 0; i < rows; ++i) {
    r->targeted_row[i] = i;
    r->row[i].responses = 5;
    r->row[i].passed = 1;
    for (int j = 0; j < kKDoseQuickFlowSetCount; ++j) {
      r->flow_set_row[j][i].count = 3;
      r->flow_set_row[j][i].status = 1;
      r->flow_set_row[j][i].average = 4;
      // Flow set j takes its readings from stage 2 * j + 1, so set 0 uses stage 1 and set 1 uses
      // stage 3; a change for one set must hit the matching stage.
      r->stage_table[2 * j + 1].row[i].responses = 3;
      r->stage_table[2 * j + 1].row[i].time_to_reach = 1000;
    }
  }
  return r;
}

// A pixel inside the cell, left of any centred text.
Pixel fill_of(const ImageSurface& surface, const Rect& cell) { return surface.at(cell.x + 3, cell.y + cell.h / 2); }

// Recomputes the spacer d from the table width of 532: 63.84 / 17 is about 3.8 pixels with the
// section column and 63.84 / 16 is about 4.0 without it.
TEST(KDoseQuickResultsTableTest, TheGridSeparatesItsGroupsAndStaysInsideTheTable) {
  for (bool sections : {true, false}) {
    SCOPED_TRACE(sections);
    const KDoseQuickResultsTable table(sections);
    const int n = sections ? 11 : 10;
    const double d = 0.12 * 532 / (n + 6);
    // Column 0 is the section column; without it the first pair compared is columns 1 and 2.
    const int first = sections ? 0 : 1;
    for (int c = first + 1; c < KDoseQuickResultsTable::kColumns; ++c) {
      const Rect left = table.cell(c - 1, 2);
      const Rect right = table.cell(c, 2);
      const double gap = right.x - (left.x + left.w);
      const bool group_start = c == 3 || c == 5 || c == 7 || c == 9;
      // Cells sit on whole pixels, so a gap can differ from the exact value by about one. The 1.5
      // allows for that and still tells d from 2 * d, which lie almost 4 apart.
      EXPECT_NEAR(gap, group_start ? 2 * d : d, 1.5) << c;
    }
    // Grid rows 0 and 1 are headers and a page holds ten data rows, so the last data row is grid
    // row 11.
    const Rect last = table.cell(10, 11);
    EXPECT_LE(last.x + last.w, 1 + 532);
    EXPECT_LE(last.y + last.h, 51 + 428);
    EXPECT_NEAR(table.cell(0, 2).y - (table.cell(0, 1).y + table.cell(0, 1).h), 2 * d, 1.5) << "headers apart";
    // The third argument of cell() is a number of columns: the joined cell runs from the left edge
    // of column 3 to the right edge of column 4 and covers the spacer between them.
    EXPECT_NEAR(table.cell(3, 0, 2).w, table.cell(4, 0).x + table.cell(4, 0).w - table.cell(3, 0).x, 1.5);
  }
}

// A page starts at a multiple of ten, so row 13 falls on the page at 10. The last page holds what
// is left, 25 - 20 = 5 rows, and a start below zero gives the first page.
TEST(KDoseQuickResultsTableTest, TwentyFiveRowsGivePagesAtZeroTenAndTwenty) {
  EXPECT_EQ(KDoseQuickResultsTable::page_start(0, 25), 0);
  EXPECT_EQ(KDoseQuickResultsTable::page_start(13, 25), 10);
  EXPECT_EQ(KDoseQuickResultsTable::page_start(20, 25), 20);
  EXPECT_EQ(KDoseQuickResultsTable::page_start(30, 25), 20) << "past the end: the last page";
  EXPECT_EQ(KDoseQuickResultsTable::page_start(-5, 25), 0);
  EXPECT_EQ(KDoseQuickResultsTable::rows_on_page(20, 25), 5);
  EXPECT_EQ(KDoseQuickResultsTable::rows_on_page(0, 25), 10);
  EXPECT_EQ(KDoseQuickResultsTable::rows_on_page(0, 0), 0);
  EXPECT_EQ(KDoseQuickResultsTable::rows_on_page(0, 99), 10) << "rows targeted clamp to 54";
}

// Record row i is drawn in grid row i + 2, so the four rows appear in grid rows 2 to 5, each with
// a different condition.
TEST(KDoseQuickResultsTableTest, RowsAreColouredByActivityReadingsAndPass) {
  auto r = results_record(4);
  r->row[2].passed = 0;                          // yellow
  // Only row 3 of set 1 loses its readings: its cells in columns 2 and 5 turn red, while column 3,
  // fed by set 0, stays green.
  r->flow_set_row[1][3].count = 0;               // red
  r->stage_table[3].row[0].responses = 0;        // "No\nResp" in the maximum cells
  veltrin::config::PlanterConfig config;
  // Activity comes from the planter configuration and not from the record: row 1 is blank although
  // its record values all pass.
  for (bool active : {true, false, true, true}) config.mutable_planter()->add_row_active(active);
  KDoseProductStatus product{};
  const KDoseQuickResultsTable table(false);
  ImageSurface surface;
  table.draw(surface.cr(), *r, config, product, false, 0);
  EXPECT_EQ(fill_of(surface, table.cell(2, 2)), kGreenPixel);
  EXPECT_EQ(fill_of(surface, table.cell(2, 3)), kBlankGreenPixel) << "an inactive row is blank";
  EXPECT_EQ(fill_of(surface, table.cell(5, 3)), kBlankGreenPixel);
  EXPECT_EQ(fill_of(surface, table.cell(2, 4)), kYellowPixel);
  EXPECT_EQ(fill_of(surface, table.cell(2, 5)), kRedPixel);
  EXPECT_EQ(fill_of(surface, table.cell(5, 5)), kRedPixel) << "the set without readings";
  EXPECT_EQ(fill_of(surface, table.cell(3, 5)), kGreenPixel);
  EXPECT_EQ(fill_of(surface, table.cell(1, 0, 2)), kGreenPixel) << "every row responded and the test passed";
  EXPECT_EQ(fill_of(surface, table.cell(5, 0, 2)), kRedPixel) << "the maximum set lacks a row's readings";
}

TEST(KDoseQuickResultsTableTest, NoRowsDrawOnlyRedHeadersAndTheRowNamesFollowTheSection) {
  auto r = results_record(0);
  veltrin::config::PlanterConfig config;
  KDoseProductStatus product{};
  const KDoseQuickResultsTable table(true);
  ImageSurface surface;
  table.draw(surface.cr(), *r, config, product, false, 0);
  EXPECT_EQ(fill_of(surface, table.cell(0, 0, 3)), kRedPixel);
  EXPECT_EQ(fill_of(surface, table.cell(2, 1)), kRedPixel) << "Pass/Fail";
  EXPECT_EQ(fill_of(surface, table.cell(0, 1)), kGreenPixel) << "Sect";
  EXPECT_EQ(surface.at(table.cell(2, 2).x + 4, table.cell(2, 2).y + 10), kBlackPixel) << "no data rows";
  // Rows and sections are stored from zero but shown from one, so rows 0, 1, 2 and 4 of section 0
  // read "1-3, 5" for section 1, with neighbouring rows joined into a range.
  product.section_count = 2;
  for (int row : {0, 1, 2, 4}) product.rows[static_cast<std::size_t>(row)].section = 0;
  product.rows[3].section = 1;
  EXPECT_EQ(KDoseQuickResultsTable::section_rows_text(product, 1), "1-3, 5");
  product.rows[6].section = 5;
  EXPECT_EQ(KDoseQuickResultsTable::section_rows_text(product, 6), "7") << "a section outside the product's";
}

// Without the section column the log has a fixed order: the headers at indexes 0 to 14, then
// column c of the data row at index 14 + c, which puts column 3 at 17.
TEST(KDoseQuickResultsTableTest, WithTheKDoseDebugOptionEachCellDrawnLogsItsPlaceAndText) {
  auto r = results_record(1);
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->add_row_active(true);
  KDoseProductStatus product{};
  const KDoseQuickResultsTable table(false);
  const auto line_of = [](const Rect& cell, const char* text) {
    char line[96];
    std::snprintf(line, sizeof line, "_draw_labeled_box({%3d,%3d,%3d,%3d},%s)", cell.x, cell.y, cell.w, cell.h, text);
    return std::string(line);
  };
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "with the option" : "without it");
    ScopedOption option(opt::d_kdose_health_check, on ? 1 : 0);
    // Empties the log first, so that the lines taken after the draw come from this draw alone.
    take_log_lines();
    ImageSurface surface;
    table.draw(surface.cr(), *r, config, product, false, 0);
    const std::vector<std::string> lines = take_log_line_texts();
    if (!on) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 25u) << "15 header cells and the row's 10";
    // The place is written out in numbers here, while the other lines take theirs from cell(); a
    // shift of the whole grid would therefore still show.
    EXPECT_EQ(lines.front(), "_draw_labeled_box({ 12, 58, 97, 30},Rows)");
    EXPECT_EQ(lines[1], line_of(table.cell(3, 0, 2), "Default Meas"));
    EXPECT_EQ(lines[14], line_of(table.cell(2, 1), "Pass\nFail"));
    EXPECT_EQ(lines[15], line_of(table.cell(1, 2), "1"));
    EXPECT_EQ(lines[17], line_of(table.cell(3, 2), "4.0"));
    EXPECT_EQ(lines.back(), line_of(table.cell(10, 2), "0"));
  }
}

}  // namespace
}  // namespace Gui::test
