// A scan-line target that paints nothing: it collects the tiles a drawing's
// runs cross, up to a limit, and stops the drawing at the first tile past
// it. A dry run with it tells whether a drawing fits a tile file before any
// tile is written.
#pragma once

#include <cstdint>
#include <unordered_set>

namespace veltrin::mapping {

struct TileCountingScanLines {
  void fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value);
  bool stopped() const { return over_limit; }

  uint32_t limit = 0;
  // Column in the high half, row in the low half.
  std::unordered_set<uint64_t> tiles;
  bool over_limit = false;
  // Columns first_counted to last_counted of tile row counted_row are in
  // tiles (a run's neighbours in the rows before it mostly cross the same).
  bool counted_any = false;
  uint32_t counted_row = 0;
  uint32_t first_counted = 0;
  uint32_t last_counted = 0;

 private:
  // Counts one tile; false once past the limit.
  bool count(uint64_t column, uint64_t row);
};

}  // namespace veltrin::mapping
