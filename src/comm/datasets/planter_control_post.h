// How the row data sets hand a packet to the planter control thread.
#pragma once

#include <cstdint>
#include <span>

namespace Comm {

// Copies body (type first) into a record of the planter control inbox and
// posts it; false when no record could be had.
bool post_to_planter_control(std::span<const uint8_t> body);

}  // namespace Comm
