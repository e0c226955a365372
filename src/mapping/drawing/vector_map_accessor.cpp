// Line selection by the widened bounds; each render examines only the
// lines stored since the previous one.
#include "mapping/drawing/vector_map_accessor.h"

#include <algorithm>
#include <limits>

#include "debuglog/debug_log.h"
#include "mapping/drawing/vector_map.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::mapping {
namespace {

// Stops at 0 instead of wrapping round: 5 lowered by 10 gives 0.
uint32_t lowered(uint32_t value, uint32_t by) { return value > by ? value - by : 0; }

// Stops at the largest value. The test subtracts from the maximum because value + by could itself
// overflow.
uint32_t raised(uint32_t value, uint32_t by) {
  return value < std::numeric_limits<uint32_t>::max() - by ? value + by : std::numeric_limits<uint32_t>::max();
}

// Splits a packed colour into fractions of 255, with alpha from the top byte. For example,
// 0xFF336699 gives red 0.2, green 0.4, blue 0.6 and alpha 1.
OutlineColor outline_of(uint32_t argb) {
  const auto channel = [argb](int shift) { return static_cast<double>((argb >> shift) & 0xFFu) / 255.0; };
  return OutlineColor{channel(16), channel(8), channel(0), channel(24)};
}

}  // namespace

VectorMapAccessor::VectorMapAccessor(std::shared_ptr<VectorMap> map) : map_(std::move(map)) {}

bool VectorMapAccessor::touches_bounds(const std::vector<MapPoint>& line) const {
  if (hidden_ != 0) return false;
  // Only the stored points are tested, not the segments between them, and an empty line never
  // matches.
  return std::any_of(line.begin(), line.end(), [this](MapPoint point) { return bounds_.contains(point); });
}

void VectorMapAccessor::set_bounds(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int32_t hidden) {
  const GenericRectangle<MapPoint> widened{MapPoint{lowered(x0, kLineBoundsMargin), lowered(y0, kLineBoundsMargin)},
                                           MapPoint{raised(x1, kLineBoundsMargin), raised(y1, kLineBoundsMargin)}};
  if (widened.min == bounds_.min && widened.max == bounds_.max) return;
  bounds_ = widened;
  hidden_ = hidden;
  // The entries are indices into the map's stored lines, so they stay right only while lines are
  // added at the end.
  visible_.clear();
  const std::vector<std::vector<MapPoint>>& lines = map_->lines();
  std::size_t points = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!touches_bounds(lines[i])) continue;
    visible_.push_back(i);
    points += lines[i].size();
  }
  // Everything up to here has been judged against the new bounds, so render starts with the lines
  // after it.
  scanned_ = lines.size();
  if (opt::d_planted_map != 0) {
    debug_printf(DLOG_TS "VectorMap: Rendering %u lines (%d points) within [%u,%u], [%u,%u]\n", get_current_time_us(),
                 static_cast<unsigned>(visible_.size()), static_cast<int>(points), bounds_.min.x, bounds_.min.y,
                 bounds_.max.x, bounds_.max.y);
  }
}

void VectorMapAccessor::render(Rasterizer<MapPoint>& target) {
  const OutlineColor colour = outline_of(kLineColour);
  const std::vector<std::vector<MapPoint>>& lines = map_->lines();
  int added = 0;
  int skipped = 0;
  for (std::size_t i = scanned_; i < lines.size(); ++i) {
    if (touches_bounds(lines[i])) {
      visible_.push_back(i);
      ++added;
    } else {
      ++skipped;
    }
  }
  if (lines.size() > scanned_ && opt::d_planted_map != 0) {
    debug_printf(DLOG_TS "VectorMap: Added %d new polygons and skipped %d polygons\n", get_current_time_us(), added,
                 skipped);
  }
  scanned_ = lines.size();
  for (std::size_t i : visible_) target.draw_polygon(lines[i], 0, &colour, kLineWidth);
  // Lines in progress are drawn last, over the stored ones, and without a bounds test because they
  // change between renders.
  for (const ActiveLine& line : map_->active()) target.draw_polygon(line.displayed, 0, &colour, kLineWidth);
}

}  // namespace veltrin::mapping
