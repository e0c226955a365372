// Storing a lift switch calibration: the three percentages checked and
// stored with their calibration status, and the clearing of a calibration.
// Status and percentages go into one change set, which commits when both
// edits stand and commits nothing when either fails.
#pragma once

#include "config/change_set/validation_result.h"

namespace veltrin::config {
enum PlanterConfig_CalibrationStatus : int;
}

namespace Gui {

// first: `lowered_percentage`, second: `lifted_percentage`, third:
// `planting_percentage`, percent of the sensor's span.
struct LiftCalibrationValues {
  float first = 0.0f;
  float second = 0.0f;
  float third = 0.0f;
};

struct LiftCalibrationSave {
  // ok with the midpoint notice (or empty), else the reason nothing was stored.
  veltrin::config::ValidationResult result;
  // The values as checked: the third limited to the span of the first two,
  // or their midpoint when it lay too close to either.
  LiftCalibrationValues stored;
};

// engagement_mode names the third value "intermediate" in the notice.
LiftCalibrationSave save_lift_calibration(LiftCalibrationValues values,
                                          veltrin::config::PlanterConfig_CalibrationStatus status,
                                          bool engagement_mode);

// Zeros for the three percentages and the uncalibrated status.
veltrin::config::ValidationResult clear_lift_calibration();

}  // namespace Gui
