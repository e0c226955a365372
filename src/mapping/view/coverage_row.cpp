/*
 * Works out which kind each image column has on one map row. The constructor groups columns into
 * runs that share a tile, start sets the row and the ground kind, and each lay call then
 * overwrites the columns whose pixel matches. lay works in two passes, first collecting every
 * run's tile row into reads_, then applying them to kinds_, so start must come before the first
 * lay of a row.
 */
#include "mapping/view/coverage_row.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "geo/cache/tile_read_cache.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {
namespace {

constexpr std::size_t kCacheLine = 64;

// Gives kind to the columns [begin, end) whose pixel, read by pixel_at
// from a column's offset in its tile, is set (or unset).
template <typename PixelAt>
void lay_run(const uint32_t* columns, int8_t* kinds, std::size_t begin, std::size_t end, bool set, int8_t kind,
             PixelAt pixel_at) {
  for (std::size_t i = begin; i < end; ++i) {
    // Without a branch: which columns take it follows the map, not a pattern.
    const auto keep = static_cast<int8_t>(((pixel_at(columns[i] & 255u) != 0) == set) - 1);
    // A match makes keep 0, so kind is taken; otherwise keep is -1, all bits set, and the old kind
    // stays.
    kinds[i] = static_cast<int8_t>((kinds[i] & keep) | (kind & ~keep));
  }
}

// The same out of a copy of the tile row at depth Bits.
template <uint32_t Bits>
void lay_stored(const uint8_t* row, const uint32_t* columns, int8_t* kinds, std::size_t begin, std::size_t end,
                bool set, int8_t kind) {
  lay_run(columns, kinds, begin, end, set, kind, [row](uint32_t x) { return stored_tile_pixel<Bits>(row, x); });
}

}  // namespace

CoverageRow::CoverageRow(std::vector<uint32_t> columns) : columns_(std::move(columns)), kinds_(columns_.size()) {
  // Only neighbours are joined: columns 250, 255, 256, 300 give runs [0, 2) in tile 0 and [2, 4)
  // in tile 1.
  for (std::size_t begin = 0; begin < columns_.size();) {
    const uint32_t tile_x = columns_[begin] >> 8;
    std::size_t end = begin + 1;
    while (end < columns_.size() && columns_[end] >> 8 == tile_x) ++end;
    runs_.push_back(TileRun{begin, end, tile_x});
    begin = end;
  }
}

void CoverageRow::start(uint32_t map_y, uint32_t next_map_y, int8_t kind) {
  map_y_ = map_y;
  next_map_y_ = next_map_y;
  std::fill(kinds_.begin(), kinds_.end(), kind);
}

void CoverageRow::lay(TileReadCache& cache, bool set, int8_t kind) {
  const uint32_t bits = cache.format.bits_per_pixel;
  const uint32_t row_base = (map_y_ & 255u) * kTileSide;
  // Every tile's row is taken before any is read, without a reference to
  // its data, so that their loads from memory overlap.
  const std::size_t row_bytes = std::size_t{kTileSide / 8} * bits;
  // reads_ lives on between calls, so its row and pixel buffers can be reused without new
  // allocations.
  reads_.resize(runs_.size());
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    RunRead& read = reads_[r];
    const TileData* data = cache.current_data(TilePoint{runs_[r].tile_x, map_y_ >> 8});
    // A missing tile counts as value 0, so with set false its columns take kind.
    if (data == nullptr || data->solid) {
      read.source = RunRead::kValue;
      read.value = data != nullptr ? data->value : 0;
    } else if (holds_whole_tile(*data, bits)) {
      read.source = RunRead::kStored;
      read.row.resize(row_bytes);
      // row_base is a multiple of 256, so the division is exact: row 3 at 1 bit starts at byte 768
      // / 8 = 96.
      std::memcpy(read.row.data(), data->segment.data + row_base / 8 * bits, row_bytes);
      // The hint is only possible while the next row lies in this same tile.
      if (next_map_y_ >> 8 == map_y_ >> 8) {
        const uint8_t* next_row = data->segment.data + (next_map_y_ & 255u) * row_bytes;
        for (std::size_t at = 0; at < row_bytes; at += kCacheLine) __builtin_prefetch(next_row + at);
      }
    } else {
      read.source = RunRead::kPixels;
      read.pixels.resize(kTileSide);
      for (uint32_t x = 0; x < kTileSide; ++x) read.pixels[x] = read_tile_pixel(*data, row_base + x, bits);
    }
  }
  const uint32_t* columns = columns_.data();
  int8_t* kinds = kinds_.data();
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    const TileRun& run = runs_[r];
    const RunRead& read = reads_[r];
    const uint8_t* row = read.row.data();
    if (read.source == RunRead::kValue) {
      const uint32_t value = read.value;
      lay_run(columns, kinds, run.begin, run.end, set, kind, [value](uint32_t) { return value; });
    } else if (read.source == RunRead::kPixels) {
      const uint32_t* pixels = read.pixels.data();
      lay_run(columns, kinds, run.begin, run.end, set, kind, [pixels](uint32_t x) { return pixels[x]; });
    } else if (bits == 1) {
      lay_stored<1>(row, columns, kinds, run.begin, run.end, set, kind);
    } else if (bits == 8) {
      lay_stored<8>(row, columns, kinds, run.begin, run.end, set, kind);
    } else if (bits == 16) {
      lay_stored<16>(row, columns, kinds, run.begin, run.end, set, kind);
    } else {
      // Any depth other than 1, 8 or 16 is read as 32 bits.
      lay_stored<32>(row, columns, kinds, run.begin, run.end, set, kind);
    }
  }
}

}  // namespace veltrin::mapping
