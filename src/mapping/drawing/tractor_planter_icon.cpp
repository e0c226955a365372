// The toolbar ends stand half the planting width to each side of the
// planter's point, across its heading.
#include "mapping/drawing/tractor_planter_icon.h"

#include <cmath>
#include <numbers>

#include "mapping/drawing/coverage_strip.h"
#include "mapping/drawing/planting_location.h"

namespace veltrin::mapping {

void TractorPlanterIcon::update(const PlantingLocation& record) {
  if (record.position.x == 0 && record.position.y == 0) return;
  has_position_ = true;
  position_ = record.position;
  heading_deg_ = record.heading_deg;
  width_ft_ = record.width_ft;
}

std::array<MapPoint, 5> TractorPlanterIcon::row_loc_points() const {
  const double half_pixels = width_ft_ / 2.0 / ground_resolution(pixel_to_lat_lon(position_, 23).latitude, 23);
  // Compass heading: x grows east, y south; the left end lies a quarter turn anticlockwise.
  const double left = (heading_deg_ - 90.0) * std::numbers::pi / 180.0;
  const double dx = std::sin(left) * half_pixels;
  const double dy = -std::cos(left) * half_pixels;
  return {position_, position_, offset_map_point(position_, dx, dy), offset_map_point(position_, -dx, -dy), position_};
}

}  // namespace veltrin::mapping
