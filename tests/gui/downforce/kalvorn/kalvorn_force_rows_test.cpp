// The row positions of the Kalvorn applied force tests' animation.
#include "gui/downforce/kalvorn/kalvorn_force_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace Gui {
namespace {

// All rows rise together over the ramp, then row r starts down at 10 + 3 + 3 * r seconds and takes
// another ramp to get there. Row 0 starts at 13, so it is at 0.9 at 14 s and down at 23 s; row 1
// starts at 16 and is at 0.2 at 24 s.
TEST(KalvornForceRowsTest, TheStandardTestRaisesEveryRowThenLowersThemInTurn) {
  struct Case {
    double t;
    int row;
    double raised;
    const char* label;
  };
  // Ramp 10 s, lift delay 3 s, row delay 3 s.
  const Case cases[] = {{0, 0, 0, "LOWERED"},   {5, 0, 0.5, "RAISING"},  {5, 7, 0.5, "RAISING"},
                        {10, 3, 1, "RAISED"},   {14, 0, 0.9, "LOWERING"}, {14, 1, 1, "RAISED"},
                        {23, 0, 0, "LOWERED"}, {24, 1, 0.2, "LOWERING"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t) + " row " + std::to_string(c.row));
    const KalvornRowPosition p = kalvorn_standard_row_position(c.t, c.row, 10, 3, 3);
    EXPECT_NEAR(p.raised, c.raised, 1e-9);
    EXPECT_STREQ(kalvorn_row_label(p), c.label);
  }
}

// The samples fit a wait of one ramp and then two ramps a row: row 0 rises from 5 s, falls from 10
// s and is down at 15 s, when row 1 starts.
TEST(KalvornForceRowsTest, TheAdvancedTestMovesOneRowAtATime) {
  struct Case {
    double t;
    int row;
    const char* label;
  };
  // Ramp 5 s.
  const Case cases[] = {{4, 0, "LOWERED"},  {7, 0, "RAISING"}, {7, 1, "LOWERED"},
                        {12, 0, "LOWERING"}, {16, 1, "RAISING"}, {16, 0, "LOWERED"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("t " + std::to_string(c.t) + " row " + std::to_string(c.row));
    EXPECT_STREQ(kalvorn_row_label(kalvorn_advanced_row_position(c.t, c.row, 5)), c.label);
  }
}

// Covers zero and a negative ramp, one in each function.
TEST(KalvornForceRowsTest, ANonPositiveRampLeavesEveryRowLowered) {
  EXPECT_STREQ(kalvorn_row_label(kalvorn_standard_row_position(5, 0, 0, 3, 3)), "LOWERED");
  EXPECT_STREQ(kalvorn_row_label(kalvorn_advanced_row_position(5, 0, -1)), "LOWERED");
}

}  // namespace
}  // namespace Gui
