// The setup/wiring results (window 124): the rows listed and the first
// page, the expected and detected rows with the failed ones in yellow, the
// headline, paging by ten, and Back past the test screen after a run.
#include "gui/lintrel/health_checks/lintrel_wiring_test_results_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

constexpr int kWiringResults = 124;

void flag_rows(std::array<uint8_t, kLintrelPlanterRows>& flags, std::initializer_list<int> rows) {
  for (int row : rows) flags[static_cast<std::size_t>(row - 1)] = 1;
}

// `motors` enabled motors that passed, then `sections` enabled sections;
// the sections in `failed` (0-based) detected nothing.
GuiLnmWiringTestRecord wiring_record(int motors, int sections, std::initializer_list<int> failed = {}) {
  GuiLnmWiringTestRecord record{};
  record.test_date = 1'700'000'000;
  record.drive_motor_test_passed = 1;
  record.swath_section_test_passed = failed.size() == 0 ? 1 : 0;
  for (int m = 0; m < motors; ++m) {
    auto& motor = record.drive_motor_sections[static_cast<std::size_t>(m)];
    motor.enabled = motor.tested = motor.passed = 1;
    flag_rows(motor.rows_expected, {m + 1});
    flag_rows(motor.rows_detected, {m + 1});
  }
  record.swath_section_count = sections;
  for (int s = 0; s < sections; ++s) {
    auto& section = record.swath_sections[static_cast<std::size_t>(s)];
    section.enabled = section.tested = section.passed = 1;
    flag_rows(section.rows_expected, {s + 1});
    flag_rows(section.rows_detected, {s + 1});
  }
  for (int s : failed) {
    auto& section = record.swath_sections[static_cast<std::size_t>(s)];
    section.passed = 0;
    section.rows_detected = {};
  }
  return record;
}

class LintrelWiringResultsTest : public LintrelHealthCheckTest {
 protected:
  LintrelWiringTestResultsScreen& shown_results(const GuiLnmWiringTestRecord& record) {
    use_config(lintrel_planter());
    GuiLintrelTestLogRecord results{};
    results.wiring = record;
    post_results(results);
    return shown_from_hub<LintrelWiringTestResultsScreen>(kWiringResults);
  }
};

TEST(LintrelWiringRowsTest, MotorsThenSectionsBelowTheCountAndTheFirstPage) {
  GuiLnmWiringTestRecord record = wiring_record(4, 20, {13});
  record.swath_sections[30].enabled = 1;  // beyond the section count
  const auto rows = lintrel_wiring_rows(record);
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_TRUE(rows[3].motor);
  EXPECT_FALSE(rows[4].motor);
  EXPECT_EQ(rows[4].index, 0);
  // Motors 4 + section position 13 = row 17: page from 10.
  EXPECT_EQ(lintrel_wiring_first_row(record, rows), 10);
  record.drive_motor_test_passed = 0;
  EXPECT_EQ(lintrel_wiring_first_row(record, rows), 0);
  record.swath_section_count = 999;
  EXPECT_LE(lintrel_wiring_rows(record).size(), static_cast<std::size_t>(kLintrelDriveMotors + kLintrelSwathSections));
}

TEST(LintrelFlaggedRowsTest, RunsAreJoinedWithADash) {
  std::array<uint8_t, kLintrelPlanterRows> flags{};
  flag_rows(flags, {2, 3, 4, 7});
  EXPECT_EQ(lintrel_flagged_rows(flags), "2-4, 7");
  EXPECT_EQ(lintrel_flagged_rows(std::array<uint8_t, kLintrelPlanterRows>{}), "");
}

TEST_F(LintrelWiringResultsTest, AFailedSectionIsYellowAndTheHeadlineSaysFailed) {
  LintrelWiringTestResultsScreen& screen = shown_results(wiring_record(1, 3, {1}));
  EXPECT_EQ(text_in(screen.title_box()), "Setup / Wiring - Summary");
  const auto image = drawn(screen);
  // Row 0 is the motor, row 2 the failed section 2: its detected cell.
  const int failed_y = 51 + 95 + 33 * 2 + 4;
  EXPECT_EQ(image->at(1 + 365 + 3, failed_y), pixel_of(kLintrelCellYellow));
  EXPECT_EQ(image->at(1 + 185 + 3, failed_y), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(image->at(1 + 365 + 3, 51 + 95 + 4), pixel_of(kLintrelCellGrey));
  // No fifth row: the bare panel there.
  EXPECT_EQ(image->at(1 + 185 + 3, 51 + 95 + 33 * 4 + 4), image->at(1 + 185 + 3, 51 + 420));
  EXPECT_NE(image->at(1 + 185 + 3, 51 + 420), pixel_of(kLintrelCellGrey));
  // Yellow ink in the headline.
  int yellow = 0;
  for (int y = 51 + 16; y < 51 + 48; ++y) {
    for (int x = 1; x < 501; ++x) yellow += image->at(x, y) == pixel_of(kLintrelCellYellow) ? 1 : 0;
  }
  EXPECT_GT(yellow, 20);
}

TEST_F(LintrelWiringResultsTest, ThreePagesOfRowsPageByTen) {
  LintrelWiringTestResultsScreen& screen = shown_results(wiring_record(4, 20));
  EXPECT_EQ(screen.first_row(), 0);
  EXPECT_EQ(screen.up_state(), 0);
  EXPECT_EQ(screen.down_state(), 8);
  tap_down();
  EXPECT_EQ(screen.first_row(), 10);
  EXPECT_EQ(screen.up_state(), 8);
  EXPECT_EQ(screen.down_state(), 8);
  tap_down();
  EXPECT_EQ(screen.first_row(), 20);
  EXPECT_EQ(screen.down_state(), 0);
  tap_down();
  EXPECT_EQ(screen.first_row(), 20);
  tap_up();
  tap_up();
  tap_up();
  EXPECT_EQ(screen.first_row(), 0);
}

TEST_F(LintrelWiringResultsTest, BackSkipsTheTestScreenAfterARun) {
  shown_results(wiring_record(1, 1));
  tap_back();
  EXPECT_EQ(get_current_window(), 121);

  use_config(lintrel_planter());
  show_window(43, -1, -1, 1, -1);
  show_window(121, -1, -1, 1, -1);
  show_window(123, -1, -1, 1, -1);
  show_window(kWiringResults, -1, -1, 1, -1);
  tap_enter();
  EXPECT_EQ(get_current_window(), 121);
}

}  // namespace
}  // namespace Gui::test
