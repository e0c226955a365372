// The population chart's arithmetic: distinct targets, the scale's centre
// and range, bar heights (never a division by a scale without span), the
// deviation colours and the slots' geometry.
#include "gui/shared/setup_data/population_chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Gui {
namespace {

// Checks the chart's numbers as a chain: rows are reduced to target statistics, the statistics
// give the centre, and centre, statistics and margin give the scale on which bar heights are
// computed. Colours and slot rects are checked on their own. The helper here builds rows from
// targets alone and leaves the other fields value-initialised. Nothing is drawn; results are
// compared with worked values.
std::vector<population_row_t> rows_with_targets(std::initializer_list<float> targets) {
  std::vector<population_row_t> rows;
  for (const float target : targets) {
    population_row_t row{};
    row.target = target;
    rows.push_back(row);
  }
  return rows;
}

TEST(PopulationChartScaleTest, EqualTargetsCountOnceAndTargetsOfZeroNotAtAll) {
  // The second 30,000 is a duplicate, and 0 and -5 are no targets, which leaves 30,000 and 33,000:
  // a count of 2, a sum of 63,000 and a centre of 31,500.
  const auto rows = rows_with_targets({30'000, 30'000, 0, 33'000, -5});
  const PopulationTargetStats stats = population_target_stats(rows);
  EXPECT_EQ(stats.count, 2);
  EXPECT_DOUBLE_EQ(stats.sum, 63'000);
  EXPECT_DOUBLE_EQ(stats.lowest, 30'000);
  EXPECT_DOUBLE_EQ(stats.highest, 33'000);
  EXPECT_DOUBLE_EQ(population_chart_centre(false, 0, 0, stats), 31'500);

  const PopulationTargetStats none = population_target_stats(rows_with_targets({0, 0}));
  EXPECT_EQ(none.count, 0);
  // With nothing counted, the two extremes keep these limits. For a double, min() is the smallest
  // positive normal number and not the most negative one, so highest is a tiny value above zero.
  EXPECT_EQ(none.lowest, std::numeric_limits<double>::max());
  EXPECT_EQ(none.highest, std::numeric_limits<double>::min());
  // A mean over a count of 0 would divide by zero; the centre is 0 instead.
  EXPECT_EQ(population_chart_centre(false, 0, 0, none), 0.0);
}

TEST(PopulationChartScaleTest, TheSpecificRowsModeCentresOnTheFirstHybridTargetOrThePlanterTarget) {
  const PopulationTargetStats stats = population_target_stats(rows_with_targets({30'000}));
  // The 30,000 in the statistics has no say in this mode: the second argument wins when it is
  // above zero, otherwise the third is taken.
  EXPECT_DOUBLE_EQ(population_chart_centre(true, 34'000, 32'000, stats), 34'000);
  EXPECT_DOUBLE_EQ(population_chart_centre(true, 0, 32'000, stats), 32'000);
  EXPECT_DOUBLE_EQ(population_chart_centre(true, -1, 32'000, stats), 32'000);
}

TEST(PopulationChartScaleTest, TheFartherTargetWidenedByTheMarginSetsBothSides) {
  struct Case {
    std::vector<population_row_t> rows;
    double margin;
    bool failure_form;
    PopulationChartScale scale;
  };
  // In the second case the mean is 32,000 and the highest target lies 3,000 away, the lowest
  // 2,000, so 3,000 is used on both sides. In the third the lowest is the farther one: 3,000 plus
  // the margin of 1,000 gives 28,000 to 36,000. The failure form ignores the margin and runs from
  // 0 to twice the centre.
  const Case cases[] = {
      // Centre 31,500: the highest lies 1,500 above, the lowest 1,500 below.
      {rows_with_targets({30'000, 33'000}), 2'000, false, {28'000, 31'500, 35'000}},
      {rows_with_targets({30'000, 31'000, 35'000}), 0, false, {29'000, 32'000, 35'000}},
      {rows_with_targets({29'000, 33'000, 34'000}), 1'000, false, {28'000, 32'000, 36'000}},
      {rows_with_targets({30'000, 33'000}), 2'000, true, {0, 31'500, 63'000}},
  };
  for (const Case& c : cases) {
    const PopulationTargetStats stats = population_target_stats(c.rows);
    const PopulationChartScale scale =
        population_chart_scale(population_chart_centre(false, 0, 0, stats), stats, c.margin, c.failure_form);
    EXPECT_DOUBLE_EQ(scale.bottom, c.scale.bottom);
    EXPECT_DOUBLE_EQ(scale.centre, c.scale.centre);
    EXPECT_DOUBLE_EQ(scale.top, c.scale.top);
  }
}

TEST(PopulationChartScaleTest, WithoutTargetsTheScaleRunsFromMinusToPlusTheMargin) {
  const PopulationTargetStats none = population_target_stats({});
  const PopulationChartScale wide = population_chart_scale(0, none, 2'000, false);
  EXPECT_DOUBLE_EQ(wide.top, 2'000);
  EXPECT_DOUBLE_EQ(wide.bottom, -2'000);
  // Zero is the middle of -2,000 to 2,000, hence half of the 82 pixels.
  EXPECT_EQ(population_bar_height(0, wide, 82), 41);
  const PopulationChartScale narrow = population_chart_scale(0, none, 0, false);
  // The span is tiny but not zero here, so a plain comparison with zero would not be enough to
  // prevent a division by it.
  EXPECT_EQ(narrow.top, std::numeric_limits<double>::min());
  EXPECT_EQ(narrow.bottom, -std::numeric_limits<double>::min());
}

TEST(PopulationChartScaleTest, BarHeightsStayInTheChartAndAreZeroOnAScaleWithoutSpan) {
  constexpr double kMin = std::numeric_limits<double>::min();
  struct Case {
    double population;
    PopulationChartScale scale;
    int height;
  };
  // Heights are cut, not rounded: 31,999 is 3,999 of 4,000 above the bottom, and 82 times that is
  // 81.98, which gives 81. Values past the top stop at 82, values at or below the bottom give 0.
  const Case cases[] = {
      {30'000, {28'000, 30'000, 32'000}, 41},
      {31'999, {28'000, 30'000, 32'000}, 81},
      {32'000, {28'000, 30'000, 32'000}, 82},
      {90'000, {28'000, 30'000, 32'000}, 82},
      {28'000, {28'000, 30'000, 32'000}, 0},
      {27'000, {28'000, 30'000, 32'000}, 0},
      // No span: every row at the same population with zoom 0.
      {30'000, {30'000, 30'000, 30'000}, 0},
      {35'000, {30'000, 30'000, 30'000}, 0},
      // A target of 0 in the row-failure form: 0 to 0.
      {30'000, {0, 0, 0}, 0},
      // No target and no margin: too narrow to divide by.
      {0, {-kMin, 0, kMin}, 0},
      {1, {-kMin, 0, kMin}, 0},
      // Upside down, or not numbers.
      {30'000, {32'000, 30'000, 28'000}, 0},
      {std::nan(""), {28'000, 30'000, 32'000}, 0},
      {30'000, {std::nan(""), 30'000, 32'000}, 0},
      {30'000, {-HUGE_VAL, 30'000, HUGE_VAL}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.population << " on " << c.scale.bottom << " .. " << c.scale.top);
    EXPECT_EQ(population_bar_height(c.population, c.scale, 82), c.height);
  }
}

TEST(PopulationChartScaleTest, TwoTolerancesAboveIsYellowAndOneIsGreen) {
  struct Case {
    double deviation;
    bool dark;
    int colour;
  };
  // With a tolerance of 1,000, a deviation of exactly 1,000 keeps colour 19, up to exactly 2,000
  // gives 20 and more gives 21, whichever the sign. Dark adds 3 to each number.
  const Case cases[] = {
      {0, false, 19},      {1'000, false, 19},  {1'001, false, 20},  {2'000, false, 20},
      {2'001, false, 21},  {-1'000, false, 19}, {-1'001, false, 20}, {-2'000, false, 20},
      {-2'001, false, 21}, {0, true, 22},       {1'500, true, 23},   {-2'500, true, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviation);
    EXPECT_EQ(population_deviation_colour(c.deviation, 1'000, c.dark), c.colour);
  }
}

TEST(PopulationChartScaleTest, SlotsShareTheChartAndCentreTheirBarsAndMarkers) {
  constexpr Rect kChart{41, 1, 504, 82};
  EXPECT_EQ(population_bar_width(504, 8), 37);
  EXPECT_EQ(population_bar_width(504, 54), 5);
  // No rows must give a width of 0 rather than a division by zero.
  EXPECT_EQ(population_bar_width(504, 0), 0);
  const PopulationChartSlot first = population_chart_slot(0, 8, kChart, 37);
  EXPECT_EQ(first.cell, (Rect{41, 1, 63, 82}));
  EXPECT_EQ(first.bar, (Rect{55, 1, 37, 82}));
  // The marker is as wide as the bar and half as high, 18 for 37, and ends 2 pixels above the
  // chart's bottom: 1 + 82 - 2 - 18 is 63.
  EXPECT_EQ(first.marker, (Rect{54, 63, 37, 18}));
  const PopulationChartSlot sixth = population_chart_slot(5, 8, kChart, 37);
  EXPECT_EQ(sixth.cell, (Rect{356, 1, 63, 82}));
  // Six of eight slots end at three quarters of the chart's width: 315 + 63 is 378.
  EXPECT_EQ(sixth.cell.x + sixth.cell.w - kChart.x, 504 * 3 / 4);
  // 54 rows of 9 or 10 pixels.
  const PopulationChartSlot last = population_chart_slot(53, 54, {41, 1, 504, 64}, 5);
  // 53 * 504 / 54 is 494.67, cut to 494. The last cell runs on to 504, so it is 10 wide and leaves
  // no strip uncovered at the right.
  EXPECT_EQ(last.cell, (Rect{41 + 494, 1, 10, 64}));
  EXPECT_EQ(last.bar, (Rect{41 + 499 - 2 + 1, 1, 5, 64}));
  EXPECT_EQ(last.marker, (Rect{41 + 499 - 2, 1 + 64 - 2 - 2, 5, 2}));
}

}  // namespace
}  // namespace Gui
