// The tiles sent to the coverage service and not yet answered, as the
// mapped queue in "tilemap_queue.mm" keeps them.
#pragma once

#include <cstdint>

#include "io/mapped_queue.h"

namespace veltrin::mapping {

// A tile of a tile map: column, row and zoom.
struct tid {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  friend bool operator==(const tid&, const tid&) = default;
};

using TileQueue = io::MappedQueue<tid>;

}  // namespace veltrin::mapping
