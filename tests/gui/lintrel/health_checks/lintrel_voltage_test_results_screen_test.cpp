// The voltage / current results (window 126): the opening page of the
// first failed check, the pages the record fills, the module columns of
// untested modules, the section current limits by clutch count, and Enter
// past the test screen after a run.
#include "gui/lintrel/health_checks/lintrel_voltage_test_results_screen.h"

#include <gtest/gtest.h>

#include "PlanterConfig.pb.h"
#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

// Feeds power records to the results window and checks which page opens, where Up and Down lead
// and how cells are coloured. power_record() passes every check, so a test picks its opening page
// by failing one of them and then draws without any tap. The counts of motors and sections decide
// which pages are filled, and the module count which columns. The two page functions are also
// tested directly, without a window.
constexpr int kVoltageResults = 126;

// Two modules within every no-load limit, the five checks as given.
GuiLnmPowerTestRecord power_record(int sections = 30, int motors_tested = 1) {
  GuiLnmPowerTestRecord record{};
  record.test_date = 1'700'000'000;
  record.lnm_count = 2;
  // Fills the readings of every module, not only the two counted above. A test that lowers the
  // count therefore leaves good values behind in the modules that no longer count.
  for (LintrelPowerReading& reading : record.no_load) {
    reading = {12.5f, 0.1f, 12.5f, 0.1f, 12.5f, 12.5f, 0.5f};
  }
  record.no_load_test_passed = record.full_load_test_passed = record.sensor_output_test_passed = 1;
  record.drive_motor_test_passed = record.swath_section_test_passed = 1;
  record.drive_motors_tested = motors_tested;
  record.swath_sections_tested = sections;
  return record;
}

class LintrelVoltageResultsTest : public LintrelHealthCheckTest {
 protected:
  // The pass flags must be set before this call, because the window takes its opening page from
  // the record it finds.
  LintrelVoltageTestResultsScreen& shown_results(const GuiLnmPowerTestRecord& record) {
    use_config(lintrel_planter());
    GuiLintrelTestLogRecord results{};
    results.power = record;
    post_results(results);
    return shown_from_hub<LintrelVoltageTestResultsScreen>(kVoltageResults);
  }
  // A point inside a measured cell at content (x, y).
  static Point cell_point(int x, int y) { return {1 + x + 3, 51 + y + 3}; }
};

TEST(LintrelVoltagePagesTest, TheFirstFailedCheckChoosesTheOpeningPage) {
  struct Case {
    int failed;  // 0-4: no load, full load, sensor, motors, sections; -1 none
    int page;
  };
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}}) {
    SCOPED_TRACE(c.failed);
    GuiLnmPowerTestRecord record = power_record();
    // Puts the flags in page order, so that the case number picks both the flag to clear and the
    // page expected. With none failed (-1), the first page opens just as when check 0 fails.
    int32_t* checks[] = {&record.no_load_test_passed, &record.full_load_test_passed,
                         &record.sensor_output_test_passed, &record.drive_motor_test_passed,
                         &record.swath_section_test_passed};
    if (c.failed >= 0) *checks[c.failed] = 0;
    EXPECT_EQ(lintrel_voltage_first_page(record), c.page);
  }
  const GuiLnmPowerTestRecord twenty = power_record(20, 0);
  // No motors tested empties pages 2 and 3, and 20 sections fill page 4 but leave none for page 5.
  // The array needs one entry for each of the kPages pages.
  const bool valid[] = {true, true, false, false, true, false};
  for (int page = 0; page < LintrelVoltageTestResultsScreen::kPages; ++page) {
    EXPECT_EQ(lintrel_voltage_page_valid(twenty, page), valid[page]) << page;
  }
}

TEST_F(LintrelVoltageResultsTest, UpAndDownSkipThePagesTheRecordDoesNotFill) {
  GuiLnmPowerTestRecord record = power_record(20, 0);
  record.full_load_test_passed = 0;
  LintrelVoltageTestResultsScreen& screen = shown_results(record);
  EXPECT_EQ(text_in(screen.title_box()), "Voltage / Current - Summary");
  ASSERT_EQ(screen.page(), 1);
  // The button states tell whether a turn is possible: nonzero here, where page 0 lies above, and
  // 0 at the first and last filled pages below.
  EXPECT_EQ(screen.up_state(), 8);
  tap_down();
  // From 1 straight to 4, since pages 2 and 3 have no motors to show. The next Down stays at 4
  // because page 5 is not filled either.
  EXPECT_EQ(screen.page(), 4);
  EXPECT_EQ(screen.down_state(), 0);
  tap_down();
  EXPECT_EQ(screen.page(), 4);
  tap_up();
  EXPECT_EQ(screen.page(), 1);
  tap_up();
  EXPECT_EQ(screen.page(), 0);
  EXPECT_EQ(screen.up_state(), 0);
}

TEST_F(LintrelVoltageResultsTest, AFailedSensorCheckOpensItsPageEvenWithoutMotorsButIsNotReturnedTo) {
  GuiLnmPowerTestRecord record = power_record(10, 0);
  record.sensor_output_test_passed = 0;
  LintrelVoltageTestResultsScreen& screen = shown_results(record);
  // The failed check outranks the page's lack of data when the window opens. After Up has left it,
  // turning follows the filled pages alone: 1, 4 and back to 1.
  ASSERT_EQ(screen.page(), 2);
  tap_up();
  EXPECT_EQ(screen.page(), 1);
  tap_down();
  EXPECT_EQ(screen.page(), 4);
  tap_up();
  EXPECT_EQ(screen.page(), 1);
}

TEST_F(LintrelVoltageResultsTest, AnUntestedModuleShowsDashesAndAFailedReadingIsYellow) {
  GuiLnmPowerTestRecord record = power_record();
  // The readings of module 2 stay good in the record, so its dashes can come only from the count.
  record.lnm_count = 1;
  // One reading below its limit beside six good ones: the first cell turns yellow while the next,
  // 36 pixels lower, stays grey. The limit column at 184 is not judged and stays grey too.
  record.no_load[0].battery_a_voltage = 11.0f;
  record.no_load_test_passed = 0;
  LintrelVoltageTestResultsScreen& screen = shown_results(record);
  ASSERT_EQ(screen.page(), 0);
  const auto image = drawn(screen);
  const Point failed = cell_point(288, 102);
  const Point passed = cell_point(288, 102 + 36);
  const Point limit = cell_point(184, 102);
  EXPECT_EQ(image->at(failed.x, failed.y), pixel_of(kLintrelCellYellow));
  EXPECT_EQ(image->at(passed.x, passed.y), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(image->at(limit.x, limit.y), pixel_of(kLintrelCellGrey));
  for (int row = 0; row < kLintrelPowerQuantities; ++row) {
    const Point second = cell_point(384, 102 + 36 * row);
    EXPECT_EQ(image->at(second.x, second.y), pixel_of(kLintrelCellMidGrey)) << row;
  }
}

TEST_F(LintrelVoltageResultsTest, ASectionsCurrentLimitFollowsItsClutchCount) {
  struct Case {
    int clutches;
    float current;
    bool acceptable;
  };
  // The limit grows with the clutches: 2.1 is too much for three, while 2.5 is still accepted for
  // five. With three clutches 2.0 itself passes, so the limit is inclusive there.
  const Case cases[] = {{3, 2.0f, true}, {3, 2.1f, false}, {5, 2.5f, true}, {1, 1.1f, false}};
  GuiLnmPowerTestRecord record = power_record(4);
  record.swath_clutch_type = veltrin::config::PlanterConfig_SwathControl::CLUTCH_TYPE_AIR;
  for (int k = 0; k < 4; ++k) {
    LintrelSectionPowerResult& section = record.swath_sections[static_cast<std::size_t>(k)];
    section = {1, cases[k].clutches, 12.5f, cases[k].current};
  }
  // Makes page 4, with the sections, the opening page, so no taps are needed before drawing.
  record.swath_section_test_passed = 0;
  LintrelVoltageTestResultsScreen& screen = shown_results(record);
  ASSERT_EQ(screen.page(), 4);
  const auto image = drawn(screen);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // Rows are 32 pixels apart. Section k = 3 has its current cell sampled at x = 1 + 114 + 3 =
    // 118 and y = 51 + 204 + 3 = 258.
    const Point current = cell_point(1 + 113, 108 + 32 * k);
    const Point voltage = cell_point(1 + 27, 108 + 32 * k);
    EXPECT_EQ(image->at(current.x, current.y),
              pixel_of(cases[k].acceptable ? kLintrelCellGrey : kLintrelCellYellow));
    EXPECT_EQ(image->at(voltage.x, voltage.y), pixel_of(kLintrelCellGrey));
  }
  // The fifth row, one past the four sections tested, so it has to be dashed.
  const Point untested = cell_point(1 + 27, 108 + 32 * 4);
  EXPECT_EQ(image->at(untested.x, untested.y), pixel_of(kLintrelCellMidGrey));
}

TEST_F(LintrelVoltageResultsTest, EnterAfterARunReturnsToTheHub) {
  use_config(lintrel_planter());
  GuiLintrelTestLogRecord results{};
  results.power = power_record();
  post_results(results);
  // Shows the windows in the order of a real run, with the test screen 125 just before the
  // results, so that Enter has to pass over it to reach the hub.
  show_window(43, -1, -1, 1, -1);
  show_window(121, -1, -1, 1, -1);
  show_window(125, -1, -1, 1, -1);
  show_window(kVoltageResults, -1, -1, 1, -1);
  tap_enter();
  EXPECT_EQ(get_current_window(), 121);
}

}  // namespace
}  // namespace Gui::test
