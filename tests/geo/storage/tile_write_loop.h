// What the tile write loop stores at each write, shared by the loop and the
// kill test that checks its file: 40 tile points, pairs sharing a home
// slot; write w goes to point w % 40 with generation g = 1 + w % 250, as all
// bytes g with the first g + 1, solid g every 7th write, white every 11th.
#pragma once

#include <cstdint>

#include "geo/map_point.h"
#include "geo/storage/tile_file_header.h"

namespace veltrin::mapping {

struct TileWriteLoop {
  static constexpr uint32_t kPoints = 40;

  // The first byte and every other byte of a tile.
  struct Content {
    uint8_t first = 0;
    uint8_t rest = 0;
  };

  static TilePoint point_of_index(uint32_t index) {
    const uint32_t base = 300 + index / 2;
    return TilePoint{index % 2 == 0 ? base : base + tile_file::kSlotCount, 9};
  }
  static TilePoint point(uint32_t write) { return point_of_index(write % kPoints); }

  static Content content(uint32_t write) {
    if (write % 11 == 0) return Content{};
    const auto generation = static_cast<uint8_t>(1 + write % 250);
    return Content{write % 7 == 0 ? generation : static_cast<uint8_t>(generation + 1), generation};
  }
};

}  // namespace veltrin::mapping
