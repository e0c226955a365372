// The mapped ring's file handling, counters and record moves. Every index
// is taken modulo the capacity and every loop is bounded by the queued
// count checked at attachment, so damaged counters never reach outside the
// records.
#include "io/mapped_queue.h"

#include <bit>
#include <limits>

#include "debuglog/debug_log.h"
#include "io/mapped_file.h"
#include "platform/clock.h"

namespace veltrin::io {
namespace {

// Counters and marks are copied in the host's byte order, so another order would misread the file.
static_assert(std::endian::native == std::endian::little, "the queue file is little-endian");

// memcpy works at any address, aligned for a uint32_t or not.
uint32_t load_u32(const uint8_t* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void store_u32(uint8_t* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }

constexpr uint32_t kReadCountOffset = 0;
constexpr uint32_t kWriteCountOffset = 4;
constexpr uint32_t kMarkOffset = MappedRecordRing::kIdBytes;

// map(true) replaces only a file found damaged. After any other failure this removes the file
// itself, with its queued records, and tries once more; null when that fails too.
uint8_t* map_queue_file(MappedFile& file) {
  if (void* view = file.map(true)) return static_cast<uint8_t*>(view);
  file.unmapAndRemove();
  return static_cast<uint8_t*>(file.map(true));
}

}  // namespace

std::unique_ptr<MappedRecordRing> MappedRecordRing::open(const std::string& path, uint32_t capacity) {
  // Keeps file_bytes below within 32 bits.
  constexpr uint32_t kMostRecords = (std::numeric_limits<uint32_t>::max() - kCountersBytes) / kRecordBytes;
  if (capacity == 0 || capacity > kMostRecords) return nullptr;
  const uint32_t file_bytes = kCountersBytes + kRecordBytes * capacity;
  // Measured before mapping, because mapping grows a shorter file and would hide the difference.
  // An empty file is let through, as it grows with zero bytes and so starts with both counters at
  // 0.
  const File existing(path);
  const bool sized_for_other = existing.isFile() && existing.size() != 0 && existing.size() != file_bytes;
  auto file = std::make_unique<MappedFile>(path, file_bytes);
  if (map_queue_file(*file) == nullptr || file->mappedSize() != file_bytes) return nullptr;
  std::unique_ptr<MappedRecordRing> ring(new MappedRecordRing(std::move(file), capacity));
  const uint32_t read = ring->read_count();
  const uint32_t write = ring->write_count();
  // The subtraction is unsigned, so a read count ahead of the write count is caught as well: write
  // 1 and read 5 give 4294967292, above the capacity.
  if (sized_for_other || write - read > capacity) {
    debug_printf(DLOG_TS "MappedQueue: emptied %s (read %u, write %u, capacity %u, resized %d)\n",
                 get_current_time_us(), path.c_str(), read, write, capacity, sized_for_other ? 1 : 0);
    ring->set_read_count(0);
    ring->set_write_count(0);
  }
  return ring;
}

// bytes_ is taken through file_, which therefore has to be declared before it, and points into the
// mapping that file_ owns.
MappedRecordRing::MappedRecordRing(std::unique_ptr<MappedFile> file, uint32_t capacity)
    : file_(std::move(file)), bytes_(static_cast<uint8_t*>(file_->data())), capacity_(capacity) {}

MappedRecordRing::~MappedRecordRing() = default;

// Counters run on and are reduced to a slot only here: with capacity 8, index 10 is slot 2.
uint8_t* MappedRecordRing::record(uint32_t index) const {
  return bytes_ + kCountersBytes + static_cast<size_t>(index % capacity_) * kRecordBytes;
}

uint32_t MappedRecordRing::read_count() const { return load_u32(bytes_ + kReadCountOffset); }
uint32_t MappedRecordRing::write_count() const { return load_u32(bytes_ + kWriteCountOffset); }
void MappedRecordRing::set_read_count(uint32_t count) { store_u32(bytes_ + kReadCountOffset, count); }
void MappedRecordRing::set_write_count(uint32_t count) { store_u32(bytes_ + kWriteCountOffset, count); }

uint32_t MappedRecordRing::size() const { return write_count() - read_count(); }

// Position 0 is the oldest record. The caller keeps position below size(); beyond it the modulo
// still lands on a slot, but not on a queued record.
void MappedRecordRing::read(uint32_t position, uint8_t* id, uint32_t& mark) const {
  const uint8_t* at = record(read_count() + position);
  std::memcpy(id, at, kIdBytes);
  mark = load_u32(at + kMarkOffset);
}

void MappedRecordRing::set_mark(uint32_t position, uint32_t mark) {
  store_u32(record(read_count() + position) + kMarkOffset, mark);
}

// When full, the new record lands on the oldest one's slot, and the read count moves past it. With
// capacity 4, read 3 and write 7, both are slot 3; write becomes 8, and 8 - 3 = 5 exceeds 4, so
// read becomes 4.
void MappedRecordRing::push(const uint8_t* id, uint32_t mark) {
  const uint32_t write = write_count();
  uint8_t* at = record(write);
  std::memcpy(at, id, kIdBytes);
  store_u32(at + kMarkOffset, mark);
  set_write_count(write + 1);
  if (write + 1 - read_count() > capacity_) set_read_count(read_count() + 1);
}

// Gives the position counted from the oldest, as read and set_mark take it. A removal or a push
// into a full ring shifts positions.
int64_t MappedRecordRing::find(const uint8_t* id) const {
  const uint32_t read = read_count();
  const uint32_t queued = size();
  for (uint32_t i = 0; i < queued; ++i) {
    if (std::memcmp(record(read + i), id, kIdBytes) == 0) return i;
  }
  return -1;
}

// Removes every record with this id. After a removal, slot n holds an older record already
// compared, so stepping on skips nothing.
void MappedRecordRing::remove(const uint8_t* id) {
  const uint32_t queued = size();
  uint32_t n = read_count();
  for (uint32_t step = 0; step < queued; ++step, ++n) {
    if (std::memcmp(record(n), id, kIdBytes) != 0) continue;
    // The older records move one place toward the gap, then the front
    // moves past the slot that held the oldest.
    const uint32_t front = read_count() % capacity_;
    // With capacity 4 and A, B, C in slots 2, 3 and 0, removing C copies B to slot 0 and A to slot
    // 3; the front then moves to 3. Newer records stay, so the write count does not change.
    for (uint32_t index = n % capacity_; index != front;) {
      const uint32_t previous = index == 0 ? capacity_ - 1 : index - 1;
      std::memcpy(record(index), record(previous), kRecordBytes);
      index = previous;
    }
    set_read_count(read_count() + 1);
  }
}

// Any mark other than 0 counts; the result is a position as in find.
int64_t MappedRecordRing::oldest_marked() const {
  const uint32_t read = read_count();
  const uint32_t queued = size();
  for (uint32_t i = 0; i < queued; ++i) {
    if (load_u32(record(read + i) + kMarkOffset) != 0) return i;
  }
  return -1;
}

}  // namespace veltrin::io
