// The testing hold of a map drawing (--d_hold_plantable_map): the drawing
// goes through its first tile row, then, at the first tile of another row,
// logs that it holds and waits until it is asked to stop, so that a test
// can end the program inside a drawing on that line instead of racing it.
#pragma once

#include <cstdint>
#include <functional>

#include "geo/map_point.h"

namespace veltrin::mapping {

class FirstTileRowHold {
 public:
  explicit FirstTileRowHold(bool on) : on_(on) {}

  // Asked before each tile the drawing fetches; returns at once, or, at the
  // hold, once stop answers true.
  void before_tile(TilePoint point, const std::function<bool()>& stop);

 private:
  bool on_;
  bool held_ = false;
  uint32_t first_row_ = 0;
  uint32_t first_row_tiles_ = 0;
  uint32_t last_column_ = 0;
};

}  // namespace veltrin::mapping
