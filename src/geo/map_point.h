// Positions of the spherical Mercator grid (256 x 256 pixel tiles, 256 x 2^z
// pixels along each axis at zoom z; x grows east, y south), geographic
// positions in degrees, and rectangles of positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veltrin::mapping {

struct map_point_tag {};
struct tile_point_tag {};
struct scaled_output_point_tag {};

template <typename T, typename Tag>
struct Point {
  T x = 0;
  T y = 0;

  Point moved_by(T dx, T dy) const { return Point{static_cast<T>(x + dx), static_cast<T>(y + dy)}; }
  Point& operator+=(const Point& other) {
    x = static_cast<T>(x + other.x);
    y = static_cast<T>(y + other.y);
    return *this;
  }
  friend bool operator==(const Point&, const Point&) = default;
};

// A pixel of the grid at a zoom its user states (zoom 23 for positions).
using MapPoint = Point<uint32_t, map_point_tag>;
// A tile's column and row: a pixel at the map's zoom shifted right by 8.
using TilePoint = Point<uint32_t, tile_point_tag>;
// A pixel of an output image or of the screen.
using OutputPoint = Point<int32_t, scaled_output_point_tag>;

// x XOR y with its four bytes reversed.
struct TilePointHash {
  std::size_t operator()(const TilePoint& point) const noexcept {
    return static_cast<std::size_t>(point.x ^ __builtin_bswap32(point.y));
  }
};

// min, max and an empty flag. contains() takes max as exclusive; include()
// keeps the largest included coordinates themselves as max.
template <typename P>
struct GenericRectangle {
  P min{};
  P max{};
  bool empty = true;

  GenericRectangle() = default;
  GenericRectangle(P lower, P upper) : min(lower), max(upper), empty(false) {}

  void make_empty() { *this = GenericRectangle{}; }
  bool contains(P p) const { return !empty && p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  // True when the rectangle changed.
  bool include(P p) {
    if (empty) {
      *this = GenericRectangle{p, p};
      return true;
    }
    const P old_min = min;
    const P old_max = max;
    if (p.x < min.x) min.x = p.x;
    if (p.y < min.y) min.y = p.y;
    if (p.x > max.x) max.x = p.x;
    if (p.y > max.y) max.y = p.y;
    return !(min == old_min && max == old_max);
  }
  P centre() const {
    P c;
    c.x = min.x + ((max.x - min.x) >> 1);
    c.y = min.y + ((max.y - min.y) >> 1);
    return c;
  }
  void grow(decltype(P::x) dx, decltype(P::y) dy) {
    min.x -= dx;
    min.y -= dy;
    max.x += dx;
    max.y += dy;
  }
  void grow(decltype(P::x) d) { grow(d, d); }
};

// Latitude then longitude, degrees, north and east positive.
struct LatLon {
  double latitude = 0.0;
  double longitude = 0.0;

  // The pixel at zoom 23; out-of-range positions clamp to the grid's edge.
  MapPoint to_map_point() const;
  // The pixel at zoom (above 23 taken as 23).
  MapPoint to_pixel(uint32_t zoom) const;
  // Sets this to the north-west corner of the pixel.
  void from_pixel(MapPoint pixel, uint32_t zoom);
  // Flat-earth feet, this as seen from other.
  float distance_ft(const LatLon& other) const;
  // East and north feet of this from other; a null output is skipped.
  void offset_ft(const LatLon& other, double* east, double* north) const;
  // Sets this to the position east and north feet from origin.
  void moved_by_ft(double east, double north, const LatLon& origin);
  // "lon<separator>lat" with the separator exactly once, neither first nor
  // last; sets this and answers true, or leaves it unchanged.
  bool parse_pair(std::string_view text, char separator);
};

// The north-west corner of the pixel at zoom (coordinates clamped to the grid).
LatLon pixel_to_lat_lon(MapPoint pixel, uint32_t zoom);
// Feet per pixel at latitude and zoom.
double ground_resolution(double latitude, uint32_t zoom);
// parse_pair with ',' and then with ' '.
bool parse_coordinates(std::string_view text, LatLon& position);
// A zoom-23 pixel at zoom (< 23 rounded to the nearest pixel; >= 23 kept).
MapPoint zoom23_to_zoom(MapPoint pixel, uint32_t zoom);
// The tile holding a pixel of the same zoom.
inline TilePoint to_tile_point(MapPoint pixel) { return TilePoint{pixel.x >> 8, pixel.y >> 8}; }

}  // namespace veltrin::mapping
