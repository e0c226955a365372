// Draws planting records into a coverage tile map: each record paints the
// strip of the planting width from the previous record of its block,
// through a tile write cache of its own, and grows a dirty rectangle by it.
#pragma once

#include <cstdint>
#include <memory>

#include "geo/map_point.h"
#include "mapping/drawing/coverage_strip.h"

namespace veltrin::mapping {

class LineBetweenPassesRenderer;
class TileMap;
class TileWriteCache;
struct PlantingLocation;
template <typename P>
class Rasterizer;

class PlantedBlocks {
 public:
  // dirty may be null. The three flags and the cloud map are set for the
  // planted layer and clear or null for the overplanted one; the renderers
  // may be null. The strip drawing here is the same for both layers.
  PlantedBlocks(std::shared_ptr<TileMap> map, std::shared_ptr<TileMap> cloud_map, uint32_t value,
                GenericRectangle<MapPoint>* dirty, bool planted_layer, bool shares_coverage, bool draws_pass_lines,
                LineBetweenPassesRenderer* renderer1, LineBetweenPassesRenderer* renderer2);
  ~PlantedBlocks();
  PlantedBlocks(const PlantedBlocks&) = delete;
  PlantedBlocks& operator=(const PlantedBlocks&) = delete;

  void process(const PlantingLocation& record, int32_t correction_level);
  // Forgets the previous record: the next one starts a new block.
  void reset();
  TileWriteCache& tile_cache();

  float target_seed_spacing = 0.0f;
  float pass_closure_factor = 1.5f;
  int64_t last_block_time_us = 0;

  static constexpr int32_t kCacheTiles = 16;

 private:
  friend class ProcessOverplanted;

  // Paints the strip and grows the dirty rectangle.
  void paint(const CoverageStrip& strip);

  std::shared_ptr<TileMap> map_;
  uint32_t value_;
  GenericRectangle<MapPoint>* dirty_;
  std::shared_ptr<TileWriteCache> cache_;
  std::shared_ptr<Rasterizer<MapPoint>> rasterizer_;
  CoverageStripTracker strips_;
};

}  // namespace veltrin::mapping
