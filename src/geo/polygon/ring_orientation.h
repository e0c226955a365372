// The winding of a ring of map points (y grows south) from its signed area
// sum, shared by the shapefile reader and polygon offsetting.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

inline constexpr int32_t kRingWithoutArea = 0;
inline constexpr int32_t kRingClockwise = 1;  // on the ground
inline constexpr int32_t kRingCounterClockwise = 2;

// The sum of y * x_prev - x * y_prev over consecutive points, without
// closing the ring: twice the area of a closed ring, above 0 when it runs
// clockwise on the ground.
int64_t ring_signed_area_sum(const std::vector<MapPoint>& points);

// kRingClockwise, kRingWithoutArea or kRingCounterClockwise by the sign of
// the sum.
int32_t orientation(const std::vector<MapPoint>& points);

}  // namespace veltrin::mapping
