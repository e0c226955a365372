// The pass lines as a layer of the map view: selects the stored lines that
// touch the visible area and strokes them, with the trails of the lines in
// progress, onto a map-point rasterizer. The map is loaded before the
// accessor is made. Mapping control thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "geo/map_point.h"
#include "geo/raster/rasterizer.h"

namespace veltrin::mapping {

class VectorMap;

class VectorMapAccessor {
 public:
  explicit VectorMapAccessor(std::shared_ptr<VectorMap> map);

  // The half-open rectangle x0 <= x < x1, y0 <= y < y1, widened by
  // kLineBoundsMargin on every side. Unchanged widened bounds change
  // nothing (hidden included); otherwise every stored line is examined
  // again. While hidden is set no stored line is visible.
  void set_bounds(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t hidden);
  // Adds the lines stored since the last call that touch the bounds, then
  // strokes every visible line and every trail in progress (value 0,
  // outline in the line colour).
  void render(Rasterizer<MapPoint>& target);

  // Positions in the map's stored lines.
  const std::deque<std::size_t>& visible() const { return visible_; }
  int32_t hidden() const { return hidden_; }

  // 759 / 2.828427125, plus 1: half a diagonal of the longest saved segment.
  static constexpr uint32_t kLineBoundsMargin = 269;
  static constexpr int32_t kLineWidth = 2;
  static constexpr uint32_t kLineColour = 0xff000000;

 private:
  bool touches_bounds(const std::vector<MapPoint>& line) const;

  std::shared_ptr<VectorMap> map_;
  std::deque<std::size_t> visible_;
  // Stored lines already examined.
  std::size_t scanned_ = 0;
  GenericRectangle<MapPoint> bounds_{MapPoint{}, MapPoint{}};
  int32_t hidden_ = 1;
};

}  // namespace veltrin::mapping
