// Paints horizontal runs of map pixels across the tiles of a tile map,
// through the map's write cache. The runs of a drawing call are queued and
// painted when it ends, one tile row after another and in each tile by
// tile, so that each tile is fetched once for all the runs of the call that
// reach it: a run wider than the cache holds does not evict, one pixel row
// after another, the tiles the next row needs, and the triangles of one
// polygon finish a tile together. A tile the queued runs paint whole with
// one value is filled at once. With trim_cache_after_draw the cache keeps,
// after each drawing call, only the tiles that call touched; with
// stop_at_missing_tile the first tile the cache cannot supply ends the
// painting, as a map that cannot hold its drawing is no use.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace veltrin::mapping {

class TileWriteCache;

class TileMapScanLines {
 public:
  explicit TileMapScanLines(std::shared_ptr<TileWriteCache> write_cache, bool trim = false, bool stop = false)
      : cache(std::move(write_cache)), trim_cache_after_draw(trim), stop_at_missing_tile(stop) {}

  // Paints x_begin <= x < x_end of row y in every tile the run crosses, by
  // the end of the drawing call at the latest; a tile the cache cannot
  // supply is skipped.
  void fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value);
  bool stopped() const { return stop_at_missing_tile && missed_tile; }
  // Around each drawing call: marks; then paints the queued runs and evicts
  // what the call left untouched.
  void begin_draw() const;
  void end_draw();
  // Writes every cached tile back; the tiles stay cached.
  void end_batch();

  std::shared_ptr<TileWriteCache> cache;
  bool trim_cache_after_draw;
  bool stop_at_missing_tile;
  bool missed_tile = false;

 private:
  struct Run {
    uint32_t x_begin;
    uint32_t x_end;
    uint32_t y;
    uint32_t value;
  };

  // Paints the queued runs, each tile row's in turn.
  void paint_queued();
  // Paints the runs of one tile row, each tile's in the order they came.
  void paint_tile_row(const Run* runs, std::size_t count);

  std::vector<Run> queued_;
  std::vector<Run> sorted_;  // the queue by tile row, reused
};

}  // namespace veltrin::mapping
