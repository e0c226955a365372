// Polygons of several rings, in map points or in latitude and longitude.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geo/map_point.h"

namespace veltrin::mapping {

inline constexpr int32_t kExteriorRing = 0;
inline constexpr int32_t kInteriorRing = 1;

template <typename P>
struct PolygonPart {
  int32_t kind = kExteriorRing;
  int32_t flags = 0;  // carried unchanged
  std::vector<P> points;
};

// Header fields owned by the map drawing layer; carried unchanged here.
struct PolygonStyle {
  uint8_t flag = 0;
  std::array<uint8_t, 16> first{};
  std::array<uint8_t, 16> second{};
  uint64_t third = 0;
  uint32_t fourth = 0;
  friend bool operator==(const PolygonStyle&, const PolygonStyle&) = default;
};

template <typename P>
struct MultipartPolygon {
  uint32_t value = 0;
  PolygonStyle style;
  std::vector<PolygonPart<P>> parts;
};

}  // namespace veltrin::mapping
