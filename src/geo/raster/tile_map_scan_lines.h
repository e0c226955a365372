// Paints horizontal runs of map pixels across the tiles of a tile map,
// through the map's write cache. With trim_cache_after_draw the cache keeps,
// after each drawing call, only the tiles that call touched; with
// stop_at_missing_tile the first tile the cache cannot supply ends the
// painting, as a map that cannot hold its drawing is no use.
#pragma once

#include <cstdint>
#include <memory>

namespace veltrin::mapping {

class TileWriteCache;

struct TileMapScanLines {
  // Paints x_begin <= x < x_end of row y in every tile the run crosses; a
  // tile the cache cannot supply is skipped.
  void fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value);
  bool stopped() const { return stop_at_missing_tile && missed_tile; }
  // Around each drawing call: marks, then evicts what the call left untouched.
  void begin_draw() const;
  void end_draw() const;
  // Writes every cached tile back; the tiles stay cached.
  void end_batch() const;

  std::shared_ptr<TileWriteCache> cache;
  bool trim_cache_after_draw = false;
  bool stop_at_missing_tile = false;
  bool missed_tile = false;
};

}  // namespace veltrin::mapping
