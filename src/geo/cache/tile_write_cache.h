// A tile cache for painting: each entry holds a pixel buffer checked out of
// its tile. An evicted entry is checked back in and its tile handed to the
// writer, by default the map's write_tile. Destroying the cache checks every
// buffer back in but calls no writer: call flush first to store the tiles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
  // Every pixel of the tile at point becomes value: stored by the map at
  // once when the tile is not cached and the map can (TileMap::store_uniform)
  // and no change callback is set, else filled in the cached buffer. False
  // when the map has no tile there.
  bool fill_tile(TilePoint point, uint32_t value);
  // Checks the entry's buffer back in and merges; false while another
  // writer still holds a buffer of the tile.
  bool write_back(Entry& entry);
  // Writes back every entry, oldest first; all stay cached.
  void write_back_all();
  void set_writer(Writer writer) { writer_ = std::move(writer); }
  // Called with an entry's tile the first time its buffer is handed out
  // after the tile entered the cache or was written back.
  void set_change_callback(TileCallback callback) { change_callback_ = std::move(callback); }
  // Writes the oldest entry back, hands its tile to the writer and drops it;
  // nothing when the cache is empty.
  void give_up_oldest() { evict_oldest_if_any(); }
  // Gives up every entry, oldest first.
  void give_up_all() { flush(); }
  // A cache of the same capacity and writer over the map's clone; null when
  // the map has no clone.
  std::shared_ptr<TileSource> clone() override;

 private:
  std::shared_ptr<TileMap> map_;
  Writer writer_;
  TileCallback change_callback_;
  // Tiles whose change was announced since they entered or were written back.
  std::vector<const Tile*> announced_;
};

}  // namespace veltrin::mapping
