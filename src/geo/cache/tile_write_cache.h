// A tile cache for painting: each entry holds a pixel buffer checked out of
// its tile. An evicted entry is checked back in and its tile handed to the
// writer, by default the map's write_tile. Destroying the cache checks every
// buffer back in but calls no writer: call flush first to store the tiles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "geo/cache/tile_cache.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {

class TileWriteCache : public TileCache<std::shared_ptr<TileData>> {
 public:
  using Writer = std::function<void(const std::shared_ptr<TileMap>&, const std::shared_ptr<Tile>&)>;

  // map must not be null.
  TileWriteCache(std::shared_ptr<TileMap> map, int32_t capacity);
  ~TileWriteCache() override;

  // The writable pixels of the tile at point, checked out anew when the
  // entry was written back; null when the map has no tile there.
  std::shared_ptr<TileData> get_write_data(TilePoint point);
  // Checks the entry's buffer back in and merges; false while another
  // writer still holds a buffer of the tile.
  bool write_back(Entry& entry);
  // Writes back every entry, oldest first; all stay cached.
  void write_back_all();
  void set_writer(Writer writer) { writer_ = std::move(writer); }
  // A cache of the same capacity and writer over the map's clone; null when
  // the map has no clone.
  std::shared_ptr<TileSource> clone() override;

 private:
  std::shared_ptr<TileMap> map_;
  Writer writer_;
};

}  // namespace veltrin::mapping
