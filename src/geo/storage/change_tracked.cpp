// Recording, copying and writing the changed ranges of a record.
#include "geo/storage/change_tracked.h"

#include <bit>
#include <cstring>

#include "geo/storage/segmented_file.h"

namespace veltrin::mapping {

// The record's fields are little-endian, as the host's.
static_assert(std::endian::native == std::endian::little, "header fields are little-endian");

// Goes through memcpy because a field may sit at an offset that is not aligned for its type. The
// caller keeps offset plus two bytes inside the record, as nothing here checks it.
uint16_t load_u16(const uint8_t* record, uint32_t offset) {
  uint16_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

uint32_t load_u32(const uint8_t* record, uint32_t offset) {
  uint32_t value = 0;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

void store_u16(uint8_t* record, uint32_t offset, uint16_t value) { std::memcpy(record + offset, &value, sizeof value); }

void store_u32(uint8_t* record, uint32_t offset, uint32_t value) { std::memcpy(record + offset, &value, sizeof value); }

// Storing the value already held records no range, so an unchanged field costs neither a copy nor
// a file write.
void ChangeTrackedBase::set_u16(uint32_t offset, uint16_t value) {
  if (load_u16(record_, offset) == value) return;
  store_u16(record_, offset, value);
  changes_.push_back({offset, 2});
}

void ChangeTrackedBase::set_u32(uint32_t offset, uint32_t value) {
  if (load_u32(record_, offset) == value) return;
  store_u32(record_, offset, value);
  changes_.push_back({offset, 4});
}

// One differing byte records the whole length as changed. The source must not overlap the target
// range, since memcpy does the copying.
void ChangeTrackedBase::set_bytes(uint32_t offset, const uint8_t* bytes, uint32_t length) {
  if (std::memcmp(record_ + offset, bytes, length) == 0) return;
  std::memcpy(record_ + offset, bytes, length);
  changes_.push_back({offset, length});
}

void ChangeTrackedBase::replace_all(const uint8_t* bytes) {
  std::memcpy(record_, bytes, size_);
  changes_.push_back({0, size_});
}

// The pointer must lie within this record, because its distance from the start becomes the offset
// in both the other copy and the file.
void ChangeTrackedBase::mark_changed(const uint8_t* at, uint32_t length) {
  changes_.push_back({static_cast<uint32_t>(at - record_), length});
}

// Ranges may repeat or overlap. Each copy takes the record's present bytes, not those at the time
// of recording, so repeats do no more than redo work.
void ChangeTrackedBase::apply_changes_to(uint8_t* destination) const {
  for (const ChangedRange& range : changes_)
    std::memcpy(destination + range.offset, record_ + range.offset, range.length);
}

bool ChangeTrackedBase::write_changes(SegmentedFile& file) const {
  // A view that owns nothing over the record, which holds the file's bytes
  // from position 0.
  auto whole = std::make_shared<ByteBuffer>(record_, size_);
  bool all_written = true;
  // With no recorded range nothing is written and the result is true.
  for (const ChangedRange& range : changes_) {
    if (!file.write(segment_view(whole, range.offset, range.length))) all_written = false;
  }
  return all_written;
}

}  // namespace veltrin::mapping
