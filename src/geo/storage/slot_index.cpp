/*
 * Mirrors a header's slot table in three structures that must agree: a slot's key in keys_ is
 * kFree exactly when the slot is in the sorted free_slots_, and otherwise slots_ maps that key to
 * a slot. build fills all three and must run before update, which learns from keys_ what each
 * changed slot held before. find reads only the index, not the header.
 */
#include "geo/storage/slot_index.h"

#include <algorithm>
#include <utility>

#include "geo/storage/tile_file_header.h"

namespace veltrin::mapping::tile_file {
namespace {

constexpr uint64_t kFree = ~uint64_t{0};  // no tile's key: coordinates have 23 bits

uint64_t tile_key(uint32_t x, uint32_t y) { return (uint64_t{x} << 32) | y; }

}  // namespace

void SlotIndex::build(const uint8_t* header) {
  slots_.clear();
  free_slots_.clear();
  keys_.assign(kSlotCount, kFree);
  slots_.reserve(kSlotCount);
  for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
    const SlotEntry entry = read_slot(header, slot);
    if (entry.used) {
      keys_[slot] = tile_key(entry.x, entry.y);
      slots_.try_emplace(keys_[slot], slot);
    } else {
      free_slots_.push_back(slot);
    }
  }
}

void SlotIndex::update(const uint8_t* header, const std::vector<uint32_t>& slots) {
  std::vector<uint32_t> changed = slots;
  std::sort(changed.begin(), changed.end());
  // A repeated slot would read kFree the second time and erase some other slot from free_slots_,
  // as its own is no longer there.
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  // Every old content out first: an entry may have moved between two of them.
  for (const uint32_t slot : changed) {
    const uint64_t key = std::exchange(keys_[slot], kFree);
    if (key == kFree) {
      free_slots_.erase(std::lower_bound(free_slots_.begin(), free_slots_.end(), slot));
    } else if (const auto stored = slots_.find(key); stored != slots_.end() && stored->second == slot) {
      slots_.erase(stored);
    }
  }
  for (const uint32_t slot : changed) enter(header, slot);
}

void SlotIndex::enter(const uint8_t* header, uint32_t slot) {
  const SlotEntry entry = read_slot(header, slot);
  if (entry.used) {
    keys_[slot] = tile_key(entry.x, entry.y);
    slots_.try_emplace(keys_[slot], slot);
  } else {
    free_slots_.insert(std::lower_bound(free_slots_.begin(), free_slots_.end(), slot), slot);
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
  // With slots 3 and 9 free, home 5 gives 9 and home 10 wraps to 3.
  return static_cast<int32_t>(next != free_slots_.end() ? *next : free_slots_.front());
}

}  // namespace veltrin::mapping::tile_file
