// Slots, probing, backward-shift freeing, the version-11 upgrade, free data
// blocks and the repair of headers from outside or from an interrupted write.
#include "geo/storage/tile_file_header.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "geo/map_point.h"
#include "geo/storage/change_tracked.h"
#include "geo/tiles/tile_data.h"

namespace veltrin::mapping::tile_file {
namespace {

// Works on the raw bytes of a tile file's header, whose slot table is a hash table with linear
// probing. home_slot gives the place where a key's search starts, and find_slot walks on from
// there until it meets the key or a free slot. Lookups therefore rest on one rule: no free slot
// may lie between an entry's home and the entry. free_slot keeps it by moving entries back, while
// repair_on_open drops the entries that break it and, if it dropped any, inserts the rest into a
// cleared table.
constexpr uint32_t kCoordinateMask = kCoordinateLimit - 1;

// Cyclic distance from slot a forward to slot b.
uint32_t probe_distance(uint32_t from, uint32_t to) { return (to + kSlotCount - from) % kSlotCount; }

// The fields of a slot's two key words.
bool used_bit(uint32_t low) { return (low & 1u) != 0; }
// x fills bits 2 to 24 of the low word; the 7 bits above it are the lowest of y, whose other 16
// come from the high word.
uint32_t key_x(uint32_t low) { return (low >> 2) & kCoordinateMask; }
uint32_t key_y(uint32_t low, uint32_t high) { return (low >> 25) | ((high & 0xFFFFu) << 7); }

void write_slot(uint8_t* header, uint32_t slot, const SlotEntry& entry) { entry.encode(header + slot_offset(slot)); }

// For each slot, whether find_slot of its entry's key answers that slot:
// no free slot lies between the key's home and the entry, and no copy of
// the key lies closer to the home. One pass, however long the runs.
std::vector<bool> reached_by_lookup(const uint8_t* header) {
  std::vector<SlotEntry> entries(kSlotCount);
  // The initial value also serves a table without a free slot: a probe distance is at most
  // kSlotCount - 1, so no entry then counts as cut off.
  std::vector<uint32_t> free_behind(kSlotCount, kSlotCount);  // distance back to a free slot
  int64_t last_free = -1;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    entries[slot] = SlotEntry::decode(header + slot_offset(slot));
    if (!entries[slot].used) last_free = slot;
  }
  if (last_free >= 0) {
    // Start after a free slot so every distance is known when needed.
    const auto start = static_cast<uint32_t>(last_free);
    for (uint32_t step = 1; step <= kSlotCount; ++step) {
      const uint32_t slot = (start + step) % kSlotCount;
      if (!entries[slot].used) {
        last_free = slot;
      } else {
        free_behind[slot] = probe_distance(static_cast<uint32_t>(last_free), slot);
      }
    }
  }
  std::unordered_map<uint64_t, uint32_t> nearest;  // key -> slot closest to its home
  std::vector<bool> reached(kSlotCount, false);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotEntry& entry = entries[slot];
    if (!entry.used) continue;
    const uint32_t home = home_slot(entry.x, entry.y);
    // With slot 5 free, an entry in slot 7 has free_behind 2. A home of 6 is 1 away, so the entry
    // is reached; a home of 4 is 3 away, so its lookup stops at slot 5.
    if (probe_distance(home, slot) >= free_behind[slot]) continue;
    const uint64_t key = (uint64_t{entry.x} << 32) | entry.y;
    auto [it, inserted] = nearest.try_emplace(key, slot);
    if (!inserted && probe_distance(home, slot) < probe_distance(home, it->second)) it->second = slot;
  }
  for (const auto& [key, slot] : nearest) reached[slot] = true;
  return reached;
}

}  // namespace

SlotEntry SlotEntry::decode(const uint8_t* bytes) {
  const uint32_t low = load_u32(bytes, 0);
  const uint32_t high = load_u32(bytes, 4);
  SlotEntry entry;
  entry.used = used_bit(low);
  entry.solid = (low & 2u) != 0;
  entry.x = key_x(low);
  entry.y = key_y(low, high);
  entry.reserved = static_cast<uint16_t>(high >> 16);
  entry.content = load_u32(bytes, 8);
  return entry;
}

void SlotEntry::encode(uint8_t* bytes) const {
  // y is split into 7 and 16 bits: for 200, 72 goes to bits 25 to 31 and 1 to the high word, and
  // decode joins them as 72 + 128. The masks keep an oversized coordinate out of the neighbouring
  // fields.
  const uint32_t low = (used ? 1u : 0u) | (solid ? 2u : 0u) | ((x & kCoordinateMask) << 2) | ((y & 0x7Fu) << 25);
  const uint32_t high = ((y & kCoordinateMask) >> 7) | (static_cast<uint32_t>(reserved) << 16);
  store_u32(bytes, 0, low);
  store_u32(bytes, 4, high);
  store_u32(bytes, 8, content);
}

SlotEntry read_slot(const uint8_t* header, uint32_t slot) { return SlotEntry::decode(header + slot_offset(slot)); }

// The low three bytes of y are mirrored into the top of the word before the xor, so y = 1 becomes
// 0x01000000. Entries in existing files were placed by this value; with another formula find_slot
// would miss them.
uint32_t home_slot(uint32_t x, uint32_t y) {
  const uint32_t mixed = ((y & 0xFFu) << 24) | ((y & 0xFF00u) << 8) | ((y & 0xFF0000u) >> 8);
  return (x ^ mixed) % kSlotCount;
}

// The answer may be a free slot instead of the tile's own, so a caller must check the slot's used
// bit to tell them apart.
int32_t find_slot(const uint8_t* header, uint32_t x, uint32_t y) {
  if (x >= kCoordinateLimit || y >= kCoordinateLimit) return -1;
  // Only the key word pair of each slot is read.
  const uint32_t home = home_slot(x, y);
  for (uint32_t step = 0; step < kSlotCount; ++step) {
    uint32_t slot = home + step;
    // home and step are both below kSlotCount, so one subtraction is enough to wrap.
    if (slot >= kSlotCount) slot -= kSlotCount;
    const uint32_t low = load_u32(header, slot_offset(slot));
    const uint32_t high = load_u32(header, slot_offset(slot) + 4);
    if (!used_bit(low) || (key_x(low) == x && key_y(low, high) == y)) {
      return static_cast<int32_t>(slot);
    }
  }
  return -1;
}

// Emptying the slot alone would cut off entries behind it, so later ones of the run move into the
// hole. Say slots 5, 6 and 7 hold entries with homes 5, 6 and 5, and 5 is freed: the entry in 6 is
// at home and stays, the one in 7 moves to 5, and 7 is cleared. Only table bytes change; the tile
// count and the entry's data block are left to the caller.
void free_slot(ChangeTrackedBase& tracker, uint32_t slot) {
  uint8_t* header = tracker.writable();
  uint32_t hole = slot;
  for (uint32_t step = 1; step < kSlotCount; ++step) {
    const uint32_t next = (slot + step) % kSlotCount;
    const SlotEntry entry = read_slot(header, next);
    if (!entry.used) break;
    // The entry may fill the hole when the hole lies on its probe path.
    if (probe_distance(home_slot(entry.x, entry.y), next) >= probe_distance(hole, next)) {
      tracker.set_bytes(slot_offset(hole), header + slot_offset(next), kSlotBytes);
      hole = next;
    }
  }
  const std::array<uint8_t, kSlotBytes> empty{};
  tracker.set_bytes(slot_offset(hole), empty.data(), kSlotBytes);
}

bool upgrade_from_v11(const uint8_t* v11, uint8_t* out) {
  std::memset(out, 0, header_v12::kSize);
  store_u32(out, header_v12::kMagicOffset, kMagic);
  store_u32(out, header_v12::kVersionOffset, kVersion);
  store_u16(out, header_v12::kZoomOffset, load_u16(v11, header_v12::kZoomOffset));
  store_u16(out, header_v12::kBitsPerPixelOffset, load_u16(v11, header_v12::kBitsPerPixelOffset));
  for (uint32_t field = 0; field < 6; ++field) {
    store_u32(out, header_v12::kTileCountOffset + 4 * field, load_u32(v11, header_v11::kCountersOffset + 4 * field));
  }
  store_u16(out, header_v12::kMonthOffset, load_u16(v11, header_v11::kMonthOffset));
  store_u16(out, header_v12::kYearOffset, load_u16(v11, header_v11::kYearOffset));
  for (uint32_t index = 0; index < header_v11::kEntryCount; ++index) {
    const uint32_t at = header_v11::kTableOffset + index * kSlotBytes;
    const auto code = static_cast<int16_t>(load_u16(v11, at + 8));
    // Codes of 0 and up are data block numbers, -2 and -3 become solid entries with content
    // 0xFFFFFFFF and 0, and the rest hold no tile.
    if (code == -1 || code < -3) continue;
    SlotEntry entry;
    entry.used = true;
    entry.x = load_u32(v11, at) & kCoordinateMask;
    entry.y = load_u32(v11, at + 4) & kCoordinateMask;
    // A key met twice gets the same slot again, so the later entry replaces the earlier. On false,
    // out is left partly filled.
    const int32_t slot = find_slot(out, entry.x, entry.y);
    if (slot < 0) return false;
    entry.solid = code < 0;
    entry.content = code == -2 ? 0xFFFFFFFFu : code == -3 ? 0u : static_cast<uint32_t>(code);
    write_slot(out, static_cast<uint32_t>(slot), entry);
  }
  return true;
}

void collect_free_segments(const uint8_t* header, std::vector<uint32_t>& free_blocks) {
  const uint32_t count = load_u32(header, header_v12::kDataBlockCountOffset);
  std::vector<bool> in_use(count, false);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotEntry entry = read_slot(header, slot);
    // Content at or past count would index outside in_use, so such an entry marks nothing.
    if (entry.used && !entry.solid && entry.content < count) in_use[entry.content] = true;
  }
  free_blocks.clear();
  for (uint32_t block = 0; block < count; ++block) {
    if (!in_use[block]) free_blocks.push_back(block);
  }
}

uint32_t addressable_blocks(uint32_t block_size) {
  if (block_size == 0) return 0;
  // Counts the blocks that fit whole behind the header below 4 GiB, the reach of a 32-bit offset.
  // The sum needs 64 bits, as 2^32 itself does not fit in 32.
  return static_cast<uint32_t>(((uint64_t{1} << 32) - header_v12::kSize) / block_size);
}

bool repair_on_open(uint8_t* header, uint32_t block_size) {
  std::vector<uint8_t> before(header, header + header_v12::kSize);
  // An unknown depth still gets a bound; its tiles are never read.
  const uint32_t limit = addressable_blocks(std::max(block_size, tile_bytes(1)));
  std::vector<bool> block_taken(limit, false);
  const std::vector<bool> reached = reached_by_lookup(header);
  std::vector<SlotEntry> kept;
  bool dropped = false;
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotEntry entry = read_slot(header, slot);
    if (!entry.used) continue;
    bool keep = reached[slot];
    if (keep && !entry.solid) {
      // Two tiles sharing a block would overwrite each other's pixels, so the entry in the lowest
      // slot keeps it and later claimants are dropped.
      keep = entry.content < limit && !block_taken[entry.content];
      if (keep) block_taken[entry.content] = true;
    }
    if (keep) {
      kept.push_back(entry);
    } else {
      dropped = true;
    }
  }
  if (dropped) {
    // A slot cleared inside a run would hide the entries behind it.
    std::memset(header + header_v12::kTableOffset, 0, header_v12::kSize - header_v12::kTableOffset);
    for (const SlotEntry& entry : kept) {
      // find_slot cannot answer -1 here: the kept entries have distinct keys, decoded coordinates
      // are in range, and there are no more entries than slots.
      write_slot(header, static_cast<uint32_t>(find_slot(header, entry.x, entry.y)), entry);
    }
  }

  const uint32_t stored_tiles = load_u32(header, header_v12::kTileCountOffset);
  store_u32(header, header_v12::kTileCountOffset, static_cast<uint32_t>(kept.size()));
  uint32_t referenced = 0;
  for (const SlotEntry& entry : kept) {
    if (!entry.solid) referenced = std::max(referenced, entry.content + 1);
  }
  const uint32_t stored_blocks = load_u32(header, header_v12::kDataBlockCountOffset);
  // The count never falls below a block in use: with blocks up to 4 referenced, a stored 3 becomes
  // 5, while a stored 9 stays and leaves 5 to 8 to be found free. A stored count above limit is
  // cut to it.
  store_u32(header, header_v12::kDataBlockCountOffset, std::max(referenced, std::min(stored_blocks, limit)));

  if (!kept.empty()) {
    GenericRectangle<TilePoint> extents;
    // Stored corners count only if the header claimed tiles. They are put in order first and then
    // only grow, so dropping an entry does not shrink the extents.
    if (stored_tiles > 0) {
      const uint32_t x0 = load_u32(header, header_v12::kMinXOffset);
      const uint32_t y0 = load_u32(header, header_v12::kMinYOffset);
      const uint32_t x1 = load_u32(header, header_v12::kMaxXOffset);
      const uint32_t y1 = load_u32(header, header_v12::kMaxYOffset);
      extents = GenericRectangle<TilePoint>{TilePoint{std::min(x0, x1), std::min(y0, y1)},
                                            TilePoint{std::max(x0, x1), std::max(y0, y1)}};
    }
    for (const SlotEntry& entry : kept) extents.include(TilePoint{entry.x, entry.y});
    store_u32(header, header_v12::kMinXOffset, extents.min.x);
    store_u32(header, header_v12::kMinYOffset, extents.min.y);
    store_u32(header, header_v12::kMaxXOffset, extents.max.x);
    store_u32(header, header_v12::kMaxYOffset, extents.max.y);
  }
  // True means that some header byte changed, not that the repair failed.
  return std::memcmp(before.data(), header, header_v12::kSize) != 0;
}

}  // namespace veltrin::mapping::tile_file
