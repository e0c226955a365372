// Splits a run by tile column and paints each tile's share with an image target
// over the tile's pixels; the cache is asked once per tile per run.
#include "geo/raster/tile_map_scan_lines.h"

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/image_scan_lines.h"

namespace veltrin::mapping {

void TileMapScanLines::fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value) {
  if (x_begin >= x_end || stopped()) return;
  const uint32_t bits = cache->format.bits_per_pixel;
  const uint32_t row = y & 255u;
  const uint32_t tile_row = y >> 8;
  const uint32_t first_column = x_begin >> 8;
  const uint32_t last_column = (x_end - 1) >> 8;
  for (uint32_t column = first_column; column <= last_column; ++column) {
    const uint32_t local_begin = column == first_column ? (x_begin & 255u) : 0;
    const uint32_t local_end = column == last_column ? ((x_end - 1) & 255u) + 1 : kTileSide;
    const std::shared_ptr<TileData> data = cache->get_write_data(TilePoint{column, tile_row});
    if (!data) {
      missed_tile = true;
      if (stopped()) return;
      continue;
    }
    // A buffer shorter than a tile at the map's depth is not painted.
    if (data->segment.data == nullptr || data->segment.length < tile_bytes(bits)) continue;
    ImageScanLines{data->segment.data, kTileSide, bits}.fill_span(local_begin, local_end, row, value);
  }
}

void TileMapScanLines::begin_draw() const {
  if (trim_cache_after_draw) cache->set_mark();
}

void TileMapScanLines::end_draw() const {
  if (trim_cache_after_draw) cache->evict_before_mark();
}

void TileMapScanLines::end_batch() const { cache->write_back_all(); }

}  // namespace veltrin::mapping
