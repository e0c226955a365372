#include "mapping/maps/build_checked_tile_map.h"

#include <algorithm>

#include "geo/tiles/tile.h"

namespace veltrin::mapping {

BuildCheckedTileMap::BuildCheckedTileMap(std::shared_ptr<TileMap> inner, std::function<bool(TilePoint)> stop)
    : TileMap(inner->format), inner_(std::move(inner)), stop_(std::move(stop)) {}

bool BuildCheckedTileMap::stop_asked(TilePoint point) {
  if (!stopped_ && stop_ && stop_(point)) stopped_ = true;
  return stopped_;
}

std::shared_ptr<Tile> BuildCheckedTileMap::get_tile(TilePoint point) {
  if (stop_asked(point)) return nullptr;
  std::shared_ptr<Tile> tile = inner_->get_tile(point);
  if (tile) {
    if (std::find(outstanding_.begin(), outstanding_.end(), point) == outstanding_.end()) outstanding_.push_back(point);
  } else {
    ++lost_;
  }
  return tile;
}

bool BuildCheckedTileMap::write_tile(const std::shared_ptr<Tile>& tile) {
  if (!inner_->write_tile(tile)) {
    ++lost_;
    return false;
  }
  std::erase(outstanding_, tile->point());
  return true;
}

bool BuildCheckedTileMap::store_uniform(TilePoint point, uint32_t value) {
  return !stop_asked(point) && inner_->store_uniform(point, value);
}

}  // namespace veltrin::mapping
