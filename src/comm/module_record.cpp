#include "comm/module_record.h"

#include <cstdint>

#include "util/byte_buffer.h"

namespace {

// Reads an integer of T's width at offset, little-endian; 0 when it does not fit.
template <typename T>
T read_at(std::span<const uint8_t> bytes, std::size_t offset) {
  T value = 0;
  if (bytes.size() > UINT32_MAX || offset > bytes.size() || bytes.size() - offset < sizeof(T)) return 0;
  // The view is only read; ByteBuffer takes non-const memory for its views.
  ByteBuffer view(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), ByteBuffer::LittleEndian);
  view.setPosition(static_cast<uint32_t>(offset));
  view >> value;
  return value;
}

}  // namespace

uint8_t ModuleRecord::byte(std::size_t offset) const { return read_at<uint8_t>(bytes_, offset); }

uint16_t ModuleRecord::word16(std::size_t offset) const { return read_at<uint16_t>(bytes_, offset); }

uint32_t ModuleRecord::word32(std::size_t offset) const { return read_at<uint32_t>(bytes_, offset); }

uint64_t ModuleRecord::word64() const {
  if (bytes_.size() < 8) return 0;
  return uint64_t{word32(0)} | (uint64_t{word32(4)} << 32);
}
