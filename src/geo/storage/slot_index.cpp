#include "geo/storage/slot_index.h"

#include <algorithm>

#include "geo/storage/tile_file_header.h"

namespace veltrin::mapping::tile_file {
namespace {

uint64_t tile_key(uint32_t x, uint32_t y) { return (uint64_t{x} << 32) | y; }

}  // namespace

void SlotIndex::build(const uint8_t* header) {
  slots_.clear();
  free_slots_.clear();
  slots_.reserve(kSlotCount);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotEntry entry = read_slot(header, slot);
    if (entry.used) {
      slots_.try_emplace(tile_key(entry.x, entry.y), slot);
    } else {
      free_slots_.push_back(slot);
    }
  }
}

int32_t SlotIndex::find(uint32_t x, uint32_t y) const {
  if (x >= kCoordinateLimit || y >= kCoordinateLimit) return -1;
  if (const auto stored = slots_.find(tile_key(x, y)); stored != slots_.end()) {
    return static_cast<int32_t>(stored->second);
  }
  if (free_slots_.empty()) return -1;
  // The probe wraps from the last slot to the first.
  const auto next = std::lower_bound(free_slots_.begin(), free_slots_.end(), home_slot(x, y));
  return static_cast<int32_t>(next != free_slots_.end() ? *next : free_slots_.front());
}

}  // namespace veltrin::mapping::tile_file
