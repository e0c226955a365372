#include "geo/map_pixel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Exact pi, so the middle pixel is exactly (0, 0); pixel_to_lat_lon keeps the maps' literal pi.
GeoDegrees zoom23_pixel_to_degrees(uint32_t x, uint32_t y) {
  const double world = static_cast<double>(kZoom23WorldPixels);
  const double px = static_cast<double>(std::min(x, kZoom23WorldPixels - 1));
  const double py = static_cast<double>(std::min(y, kZoom23WorldPixels - 1));
  GeoDegrees out;
  out.longitude = px / world * 360.0 - 180.0;
  out.latitude = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * py / world))) * 180.0 / std::numbers::pi;
  return out;
}
