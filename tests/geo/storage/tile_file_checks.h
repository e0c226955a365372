// Checks shared by the tile file tests: the consistency of a header's
// table and counters, and building headers slot by slot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geo/map_point.h"
#include "geo/storage/tile_file_header.h"

namespace veltrin::mapping {

// A zeroed version-12 header of the given depth.
std::vector<uint8_t> blank_tile_file_header(uint16_t bits_per_pixel);
// Puts an entry at the slot find_slot gives; answers that slot.
uint32_t put_tile_entry(std::vector<uint8_t>& header, uint32_t x, uint32_t y, bool solid, uint32_t content);
// The first inconsistency found, or "": every used slot is where the lookup
// finds it, no block is used twice or lies beyond the block count or the
// addressable blocks, tile_count counts the used slots and the extents hold
// every used entry.
std::string tile_file_inconsistency(const std::vector<uint8_t>& header);
// The whole file.
std::vector<uint8_t> tile_file_bytes(const std::string& path);

class FileTileMap;
// What a tile holds: "none", "white", "solid v", "pattern v" (all bytes v
// but the first, v + 1) or "torn".
std::string tile_state(FileTileMap& map, TilePoint point);

}  // namespace veltrin::mapping
