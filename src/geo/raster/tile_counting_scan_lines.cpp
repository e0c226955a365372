#include "geo/raster/tile_counting_scan_lines.h"

namespace veltrin::mapping {

void TileCountingScanLines::fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t) {
  if (x_begin >= x_end || over_limit) return;
  const uint64_t row = y >> 8;
  for (uint64_t column = x_begin >> 8; column <= (x_end - 1) >> 8; ++column) {
    const uint64_t key = (column << 32) | row;
    if (tiles.contains(key)) continue;
    if (tiles.size() >= limit) {
      over_limit = true;
      return;
    }
    tiles.insert(key);
  }
}

}  // namespace veltrin::mapping
