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

// The operations ORV_SIDEDRESS_WPRISM_FIELD_EDITS defines.
ValidationResult set_sidedress_effective_width(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_wprism_orange_tank_z_value(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_wprism_blue_tank_z_value(ChangeSet<CTPlanterConfig> handle, float value);
ValidationResult set_wprism_target_transition_zone(ChangeSet<CTPlanterConfig> handle, uint32_t value);

// Offsets in feet, written x, y, z and validated once.
ValidationResult set_sidedress_wheel_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);
ValidationResult set_sidedress_exit_offset(ChangeSet<CTPlanterConfig> handle, float x, float y, float z);

}  // namespace veltrin::config
