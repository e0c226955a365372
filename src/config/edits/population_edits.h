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

// Entry set_point (0 to 7) of the seeding rates, the list padded with 0.0
// up to it; "Invalid population set point specified." past 7.
ValidationResult set_population_set_point(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate);
// The same for the liquid rates; "Invalid liquid rate set point specified."
ValidationResult set_population_liquid_rate(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate);

}  // namespace veltrin::config
