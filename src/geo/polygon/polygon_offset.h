// Rings of map points moved sideways by a distance in pixels: the ring is
// densified, thinned, and walked once, each point getting a new point on its
// corner's bisector or an arc of 15 degree steps around an outside corner;
// candidates that come too close to the ring are dropped.
#pragma once

#include <cstddef>
#include <vector>

#include "geo/map_point.h"
#include "geo/polygon/polygon.h"

namespace veltrin::mapping {

// The points of source but its last, with points every |distance| pixels
// along each side; false (out partly filled) when |distance| is not a
// positive finite number or the ring would need more than 2^24 points.
bool fill_ring(const std::vector<MapPoint>& source, float distance, std::vector<MapPoint>& out);

// The first point, then each point more than |tolerance| from the point
// kept before it.
void filter_ring(const std::vector<MapPoint>& points, float tolerance, std::vector<MapPoint>& out);

// Whether candidate lies closer than distance to a point of ring other than
// ring[index - 1] and ring[index].
bool is_close_point(const std::vector<MapPoint>& ring, MapPoint candidate, float distance, size_t index);

// The angle brought into [0, 2 pi] by whole turns; not finite stays as is.
double normalize_angle(double angle);

// Moves source by distance (positive away from the region the ring
// encloses, negative into it) into offset, closed. correspondence, when
// given empty, gains the source point of each offset point. False with a
// fatal line when the ring has fewer than 4 points, too few are left after
// thinning, none survives, or distance is 0 or not finite.
bool offset_polygon(const PolygonPart<MapPoint>& source, PolygonPart<MapPoint>* correspondence, float distance,
                    PolygonPart<MapPoint>& offset);

// destination gets source's header and its exteriors moved by
// exterior_distance and holes by hole_distance (each when its flag is set);
// a part whose distance is below 0.1 pixel is copied when keep_unshifted is
// set and left out otherwise, and a part that cannot be offset is left out.
bool offset_boundary(const MultipartPolygon<MapPoint>& source, MultipartPolygon<MapPoint>& destination,
                     float hole_distance, float exterior_distance, bool keep_unshifted, bool exteriors, bool holes);

}  // namespace veltrin::mapping
