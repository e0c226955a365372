// The record's strip is painted into a scratch map; where its pixels meet
// pixels the planted map already holds, they are ORed into the overplanted
// map's buffers.
#include "mapping/drawing/process_overplanted.h"

#include <cstring>
#include <vector>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/tesselating_rasterizer.h"
#include "geo/tiles/memory_tile_map.h"
#include "geo/tiles/tile.h"
#include "mapping/drawing/planted_blocks.h"

namespace veltrin::mapping {
namespace {

// The bytes of the planted tile at point as drawn so far, or null when the
// map has no tile there; solid is the fill byte of a tile without bytes.
const uint8_t* planted_bytes(TileWriteCache& cache, TilePoint point, std::shared_ptr<TileData>& hold, uint8_t& solid) {
  TileWriteCache::Entry* entry = cache.lookup(point);
  if (entry == nullptr) return nullptr;
  hold = entry->value ? entry->value : entry->tile->get_data();
  if (hold->segment.data != nullptr) return hold->segment.data;
  uint32_t value = 0;
  if (!hold->is_solid(value)) return nullptr;
  solid = value != 0 ? 0xFF : 0x00;
  return &solid;
}

}  // namespace

ProcessOverplanted::ProcessOverplanted(PlantedBlocks& overplanted, PlantedBlocks& planted)
    : overplanted_(overplanted), planted_(planted), strips_(overplanted.map_->format.zoom) {}

void ProcessOverplanted::process(const PlantingLocation& record, int32_t /*correction_level*/) {
  const std::optional<CoverageStrip> strip = strips_.next(record, overplanted_.last_block_time_us);
  if (!strip) return;
  const TileMapFormat format = overplanted_.map_->format;
  const uint32_t length = tile_bytes(format.bits_per_pixel);
  auto scratch = std::make_shared<MemoryTileMap>(format);
  {
    auto scratch_cache = std::make_shared<TileWriteCache>(scratch, 4);
    make_tile_map_rasterizer(scratch_cache, false)
        ->draw_convex_polygon(std::vector<MapPoint>(strip->begin(), strip->end()), overplanted_.value_, nullptr, 0);
  }
  std::vector<TilePoint> points;
  scratch->list_tiles(points);
  bool overplanted_any = false;
  for (const TilePoint point : points) {
    const std::shared_ptr<TileData> painted = scratch->get_tile(point)->get_data();
    if (painted->segment.data == nullptr || painted->segment.length < length) continue;
    std::shared_ptr<TileData> planted_hold;
    uint8_t solid = 0;
    const uint8_t* planted = planted_bytes(planted_.tile_cache(), point, planted_hold, solid);
    if (planted == nullptr) continue;
    const bool planted_solid = planted == &solid;
    if (!planted_solid && planted_hold->segment.length < length) continue;
    std::shared_ptr<TileData> target;
    for (uint32_t i = 0; i < length; ++i) {
      const uint8_t both = painted->segment.data[i] & planted[planted_solid ? 0 : i];
      if (both == 0) continue;
      if (!target) {
        target = overplanted_.cache_->get_write_data(point);
        if (!target || target->segment.data == nullptr || target->segment.length < length) break;
      }
      target->segment.data[i] |= both;
      overplanted_any = true;
    }
  }
  if (overplanted_any && overplanted_.dirty_ != nullptr) {
    const GenericRectangle<MapPoint> bounds = strip_bounds(*strip);
    overplanted_.dirty_->include(bounds.min);
    overplanted_.dirty_->include(bounds.max);
  }
}

}  // namespace veltrin::mapping
