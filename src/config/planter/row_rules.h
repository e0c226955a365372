// Per-row and per-drive questions of the planter configuration that the
// planter control thread and its model ask: which rows seed or take liquid,
// the swath section of a row, and what kind of product a drive applies.
#pragma once

namespace veltrin::config {

class ConfigRef;
class CTPlanterConfig;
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
// Drive predicates (change/drive_queries.h): drives 0 to 5 are the active
// drive sections, 6 to 9 the active serial drives 0 to 3; a drive beyond its
// list or outside 0 to 9 answers false. Enabled: not DISABLED; seeding: a
// SEEDING section or an ENABLED serial drive; fluid and granular: a drive
// section in that state.
bool is_drive_enabled(const ConfigRef& config, int drive);
bool is_seeding_drive(const ConfigRef& config, int drive);
bool is_fluid_drive(const ConfigRef& config, int drive);
bool is_granular_drive(const ConfigRef& config, int drive);

// The drive predicate of the row's drive (row_drive_section of
// drive_sections.h); a row without a drive answers false. Unlike
// row_is_seeding, these do not ask whether the row is active.
bool is_row_drive_seeding(const ConfigRef& config, int row);
bool is_row_drive_granular(const ConfigRef& config, int row);
bool is_row_drive_granular(const CTPlanterConfig& config, int row);
bool is_row_drive_liquid_or_granular(const ConfigRef& config, int row);

}  // namespace veltrin::config
