// Memory tile maps. A MemoryTileMap tile grows the map's extents when drawn
// into, through a weak reference: a tile kept after its map is gone draws
// on without it.
#include "geo/tiles/memory_tile_map.h"

#include "geo/tiles/tile.h"

namespace veltrin::mapping {

// Serves tiles by point from memory in two ways. MemoryTileMap owns its tiles in a hash map, with
// one lock guarding that map and the extents; the extents grow when a tile is made and again at
// the start of each write to it. WeakMemoryTileMap passes the lookup to its registry and gives it
// the code that makes and deletes a tile.
MemoryTileMap::MemoryTileMap(const TileMapFormat& map_format) : TileMap(map_format) {}

std::shared_ptr<Tile> MemoryTileMap::get_tile(TilePoint point) {
  std::lock_guard<std::mutex> hold(lock_);
  std::shared_ptr<Tile>& tile = tiles_[point];
  if (!tile) {
    // A shared pointer here would close a cycle from map to tile to callback and back, and neither
    // would be freed. The callback takes lock_, so it must not run inside this method, which holds
    // it.
    std::weak_ptr<MemoryTileMap> map = weak_from_this();
    auto widen = [map](Tile& drawn) {
      if (std::shared_ptr<MemoryTileMap> alive = map.lock()) alive->include_point(drawn.point());
    };
    tile = std::make_shared<Tile>(widen, point, make_segment(tile_bytes(format.bits_per_pixel)), format.bits_per_pixel);
    extents_.include(point);
  }
  return tile;
}

void MemoryTileMap::list_tiles(std::vector<TilePoint>& points) {
  std::lock_guard<std::mutex> hold(lock_);
  points.reserve(points.size() + tiles_.size());
  for (const auto& entry : tiles_) points.push_back(entry.first);
}

TileExtents MemoryTileMap::extents() {
  std::lock_guard<std::mutex> hold(lock_);
  return extents_;
}

void MemoryTileMap::include_point(TilePoint point) {
  std::lock_guard<std::mutex> hold(lock_);
  extents_.include(point);
}

uint32_t MemoryTileMap::tile_count() {
  std::lock_guard<std::mutex> hold(lock_);
  return static_cast<uint32_t>(tiles_.size());
}

WeakMemoryTileMap::WeakMemoryTileMap(const TileMapFormat& map_format)
    : TileMap(map_format), tile_set_([](Tile* tile) { delete tile; }) {}

std::shared_ptr<Tile> WeakMemoryTileMap::get_tile(TilePoint point) {
  const uint32_t bits = format.bits_per_pixel;
  return tile_set_.get(point, [bits](TilePoint at) {
    return new Tile(Tile::BeginWriteCallback{}, at, make_segment(tile_bytes(bits)), bits);
  });
}

}  // namespace veltrin::mapping
