// A tile cache for reading: each entry shares the tile's current pixels.
// Answers single pixels at map points and the most frequent value of a map
// rectangle. An entry whose solid data a writer has replaced since takes the
// tile's data again when it is read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geo/cache/tile_cache.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {

class TileReadCache : public TileCache<std::shared_ptr<TileData>> {
 public:
  TileReadCache(int32_t capacity, std::shared_ptr<TileSource> source);

  // The pixels of the tile at point, or null when the source has none.
  std::shared_ptr<TileData> get_data(TilePoint point);
  // The same without taking a reference: valid until the next call on the cache.
  const TileData* current_data(TilePoint point);
  // The pixel at point read at the map's depth; 0 where there is no tile.
  uint32_t tile_map_get_pixel(MapPoint point);
  // The most frequent value of [corner.x, far_corner.x) x [corner.y,
  // far_corner.y); stops once one value holds a strict majority. Ties keep
  // the value that reached the count first; an empty rectangle gives 0.
  uint32_t dominant_value(MapPoint corner, MapPoint far_corner);
  // A cache of the same capacity and on-evict callback over the source's
  // clone; null when the source has no clone.
  std::shared_ptr<TileSource> clone() override;

 private:
  struct Tally {
    uint32_t value;
    uint64_t count;
  };

  // The entry of point with the tile's current data, or null.
  Entry* current_entry(TilePoint point);
  // Adds count to value's tally; true once value holds more than half.
  bool count_value(uint32_t value, uint64_t count, uint64_t half);
  // Counts the pixels of [start_x, end_x) x [start_y, end_y), inside one
  // tile whose data holds the whole tile at bits; true once one value holds
  // more than half.
  bool count_stored(const TileData& data, uint32_t bits, uint64_t start_x, uint64_t end_x, uint64_t start_y,
                    uint64_t end_y, uint64_t half);
  template <uint32_t Bits>
  bool count_stored_at(const uint8_t* bytes, uint64_t start_x, uint64_t end_x, uint64_t start_y, uint64_t end_y,
                       uint64_t half);

  std::vector<Tally> tally_;
  uint32_t leading_value_ = 0;
  uint64_t leading_count_ = 0;
};

}  // namespace veltrin::mapping
