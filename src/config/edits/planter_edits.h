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

// The planter's offset, feet; validated once for the three.
ValidationResult set_planter_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
// The meter type with the name shown for it. An undeclared type is refused
// with its limits' verdict, writing nothing.
ValidationResult set_planter_meter_type(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_MeterType type,
                                        const char* name);
// The feed system; the kSort hybrid mode becomes dual. An undeclared system
// is refused with its limits' verdict, writing nothing.
ValidationResult set_planter_feed_system(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Planter_FeedSystem system);

}  // namespace veltrin::config
