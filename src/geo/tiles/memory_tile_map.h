// Tile maps in memory only. MemoryTileMap keeps every tile it handed out
// until it is destroyed; WeakMemoryTileMap hands out tiles that live only as
// long as their users and keeps no record of them. Both are made with
// make_shared; neither stores anything on write_tile.
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "geo/tiles/tile_source.h"
#include "geo/tiles/weak_tile_registry.h"

namespace veltrin::mapping {

class MemoryTileMap : public TileMap, public std::enable_shared_from_this<MemoryTileMap> {
 public:
  explicit MemoryTileMap(const TileMapFormat& map_format);

  // The tile of point, made zero-filled on first use.
  std::shared_ptr<Tile> get_tile(TilePoint point) override;
  std::shared_ptr<TileSource> clone() override { return nullptr; }
  bool write_tile(const std::shared_ptr<Tile>&) override { return true; }
  void list_tiles(std::vector<TilePoint>& points) override;
  TileExtents extents() override;
  void include_point(TilePoint point) override;
  uint32_t tile_count() override;
  uint32_t data_tile_count() override { return tile_count(); }

 private:
  std::unordered_map<TilePoint, std::shared_ptr<Tile>, TilePointHash> tiles_;
  TileExtents extents_;
  std::mutex lock_;
};

class WeakMemoryTileMap : public TileMap {
 public:
  explicit WeakMemoryTileMap(const TileMapFormat& map_format);

  // The live tile of point, or a new zero-filled one.
  std::shared_ptr<Tile> get_tile(TilePoint point) override;
  std::shared_ptr<TileSource> clone() override { return nullptr; }
  bool write_tile(const std::shared_ptr<Tile>&) override { return true; }
  void list_tiles(std::vector<TilePoint>&) override {}
  TileExtents extents() override { return TileExtents{}; }
  void include_point(TilePoint) override {}
  uint32_t tile_count() override { return 0; }
  uint32_t data_tile_count() override { return 0; }

 private:
  WeakTileRegistry tile_set_;
};

}  // namespace veltrin::mapping
