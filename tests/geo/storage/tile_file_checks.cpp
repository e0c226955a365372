// Consistency checks and header building for the tile file tests.
#include "tile_file_checks.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "geo/storage/change_tracked.h"
#include "geo/storage/file_tile_map.h"
#include "geo/tiles/tile.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping {

using tile_file::header_v12;

// Builds tile file headers in memory and judges headers and tiles for the tile file tests. A test
// starts from a blank header, puts entries in through the same lookup the map uses, and stores the
// counters and extents itself, as putting an entry does not touch them. The consistency check then
// compares table, counters and extents, and gives text so that a failing test names the tile at
// fault.
std::vector<uint8_t> blank_tile_file_header(uint16_t bits_per_pixel) {
  std::vector<uint8_t> header(header_v12::kSize, 0);
  store_u32(header.data(), header_v12::kMagicOffset, tile_file::kMagic);
  store_u32(header.data(), header_v12::kVersionOffset, tile_file::kVersion);
  store_u16(header.data(), header_v12::kZoomOffset, 20);
  store_u16(header.data(), header_v12::kBitsPerPixelOffset, bits_per_pixel);
  return header;
}

// The table must have room and the key must fit 23 bits, because a lookup answer of -1 is not
// handled here. A tile already stored is overwritten in place.
uint32_t put_tile_entry(std::vector<uint8_t>& header, uint32_t x, uint32_t y, bool solid, uint32_t content) {
  const auto slot = static_cast<uint32_t>(tile_file::find_slot(header.data(), x, y));
  tile_file::SlotEntry{true, solid, x, y, 0, content}.encode(header.data() + tile_file::slot_offset(slot));
  return slot;
}

std::string tile_file_inconsistency(const std::vector<uint8_t>& header) {
  const uint8_t* bytes = header.data();
  const uint32_t block_count = load_u32(bytes, header_v12::kDataBlockCountOffset);
  const uint32_t limit = tile_file::addressable_blocks(tile_bytes(load_u16(bytes, header_v12::kBitsPerPixelOffset)));
  const uint32_t min_x = load_u32(bytes, header_v12::kMinXOffset);
  const uint32_t min_y = load_u32(bytes, header_v12::kMinYOffset);
  const uint32_t max_x = load_u32(bytes, header_v12::kMaxXOffset);
  const uint32_t max_y = load_u32(bytes, header_v12::kMaxYOffset);
  std::set<uint32_t> blocks;
  uint32_t used = 0;
  for (uint32_t slot = 0; slot < tile_file::kSlotCount; ++slot) {
    const tile_file::SlotEntry entry = tile_file::read_slot(bytes, slot);
    if (!entry.used) continue;
    ++used;
    const std::string tile = "tile (" + std::to_string(entry.x) + "," + std::to_string(entry.y) + ")";
    // This catches a second copy of a tile, since the lookup stops at the first, and an entry cut
    // off from its home by a free slot.
    if (tile_file::find_slot(bytes, entry.x, entry.y) != static_cast<int32_t>(slot)) {
      return tile + " is not found at its slot " + std::to_string(slot);
    }
    if (!entry.solid) {
      if (!blocks.insert(entry.content).second) return tile + " shares block " + std::to_string(entry.content);
      // Both bounds are tested because a damaged count may itself lie above the addressable
      // blocks.
      if (entry.content >= block_count || entry.content >= limit) {
        return tile + " uses block " + std::to_string(entry.content) + " beyond the count";
      }
    }
    if (entry.x < min_x || entry.x > max_x || entry.y < min_y || entry.y > max_y)
      return tile + " is outside the extents";
  }
  if (used != load_u32(bytes, header_v12::kTileCountOffset)) return "tile_count differs from the used slots";
  return "";
}

std::vector<uint8_t> tile_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string tile_state(FileTileMap& map, TilePoint point) {
  std::shared_ptr<Tile> tile = map.get_tile(point);
  if (!tile) return "none";
  const std::shared_ptr<TileData> data = tile->get_data();
  if (data->solid) return data->value == 0 ? "white" : "solid " + std::to_string(data->value);
  const uint8_t* bytes = data->segment.data;
  const uint8_t value = bytes[1];
  // Value 20 means a first byte of 21 and 20 in the rest. A buffer of one uniform byte, or a mix
  // of two patterns, therefore counts as torn. The cast lets 255 wrap to 0.
  const bool whole = bytes[0] == static_cast<uint8_t>(value + 1) &&
                     std::all_of(bytes + 1, bytes + data->segment.length, [value](uint8_t b) { return b == value; });
  return whole ? "pattern " + std::to_string(value) : "torn";
}

}  // namespace veltrin::mapping
