// The population section's editing operations.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"

#define ORV_POPULATION_FIELD_EDITS(FIELD, CHOICE)                                                                    \
  CHOICE(set_population_mode, PlanterConfig_Population_Mode, mutable_population(), PlanterConfig_CTPopulation, mode) \
  FIELD(set_population_singulation_adjustment_meter_revs, uint8_t, mutable_population(), PlanterConfig_CTPopulation, \
        singulation_adjustment_meter_revs)

namespace veltrin::config {

ORV_DECLARE_FIELD_EDITS(ORV_POPULATION_FIELD_EDITS)

}  // namespace veltrin::config
