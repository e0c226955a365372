// A ring of 16-byte records in a memory-mapped file, so that the queue
// outlives the program: u32 read count at 0, u32 write count at 4, then
// capacity records; record n (counting appends from 0) lies at index
// n mod capacity. All numbers little-endian. A full push drops the oldest
// record. The queue takes no lock: its owner serialises every call.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace veltrin::io {

class MappedFile;

// The untyped ring under MappedQueue; each record is an identifier of
// kIdBytes bytes followed by a u32 resend mark.
class MappedRecordRing {
 public:
  static constexpr uint32_t kRecordBytes = 16;
  static constexpr uint32_t kIdBytes = 12;
  static constexpr uint32_t kCountersBytes = 8;

  // Maps the file at path for capacity records, creating it (and its
  // folder) when missing; a file that fails to open or map is deleted and
  // tried once more. Counters that cannot hold (more queued than capacity)
  // or a file sized for another capacity empty the queue. Null when the
  // capacity is 0 or too large, or the file cannot be mapped.
  static std::unique_ptr<MappedRecordRing> open(const std::string& path, uint32_t capacity);
  ~MappedRecordRing();
  MappedRecordRing(const MappedRecordRing&) = delete;
  MappedRecordRing& operator=(const MappedRecordRing&) = delete;

  uint32_t capacity() const { return capacity_; }
  uint32_t size() const;
  // The id bytes and mark of the record at position i from the oldest.
  void read(uint32_t position, uint8_t* id, uint32_t& mark) const;
  void set_mark(uint32_t position, uint32_t mark);
  void push(const uint8_t* id, uint32_t mark);
  // Position of the first record with this id, or -1.
  int64_t find(const uint8_t* id) const;
  // Removes every record with this id, keeping the order of the others.
  void remove(const uint8_t* id);
  // Position of the oldest record with a nonzero mark, or -1.
  int64_t oldest_marked() const;

 private:
  MappedRecordRing(std::unique_ptr<MappedFile> file, uint32_t capacity);
  uint8_t* record(uint32_t index) const;
  uint32_t read_count() const;
  uint32_t write_count() const;
  void set_read_count(uint32_t count);
  void set_write_count(uint32_t count);

  std::unique_ptr<MappedFile> file_;
  uint8_t* bytes_;
  uint32_t capacity_;
};

// The ring with typed identifiers: Id is three u32 (or any 12 bytes
// without padding), compared byte for byte.
template <typename Id>
requires std::is_trivially_copyable_v<Id> && std::has_unique_object_representations_v<Id> &&
    (sizeof(Id) == MappedRecordRing::kIdBytes) class MappedQueue {
 public:
  struct Record {
    Id id{};
    uint32_t resend = 0;  // nonzero: to be sent again
  };

  // See MappedRecordRing::open; null when no queue could be attached.
  static std::shared_ptr<MappedQueue> open(const std::string& path, uint32_t capacity) {
    std::unique_ptr<MappedRecordRing> ring = MappedRecordRing::open(path, capacity);
    if (!ring) return nullptr;
    return std::shared_ptr<MappedQueue>(new MappedQueue(std::move(ring)));
  }

  uint32_t size() const { return ring_->size(); }
  uint32_t capacity() const { return ring_->capacity(); }
  // Position 0 is the oldest record; position must be below size().
  Record at(uint32_t position) const {
    uint8_t id[MappedRecordRing::kIdBytes];
    Record record;
    ring_->read(position, id, record.resend);
    std::memcpy(&record.id, id, sizeof id);
    return record;
  }
  void set_resend(uint32_t position, uint32_t mark) { ring_->set_mark(position, mark); }
  void push(const Record& record) { ring_->push(bytes_of(record.id), record.resend); }
  int64_t find(const Id& id) const { return ring_->find(bytes_of(id)); }
  void remove(const Id& id) { ring_->remove(bytes_of(id)); }
  // The oldest record to be sent again.
  std::optional<Record> next_to_resend() const {
    const int64_t position = ring_->oldest_marked();
    if (position < 0) return std::nullopt;
    return at(static_cast<uint32_t>(position));
  }

 private:
  explicit MappedQueue(std::unique_ptr<MappedRecordRing> ring) : ring_(std::move(ring)) {}
  static const uint8_t* bytes_of(const Id& id) { return reinterpret_cast<const uint8_t*>(&id); }

  std::unique_ptr<MappedRecordRing> ring_;
};

}  // namespace veltrin::io
