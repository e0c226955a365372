// The sidedress implement's and the wPrism meter's editing operations.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_SIDEDRESS_WPRISM_FIELD_EDITS(FIELD, CHOICE)                                                        \
  FIELD(set_sidedress_effective_width, float, mutable_sidedress(), PlanterConfig_CTSidedress, effective_width) \
  FIELD(set_wprism_orange_tank_z_value, float, mutable_wprism(), PlanterConfig_CTwPrism, orange_tank_z_value)  \
  FIELD(set_wprism_blue_tank_z_value, float, mutable_wprism(), PlanterConfig_CTwPrism, blue_tank_z_value)      \
  FIELD(set_wprism_target_transition_zone, uint32_t, mutable_wprism(), PlanterConfig_CTwPrism, target_transition_zone)

namespace veltrin::config {

ORV_DECLARE_FIELD_EDITS(ORV_SIDEDRESS_WPRISM_FIELD_EDITS)

// Offsets in feet, written x, y, z and validated once.
ValidationResult set_sidedress_wheel_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
ValidationResult set_sidedress_exit_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);

}  // namespace veltrin::config
