// The tile map a prescription or plantable map is drawn through while it is
// built: it forwards to the map's file and remembers whether every tile the
// drawing touched reached it, so that a map the file could not hold whole
// (its tile table full, a write failed) is never used.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

class BuildCheckedTileMap final : public TileMap {
 public:
  // inner must not be null.
  explicit BuildCheckedTileMap(std::shared_ptr<TileMap> inner);

  // A tile the inner map cannot supply is remembered as lost.
  std::shared_ptr<Tile> get_tile(TilePoint point) override;
  // Never cloned: the build draws through one handle.
  std::shared_ptr<TileSource> clone() override { return nullptr; }
  // A tile the inner map does not store is remembered as lost.
  bool write_tile(const std::shared_ptr<Tile>& tile) override;
  void list_tiles(std::vector<TilePoint>& points) override { inner_->list_tiles(points); }
  TileExtents extents() override { return inner_->extents(); }
  void include_point(TilePoint point) override { inner_->include_point(point); }
  uint32_t tile_count() override { return inner_->tile_count(); }
  uint32_t data_tile_count() override { return inner_->data_tile_count(); }

  // True once every tile handed out was stored again after its last hand-out
  // and none was lost.
  bool complete() const { return lost_ == 0 && outstanding_.empty(); }
  uint32_t lost_tiles() const { return lost_; }

 private:
  struct PointLess {
    bool operator()(const TilePoint& a, const TilePoint& b) const {
      return std::pair(a.y, a.x) < std::pair(b.y, b.x);
    }
  };

  std::shared_ptr<TileMap> inner_;
  std::set<TilePoint, PointLess> outstanding_;
  uint32_t lost_ = 0;
};

}  // namespace veltrin::mapping
