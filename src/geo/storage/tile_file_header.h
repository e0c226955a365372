// The 64 KiB header of a tile file: its fixed fields, the 5449-slot tile
// table with linear probing, the version-11 upgrade, the free data blocks
// and the repair of a header left by an interrupted write. The header is a
// byte array; every field is read and written little-endian by offset.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrin::mapping {

class ChangeTrackedBase;

namespace tile_file {

inline constexpr uint32_t kMagic = 0x2352adbc;
inline constexpr uint32_t kVersion = 12;
inline constexpr uint32_t kVersion11 = 11;
inline constexpr uint32_t kSlotCount = 5449;
inline constexpr uint32_t kSlotBytes = 12;
// Tile columns and rows are stored in 23 bits.
inline constexpr uint32_t kCoordinateLimit = 1u << 23;

// The current layout; a tag naming offsets, never laid over bytes.
struct header_v12 {
  static constexpr uint32_t kSize = 65536;
  static constexpr uint32_t kMagicOffset = 0;
  static constexpr uint32_t kVersionOffset = 4;
  static constexpr uint32_t kZoomOffset = 8;
  static constexpr uint32_t kBitsPerPixelOffset = 10;
  static constexpr uint32_t kTileCountOffset = 12;
  static constexpr uint32_t kDataBlockCountOffset = 16;
  static constexpr uint32_t kMinXOffset = 20;
  static constexpr uint32_t kMinYOffset = 24;
  static constexpr uint32_t kMaxXOffset = 28;
  static constexpr uint32_t kMaxYOffset = 32;
  static constexpr uint32_t kMonthOffset = 36;
  static constexpr uint32_t kYearOffset = 38;
  static constexpr uint32_t kTableOffset = 148;
};

// The older layout, read only by the upgrade.
struct header_v11 {
  static constexpr uint32_t kSize = 65536;
  static constexpr uint32_t kCountersOffset = 16;  // six u32, as v12's 12..35
  static constexpr uint32_t kMonthOffset = 40;
  static constexpr uint32_t kYearOffset = 42;
  static constexpr uint32_t kTableOffset = 152;
  static constexpr uint32_t kEntryCount = 5392;
};

constexpr uint32_t slot_offset(uint32_t slot) { return header_v12::kTableOffset + slot * kSlotBytes; }

// One 12-byte slot: a 64-bit little-endian bit field (used, solid, 23-bit
// x, 23-bit y, 16 reserved bits) and the content: a data block number, or
// the solid value.
struct SlotEntry {
  bool used = false;
  bool solid = false;
  uint32_t x = 0;
  uint32_t y = 0;
  uint16_t reserved = 0;
  uint32_t content = 0;

  static SlotEntry decode(const uint8_t* bytes);
  void encode(uint8_t* bytes) const;
  friend bool operator==(const SlotEntry&, const SlotEntry&) = default;
};

SlotEntry read_slot(const uint8_t* header, uint32_t slot);
// The slot a tile's probe starts at.
uint32_t home_slot(uint32_t x, uint32_t y);
// The slot holding tile (x, y), or the free slot where it would go; -1 when
// the table is full of other tiles or x or y does not fit 23 bits.
int32_t find_slot(const uint8_t* header, uint32_t x, uint32_t y);
// Empties slot and moves later entries of its probe run back, so every tile
// stays reachable; each moved entry and the emptied last slot is a recorded
// 12-byte change, in that order.
void free_slot(ChangeTrackedBase& tracker, uint32_t slot);
// A version-12 header from version-11 bytes into a zeroed out; false when a
// tile finds no slot. Entries with unknown codes are dropped (they read white).
bool upgrade_from_v11(const uint8_t* v11, uint8_t* out);
// Data block numbers below the block count that no data entry uses, ascending.
void collect_free_segments(const uint8_t* header, std::vector<uint32_t>& free_blocks);
// Blocks whose whole bytes lie below 4 GiB.
uint32_t addressable_blocks(uint32_t block_size);
// Makes outside or interrupted header bytes consistent: drops entries the
// lookup cannot reach, later duplicates of a tile, data entries beyond the
// addressable blocks or on a block another entry holds; then sets the tile
// count, bounds the block count and widens the extents over every entry.
// True when a byte changed.
bool repair_on_open(uint8_t* header, uint32_t block_size);

}  // namespace tile_file
}  // namespace veltrin::mapping
