// Polygons of several rings, in map points or in latitude and longitude.
#pragma once

#include <cstdint>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

inline constexpr int32_t kExteriorRing = 0;
inline constexpr int32_t kInteriorRing = 1;
// An exterior ring that is drawn even where exteriors are not filled.
inline constexpr int32_t kExteriorAlwaysRing = 2;

template <typename P>
struct PolygonPart {
  int32_t kind = kExteriorRing;
  int32_t flags = 0;  // carried unchanged
  std::vector<P> points;
};

// A colour of an outline: red, green, blue and alpha, each from 0 to 1.
struct OutlineColor {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
  double alpha = 0.0;
  friend bool operator==(const OutlineColor&, const OutlineColor&) = default;
};

// How a polygon's rings are outlined where a rasterizer strokes them: only
// while outlined is set, in the colour (also kept packed as 0xAARRGGBB) at
// the width in pixels. Carried unchanged by conversions.
struct PolygonStyle {
  uint8_t outlined = 0;
  OutlineColor outline_color;
  uint32_t outline_argb = 0;
  int32_t outline_width = 0;
  friend bool operator==(const PolygonStyle&, const PolygonStyle&) = default;
};

template <typename P>
struct MultipartPolygon {
  uint32_t value = 0;
  PolygonStyle style;
  std::vector<PolygonPart<P>> parts;
};

}  // namespace veltrin::mapping
