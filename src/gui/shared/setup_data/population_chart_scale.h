// The arithmetic of the population chart: the statistics of the rows'
// targets, the scale's centre and range, the height and colour of a row's
// bar, and where each row's slot, bar and marker lie. No drawing.
#pragma once

#include <span>

#include "gui/widgets/rect.h"
#include "packets/gui_live_records.h"
#include "packets/population_status.h"

namespace Gui {

// The distinct positive targets of the rows: their sum, count, lowest and
// highest. Without one, lowest stays the largest double and highest the
// smallest positive normal double.
struct PopulationTargetStats {
  double sum = 0.0;
  int count = 0;
  double lowest;
  double highest;
};

// Over the given rows, whatever their state; an equal target counts once.
PopulationTargetStats population_target_stats(std::span<const population_row_t> rows);

// In the specific-rows mode the first hybrid target when above 0, else the
// planter target; otherwise the mean of the distinct targets (0 without).
double population_chart_centre(bool specific_rows_mode, double first_hybrid_target, double population_target,
                               const PopulationTargetStats& stats);

struct PopulationChartScale {
  double bottom = 0.0;
  double centre = 0.0;
  double top = 0.0;
};

// In the row-failure form 0 to twice the centre. Otherwise the farther of
// the highest and lowest target, widened by margin, sets the range on both
// sides of the centre.
PopulationChartScale population_chart_scale(double centre, const PopulationTargetStats& stats, double margin,
                                            bool row_failure_form);

// The height of a population's bar on the scale, 0 .. chart_height. A scale
// without a usable span (top not above bottom, or too narrow to divide by)
// gives 0.
int population_bar_height(double population, const PopulationChartScale& scale, int chart_height);

// Colour codes of a bar by its deviation d and the tolerance t: 21 beyond
// two tolerances, 20 beyond one, else 19; dark (flag bit 6) 24, 23, 22.
int population_deviation_colour(double deviation, double tolerance, bool dark);

// The geometry of slot i of `slots` across the chart (rects relative to the
// tile): the whole cell, the centred bar at full chart height and the
// below-scale marker at the chart's bottom.
struct PopulationChartSlot {
  Rect cell;
  Rect bar;
  Rect marker;
};

int population_bar_width(int chart_width, int slots);
PopulationChartSlot population_chart_slot(int i, int slots, const Rect& chart, int bar_width);

}  // namespace Gui
