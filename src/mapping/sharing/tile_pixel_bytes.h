// The pixel bytes of a tile as the coverage exchange carries them.
#pragma once

#include <string>

namespace veltrin::mapping {

struct TileData;

// The data's bytes; a solid data gives its value spread over its length.
std::string tile_pixel_bytes(const TileData& data);

}  // namespace veltrin::mapping
