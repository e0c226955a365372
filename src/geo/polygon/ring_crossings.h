// Rings that cross themselves (a recorded boundary driven over its own
// track) cut into the simple loops that enclose their area, so that offsets
// and bands are built from each loop on its own side.
#pragma once

#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"

namespace veltrin::mapping {

// Whether two edges of the ring (closed from its last point to its first)
// that are not neighbours cross or touch; repeated neighbouring points
// count once, edges lying on one line do not count.
bool ring_crosses_itself(const std::vector<MapPoint>& ring);

// The loops of ring cut at every point where its edges cross or touch,
// each closed, of ring's kind and flags, exteriors clockwise on the ground
// and holes the other way; loops without area are left out. A ring that does
// not cross itself, or crosses itself more than 65536 times, comes back
// alone, unchanged.
std::vector<PolygonPart<MapPoint>> split_ring_at_crossings(const PolygonPart<MapPoint>& ring);

// Every part of polygon that crosses itself replaced by its loops, in place;
// true when a part was split. A crossing ring marked a hole is an exterior
// unless the polygon holds another exterior ring.
bool split_crossing_rings(MultipartPolygon<MapPoint>& polygon);

}  // namespace veltrin::mapping
