// A look-up index over the slot table of a tile file: each stored tile's
// slot and the free slots in order, built from the table's bytes and
// brought up to date slot by slot as the table changes. On a consistent
// table (every entry reachable, no tile twice) it answers as find_slot does,
// at once however full the table is, where find_slot walks every slot for a
// tile missing from a full table.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace veltrin::mapping::tile_file {

class SlotIndex {
 public:
  // Replaces the index by that of header's table.
  void build(const uint8_t* header);
  // Brings the index of a table to header's table, which differs from it
  // in the given slots only (a slot may be given more than once).
  void update(const uint8_t* header, const std::vector<uint32_t>& slots);
  // The slot holding (x, y), or the first free slot from its home slot on;
  // -1 when the table is full of other tiles or x or y does not fit.
  int32_t find(uint32_t x, uint32_t y) const;

 private:
  // Reads one slot of header into the index, whose slot is free.
  void enter(const uint8_t* header, uint32_t slot);

  std::unordered_map<uint64_t, uint32_t> slots_;
  std::vector<uint32_t> free_slots_;  // ascending
  std::vector<uint64_t> keys_;        // by slot; kFree for a free one
};

}  // namespace veltrin::mapping::tile_file
