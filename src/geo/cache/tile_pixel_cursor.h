// The pixels of one walk over a read cache, such as a run along a map row
// or a look-ahead along the travel direction: the tile under the walk is
// looked up only when the walk enters another tile, and pixels are read
// from its data directly. A cursor holds the data of its tile: make one for
// each walk, between other uses of the cache.
#pragma once

#include <cstdint>
#include <memory>

#include "geo/cache/tile_read_cache.h"
#include "geo/map_point.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {

class TilePixelCursor {
 public:
  explicit TilePixelCursor(TileReadCache& cache) : cache_(cache), bits_(cache.format.bits_per_pixel) {}

  // The pixel at point read at the map's depth, as tile_map_get_pixel reads
  // it; 0 where there is no tile.
  uint32_t pixel(MapPoint point) {
    const TilePoint tile = to_tile_point(point);
    if (!holds_tile_ || !(tile == tile_)) take(tile);
    if (data_ == nullptr) return 0;
    if (data_->solid) return data_->value;
    return read_tile_pixel(*data_, (point.y & 255u) * kTileSide + (point.x & 255u), bits_);
  }

 private:
  void take(TilePoint tile) {
    holds_tile_ = true;
    tile_ = tile;
    data_ = cache_.get_data(tile);
  }

  TileReadCache& cache_;
  uint32_t bits_;
  bool holds_tile_ = false;
  TilePoint tile_{};
  std::shared_ptr<TileData> data_;
};

}  // namespace veltrin::mapping
