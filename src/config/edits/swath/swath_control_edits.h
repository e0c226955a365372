// The swath control section's editing operations.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_SWATH_CONTROL_FIELD_EDITS(FIELD, CHOICE)                                                                 \
  FIELD(set_swath_control_coverage_offset, int16_t, mutable_swath_control(), PlanterConfig_CTSwathControl,           \
        coverage_offset)                                                                                             \
  FIELD(set_swath_control_simulated_headlands_width, float, mutable_swath_control(), PlanterConfig_CTSwathControl,   \
        simulated_headlands_width)                                                                                   \
  FIELD(set_swath_control_liquid_swath_control_enabled, bool, mutable_swath_control(), PlanterConfig_CTSwathControl, \
        liquid_swath_control_enabled)                                                                                \
  CHOICE(set_swath_control_timing_cal_mode, PlanterConfig_SwathControl_TimingCalMode, mutable_swath_control(),       \
         PlanterConfig_CTSwathControl, timing_cal_mode)                                                              \
  FIELD(set_swath_control_clutch_cal_speed, float, mutable_swath_control(), PlanterConfig_CTSwathControl,            \
        clutch_cal_speed)                                                                                            \
  FIELD(set_swath_control_start_delay, float, mutable_swath_control(), PlanterConfig_CTSwathControl, start_delay)    \
  FIELD(set_swath_control_start_delay_recommendation, float, mutable_swath_control(), PlanterConfig_CTSwathControl,  \
        start_delay_recommendation)                                                                                  \
  FIELD(set_swath_control_stop_delay, float, mutable_swath_control(), PlanterConfig_CTSwathControl, stop_delay)      \
  FIELD(set_swath_control_stop_delay_recommendation, float, mutable_swath_control(), PlanterConfig_CTSwathControl,   \
        stop_delay_recommendation)                                                                                   \
  FIELD(set_swath_control_stop_delay_variation, float, mutable_swath_control(), PlanterConfig_CTSwathControl,        \
        stop_delay_variation)                                                                                        \
  FIELD(set_swath_control_stop_delay_variation_recommendation, float, mutable_swath_control(),                       \
        PlanterConfig_CTSwathControl, stop_delay_variation_recommendation)                                           \
  FIELD(set_swath_control_delay_cal_meter_rps, float, mutable_swath_control(), PlanterConfig_CTSwathControl,         \
        delay_cal_meter_rps)                                                                                         \
  FIELD(set_swath_control_delay_cal_meter_rps_recommendation, float, mutable_swath_control(),                        \
        PlanterConfig_CTSwathControl, delay_cal_meter_rps_recommendation)

namespace veltrin::config {

// The operations ORV_SWATH_CONTROL_FIELD_EDITS defines.
ValidationResult set_swath_control_coverage_offset(ChangeSet<CTPlanterConfig> handle, int16_t value);
ValidationResult set_swath_control_simulated_headlands_width(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_liquid_swath_control_enabled(ChangeSet<CTPlanterConfig> handle, bool value);
ValidationResult set_swath_control_timing_cal_mode(ChangeSet<CTPlanterConfig> handle,
                                                   PlanterConfig_SwathControl_TimingCalMode value);
ValidationResult set_swath_control_clutch_cal_speed(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_start_delay(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_start_delay_recommendation(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_stop_delay(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_stop_delay_recommendation(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_stop_delay_variation(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_stop_delay_variation_recommendation(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_delay_cal_meter_rps(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_swath_control_delay_cal_meter_rps_recommendation(ChangeSet<CTPlanterConfig> handle, float value);

// Row 0 to 53 is switched by physical clutch output 0 to 53, or by none
// (-1); rows the list lacks before it are added with none. Refused: "An
// invalid row was specified", "An invalid physical clutch output was
// specified".
ValidationResult set_swath_control_row_physical_output(ChangeSet<CTPlanterConfig> handle, uint8_t row, int output);
// Which boundaries and coverage switch the sections, written in this order.
ValidationResult set_swath_control_plan(ChangeSet<CTPlanterConfig> handle, bool field_boundary, bool inner_boundary,
                                        bool map_coverage, bool simulated_headlands);

}  // namespace veltrin::config
