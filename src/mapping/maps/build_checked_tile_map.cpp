#include "mapping/maps/build_checked_tile_map.h"

#include "geo/tiles/tile.h"

namespace veltrin::mapping {

BuildCheckedTileMap::BuildCheckedTileMap(std::shared_ptr<TileMap> inner)
    : TileMap(inner->format), inner_(std::move(inner)) {}

std::shared_ptr<Tile> BuildCheckedTileMap::get_tile(TilePoint point) {
  std::shared_ptr<Tile> tile = inner_->get_tile(point);
  if (tile) {
    outstanding_.insert(point);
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
  outstanding_.erase(tile->point());
  return true;
}

}  // namespace veltrin::mapping
