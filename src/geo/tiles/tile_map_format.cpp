// The pixel-type codes of a tile map's format and their bits per pixel.
#include "geo/tiles/tile_source.h"

namespace veltrin::mapping {

// An unknown type is kept in pixel_type with bits_per_pixel 0, so a zero depth marks a format
// whose pixels cannot be read.
TileMapFormat TileMapFormat::from_pixel_type(int32_t type, uint32_t zoom_level) {
  TileMapFormat format;
  format.pixel_type = type;
  format.zoom = zoom_level;
  switch (type) {
    case 1:
      format.bits_per_pixel = 1;
      break;
    case 2:
      format.bits_per_pixel = 8;
      break;
    case 3:
    case 4:
      format.bits_per_pixel = 32;
      break;
    case 5:
      format.bits_per_pixel = 16;
      break;
    default:
      format.bits_per_pixel = 0;
      break;
  }
  return format;
}

// Does not mirror from_pixel_type: 24 gives type 3, which that function sets to 32 bits, and 16
// gives -1.
int32_t pixel_type_for_bits(uint32_t bits) {
  switch (bits) {
    case 1:
      return 1;
    case 8:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return -1;
  }
}

}  // namespace veltrin::mapping
