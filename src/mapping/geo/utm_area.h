// The area of a coordinate list in acres: every point projected to one
// UTM zone (chosen from the first longitude) on WGS 84, then the shoelace
// sum, so that the direction of the ring does not matter.
#pragma once

#include <vector>

#include "mapping/geo/geo_point.h"

namespace geo {

// The UTM zone, 1..60, of a longitude in degrees.
int utm_zone_of(double longitude);
double utm_area_acres(const std::vector<GeoPoint>& points);

}  // namespace geo
