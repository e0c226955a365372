// Editing operations of the settings the calibrations measure: the swath
// delays and the meter speed they were measured at and the drive sections'
// gear ratios. Each checks its value
// against the setting's range, writes it into the change set's overlay
// when it lies inside, and returns the outcome; a refused value leaves the
// change set untouched and names the range. The change set is committed
// when its last holder lets it go.
#pragma once

#include <memory>

#include "config/change_set.h"
#include "config/validation_result.h"

namespace veltrin::config {

class PlanterConfig;

// Seconds.
ValidationResult set_swath_control_start_delay(ChangeSet<CTPlanterConfig> change_set, float value);
ValidationResult set_swath_control_start_delay_recommendation(ChangeSet<CTPlanterConfig> change_set, float value);
ValidationResult set_swath_control_stop_delay(ChangeSet<CTPlanterConfig> change_set, float value);
ValidationResult set_swath_control_stop_delay_recommendation(ChangeSet<CTPlanterConfig> change_set, float value);
// Seeds.
ValidationResult set_swath_control_stop_delay_variation(ChangeSet<CTPlanterConfig> change_set, float value);
ValidationResult set_swath_control_stop_delay_variation_recommendation(ChangeSet<CTPlanterConfig> change_set,
                                                                       float value);
// Meter revolutions per second.
ValidationResult set_swath_control_delay_cal_meter_rps(ChangeSet<CTPlanterConfig> change_set, float value);
ValidationResult set_swath_control_delay_cal_meter_rps_recommendation(ChangeSet<CTPlanterConfig> change_set,
                                                                      float value);

// Drive section 0 to 5 of current's active list (planting or sidedress);
// motor revolutions per meter revolution.
ValidationResult set_variable_rate_drive_section_gear_ratio(ChangeSet<CTPlanterConfig> change_set,
                                                            const PlanterConfig& current, int section, float value);
ValidationResult set_variable_rate_drive_section_gear_ratio_recommendation(ChangeSet<CTPlanterConfig> change_set,
                                                                           const PlanterConfig& current, int section,
                                                                           float value);

}  // namespace veltrin::config
