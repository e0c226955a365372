// Where the tractor and planter stand over the map view: the marker points
// and headings of the last seed sample with a fix, kept in zoom-23 map
// units, and their snapshot in surface pixels of the current view, made
// again only after a new position or view.
#pragma once

#include <array>
#include <cstdint>

#include "geo/map_point.h"
#include "geo/view/map_transform.h"
#include "packets/gui_map_packets.h"

namespace veltrin::mapping {

struct SeedSample;

// The zoom of the overlay's points and view.
inline constexpr int32_t kOverlayZoom = 23;
inline constexpr int kOverlayPoints = 10;

// A compass heading in degrees as radians anticlockwise from east.
float overlay_angle(float heading_deg);

// Marker point k (1 to 9) of a snapshot; point_0 lies in its reserved words.
OutputPoint& snapshot_point(GuiMapView& view, int k);

class MapPositionOverlay {
 public:
  // A sample whose fix coordinates are both 0 changes nothing. Otherwise
  // its headings and its ten marker points (point_3 the planter's position)
  // are taken and the snapshot becomes stale.
  void take_position(const SeedSample& sample);
  // The shared map view (map_view_transform) at zoom 23; the snapshot
  // becomes stale.
  void take_view();
  // The position on the view: recomputed when stale and a position is
  // held. Its valid byte is 0 while no position is held. The points land
  // on the GuiMapView as point_0 in the reserved words, point_1 the
  // tractor, point_2 the joint, point_3 the second joint, point_4 to 6
  // toolbar 1, point_7 to 9 toolbar 2; angle_1 to 3 are the tractor, drawbar
  // and tongue headings.
  void snapshot(GuiMapView& out);

  bool has_position() const { return position_.valid != 0; }
  // Marker point k (0 to 9) at zoom 23.
  MapPoint point(int k) const { return position_.points[static_cast<std::size_t>(k)]; }
  // The planter's position at zoom 23.
  MapPoint position() const { return point(3); }
  // Clears the position and the snapshot until the next sample places it.
  void forget_position();
  // The tractor, the joint, the first toolbar's left end, right end and
  // hitch point at zoom 23, for the RowLoc log line.
  std::array<MapPoint, 5> row_loc_points() const;

 private:
  struct Position {
    uint8_t valid = 0;
    std::array<MapPoint, kOverlayPoints> points{};
    float angle_1 = 0.0f;
    float angle_2 = 0.0f;
    float angle_3 = 0.0f;
  };

  MapTransform view_{kOverlayZoom, MapPoint{}, 1.0f};
  Position position_;
  // Its valid byte: up to date.
  GuiMapView snapshot_;
};

}  // namespace veltrin::mapping
