// Adds the pixels of one tile map into another, tile by tile, and records
// where they overlapped.
#pragma once

#include <memory>

namespace veltrin::mapping {

class TileMap;

// For each tile of source: destination |= source, and overlap (when given)
// |= destination-before & source; each changed tile is written back. True
// when every tile was found and stored; a failure skips only its tile.
bool merge_tile_maps(std::shared_ptr<TileMap> destination, std::shared_ptr<TileMap> source,
                     std::shared_ptr<TileMap> overlap);

}  // namespace veltrin::mapping
