// Map pixels of spherical Mercator at zoom 23 (256-pixel tiles, a world of
// 2^31 pixels each way) converted back to degrees.
#pragma once

#include <cstdint>

struct GeoDegrees {
  double latitude = 0.0;
  double longitude = 0.0;
};

inline constexpr uint32_t kZoom23WorldPixels = 0x80000000u;

// Each coordinate is limited to the last pixel of the world first.
GeoDegrees zoom23_pixel_to_degrees(uint32_t x, uint32_t y);
