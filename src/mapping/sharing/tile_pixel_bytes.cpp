// Pixel bytes of tile data for sending.
#include "mapping/sharing/tile_pixel_bytes.h"

#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {

std::string tile_pixel_bytes(const TileData& data) {
  if (!data.solid) {
    if (data.segment.data == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(data.segment.data), data.segment.length);
  }
  TileData expanded(make_segment(data.segment.length), data.bits_per_pixel);
  expanded.fill(data.value);
  return std::string(reinterpret_cast<const char*>(expanded.segment.data), expanded.segment.length);
}

}  // namespace veltrin::mapping
