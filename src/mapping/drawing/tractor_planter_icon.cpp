// The toolbar ends stand half the planting width to each side of the
// planter's point, across its heading.
#include "mapping/drawing/tractor_planter_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "mapping/drawing/seed_sample.h"
#include "packets/gui_map_packets.h"

namespace veltrin::mapping {
namespace {

// from moved by (dx, dy) pixels, rounded and kept on the grid.
MapPoint offset_map_point(MapPoint from, double dx, double dy) {
  const auto coordinate = [](double value) {
    return static_cast<uint32_t>(std::clamp(std::llround(value), 0LL, static_cast<long long>(UINT32_MAX)));
  };
  return MapPoint{coordinate(from.x + dx), coordinate(from.y + dy)};
}

}  // namespace

void TractorPlanterIcon::update(const SeedSample& sample) {
  if (sample.position.x == 0 && sample.position.y == 0) return;
  has_position_ = true;
  position_ = sample.position;
  heading_deg_ = sample.heading;
  width_ft_ = sample.width_ft;
}

std::array<MapPoint, 5> TractorPlanterIcon::row_loc_points() const {
  const double half_pixels = width_ft_ / 2.0 / ground_resolution(pixel_to_lat_lon(position_, 23).latitude, 23);
  // Compass heading: x grows east, y south; the left end lies a quarter turn anticlockwise.
  const double left = (heading_deg_ - 90.0) * std::numbers::pi / 180.0;
  const double dx = std::sin(left) * half_pixels;
  const double dy = -std::cos(left) * half_pixels;
  return {position_, position_, offset_map_point(position_, dx, dy), offset_map_point(position_, -dx, -dy), position_};
}

void TractorPlanterIcon::update_view(const MapTransform& view) {
  view_ = view;
  view_.change_zoom(23);
}

void TractorPlanterIcon::get_view(GuiMapView& out) const {
  out = GuiMapView{};
  if (!has_position_) return;
  const std::array<MapPoint, 5> points = row_loc_points();
  std::array<OutputPoint, 5> on_view{};
  for (std::size_t i = 0; i < points.size(); ++i) on_view[i] = view_.map_to_screen(points[i]);
  // Compass degrees to radians anticlockwise from east.
  const auto heading = static_cast<float>((90.0 - heading_deg_) * std::numbers::pi / 180.0);
  out.valid = 1;
  out.tractor_heading = heading;
  out.drawbar_heading = heading;
  out.tongue_heading = heading;
  out.tractor = on_view[0];
  out.joint = on_view[1];
  out.second_joint = on_view[1];
  out.toolbar1 = {on_view[2], on_view[1], on_view[3]};
  out.toolbar2 = out.toolbar1;
}

}  // namespace veltrin::mapping
