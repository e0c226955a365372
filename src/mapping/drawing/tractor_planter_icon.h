// Where the tractor and planter icon stands: the last placed sample's
// position, heading and planting width, and where that lands on the map
// view.
#pragma once

#include <array>

#include "geo/map_point.h"
#include "geo/view/map_transform.h"

struct GuiMapView;

namespace veltrin::mapping {

struct SeedSample;

class TractorPlanterIcon {
 public:
  // Samples without a position are ignored.
  void update(const SeedSample& sample);
  bool has_position() const { return has_position_; }
  // Tractor, hitch, toolbar left, toolbar right, toolbar centre; zoom 23.
  // The sample carries the planter's point only, so the tractor and the
  // hitch stand on it too.
  std::array<MapPoint, 5> row_loc_points() const;
  // The planter's point at zoom 23.
  MapPoint position() const { return position_; }
  // Until the next sample places the icon again, it has no position.
  void forget_position() { has_position_ = false; }

  // The view the icon is drawn in, taken at zoom 23.
  void update_view(const MapTransform& view);
  // The icon on the view; valid 0 while it has no position. The sample
  // carries the planter's point only, so the tractor, the joints and the
  // hitch stand on it, and both toolbars are the same.
  void get_view(GuiMapView& out) const;

 private:
  MapTransform view_;
  bool has_position_ = false;
  MapPoint position_{};
  float heading_deg_ = 0.0f;
  float width_ft_ = 0.0f;
};

}  // namespace veltrin::mapping
