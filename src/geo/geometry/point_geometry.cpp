// Headings, circle radii, the cached heading offset and pixel-feet
// conversions.
#include "geo/geometry/point_geometry.h"

#include <limits>

#include "geo/map_angles.h"
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {
namespace {

// Compass headings become mathematical angles, counter-clockwise from east, for the trigonometry,
// and angles become headings again on the way out. Moves run through a cache owned by the caller,
// refilled when the normalised heading differs. The feet conversions find a latitude from the
// pixel's row and leave the scale to ground_resolution.
constexpr float kStraightRadius = 100000.0f;

// Truncated to 32 bits unsigned; beyond the range clamped to it.
uint32_t truncate_unsigned(float v) {
  if (!(v > 0.0f)) return 0;
  // The bound is 2^32 because a float cannot hold 2^32 - 1 exactly; converting a value at or above
  // it would be undefined.
  if (v >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(v);
}

// In [0, 360]: 360 and its multiples above stay 360, as repeated
// subtraction would leave them.
float normalise_heading(float heading) {
  if (heading > 360.0f) {
    // 725 becomes 5, while 720 leaves no remainder and becomes 360.
    heading = std::fmod(heading, 360.0f);
    return heading == 0.0f ? 360.0f : heading;
  }
  if (heading < 0.0f) {
    // fmod keeps the sign, so -450 leaves -90 and becomes 270.
    heading = std::fmod(heading, 360.0f);
    return heading < 0.0f ? heading + 360.0f : heading;
  }
  return heading;
}

double row_latitude(MapPoint point, uint32_t zoom) { return pixel_to_lat_lon(point, zoom).latitude; }

}  // namespace

float heading_change(float from, float to) {
  const float change = to - from;
  // The remainder is taken to the nearest multiple, which gives the shorter turn: from 350 to 10
  // the change of -340 becomes 20.
  return std::isfinite(change) ? std::remainder(change, 360.0f) : 0.0f;
}

HeadingCache heading_cache(float heading) {
  if (!std::isfinite(heading)) return HeadingCache{heading, 0, 0};
  // For headings from 0 to 360 both branches keep the angle within -180 to 180: 300 becomes 150,
  // and 90 becomes 0, due east.
  const double degrees = heading > 270.0f ? 450.0 - heading : 90.0 - heading;
  const double theta = degrees * kMapPi / 180.0;
  return HeadingCache{heading, static_cast<int32_t>(std::cos(theta) * 1024.0 + 0.5),
                      static_cast<int32_t>(std::sin(theta) * 1024.0 + 0.5)};
}

float heading_of_difference(double dx, double dy) {
  // dy is negated because rows grow southwards while the angle counts north as positive. Two equal
  // points give an angle of zero, hence heading 90.
  const double theta = std::atan2(-dy, dx);
  // Angles past north would give a negative heading, so they are subtracted from a turn more: due
  // west, at pi, comes out as 270.
  return static_cast<float>((theta <= kMapHalfPi ? kMapHalfPi - theta : kMapFiveHalvesPi - theta) * 180.0 / kMapPi);
}

float circle_radius(float a, float b, float c, float scale, float minimum) {
  const float straight = kStraightRadius * scale;
  if (a == 0.0f || b == 0.0f || c == 0.0f || (a + b + c) * scale < minimum) return straight;
  // Heron's formula gives the triangle's area as root, and the radius is abc / (4 * area). Sides
  // 3, 4 and 5 give s = 6, product 36, root 6 and radius 60 / 24 = 2.5 before scaling.
  const float s = (a + b + c) / 2.0f;
  const float product = s * (s - a) * (s - b) * (s - c);
  // Rounding can push the product of nearly collinear points to zero or below, where no usable
  // root exists.
  if (!(product > 0.0f)) return straight;
  const float root = std::sqrt(product);
  if (root == 0.0f) return straight;
  return a * b * c / (4.0f * root) * scale;
}

MapPoint offset_by_heading_cached(HeadingCache& cache, float distance, float heading, MapPoint point) {
  if (!std::isfinite(heading) || !std::isfinite(distance)) return point;
  // Normalising before the comparison lets 370 and 10 share one cache entry.
  heading = normalise_heading(heading);
  if (heading != cache.heading) cache = heading_cache(heading);
  const float ex = static_cast<float>(cache.unit_x) * distance / 1024.0f;
  const float ey = static_cast<float>(cache.unit_y) * distance / 1024.0f;
  MapPoint moved = point;
  // Coordinates are unsigned, so the sign picks addition or subtraction and only a magnitude is
  // converted. An ex of -2.6 subtracts the truncated 3.1, which is 3.
  moved.x = ex >= 0.0f ? point.x + truncate_unsigned(ex + 0.5f) : point.x - truncate_unsigned(0.5f - ex);
  moved.y = ey >= 0.0f ? point.y - truncate_unsigned(ey + 0.5f) : point.y + truncate_unsigned(0.5f - ey);
  return moved;
}

float pixels_to_feet(MapPoint point, uint32_t zoom, float length) {
  return pixels_to_feet_at_latitude(row_latitude(point, zoom), zoom, length);
}

float pixels_to_feet_at_latitude(double latitude, uint32_t zoom, float length) {
  return static_cast<float>(ground_resolution(latitude, zoom) * length);
}

float feet_to_pixels(MapPoint point, uint32_t zoom, float feet) {
  // ground_resolution limits the latitude short of the poles, so the divisor stays above zero.
  return static_cast<float>(feet / ground_resolution(row_latitude(point, zoom), zoom));
}

float feet_to_pixels_at(const LatLon& position, uint32_t zoom, float feet) {
  return static_cast<float>(feet / ground_resolution(position.latitude, zoom));
}

MapPoint geo_to_map_point(const TileMapFormat& format, const LatLon& position) {
  return position.to_pixel(format.zoom);
}

LatLon map_point_to_geo(const TileMapFormat& format, MapPoint point) { return pixel_to_lat_lon(point, format.zoom); }

}  // namespace veltrin::mapping
