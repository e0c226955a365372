// The LNM orientation results (window 130): the pass rule with its
// vertical check by orientation code, the acceptable texts, the cells in
// the display units, and where Up and Back lead.
#include "gui/lintrel/health_checks/lintrel_orientation_test_results_screen.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cfloat>
#include <vector>

#include "gui/lintrel/health_check_base/lintrel_results_common.h"
#include "gui/lintrel/lintrel_health_check_fixture.h"

namespace Gui::test {
namespace {

// Builds orientation records from a code, three acceleration readings and the early start flag,
// and runs them through the pass rule, the limit text and the drawn results window. The rule tests
// need no window and call the functions directly. The screen tests post the record inside a test
// log, open the window from the hub and judge cells by fill colour: grey for acceptable, yellow
// for not acceptable, mid-grey for no reading.
GuiLnmOrientationTestRecord orientation(int code, float starting, float stopping, float vertical, bool early) {
  GuiLnmOrientationTestRecord record{};
  record.test_date = 1'700'000'000;
  record.lnm_orientation = code;
  record.starting_max_accel = starting;
  record.stopping_max_accel = stopping;
  record.vertical_min_accel = vertical;
  record.early_start_set = early ? 1 : 0;
  return record;
}

TEST(LintrelOrientationRuleTest, ThePassRuleAndTheVerticalLimitByCode) {
  struct RuleCase {
    GuiLnmOrientationTestRecord record;
    bool passes;
    const char* limit;
  };
  // The limits are strict: a start of 2.0, a stop of -2.0 or a vertical of 20 exactly fails. The
  // code picks the side of the vertical check: 2 and 10 need more than 20, while 6 needs less than
  // -20, so -25 passes with code 6 and fails with code 2. Codes 0 and 13 fail although their
  // readings would pass with code 6, yet they still give the "< -20" text.
  const std::vector<RuleCase> cases = {
      {orientation(6, 2.5f, -3.0f, -25.0f, true), true, "< -20"},
      {orientation(2, 2.5f, -3.0f, -25.0f, true), false, "> 20"},
      {orientation(2, 2.5f, -3.0f, 25.0f, true), true, "> 20"},
      {orientation(10, 2.5f, -3.0f, 20.0f, true), false, "> 20"},
      {orientation(0, 2.5f, -3.0f, -25.0f, true), false, "< -20"},
      {orientation(13, 2.5f, -3.0f, -25.0f, true), false, "< -20"},
      {orientation(6, 2.0f, -3.0f, -25.0f, true), false, "< -20"},
      {orientation(6, 2.5f, -2.0f, -25.0f, true), false, "< -20"},
      {orientation(6, 2.5f, -3.0f, -25.0f, false), false, "< -20"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.record.lnm_orientation);
    EXPECT_EQ(lintrel_orientation_passes(c.record), c.passes);
    EXPECT_STREQ(lintrel_orientation_vertical_limit(c.record, false), c.limit);
  }
  // The readings are zero here because the text depends on the code and the units alone. The
  // second argument asks for metric: 20 x 0.3048 = 6.096, shown as 6.1.
  EXPECT_STREQ(lintrel_orientation_vertical_limit(orientation(2, 0, 0, 0, true), true), "> 6.1");
  EXPECT_STREQ(lintrel_orientation_vertical_limit(orientation(6, 0, 0, 0, true), true), "< -6.1");
}

class LintrelOrientationResultsTest : public LintrelHealthCheckTest {
 protected:
  // The configuration and the results go in before the window opens, so its first drawing already
  // has the record.
  LintrelOrientationTestResultsScreen& shown_results(const GuiLnmOrientationTestRecord& record) {
    use_config(lintrel_planter());
    GuiLintrelTestLogRecord results{};
    results.orientation = record;
    post_results(results);
    return shown_from_hub<LintrelOrientationTestResultsScreen>(130);
  }
};

TEST_F(LintrelOrientationResultsTest, ANotAcceptableValueIsYellowAndUpOpensTheSetup) {
  // Code 2 with a negative vertical minimum: only the vertical cell fails.
  LintrelOrientationTestResultsScreen& screen = shown_results(orientation(2, 2.5f, -3.0f, -25.0f, true));
  EXPECT_EQ(text_in(screen.title_box()), "LNM Orientation - Results");
  const auto image = drawn(screen);
  // A point 3 pixels inside the measured cell of a row, counted from 1. Row 4, the vertical
  // reading, is at x = 1 + 200 + 3 = 204 and y = 51 + 73 + 168 + 3 = 295.
  const auto measured = [&](int row) { return image->at(1 + 200 + 3, 51 + 73 + 42 * row + 3); };
  EXPECT_EQ(measured(1), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(measured(2), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(measured(3), pixel_of(kLintrelCellGrey));
  EXPECT_EQ(measured(4), pixel_of(kLintrelCellYellow));
  EXPECT_EQ(text_in(screen.up_box()), "LNM\nOrientation\nDirection");
  tap_up();
  EXPECT_EQ(get_current_window(), 62);
}

// White pixels of the test time, right of the headline.
int time_pixels(const ImageSurface& image) {
  int count = 0;
  for (int y = 51 + 16; y < 51 + 48; ++y) {
    // Counts exact matches in an area of 110 by 32 pixels. Blended glyph edges are not counted, so
    // callers should ask whether there are any and not how many.
    for (int x = 1 + 425; x < 1 + 535; ++x) count += image.at(x, y) == pixel_of(kLintrelResultWhite) ? 1 : 0;
  }
  return count;
}

TEST_F(LintrelOrientationResultsTest, MeasuredCellsReadDashesUntilTheyHoldAReading) {
  // FLT_MAX stands for a vertical minimum that has not been measured yet; the cell must show
  // dashes and not the huge number.
  GuiLnmOrientationTestRecord unread_vertical = orientation(6, 2.5f, -3.0f, FLT_MAX, true);
  struct NoDataCase {
    const char* name;
    GuiLnmOrientationTestRecord record;
    bool dashed[4];
    bool time_shown;
  };
  // A zero record has no test date, so all four cells are dashed and the time is left out. With a
  // date, the time shows even while one reading is absent.
  const std::vector<NoDataCase> cases = {
      {"before a result", GuiLnmOrientationTestRecord{}, {true, true, true, true}, false},
      {"no vertical reading", unread_vertical, {false, false, false, true}, true},
      {"a full result", orientation(6, 2.5f, -3.0f, -25.0f, true), {false, false, false, false}, true},
  };
  for (const NoDataCase& c : cases) {
    SCOPED_TRACE(c.name);
    LintrelOrientationTestResultsScreen& screen = shown_results(c.record);
    const auto image = drawn(screen);
    for (int row = 1; row <= 4; ++row) {
      SCOPED_TRACE(row);
      const Pixel fill = image->at(1 + 200 + 3, 51 + 73 + 42 * row + 3);
      // A dashed cell is recognised by its mid-grey fill. Rows count from 1 and the array from 0,
      // hence row - 1.
      EXPECT_EQ(fill == pixel_of(kLintrelCellMidGrey), c.dashed[row - 1]);
    }
    EXPECT_EQ(time_pixels(*image) > 0, c.time_shown);
    // Leaves the window, so that the next case opens it afresh with its own record.
    tap_back();
  }
}

TEST_F(LintrelOrientationResultsTest, BackGoesToTheHub) {
  shown_results(orientation(6, 2.5f, -3.0f, -25.0f, true));
  tap_back();
  EXPECT_EQ(get_current_window(), 121);
}

}  // namespace
}  // namespace Gui::test
