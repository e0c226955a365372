// The per-figure row painters of the level-2 screens and of the gauge
// tiles: each draws one bar per row of its record into a chart (from
// level2_row_chart.h), with its scale's reference lines and labels, the
// row numbers or, on a tile, its title, and remembers the bars' slots.
// Rows whose record entry has no data get no bar. The SRI, singulation and
// population charts of a level-2 screen draw the hybrid strip of their
// rows' tanks (given as tanks; none when null). The gauge painters draw
// the whole planter's compact chart into a tile from the GUI data model.
// GTK thread only.
#pragma once

#include <cairo.h>

#include "gui/dashboard_base/row_charts/hybrid_strip.h"
#include "gui/dashboard_base/row_charts/level2_row_chart.h"
#include "gui/dashboard_base/tiles/live_seed_gauge_painters.h"
#include "gui/gui_data/gui_data.h"
#include "packets/gui_live_records.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui {

// Rough ride (100 - good ride) on a full scale of 1.5 x (100 - limit);
// beyond it red, under the limit yellow, else green; rows of status 1
// always green.
void draw_ride_quality_rows(cairo_t* cr, const RowChart& c, const RideQualityBlock& block, Level2RowRects* rects);
// Placement errors (100 - good spacing) on a full scale of 2 x (100 -
// limit): beyond it red, above 100 - limit yellow, else green.
void draw_placement_rows(cairo_t* cr, const RowChart& c, const SpacingBlock& block, Level2RowRects* rects);
// Skip-and-double loss in red under misplacement loss in yellow, on a full
// scale of three times the good threshold. With metric units the scale
// label is per hectare.
void draw_economic_loss_rows(cairo_t* cr, const RowChart& c, const YieldLossBlock& block, bool metric,
                             Level2RowRects* rects);
// Readings of rows with a sensor, on a scale of 33.6 inches, with the
// value written at each bar; titled "Pressure" when no row has a vacuum
// sensor but one has a pressure sensor.
void draw_vacuum_rows(cairo_t* cr, const RowChart& c, const VacuumBlock& block, Level2RowRects* rects);
// SRI on a scale of twice the crop's alert threshold: red above it, yellow
// above the threshold, else green.
void draw_sri_rows(cairo_t* cr, const RowChart& c, const SingulationBlock& block, float alert_threshold,
                   const RowTanks* tanks, Level2RowRects* rects);
// Multiples rising and skips hanging from the middle, each on a scale of 2
// x (100 - limit): beyond it red at half height, above 100 - limit
// yellow, else green.
void draw_singulation_rows(cairo_t* cr, const RowChart& c, const SingulationBlock& block, const RowTanks* tanks,
                           Level2RowRects* rects);
// Populations on the population chart's scale (its centre, the rows'
// targets and the zoom), coloured by their deviation from the row's
// target; rows off the scale get a marker and their value in thousands.
// The strip's tanks come from data.
void draw_population_rows(cairo_t* cr, const RowChart& c, GuiData data, Level2RowRects* rects);

// The gauge tiles' painters: the whole planter's chart in the tile rect,
// from the process-wide GUI data model (nothing without one).
void paint_singulation_gauge(cairo_t* cr, const Rect& tile, const GaugeScope& scope);
void paint_ride_quality_gauge(cairo_t* cr, const Rect& tile, const GaugeScope& scope);
void paint_sri_gauge(cairo_t* cr, const Rect& tile, const GaugeScope& scope);
void paint_placement_gauge(cairo_t* cr, const Rect& tile, const GaugeScope& scope);
void paint_vacuum_gauge(cairo_t* cr, const Rect& tile, const GaugeScope& scope);
void paint_economic_loss_gauge(cairo_t* cr, const Rect& tile, const GaugeScope& scope);

}  // namespace Gui
