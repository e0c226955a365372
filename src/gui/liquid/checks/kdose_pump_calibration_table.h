// The detailed results table of a kDose HD pump calibration: one row per
// duty-cycle step the run measured, the duty cycle beside the minimum and
// the maximum rate stage (pump flow, flow stability, ball positions and
// pressures), each value green when acceptable, yellow when not, and the
// chosen step's row white. GTK thread only.
#pragma once

#include <cairo.h>

#include "gui/widgets/rect.h"

struct KDosePumpCalibrationRecord;

namespace Gui {

// Where the table's cells lie in its area.
struct KDosePumpTableLayout {
  Rect area;
  int skip = 0;  // 1 when the first step (0 %) is left out
  int rows = 0;  // step rows
  int column_width = 0;
  double row_height = 0;

  int column_x(int column) const { return area.x + column * column_width; }
  // The top of step row r; the two header bands take the first three row heights.
  int row_y(int row) const { return area.y + static_cast<int>((row + 3) * row_height); }
};

class KDosePumpCalibrationTable {
 public:
  static constexpr int kColumns = 13;
  static constexpr int kStageColumns = 6;

  static KDosePumpTableLayout layout(const KDosePumpCalibrationRecord& record, const Rect& area);
  // A step's flow lies within the stage's allowed error of its target.
  static bool flow_acceptable(double target, double error_percent, double flow);

  void draw(cairo_t* cr, const KDosePumpCalibrationRecord& record, bool metric, const Rect& area) const;
};

}  // namespace Gui
