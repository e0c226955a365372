// Reading tiles for sending and ORing received coverage into the local
// tiles. A point where the map can hold no tile is skipped.
#include "mapping/sharing/streaming_coverage_tile_map_accessor.h"

#include <utility>

#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"
#include "geo/tiles/tile_source.h"
#include "mapping/sharing/tile_pixel_bytes.h"

namespace veltrin::mapping {
namespace {

// A clone of its own, or the map itself for kinds that have no clones.
std::shared_ptr<TileMap> own_clone(const std::shared_ptr<TileMap>& map) {
  if (!map) return nullptr;
  std::shared_ptr<TileMap> clone = std::dynamic_pointer_cast<TileMap>(map->clone());
  return clone ? clone : map;
}

}  // namespace

StreamingCoverageTileMapAccessor::StreamingCoverageTileMapAccessor(const std::shared_ptr<TileMap>& map,
                                                                   TileReceived on_received)
    : reader_(own_clone(map)), writer_(own_clone(map)), on_received_(std::move(on_received)) {
  if (!on_received_) on_received_ = [](const std::shared_ptr<Tile>&) {};
}

std::string StreamingCoverageTileMapAccessor::read(uint32_t x, uint32_t y) {
  if (!reader_) return std::string();
  const std::shared_ptr<Tile> tile = reader_->get_tile(TilePoint{x, y});
  if (!tile) return std::string();
  return tile_pixel_bytes(*tile->get_data());
}

void StreamingCoverageTileMapAccessor::write(uint32_t x, uint32_t y, uint32_t, const std::string& bytes) {
  if (!writer_) return;
  const std::shared_ptr<Tile> tile = writer_->get_tile(TilePoint{x, y});
  if (!tile) return;
  const std::shared_ptr<TileData> buffer = tile->begin_write();
  // A view of the received bytes, ORed over the shorter length.
  Segment received{0, static_cast<uint32_t>(bytes.size()), reinterpret_cast<uint8_t*>(const_cast<char*>(bytes.data())),
                   nullptr};
  buffer->merge(TileData(received, buffer->bits_per_pixel), nullptr);
  if (tile->end_write(buffer)) tile->merge();
  if (writer_->write_tile(tile)) on_received_(tile);
}

}  // namespace veltrin::mapping
