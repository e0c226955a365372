// Queues the runs of a drawing call, orders them by tile row (keeping their
// order within a row), then paints each tile row tile by tile with an image
// target over each tile's pixels; the cache is asked once per tile per
// tile row.
#include "geo/raster/tile_map_scan_lines.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "geo/cache/tile_write_cache.h"
#include "geo/raster/image_scan_lines.h"

namespace veltrin::mapping {
namespace {

// Runs queued at most before they are painted, whatever the drawing.
constexpr std::size_t kQueuedRunLimit = std::size_t{1} << 16;
// Tile rows a queue may span to be ordered by counting.
constexpr uint32_t kCountedTileRows = 1u << 16;

uint32_t tile_row_of(uint32_t y) { return y >> 8; }
uint32_t first_column(uint32_t x_begin) { return x_begin >> 8; }
uint32_t last_column(uint32_t x_end) { return (x_end - 1) >> 8; }

// The tile columns first to last whose every pixel a tile row's runs paint,
// all with one value: any when each pixel row's runs join into one stretch.
struct WholeTiles {
  bool any = false;
  uint32_t first = 0;
  uint32_t last = 0;
  uint32_t value = 0;
};

WholeTiles whole_tiles(const auto* runs, std::size_t count) {
  struct Stretch {
    uint32_t begin = 0;
    uint32_t end = 0;
    bool used = false;
  };
  std::array<Stretch, kTileSide> rows{};
  for (std::size_t i = 0; i < count; ++i) {
    const auto& run = runs[i];
    if (run.value != runs[0].value) return {};
    Stretch& row = rows[run.y & 255u];
    if (!row.used) {
      row = Stretch{run.x_begin, run.x_end, true};
    } else if (run.x_begin <= row.end && run.x_end >= row.begin) {
      row.begin = std::min(row.begin, run.x_begin);
      row.end = std::max(row.end, run.x_end);
    } else {
      return {};  // two stretches in one pixel row
    }
  }
  uint32_t first = 0;
  uint32_t last = UINT32_MAX;
  for (const Stretch& row : rows) {
    if (!row.used) return {};
    // The columns whose whole pixel row this stretch paints.
    const uint32_t whole_begin = (row.begin + 255u) >> 8;
    const uint32_t whole_end = row.end >> 8;
    if (whole_end <= whole_begin) return {};
    first = std::max(first, whole_begin);
    last = std::min(last, whole_end - 1);
  }
  if (first > last) return {};
  return WholeTiles{true, first, last, runs[0].value};
}

}  // namespace

void TileMapScanLines::fill_span(uint32_t x_begin, uint32_t x_end, uint32_t y, uint32_t value) {
  if (x_begin >= x_end || stopped()) return;
  if (queued_.size() >= kQueuedRunLimit) paint_queued();
  queued_.push_back(Run{x_begin, x_end, y, value});
}

void TileMapScanLines::paint_queued() {
  if (queued_.empty()) return;
  uint32_t low = UINT32_MAX;
  uint32_t high = 0;
  bool ordered = true;
  for (std::size_t i = 0; i < queued_.size(); ++i) {
    const uint32_t row = tile_row_of(queued_[i].y);
    low = std::min(low, row);
    high = std::max(high, row);
    ordered = ordered && (i == 0 || tile_row_of(queued_[i - 1].y) <= row);
  }
  const std::vector<Run>* runs = &queued_;
  if (!ordered) {
    // Stable: within a tile row the runs keep their order, so a later run
    // still paints over an earlier one.
    sorted_.resize(queued_.size());
    if (high - low < kCountedTileRows) {
      std::vector<std::size_t> starts(high - low + 2, 0);
      for (const Run& run : queued_) ++starts[tile_row_of(run.y) - low + 1];
      for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
      for (const Run& run : queued_) sorted_[starts[tile_row_of(run.y) - low]++] = run;
    } else {
      sorted_ = queued_;
      std::stable_sort(sorted_.begin(), sorted_.end(),
                       [](const Run& a, const Run& b) { return tile_row_of(a.y) < tile_row_of(b.y); });
    }
    runs = &sorted_;
  }
  for (std::size_t begin = 0; begin < runs->size() && !stopped();) {
    std::size_t end = begin + 1;
    while (end < runs->size() && tile_row_of((*runs)[end].y) == tile_row_of((*runs)[begin].y)) ++end;
    paint_tile_row(runs->data() + begin, end - begin);
    begin = end;
  }
  queued_.clear();
}

void TileMapScanLines::paint_tile_row(const Run* runs, std::size_t count) {
  const uint32_t bits = cache->format.bits_per_pixel;
  const uint32_t tile_row = tile_row_of(runs[0].y);
  uint32_t column = UINT32_MAX;
  uint32_t farthest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    column = std::min(column, first_column(runs[i].x_begin));
    farthest = std::max(farthest, last_column(runs[i].x_end));
  }
  const WholeTiles whole = whole_tiles(runs, count);
  // Column by column, only those some run reaches.
  while (column != UINT32_MAX && !stopped()) {
    if (whole.any && column >= whole.first && column <= whole.last) {
      if (!cache->fill_tile(TilePoint{column, tile_row}, whole.value)) missed_tile = true;
      // The run reaching farthest reaches every column up to it from here.
      column = column < farthest ? column + 1 : UINT32_MAX;
      continue;
    }
    const std::shared_ptr<TileData> data = cache->get_write_data(TilePoint{column, tile_row});
    if (!data) missed_tile = true;
    // A buffer shorter than a tile at the map's depth is not painted.
    const bool paintable = data && data->segment.data != nullptr && data->segment.length >= tile_bytes(bits);
    uint32_t next = UINT32_MAX;
    for (std::size_t i = 0; i < count; ++i) {
      const Run& run = runs[i];
      const uint32_t first = first_column(run.x_begin);
      const uint32_t last = last_column(run.x_end);
      if (first > column) {
        next = std::min(next, first);
        continue;
      }
      if (last < column) continue;
      if (last > column) next = std::min(next, column + 1);
      if (!paintable) continue;
      const uint32_t local_begin = column == first ? (run.x_begin & 255u) : 0;
      const uint32_t local_end = column == last ? ((run.x_end - 1) & 255u) + 1 : kTileSide;
      ImageScanLines{data->segment.data, kTileSide, bits}.fill_span(local_begin, local_end, run.y & 255u, run.value);
    }
    column = next;
  }
}

void TileMapScanLines::begin_draw() const {
  if (trim_cache_after_draw) cache->set_mark();
}

void TileMapScanLines::end_draw() {
  paint_queued();
  if (trim_cache_after_draw) cache->evict_before_mark();
}

void TileMapScanLines::end_batch() {
  paint_queued();
  cache->write_back_all();
}

}  // namespace veltrin::mapping
