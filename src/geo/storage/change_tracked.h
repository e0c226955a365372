// The changes one write makes to a transactional record: the byte ranges it
// changed, in order, so that only they are copied to the other copy and
// written to the file. Multi-byte fields are little-endian.
#pragma once

#include <cstdint>
#include <vector>

namespace veltrin::mapping {

class SegmentedFile;

uint16_t load_u16(const uint8_t* record, uint32_t offset);
uint32_t load_u32(const uint8_t* record, uint32_t offset);
void store_u16(uint8_t* record, uint32_t offset, uint16_t value);
void store_u32(uint8_t* record, uint32_t offset, uint32_t value);

struct ChangedRange {
  uint32_t offset = 0;
  uint32_t length = 0;
  friend bool operator==(const ChangedRange&, const ChangedRange&) = default;
};

class ChangeTrackedBase {
 public:
  ChangeTrackedBase(uint8_t* record, uint32_t size) : record_(record), size_(size) { changes_.reserve(kUsualChanges); }
  ChangeTrackedBase(const ChangeTrackedBase&) = delete;
  ChangeTrackedBase& operator=(const ChangeTrackedBase&) = delete;
  virtual ~ChangeTrackedBase() = default;

  const uint8_t* record() const { return record_; }
  uint32_t size() const { return size_; }
  const std::vector<ChangedRange>& changes() const { return changes_; }

  // Each stores the value and records its range only when the bytes differ.
  void set_u16(uint32_t offset, uint16_t value);
  void set_u32(uint32_t offset, uint32_t value);
  void set_bytes(uint32_t offset, const uint8_t* bytes, uint32_t length);
  // Copies a whole record over this one and records all of it.
  void replace_all(const uint8_t* bytes);
  // Records a range changed directly through the pointer.
  void mark_changed(const uint8_t* at, uint32_t length);
  uint8_t* writable() { return record_; }

  // Copies every recorded range from this record into destination.
  void apply_changes_to(uint8_t* destination) const;
  // Writes every recorded range at its own offset, even after a failed one;
  // true only when every write succeeded.
  bool write_changes(SegmentedFile& file) const;

 private:
  // A tile store changes an entry, a counter or two and the extents.
  static constexpr std::size_t kUsualChanges = 8;

  uint8_t* record_;
  uint32_t size_;
  std::vector<ChangedRange> changes_;
};

// The tracker of a record laid out as T describes.
template <typename T>
class ChangeTracked : public ChangeTrackedBase {
 public:
  explicit ChangeTracked(uint8_t* record) : ChangeTrackedBase(record, T::kSize) {}
};

}  // namespace veltrin::mapping
