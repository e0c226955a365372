// The toolbar ends stand half the planting width to each side of the
// planter's point, across its heading.
#include "mapping/drawing/tractor_planter_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
  const auto moved = [this](double by_x, double by_y) {
    const auto coordinate = [](double value) {
      return static_cast<uint32_t>(std::clamp(std::llround(value), 0LL, static_cast<long long>(UINT32_MAX)));
    };
    return MapPoint{coordinate(position_.x + by_x), coordinate(position_.y + by_y)};
  };
  return {position_, position_, moved(dx, dy), moved(-dx, -dy), position_};
}

}  // namespace veltrin::mapping
