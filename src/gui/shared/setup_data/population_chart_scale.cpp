/*
 * Computes the scale, bar sizes, colours and slot positions of a population bar chart. The target
 * statistics feed population_chart_centre, and both go into population_chart_scale, whose result
 * population_bar_height uses to turn a population into pixels. Width and slots are worked out
 * separately from the chart's size and the number of slots.
 */
#include "gui/shared/setup_data/population_chart_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Gui {

// Each distinct positive target counts once, however many rows share it: 30, 30 and 36 give sum 66
// and count 2. Targets are compared exactly as floats.
PopulationTargetStats population_target_stats(std::span<const population_row_t> rows) {
  PopulationTargetStats stats{0.0, 0, std::numeric_limits<double>::max(), std::numeric_limits<double>::min()};
  std::array<float, kGuiRecordRows> seen{};
  std::size_t seen_count = 0;
  for (const population_row_t& row : rows) {
    if (!(row.target > 0.0f)) continue;
    const auto end = seen.begin() + static_cast<std::ptrdiff_t>(seen_count);
    if (std::find(seen.begin(), end, row.target) != end) continue;
    if (seen_count < seen.size()) seen[seen_count++] = row.target;
    const double target = row.target;
    stats.sum += target;
    ++stats.count;
    stats.lowest = std::min(stats.lowest, target);
    stats.highest = std::max(stats.highest, target);
  }
  return stats;
}

double population_chart_centre(bool specific_rows_mode, double first_hybrid_target, double population_target,
                               const PopulationTargetStats& stats) {
  if (specific_rows_mode) return first_hybrid_target > 0.0 ? first_hybrid_target : population_target;
  return stats.count > 0 ? stats.sum / stats.count : 0.0;
}

// The centre stays in the middle, and the target farther from it sets both ends. Targets 30, 31
// and 38 with centre 33 and margin 2 give top 40 and bottom 26. Equal distances take the lower
// branch.
PopulationChartScale population_chart_scale(double centre, const PopulationTargetStats& stats, double margin,
                                            bool row_failure_form) {
  if (row_failure_form) return {0.0, centre, 2.0 * centre};
  if (stats.highest - centre > centre - stats.lowest) {
    const double top = stats.highest + margin;
    return {centre - (top - centre), centre, top};
  }
  const double bottom = stats.lowest - margin;
  return {bottom, centre, centre + (centre - bottom)};
}

int population_bar_height(double population, const PopulationChartScale& scale, int chart_height) {
  const double span = scale.top - scale.bottom;
  // Written as a negated comparison so that a NaN span also ends here.
  if (!(span > 0.0)) return 0;
  const double pixels_per_seed = chart_height / span;
  if (!std::isfinite(pixels_per_seed)) return 0;
  // With a scale of 26 to 40 and a height of 140, a unit is 10 pixels and population 33 gives 70.
  // Results are limited to 0 and the chart's height.
  const double height = (population - scale.bottom) * pixels_per_seed;
  if (!(height > 0.0)) return 0;
  if (height >= chart_height) return chart_height;
  return static_cast<int>(height);
}

// The limits belong to the milder level: at tolerance 5, a deviation of 5 gives 19, 10 gives 20
// and 10.1 gives 21; dark adds 3.
int population_deviation_colour(double deviation, double tolerance, bool dark) {
  int level = 0;
  if (deviation < -2.0 * tolerance || deviation > 2.0 * tolerance) {
    level = 2;
  } else if (deviation < -tolerance || deviation > tolerance) {
    level = 1;
  }
  return (dark ? 22 : 19) + level;
}

int population_bar_width(int chart_width, int slots) {
  if (slots <= 0) return 0;
  // Bars take 60 percent of a slot, rounded down: 300 pixels and 24 slots give 7.
  return static_cast<int>(chart_width * 0.6 / slots);
}

PopulationChartSlot population_chart_slot(int i, int slots, const Rect& chart, int bar_width) {
  if (slots <= 0) return {};
  // Multiplying before dividing spreads the remainder and leaves no gaps: width 100 in 3 slots
  // gives edges 0, 33, 66 and 100.
  const int left = i * chart.w / slots;
  const int right = (i + 1) * chart.w / slots;
  const int middle = (left + right) / 2;
  return {{chart.x + left, chart.y, right - left, chart.h},
          {chart.x + middle - bar_width / 2 + 1, chart.y, bar_width, chart.h},
          {chart.x + middle - bar_width / 2, chart.y + chart.h - bar_width / 2 - 2, bar_width, bar_width / 2}};
}

}  // namespace Gui
