// The coverage of one image row, settled layer by layer in the order the
// composer ranks them: each layer is read only at the columns no layer
// before it settled, and the tile under a run of such columns is looked up
// once and read directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrin::mapping {

class TileReadCache;

class CoverageRow {
 public:
  // Not settled by any layer yet.
  static constexpr int8_t kUnsettled = INT8_MIN;

  // Unsettles a row of columns (the map x of each image column) on map row
  // map_y; columns must outlive the row's use.
  void start(const std::vector<uint32_t>& columns, uint32_t map_y);
  // Settles as kind each unsettled column whose pixel in cache is set, or
  // unset when set is false (a column without a tile reads 0).
  void settle(TileReadCache& cache, bool set, int8_t kind);
  // Settles every column left as kind.
  void settle_rest(int8_t kind);

  int8_t kind(std::size_t column) const { return kinds_[column]; }

 private:
  const std::vector<uint32_t>* columns_ = nullptr;
  uint32_t map_y_ = 0;
  std::vector<int8_t> kinds_;
};

}  // namespace veltrin::mapping
