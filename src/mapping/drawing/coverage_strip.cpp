// A strip is the quadrilateral through both records' points, each widened
// across the direction of travel by its own planting width.
#include "mapping/drawing/coverage_strip.h"

#include <algorithm>
#include <cmath>

#include "mapping/drawing/planting_location.h"

namespace veltrin::mapping {
// Rounds to the nearest pixel and clamps while the number is still signed and 64 bits wide. In
// that order a point just past the grid's edge stays on it: -3.6 becomes -4 and then 0, not a huge
// unsigned value.
MapPoint offset_map_point(MapPoint from, double dx, double dy) {
  const auto coordinate = [](double value) {
    return static_cast<uint32_t>(std::clamp(std::llround(value), 0LL, static_cast<long long>(UINT32_MAX)));
  };
  return MapPoint{coordinate(from.x + dx), coordinate(from.y + dy)};
}

std::optional<CoverageStrip> CoverageStripTracker::next(const PlantingLocation& record, int64_t& last_block_time_us) {
  if (record.planting == 0 || !(record.width_ft > 0.0f)) {
    has_previous_ = false;
    return std::nullopt;
  }
  const MapPoint here = zoom23_to_zoom(record.position, zoom_);
  const bool continues = has_previous_ && record.time_us == last_block_time_us;
  const bool new_block = !has_previous_ || record.time_us - previous_time_us_ > kBlockGapUs;
  // Keeps the older end before the state moves on to this record. It moves on even where nothing
  // is returned below, so the next record measures from this one.
  const MapPoint from = previous_;
  const float from_width_ft = previous_width_ft_;
  has_previous_ = true;
  previous_ = here;
  previous_width_ft_ = record.width_ft;
  previous_time_us_ = record.time_us;
  if (new_block && !continues) {
    last_block_time_us = record.time_us;
    return std::nullopt;
  }
  // The coordinates are unsigned, so one is widened first; otherwise a move towards smaller x
  // would wrap.
  const double dx = static_cast<double>(here.x) - from.x;
  const double dy = static_cast<double>(here.y) - from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0.0) return std::nullopt;
  const double feet_per_pixel = ground_resolution(pixel_to_lat_lon(record.position, 23).latitude, zoom_);
  // Half a foot across the direction of travel, in pixels.
  const double across_x = -dy / length / feet_per_pixel / 2.0;
  // Example: a move of 10 pixels along x at 0.5 feet per pixel gives an across vector of (0, 1),
  // so a 30 ft width puts corners 30 pixels to either side, 60 pixels or 30 ft in all.
  const double across_y = dx / length / feet_per_pixel / 2.0;
  const double from_width = from_width_ft;
  const double here_width = record.width_ft;
  return CoverageStrip{offset_map_point(from, across_x * from_width, across_y * from_width),
                       offset_map_point(here, across_x * here_width, across_y * here_width),
                       offset_map_point(here, -across_x * here_width, -across_y * here_width),
                       offset_map_point(from, -across_x * from_width, -across_y * from_width)};
}

GenericRectangle<MapPoint> strip_bounds(const CoverageStrip& strip) {
  GenericRectangle<MapPoint> bounds;
  for (const MapPoint& corner : strip) bounds.include(corner);
  return bounds;
}

}  // namespace veltrin::mapping
