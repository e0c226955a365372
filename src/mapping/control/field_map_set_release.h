// The handshake that has planter control let go of a map before the mapping
// control thread drops its own.
#pragma once

#include <cstdint>

namespace veltrin::mapping {

class FieldMapSetServices;

// Asks planter control to drop its map of kind (kPlanterControlMap...) and
// waits for the answer up to the services' limit. False, logged, when none
// came in time: the caller goes on, planter control holds its own handle.
bool release_planter_map(FieldMapSetServices& services, int32_t kind);

}  // namespace veltrin::mapping
