/*
 * Keeps the last marker position and the current view apart and combines them into screen points
 * only when asked. take_position and take_view mark the snapshot stale through its valid byte;
 * snapshot rebuilds it if a position is held and then copies it out.
 */
#include "mapping/drawing/map_position_overlay.h"

#include <cmath>
#include <cstring>

#include "mapping/drawing/seed_sample.h"

namespace veltrin::mapping {
namespace {

constexpr double kOverlayPi = 3.1415926536;

}  // namespace

float overlay_angle(float heading_deg) {
  const double h = heading_deg;
  // Above 270 degrees a full turn is added, which keeps the angle between -180 and 180 degrees:
  // 300 gives 150, where 90 - 300 would give -210.
  return static_cast<float>((h > 270.0 ? 450.0 - h : 90.0 - h) * kOverlayPi / 180.0);
}

OutputPoint& snapshot_point(GuiMapView& view, int k) {
  if (k <= 1) return view.tractor;
  if (k == 2) return view.joint;
  if (k == 3) return view.second_joint;
  std::array<OutputPoint, 3>& toolbar = k <= 6 ? view.toolbar1 : view.toolbar2;
  return toolbar[static_cast<std::size_t>(k - 4) % toolbar.size()];
}

void MapPositionOverlay::take_position(const SeedSample& sample) {
  if (sample.fix_x == 0.0 && sample.fix_y == 0.0) return;
  position_.valid = 1;
  position_.angle_1 = overlay_angle(sample.heading_a);
  position_.angle_2 = overlay_angle(sample.heading_b);
  position_.angle_3 = overlay_angle(sample.heading);
  position_.points = {sample.point_0, sample.point_1, sample.point_2, sample.position};
  // Fills the slots from 4 on, so outline_points must not hold more than six points.
  for (std::size_t i = 0; i < sample.outline_points.size(); ++i) position_.points[4 + i] = sample.outline_points[i];
  snapshot_.valid = 0;
}

void MapPositionOverlay::take_view() {
  const MapTransform& shared = map_view_transform();
  view_ = shared;
  const int32_t finer_by = kOverlayZoom - shared.zoom;
  // Each zoom step doubles the map coordinates, so origin and scale change in opposite ways and
  // the picture stays put. From zoom 20, an origin of 100 becomes 800 and a scale of 1 becomes
  // 0.125.
  if (finer_by > 0) view_.origin = MapPoint{shared.origin.x << finer_by, shared.origin.y << finer_by};
  view_.scale = std::ldexp(shared.scale, -finer_by);
  view_.zoom = kOverlayZoom;
  snapshot_.valid = 0;
}

void MapPositionOverlay::snapshot(GuiMapView& out) {
  if (position_.valid != 0 && snapshot_.valid == 0) {
    snapshot_.tractor_heading = position_.angle_1;
    snapshot_.drawbar_heading = position_.angle_2;
    snapshot_.tongue_heading = position_.angle_3;
    const OutputPoint reference = view_.map_to_screen(position_.points[0]);
    std::memcpy(snapshot_.reserved.data(), &reference.x, sizeof reference.x);
    std::memcpy(snapshot_.reserved.data() + sizeof reference.x, &reference.y, sizeof reference.y);
    for (int k = 1; k < kOverlayPoints; ++k) {
      snapshot_point(snapshot_, k) = view_.map_to_screen(position_.points[static_cast<std::size_t>(k)]);
    }
    snapshot_.valid = 1;
  }
  out = snapshot_;
}

void MapPositionOverlay::forget_position() {
  position_ = Position{};
  // Without this reset a snapshot still marked valid would go on showing the old position.
  snapshot_ = GuiMapView{};
}

std::array<MapPoint, 5> MapPositionOverlay::row_loc_points() const {
  return {point(1), point(2), point(4), point(6), point(5)};
}

}  // namespace veltrin::mapping
