/*
 * Checks three lift switch percentages, adjusts the third where needed, and writes them with their
 * status to the planter configuration. All checks on the values come before the change set is
 * created, so values that are too close together never reach an edit.
 */
#include "gui/planter_setup/calibrations/lift_calibration_save.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/sensor_edits.h"
#include "gui/gui_data/commit_verdicts.h"
#include "i18n/language.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::ValidationResult;

// The first two values must lie at least this far apart, and the third
// this far from either of them.
constexpr float kLiftEndpointSpan = 1.0f;
constexpr float kLiftThirdClearance = 2.0f;

}  // namespace

LiftCalibrationSave save_lift_calibration(LiftCalibrationValues values,
                                          veltrin::config::PlanterConfig_CalibrationStatus status,
                                          bool engagement_mode) {
  LiftCalibrationSave save{ValidationResult::success(), values};
  LiftCalibrationValues& v = save.stored;
  // The first two may come in either order, hence the min and max: with 80, 20 and a third of 90,
  // the third becomes 80, and the clearance check below then moves it to 50.
  v.third = std::clamp(v.third, std::min(v.first, v.second), std::max(v.first, v.second));
  if (std::fabs(v.first - v.second) < kLiftEndpointSpan) {
    save.result = ValidationResult::failure(
        translate("Calibration Failed.  The lifted and lowered values are too close together."));
    return save;
  }
  std::string notice;
  // First and second values less than 4 apart always end at the midpoint, since no point between
  // them is 2 away from both: 10 and 13 give 11.5.
  if (std::fabs(v.third - v.first) < kLiftThirdClearance || std::fabs(v.third - v.second) < kLiftThirdClearance) {
    v.third = (v.first + v.second) * 0.5f;
    notice = translate(engagement_mode
                           ? "The intermediate percentage was set to the midpoint between the lifted and  lowered "
                             "percentages because it was too close to one of the endpoints."
                           : "The planting percentage was set to the midpoint between the lifted and  lowered "
                             "percentages because it was too close to one of the endpoints.");
  }
  const ChangeSet<CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  save.result = veltrin::config::set_planter_sensors_lift_switch_cal_status(handle, status);
  if (!save.result.ok) return save;
  save.result = veltrin::config::set_lift_switch_percentages(handle, v.first, v.second, v.third);
  if (!save.result.ok) return save;
  // Set only after both edits succeeded, so the notice cannot replace the reason for a failure.
  save.result.message = std::move(notice);
  return save;
}

// Writes the zeros directly, because save_lift_calibration would refuse two equal end values. If
// the percentages are refused, the status is not attempted.
ValidationResult clear_lift_calibration() {
  const ChangeSet<CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  ValidationResult result = veltrin::config::set_lift_switch_percentages(handle, 0.0f, 0.0f, 0.0f);
  if (!result.ok) return result;
  return veltrin::config::set_planter_sensors_lift_switch_cal_status(
      handle, veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_UNCALIBRATED);
}

}  // namespace Gui
