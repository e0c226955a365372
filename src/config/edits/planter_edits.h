// The planter section's editing operations.
#pragma once

#include <string>

#include "config/edits/edit_frame.h"

#define ORV_PLANTER_FIELD_EDITS(FIELD, CHOICE)                                                                       \
  FIELD(set_planter_model, std::string, mutable_planter(), PlanterConfig_CTPlanter, model)                           \
  FIELD(set_planter_effective_row_spacing, float, mutable_planter(), PlanterConfig_CTPlanter, effective_row_spacing) \
  FIELD(set_planter_effective_planter_width, float, mutable_planter(), PlanterConfig_CTPlanter, effective_planter_width)

namespace veltrin::config {

ORV_DECLARE_FIELD_EDITS(ORV_PLANTER_FIELD_EDITS)

}  // namespace veltrin::config
