// Geometry of grid points: moving along a compass heading (0 north,
// clockwise; y grows south) in 1/1024 unit-vector steps, the heading and
// distance between points, the radius of the circle through three points,
// snapping to a grid, and pixels to feet at a point's latitude.
#pragma once

#include <cmath>
#include <cstdint>

#include "geo/map_point.h"

namespace veltrin::mapping {

struct TileMapFormat;

// A heading and its unit vector times 1024 (x east, y north); made for
// heading 0.
struct HeadingCache {
  float heading = 0.0f;
  int32_t unit_x = 0;
  int32_t unit_y = 1024;
};

// The cache filled for heading (degrees); a heading that is not finite
// has no direction (unit vector 0, 0).
HeadingCache heading_cache(float heading);

// v / 1024 rounded to the nearest, halves away from zero.
constexpr int64_t round_unit_product(int64_t v) { return v >= 0 ? (v + 512) / 1024 : (v - 512) / 1024; }

template <typename T, typename Tag>
Point<T, Tag> offset_by_unit_vector(Point<T, Tag> p, int32_t distance, int32_t unit_x, int32_t unit_y) {
  const int64_t d = distance;
  return Point<T, Tag>{static_cast<T>(static_cast<int64_t>(p.x) + round_unit_product(d * unit_x)),
                       static_cast<T>(static_cast<int64_t>(p.y) - round_unit_product(d * unit_y))};
}

template <typename T, typename Tag>
Point<T, Tag> offset_by_heading(Point<T, Tag> p, int32_t distance, float heading) {
  const HeadingCache unit = heading_cache(heading);
  return offset_by_unit_vector(p, distance, unit.unit_x, unit.unit_y);
}

// along units forward, across units to the right of the heading.
template <typename T, typename Tag>
Point<T, Tag> rotate_offset_by_unit_vector(Point<T, Tag> p, int32_t along, int32_t across, int32_t unit_x,
                                           int32_t unit_y) {
  const int64_t a = along;
  const int64_t b = across;
  return Point<T, Tag>{static_cast<T>(static_cast<int64_t>(p.x) + round_unit_product(a * unit_x + b * unit_y)),
                       static_cast<T>(static_cast<int64_t>(p.y) - round_unit_product(a * unit_y - b * unit_x))};
}

template <typename T, typename Tag>
Point<T, Tag> rotate_offset(Point<T, Tag> p, int32_t along, int32_t across, float heading) {
  const HeadingCache unit = heading_cache(heading);
  return rotate_offset_by_unit_vector(p, along, across, unit.unit_x, unit.unit_y);
}

// The heading of dx east and dy south, degrees in [0, 360).
float heading_of_difference(double dx, double dy);

// The turn from one compass heading to another, degrees in -180..180; a
// change that is not finite is no turn (0).
float heading_change(float from, float to);

// The heading of p as seen from other.
template <typename T, typename Tag>
float heading_between_points(Point<T, Tag> p, Point<T, Tag> other) {
  return heading_of_difference(static_cast<double>(p.x) - static_cast<double>(other.x),
                               static_cast<double>(p.y) - static_cast<double>(other.y));
}

template <typename T, typename Tag>
float distance_to(Point<T, Tag> p, Point<T, Tag> other) {
  const auto difference = [](T a, T b) {
    return static_cast<float>(a > b ? static_cast<uint64_t>(static_cast<int64_t>(a) - static_cast<int64_t>(b))
                                    : static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a)));
  };
  const float dx = difference(p.x, other.x);
  const float dy = difference(p.y, other.y);
  return std::sqrt(dx * dx + dy * dy);
}

// The radius of a circle through three points of sides a, b and c, times
// scale; 100000 times scale for a line, a repeated point or a perimeter
// times scale below minimum.
float circle_radius(float a, float b, float c, float scale, float minimum);

template <typename T, typename Tag>
float turn_radius(Point<T, Tag> p0, Point<T, Tag> p1, Point<T, Tag> p2, float scale, float minimum) {
  return circle_radius(distance_to(p0, p1), distance_to(p1, p2), distance_to(p0, p2), scale, minimum);
}

// Each coordinate lowered to the multiple of n at or below it; for signed
// coordinates only a positive remainder counts. n below 1 changes nothing.
template <typename T, typename Tag>
Point<T, Tag> snap_down(Point<T, Tag> p, T n) {
  if (!(n > 0)) return p;
  const auto snap = [n](T v) {
    const T remainder = static_cast<T>(v % n);
    return remainder > 0 ? static_cast<T>(v - remainder) : v;
  };
  return Point<T, Tag>{snap(p.x), snap(p.y)};
}

// point moved distance pixels along heading, the unit vector kept in cache
// while the heading stays. A heading or distance that is not finite leaves
// the point and the cache as they are.
MapPoint offset_by_heading_cached(HeadingCache& cache, float distance, float heading, MapPoint point);

// Feet of length pixels at the latitude of the point's row at zoom.
float pixels_to_feet(MapPoint point, uint32_t zoom, float length);
float pixels_to_feet_at_latitude(double latitude, uint32_t zoom, float length);
// Pixels of length feet at the latitude of the point's row at zoom.
float feet_to_pixels(MapPoint point, uint32_t zoom, float feet);
float feet_to_pixels_at(const LatLon& position, uint32_t zoom, float feet);
// Conversions at the zoom of a map's format.
MapPoint geo_to_map_point(const TileMapFormat& format, const LatLon& position);
LatLon map_point_to_geo(const TileMapFormat& format, MapPoint point);

}  // namespace veltrin::mapping
