// Where the tractor and planter icon stands: the last placed record's
// position, heading and planting width.
#pragma once

#include <array>

#include "geo/map_point.h"

namespace veltrin::mapping {

struct PlantingLocation;

class TractorPlanterIcon {
 public:
  // Records without a position are ignored.
  void update(const PlantingLocation& record);
  bool has_position() const { return has_position_; }
  // Tractor, hitch, toolbar left, toolbar right, toolbar centre; zoom 23.
  // The record carries the planter's point only, so the tractor and the
  // hitch stand on it too.
  std::array<MapPoint, 5> row_loc_points() const;

 private:
  bool has_position_ = false;
  MapPoint position_{};
  float heading_deg_ = 0.0f;
  float width_ft_ = 0.0f;
};

}  // namespace veltrin::mapping
