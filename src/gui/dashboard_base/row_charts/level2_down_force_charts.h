// The charts of the two downforce detail screens: per active row the
// applied force rising from the meeting line of the force and contact
// charts and the lost ground contact hanging below it, the planter's
// target zone and average (Nimbrel) and the rows' margins (Kalvorn), with
// their grids, frames, captions, scale labels and row texts. GTK thread
// only.
#pragma once

#include <cairo.h>

#include <array>
#include <vector>

#include "gui/dashboard_base/row_charts/level2_row_chart.h"

struct DownForceStatus;
struct DownForceControlState;

namespace Gui {

// The target bounds of the configured downforce system and control mode.
struct DownforceTargetBounds {
  float lower_contact = 0;  // percent
  float upper_contact = 0;
  float lower_force = 0;  // lb
  float upper_force = 0;
};

inline constexpr int kDownForceManualMode = 4;

// What the charts draw from.
struct DownForceChartInput {
  const DownForceStatus* rows = nullptr;
  const DownForceControlState* control = nullptr;
  const DownforceTargetBounds* target = nullptr;  // null: no target
  int control_mode = 0;
  bool values_valid = false;
  bool metric = false;
};

// The 0-based rows whose load sensor is present, among the first row_count
// (at most 54).
std::vector<int> active_down_force_rows(const DownForceStatus& record);
// Active rows + 2 from 4 active rows on, else 6.
int nimbrel_slot_count(int active_rows);
// The active rows, at least 6.
int kalvorn_slot_count(int active_rows);
// 100 lb, or the first of 120, 160 and 200 whose nine tenths the target's
// upper force bound does not exceed (200 at most); 100 without a target
// or with a bound of 90 or less.
int kalvorn_force_scale(const DownforceTargetBounds* target);

// The force chart's labels at its quarter heights, top first: 3/4, 1/2
// and 1/4 of the scale in pounds, or of scale x 0.4536 kilograms.
std::array<int, 3> force_quarter_labels(int scale, bool metric);

// Paint the screens' charts and remember each drawn row's slot.
void draw_nimbrel_charts(cairo_t* cr, const DownForceChartInput& in, Level2RowRects* rects);
void draw_kalvorn_charts(cairo_t* cr, const DownForceChartInput& in, Level2RowRects* rects);

}  // namespace Gui
