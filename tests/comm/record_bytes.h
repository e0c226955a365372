// Builders of little-endian module records for the tests of this area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "comm/datasets/stamped_record.h"

class RecordBytes {
 public:
  explicit RecordBytes(std::size_t size) : bytes_(size, 0) {}

  RecordBytes& u8(std::size_t offset, uint8_t value) { return put(offset, value, 1); }
  RecordBytes& u16(std::size_t offset, uint16_t value) { return put(offset, value, 2); }
  RecordBytes& u32(std::size_t offset, uint32_t value) { return put(offset, value, 4); }
  RecordBytes& u64(std::size_t offset, uint64_t value) { return put(offset, value, 8); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::span<const uint8_t> span() const { return bytes_; }
  // Views into these bytes: only of a record that outlives them.
  StampedRecord stamped(int64_t time_usec) const& { return StampedRecord{ModuleRecord(bytes_), time_usec}; }
  StampedRecord stamped(int64_t time_usec) const&& = delete;

 private:
  RecordBytes& put(std::size_t offset, uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width && offset + i < bytes_.size(); ++i)
      bytes_[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return *this;
  }

  std::vector<uint8_t> bytes_;
};

// Keeps the records of a test alive while builders read views of them.
class RecordStore {
 public:
  StampedRecord stamped(RecordBytes bytes, int64_t time_usec) {
    kept_.push_back(std::move(bytes));
    return kept_.back().stamped(time_usec);
  }

 private:
  std::deque<RecordBytes> kept_;
};
