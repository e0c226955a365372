// Whether the planter has the electric insecticide drive in use.
#pragma once

namespace veltrin::config {

class PlanterConfig;

// The insecticide system is the kRotor insecticide drive and one of its
// sections has rows (rows_active other than ACTIVE_ROWS_NONE).
bool has_insecticide_drive(const PlanterConfig& config);

}  // namespace veltrin::config
