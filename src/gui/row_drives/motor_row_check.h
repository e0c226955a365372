// Which planter rows no motor drives, as the drive motor setup screen
// checks them before it is left, and the warning it then shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// One entry per planter row (at most 54): 1 when the row is unassigned,
// else 0. A row is assigned to a seeding drive section (row_section 0-5),
// to a serial drive that is not disabled (6-9), or to any value from 10.
std::vector<int32_t> unassigned_motor_rows(const veltrin::config::PlanterConfig& config);

// The warning for rows that some motors but not all drive: true with the
// message; false when every row, or none, is assigned.
bool unassigned_rows_warning(const veltrin::config::PlanterConfig& config, bool electric_drives,
                             std::string* message);

}  // namespace Gui
