// The tile map a prescription or plantable map is drawn through while it is
// built: it forwards to the map's file and remembers whether every tile the
// drawing touched reached it, so that a map the file could not hold whole
// (its tile table full, a write failed) is never used. It also ends a
// drawing asked to stop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

class BuildCheckedTileMap final : public TileMap {
 public:
  // inner must not be null; stop, when given, is asked before each tile is
  // fetched, with its point, and once it answers true no tile is supplied any
  // more.
  explicit BuildCheckedTileMap(std::shared_ptr<TileMap> inner, std::function<bool(TilePoint)> stop = {});

  // A tile the inner map cannot supply is remembered as lost; none once
  // stopped.
  std::shared_ptr<Tile> get_tile(TilePoint point) override;
  // Never cloned: the build draws through one handle.
  std::shared_ptr<TileSource> clone() override { return nullptr; }
  // A tile the inner map does not store is remembered as lost.
  bool write_tile(const std::shared_ptr<Tile>& tile) override;
  // None once stopped.
  bool store_uniform(TilePoint point, uint32_t value) override;
  void list_tiles(std::vector<TilePoint>& points) override { inner_->list_tiles(points); }
  TileExtents extents() override { return inner_->extents(); }
  void include_point(TilePoint point) override { inner_->include_point(point); }
  uint32_t tile_count() override { return inner_->tile_count(); }
  uint32_t data_tile_count() override { return inner_->data_tile_count(); }

  // True once every tile handed out was stored again after its last hand-out
  // and none was lost.
  bool complete() const { return lost_ == 0 && outstanding_.empty(); }
  uint32_t lost_tiles() const { return lost_; }
  bool stopped() const { return stopped_; }

 private:
  // Whether the drawing is to stop before the tile at point (asked until it
  // says so, then for good).
  bool stop_asked(TilePoint point);

  std::shared_ptr<TileMap> inner_;
  std::function<bool(TilePoint)> stop_;
  // Few: a drawing holds no more tiles than its cache.
  std::vector<TilePoint> outstanding_;
  uint32_t lost_ = 0;
  bool stopped_ = false;
};

}  // namespace veltrin::mapping
