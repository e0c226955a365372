// The strip of ground a planter covers between two planting records, at the
// planting width, in map pixels of a map's zoom.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "geo/map_point.h"

namespace veltrin::mapping {

struct PlantingLocation;

using CoverageStrip = std::array<MapPoint, 4>;

// Follows one pass: each record yields the strip from the previous one
// unless it starts a new block.
class CoverageStripTracker {
 public:
  explicit CoverageStripTracker(uint32_t zoom) : zoom_(zoom) {}

  // A record not planting, or more than kBlockGapUs after the previous one,
  // starts a new block (and sets last_block_time_us) unless its time equals
  // last_block_time_us. Nothing for a block's first record or a zero-length
  // or zero-width strip.
  std::optional<CoverageStrip> next(const PlantingLocation& record, int64_t& last_block_time_us);
  void reset() { has_previous_ = false; }

  static constexpr int64_t kBlockGapUs = 2'000'000;

 private:
  uint32_t zoom_;
  bool has_previous_ = false;
  MapPoint previous_{};
  float previous_width_ft_ = 0.0f;
  int64_t previous_time_us_ = 0;
};

// from moved by (dx, dy) pixels, rounded and kept on the grid.
MapPoint offset_map_point(MapPoint from, double dx, double dy);

// The strip's bounding rectangle (max inclusive).
GenericRectangle<MapPoint> strip_bounds(const CoverageStrip& strip);

}  // namespace veltrin::mapping
