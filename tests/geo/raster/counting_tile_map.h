// A tile map for the cache and rasterizer tests: tiles from a memory map,
// with points that have no tile, points that hold a solid tile, a clone over
// the same tiles, stores of uniform tiles when told to take them, and counts
// of what was asked of it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"

namespace veltrin::mapping::testing {

// Row by row, then column.
struct TilePointLess {
  bool operator()(const TilePoint& a, const TilePoint& b) const { return a.y != b.y ? a.y < b.y : a.x < b.x; }
};

class CountingTileMap : public TileMap {
 public:
  struct Record {
    std::set<TilePoint, TilePointLess> absent;
    std::map<TilePoint, uint32_t, TilePointLess> solid;
    std::vector<TilePoint> asked;
    std::vector<TilePoint> written;
    // Whether store_uniform stores (as a solid tile), and what it stored.
    bool stores_uniform = false;
    std::vector<TilePoint> uniform;
  };

  explicit CountingTileMap(const TileMapFormat& map_format, bool cloneable = true)
      : CountingTileMap(std::make_shared<MemoryTileMap>(map_format), std::make_shared<Record>(), cloneable) {}
  CountingTileMap(std::shared_ptr<MemoryTileMap> inner, std::shared_ptr<Record> record, bool cloneable)
      : TileMap(inner->format), inner_(std::move(inner)), record_(std::move(record)), cloneable_(cloneable) {}

  std::shared_ptr<Tile> get_tile(TilePoint point) override {
    record_->asked.push_back(point);
    if (record_->absent.count(point) != 0) return nullptr;
    const auto solid = record_->solid.find(point);
    if (solid != record_->solid.end()) {
      return std::make_shared<Tile>(Tile::BeginWriteCallback{}, point, solid->second, tile_bytes(format.bits_per_pixel),
                                    format.bits_per_pixel);
    }
    return inner_->get_tile(point);
  }
  std::shared_ptr<TileSource> clone() override {
    if (!cloneable_) return nullptr;
    return std::make_shared<CountingTileMap>(inner_, record_, cloneable_);
  }
  bool write_tile(const std::shared_ptr<Tile>& tile) override {
    record_->written.push_back(tile->point());
    return true;
  }
  bool store_uniform(TilePoint point, uint32_t value) override {
    if (!record_->stores_uniform) return false;
    record_->uniform.push_back(point);
    record_->solid[point] = value;
    return true;
  }
  void list_tiles(std::vector<TilePoint>& points) override { inner_->list_tiles(points); }
  TileExtents extents() override { return inner_->extents(); }
  void include_point(TilePoint point) override { inner_->include_point(point); }
  uint32_t tile_count() override { return inner_->tile_count(); }
  uint32_t data_tile_count() override { return inner_->data_tile_count(); }

  Record& record() { return *record_; }
  MemoryTileMap& inner() { return *inner_; }

 private:
  std::shared_ptr<MemoryTileMap> inner_;
  std::shared_ptr<Record> record_;
  bool cloneable_;
};

}  // namespace veltrin::mapping::testing
