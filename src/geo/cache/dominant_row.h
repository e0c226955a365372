// The most frequent value of each of a row of adjacent map rectangles, as
// TileReadCache::dominant_value answers it for each one alone: rectangle i
// spans [edges[i], edges[i + 1]) x [top, bottom). While no rectangle is
// wider or taller than kMaxSide pixels, the map rows under the whole row are
// read once into a strip and a rectangle of one value is taken without a
// count; a mixed one is counted from the strip in the order the cache counts
// it. Other rows ask the cache rectangle by rectangle.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace veltrin::mapping {

class TileReadCache;

class DominantRow {
 public:
  static constexpr uint32_t kMaxSide = 16;

  // values gets one entry per rectangle (edges.size() - 1, none without edges).
  void read(TileReadCache& cache, const std::vector<uint32_t>& edges, uint32_t top, uint32_t bottom,
            std::vector<uint32_t>& values);

 private:
  struct Tally {
    uint32_t value;
    uint32_t count;
  };

  // Whether the strip can answer: a row of at most kMaxSide map rows, edges
  // in order, no rectangle wider than kMaxSide.
  static bool strip_fits(const std::vector<uint32_t>& edges, uint32_t top, uint32_t bottom);
  // Answers every rectangle from strip, a Unit per pixel; false when a
  // pixel does not fit a Unit.
  template <typename Unit>
  bool read_strip(TileReadCache& cache, std::vector<Unit>& strip, const std::vector<uint32_t>& edges, uint32_t top,
                  uint32_t bottom, std::vector<uint32_t>& values);
  // Reads the map rows [top, bottom) over [left, right) into strip and
  // flags each column of it; false when a pixel does not fit a Unit.
  template <typename Unit>
  bool fill_strip(TileReadCache& cache, std::vector<Unit>& strip, uint32_t left, uint32_t right, uint32_t top,
                  uint32_t bottom);
  // The value of [start_x, end_x) x [top, bottom) from the strip.
  template <typename Unit>
  uint32_t strip_value(const std::vector<Unit>& strip, uint32_t start_x, uint32_t end_x, uint32_t top, uint32_t bottom);
  // The most frequent value counted tile by tile, each tile's part row by
  // row; of equal counts the first to reach it.
  template <typename Unit>
  uint32_t counted_value(const std::vector<Unit>& strip, uint32_t start_x, uint32_t end_x, uint32_t top,
                         uint32_t bottom);

  uint32_t left_ = 0;
  uint32_t width_ = 0;
  // The strip of a map of at most 8, 16 and 32 bits a pixel: map row
  // top + r, map column left_ + c at r * width_ + c.
  std::vector<uint8_t> narrow_;
  std::vector<uint16_t> middle_;
  std::vector<uint32_t> wide_;
  // 1 where every row of the strip holds the first row's value.
  std::vector<uint8_t> even_;
  // Per column whether it is uneven and whether its first row differs from
  // the column before it.
  std::vector<uint8_t> flags_;
  // The values of one rectangle and their counts so far.
  std::array<Tally, std::size_t{kMaxSide} * kMaxSide> tally_{};
};

}  // namespace veltrin::mapping
