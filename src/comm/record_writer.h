// Writes little-endian integers at fixed offsets of a record the caller
// owns (packet bodies, statistics records); the counterpart of ModuleRecord.
// A field that does not fit inside the record is not written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class RecordWriter {
 public:
  explicit RecordWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

  RecordWriter& u8(std::size_t offset, uint8_t value) { return put(offset, value, 1); }
  RecordWriter& u16(std::size_t offset, uint16_t value) { return put(offset, value, 2); }
  RecordWriter& u32(std::size_t offset, uint32_t value) { return put(offset, value, 4); }
  RecordWriter& u64(std::size_t offset, uint64_t value) { return put(offset, value, 8); }

 private:
  RecordWriter& put(std::size_t offset, uint64_t value, std::size_t width);

  std::span<uint8_t> bytes_;
};
