/*
 * Reduces each run to its 256-pixel tiles and collects them in a set. The last counted stretch of
 * columns lets later runs in that tile row skip lookups. A new tile beyond limit sets over_limit,
 * which ends all later runs.
 */
#include "geo/raster/tile_counting_scan_lines.h"

#include <algorithm>

namespace veltrin::mapping {

bool TileCountingScanLines::count(uint64_t column, uint64_t row) {
  const uint64_t key = (column << 32) | row;
  // Tested before the limit, so a full set still accepts tiles it holds.
  if (tiles.contains(key)) return true;
  if (tiles.size() >= limit) {
    over_limit = true;
    return false;
  }
  tiles.insert(key);
  return true;
}

void TileCountingScanLines::fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t) {
  if (x_begin >= x_end || over_limit) return;
  const uint32_t row = y >> 8;
  const uint32_t first = x_begin >> 8;
  const uint32_t last = (x_end - 1) >> 8;
  // Only the columns beyond a counted stretch this run overlaps are new.
  const bool overlaps = counted_any && row == counted_row && first <= last_counted + 1 && last + 1 >= first_counted;
  for (uint64_t column = first; column <= last; ++column) {
    if (overlaps && column >= first_counted && column <= last_counted) {
      column = last_counted;
      continue;
    }
    if (!count(column, row)) return;
  }
  if (overlaps) {
    // Overlap includes touching, so the union has no gap: 3 to 5 with a run over 6 to 8 becomes 3
    // to 8.
    first_counted = std::min(first_counted, first);
    last_counted = std::max(last_counted, last);
  } else {
    counted_any = true;
    counted_row = row;
    first_counted = first;
    last_counted = last;
  }
}

}  // namespace veltrin::mapping
