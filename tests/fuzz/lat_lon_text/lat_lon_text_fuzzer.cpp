// The "lon,lat" position text on any bytes: a text is taken only with its
// separator exactly once and inside; a refused text leaves the position as
// it was; whatever is read projects onto the grid and back without fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "geo/map_point.h"

namespace {

// Whether text holds separator exactly once, neither first nor last.
bool has_one_inner(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  return at != std::string_view::npos && at == text.rfind(separator) && at != 0 && at + 1 != text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  veltrin::mapping::LatLon position{-7.5, 3.25};
  const bool taken = veltrin::mapping::parse_coordinates(text, position);
  if (taken != (has_one_inner(text, ',') || has_one_inner(text, ' '))) std::abort();
  if (!taken && (position.latitude != -7.5 || position.longitude != 3.25)) std::abort();

  const veltrin::mapping::MapPoint pixel = position.to_map_point();
  if (pixel.x > 0x7FFFFFFFu || pixel.y > 0x7FFFFFFFu) std::abort();
  // The pixel's corner projects back onto the pixel, give or take one.
  const veltrin::mapping::MapPoint again = veltrin::mapping::pixel_to_lat_lon(pixel, 23).to_map_point();
  if (again.x > pixel.x + 1 || again.x + 1 < pixel.x || again.y > pixel.y + 1 || again.y + 1 < pixel.y) std::abort();
  return 0;
}
