// The coverage of one image row, laid layer by layer from the lowest the
// composer ranks to the highest, each over the ones before. The columns
// under each tile are found once for all rows, and a tile under them is
// looked up once per layer and row and read directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrin::mapping {

class TileReadCache;

class CoverageRow {
 public:
  // columns: the map x of each image column.
  explicit CoverageRow(std::vector<uint32_t> columns);

  // Gives every column kind (the ground under every layer), on map row
  // map_y; the tile rows of next_map_y, the next row to lay, are asked of
  // memory ahead.
  void start(uint32_t map_y, uint32_t next_map_y, int8_t kind);
  // Gives kind to each column whose pixel in cache is set, or unset when
  // set is false (a column without a tile reads 0).
  void lay(TileReadCache& cache, bool set, int8_t kind);

  int8_t kind(std::size_t column) const { return kinds_[column]; }

 private:
  // Columns [begin, end) lie in tile column tile_x.
  struct TileRun {
    std::size_t begin;
    std::size_t end;
    uint32_t tile_x;
  };

  // One run's tile row: one value (0 without a tile, a solid tile's), the
  // row's bytes when the tile holds them all, else its pixels read one by one.
  struct RunRead {
    enum Source { kValue, kStored, kPixels };
    Source source = kValue;
    uint32_t value = 0;
    std::vector<uint8_t> row;
    std::vector<uint32_t> pixels;
  };

  std::vector<uint32_t> columns_;
  std::vector<TileRun> runs_;
  uint32_t map_y_ = 0;
  uint32_t next_map_y_ = 0;
  std::vector<RunRead> reads_;
  std::vector<int8_t> kinds_;
};

}  // namespace veltrin::mapping
