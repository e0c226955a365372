// Per-row and per-drive questions of the planter configuration that the
// planter control thread and its model ask: which rows seed or take liquid,
// the swath section of a row, and what kind of product a drive applies.
#pragma once

namespace veltrin::config {

class ConfigRef;
class PlanterConfig;

// Whether the row (0 to 53, below num_rows and active) takes part in seeding
// control, respectively in liquid control.
bool row_is_seeding(const PlanterConfig& config, int row);
bool row_is_liquid(const PlanterConfig& config, int row);
// The controller section of a planter row by the swath-control style, as
// the swath section status reports it, or -1.
int controller_section_of_row(const PlanterConfig& config, int row);
// The swath section a controller section belongs to (its row_swath_section
// entry), or -1 when none.
int swath_section_of_controller_section(const PlanterConfig& config, int section);
// The swath section of the row's swath output (0 to 53), or -1.
int row_swath_section_index(const ConfigRef& config, int row);
// Active drive section 0 to 5 with the state named, or (seeding only) serial
// drive index - 6 enabled among the active serial drives.
bool is_seeding_drive(const ConfigRef& config, int index);
bool is_fluid_drive(const ConfigRef& config, int index);
bool is_granular_drive(const ConfigRef& config, int index);

}  // namespace veltrin::config
