#include "config/swath_sections.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

int swath_section_for_row(const PlanterConfig& config, int row) {
  if (row < 0) return -1;
  const PlanterConfig_SwathControl& swath = config.swath_control();
  switch (swath.control_style()) {
    case PlanterConfig_SwathControl::CONTROL_KROTOR:
      return row;
    case PlanterConfig_SwathControl::CONTROL_ROW_CLUTCHES:
      if (swath.clutch_type() == PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC) return row;
      if (swath.clutch_type() == PlanterConfig_SwathControl::CLUTCH_TYPE_ELECTRIC_AG_DUAL) return row / 2;
      return -1;
    default:
      return -1;
  }
}

}  // namespace veltrin::config
