// The motor stability results (window 128): the acceptable ranges, a
// stalled motor's "Stall" cells, untested motors' dashes, the page kept
// between shows, and Enter past the test screen after a run.
#include "gui/lintrel/health_checks/lintrel_motor_stability_test_results_screen.h"

#include <gtest/gtest.h>

#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

// Builds a stability record in which every tested motor passes, lets each screen test spoil a few
// fields, then checks the drawn pixels, the page number and the current window. The screen tests
// share one path: configuration first, then the posted results, then the results window. Cells are
// judged by their fill colour at a point near the corner, so no cell text has to be read. The
// limit functions are tested apart, without a window.
constexpr int kStabilityResults = 128;
constexpr Pixel kStallPixel{255, 0, 0};

// Motors 1-4 tested with good values on every subtest.
GuiLnmStabilityTestRecord stability_record() {
  // Value-initialised, so the stalled flags and motors 5 and up stay zero unless a test sets them.
  GuiLnmStabilityTestRecord record{};
  record.test_date = 1'700'000'000;
  record.test_passed = 1;
  record.drive_motor_count = 4;
  for (int m = 0; m < 4; ++m) {
    const auto motor = static_cast<std::size_t>(m);
    record.drive_motor_tested[motor] = 1;
    // 5, 5 and 20 lie well inside the limits pinned by the range test below, so a yellow cell can
    // come only from a value that the test itself changed.
    record.stability[motor].fill(5.0f);
    record.average_error[motor].fill(5.0f);
    record.absolute_error[motor].fill(20.0f);
  }
  return record;
}

class LintrelStabilityResultsTest : public LintrelHealthCheckTest {
 protected:
  // Wraps the record in an otherwise zero test log and posts it before opening the window. A
  // second call posts again and is expected to return the same screen object.
  LintrelMotorStabilityTestResultsScreen& shown_results(const GuiLnmStabilityTestRecord& record) {
    use_config(lintrel_planter());
    GuiLintrelTestLogRecord results{};
    results.stability = record;
    post_results(results);
    return shown_from_hub<LintrelMotorStabilityTestResultsScreen>(kStabilityResults);
  }
  // A point inside the cell of the group (0: 3 mph, 1: 7 mph), column
  // (0 stability, 1 average, 2 absolute error) and motor row 0..2.
  static Point cell(int group, int column, int row) {
    // The 1 and 51 shift content coordinates to the screen, and the 3s step inside the cell
    // border. For example, cell(1, 2, 1) is x = 1 + 316 + 122 + 3 = 442 and y = 51 + 127 + 40 + 3
    // = 221.
    return {1 + (group == 0 ? 120 : 316) + 61 * column + 3, 51 + 127 + 40 * row + 3};
  }
};

TEST(LintrelStabilityLimitsTest, TheEdgesOfTheAcceptableRanges) {
  // The average error range is not symmetric at its ends: -80 is still accepted while 80 is
  // already refused.
  EXPECT_TRUE(lintrel_average_error_acceptable(-80.0f));
  EXPECT_FALSE(lintrel_average_error_acceptable(80.0f));
  EXPECT_TRUE(lintrel_average_error_acceptable(50.0f));
  EXPECT_TRUE(lintrel_absolute_error_acceptable(500.0f));
  EXPECT_FALSE(lintrel_absolute_error_acceptable(500.1f));
  EXPECT_TRUE(lintrel_stability_acceptable(50.0f));
  EXPECT_FALSE(lintrel_stability_acceptable(50.1f));
}

TEST_F(LintrelStabilityResultsTest, CellsAreJudgedAndAStalledMotorShowsStallInBothGroups) {
  GuiLnmStabilityTestRecord record = stability_record();
  record.test_passed = 0;
  record.average_error[0][0] = -80.0f;
  record.average_error[0][1] = 80.0f;
  // Exactly at the limit, and on the motor that is also stalled: its absolute error cell must stay
  // grey, which shows that a stall takes over the stability column and not the whole row.
  record.absolute_error[1][0] = 500.0f;
  record.drive_motor_stalled[1] = 1;
  record.drive_motor_tested[2] = 0;
  LintrelMotorStabilityTestResultsScreen& screen = shown_results(record);
  EXPECT_EQ(text_in(screen.title_box()), "Motor Stability - Summary");
  const auto image = drawn(screen);
  const auto at = [&](Point p) { return image->at(p.x, p.y); };
  EXPECT_EQ(at(cell(0, 1, 0)), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(at(cell(1, 1, 0)), pixel_of(kLintrelCellYellow));
  EXPECT_EQ(at(cell(0, 2, 1)), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(at(cell(0, 0, 1)), kStallPixel);
  EXPECT_EQ(at(cell(1, 0, 1)), kStallPixel);
  for (int column = 0; column < 3; ++column) EXPECT_EQ(at(cell(0, column, 2)), pixel_of(kLintrelCellMidGrey));
}

TEST_F(LintrelStabilityResultsTest, ThePageTurnsWithinItsFourAndIsKeptBetweenShows) {
  GuiLnmStabilityTestRecord record = stability_record();
  record.drive_motor_stalled[3] = 1;
  LintrelMotorStabilityTestResultsScreen& screen = shown_results(record);
  ASSERT_EQ(screen.page(), 0);
  tap_up();
  EXPECT_EQ(screen.page(), 0);
  // Four taps for three turns: the page goes 1, 2, 3 and then stays at 3.
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_EQ(screen.page(), 3);
  // Motor 4 is row 0 of the odd pages.
  const auto image = drawn(screen);
  EXPECT_EQ(image->at(cell(0, 0, 0).x, cell(0, 0, 0).y), kStallPixel);
  tap_back();
  EXPECT_EQ(get_current_window(), 121);
  LintrelMotorStabilityTestResultsScreen& again = shown_results(record);
  EXPECT_EQ(&again, &screen);
  EXPECT_EQ(again.page(), 3);
}

TEST_F(LintrelStabilityResultsTest, EnterAfterARunReturnsToTheHub) {
  use_config(lintrel_planter());
  GuiLintrelTestLogRecord results{};
  results.stability = stability_record();
  post_results(results);
  // Lays down the window trail of a real run, 43, 121, 127, 128, so that Enter has the test screen
  // behind it to pass over; it must end at 121 and not at 127.
  show_window(43, -1, -1, 1, -1);
  show_window(121, -1, -1, 1, -1);
  show_window(127, -1, -1, 1, -1);
  show_window(kStabilityResults, -1, -1, 1, -1);
  tap_enter();
  EXPECT_EQ(get_current_window(), 121);
}

}  // namespace
}  // namespace Gui::test
