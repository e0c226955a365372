// A look-up index over the slot table of a tile file: each stored tile's
// slot and the free slots in order, built from the table's bytes. On a
// consistent table (every entry reachable, no tile twice) it answers as
// find_slot does, at once however full the table is, where find_slot walks
// every slot for a tile missing from a full table.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace veltrin::mapping::tile_file {

class SlotIndex {
 public:
  // Replaces the index by that of header's table.
  void build(const uint8_t* header);
  // The slot holding (x, y), or the first free slot from its home slot on;
  // -1 when the table is full of other tiles or x or y does not fit.
  int32_t find(uint32_t x, uint32_t y) const;

 private:
  std::unordered_map<uint64_t, uint32_t> slots_;
  std::vector<uint32_t> free_slots_;  // ascending
};

}  // namespace veltrin::mapping::tile_file
