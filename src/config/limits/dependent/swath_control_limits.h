// The swath control fields whose limits follow other settings: the control
// styles of the planter's drive system, the clutch types of the style, the
// section count of the style and clutch type, and the row sections up to the
// count. Each reads through the root, which reports its read of a section
// before the section reports the field read.
#pragma once

#include "config/limits/value_limits.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {

ValueLimits<PlanterConfig_SwathControl_ControlStyle> PlanterConfig_CTSwathControl_control_style_limits(const CTPlanterConfig& root);
ValueLimits<PlanterConfig_SwathControl_ClutchType> PlanterConfig_CTSwathControl_clutch_type_limits(const CTPlanterConfig& root);
// The clutch types of a control style, as a plain configuration's limits.
ValueLimits<PlanterConfig_SwathControl_ClutchType> swath_clutch_type_limits(
    PlanterConfig_SwathControl_ControlStyle control_style);
ValueLimits<PlanterConfig_SwathControl_ClutchType> swath_clutch_type_limits(const PlanterConfig& config);
// 0 to 3 for driveline disconnects on the three-output harness, else 0 to 54.
ValueLimits<uint32_t> PlanterConfig_CTSwathControl_section_count_limits(const CTPlanterConfig& root);
// -1 to section_count, both inclusive, though sections run 0 to count - 1:
// stored configurations may hold the count itself.
ValueLimits<int32_t> PlanterConfig_CTSwathControl_row_swath_section_limits(const CTPlanterConfig& root);

}  // namespace veltrin::config
