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
        clutch_cal_speed)

namespace veltrin::config {

ORV_DECLARE_FIELD_EDITS(ORV_SWATH_CONTROL_FIELD_EDITS)

}  // namespace veltrin::config
