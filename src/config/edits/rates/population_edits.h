// The population section's editing operations.
#pragma once

#include <cstdint>

#include "config/edits/edit_frame.h"
#include "config/rates/set_point_rows.h"

#define ORV_POPULATION_FIELD_EDITS(FIELD, CHOICE)                                                                    \
  CHOICE(set_population_mode, PlanterConfig_Population_Mode, mutable_population(), PlanterConfig_CTPopulation, mode) \
  FIELD(set_population_singulation_adjustment_meter_revs, uint8_t, mutable_population(), PlanterConfig_CTPopulation, \
        singulation_adjustment_meter_revs)

namespace veltrin::config {

// The operations ORV_POPULATION_FIELD_EDITS defines.
ValidationResult set_population_mode(ChangeSet<CTPlanterConfig> handle, PlanterConfig_Population_Mode value);
ValidationResult set_population_singulation_adjustment_meter_revs(ChangeSet<CTPlanterConfig> handle, uint8_t value);

// Entry set_point (0 to 7) of the seeding rates, the list padded with 0.0
// up to it; "Invalid population set point specified." past 7.
ValidationResult set_population_set_point(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate);
// The same for the liquid rates; "Invalid liquid rate set point specified."
ValidationResult set_population_liquid_rate(ChangeSet<CTPlanterConfig> handle, unsigned set_point, double rate);

// The rows of set point 0 to 3: its option, and its row flags when given
// (all 54 stored). A custom option counts the flagged rows below the row
// count: none stores NONE, all of them ALL. The lists are padded up to the
// set point (rates 0.0, options NONE, empty row lists). When exactly one
// other set point with a positive rate has rows, it takes the complement of
// the option. Then every set point's rows are settled with this one leading.
// Refused: "Invalid set point index" past 3; OTHERS when no other active set
// point has rows of its own: "You must assign rows for another set point
// before selecting the Others option.".
ValidationResult set_population_set_point_rows(ChangeSet<CTPlanterConfig> handle, unsigned set_point,
                                               PlanterConfig_Population_AssignedRows option,
                                               const PlanterRowFlags* rows);
// Every set point assigned to hybrid A to D gets that hybrid's block of
// rows, each settled with it leading.
ValidationResult set_population_hybrid_rows(ChangeSet<CTPlanterConfig> handle, const HybridRowTable& hybrid_rows);

}  // namespace veltrin::config
