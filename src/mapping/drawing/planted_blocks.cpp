// Strips painted with the blocks' value through a cache of their own.
#include "mapping/drawing/planted_blocks.h"

#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/tiles/tile_source.h"
#include "mapping/drawing/planting_location.h"

namespace veltrin::mapping {

PlantedBlocks::PlantedBlocks(std::shared_ptr<TileMap> map, std::shared_ptr<TileMap> /*cloud_map*/, uint32_t value,
                             GenericRectangle<MapPoint>* dirty, bool /*planted_layer*/, bool /*shares_coverage*/,
                             bool /*draws_pass_lines*/, LineBetweenPassesRenderer* /*renderer1*/,
                             LineBetweenPassesRenderer* /*renderer2*/)
    : map_(std::move(map)),
      value_(value),
      dirty_(dirty),
      cache_(std::make_shared<TileWriteCache>(map_, kCacheTiles)),
      rasterizer_(make_tile_map_rasterizer(cache_, false)),
      strips_(map_->format.zoom) {}

PlantedBlocks::~PlantedBlocks() = default;

void PlantedBlocks::process(const PlantingLocation& record, int32_t /*correction_level*/) {
  const std::optional<CoverageStrip> strip = strips_.next(record, last_block_time_us);
  if (strip) paint(*strip);
}

void PlantedBlocks::paint(const CoverageStrip& strip) {
  rasterizer_->draw_convex_polygon(std::vector<MapPoint>(strip.begin(), strip.end()), value_, nullptr, 0);
  if (dirty_ == nullptr) return;
  const GenericRectangle<MapPoint> bounds = strip_bounds(strip);
  dirty_->include(bounds.min);
  dirty_->include(bounds.max);
}

void PlantedBlocks::reset() { strips_.reset(); }

TileWriteCache& PlantedBlocks::tile_cache() { return *cache_; }

}  // namespace veltrin::mapping
