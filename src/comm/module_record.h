// ModuleRecord: a read-only view of one module record as a data set or
// driver holds it, read through a little-endian ByteBuffer. A record is
// held when it has at least the bytes its reader needs; values outside the
// bytes read as 0, so a reader checks held(minimum) first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class ModuleRecord {
 public:
  ModuleRecord() = default;
  explicit ModuleRecord(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // True when the record has at least minimum bytes (and at least one).
  bool held(std::size_t minimum = 1) const { return !bytes_.empty() && bytes_.size() >= minimum; }
  std::size_t size() const { return bytes_.size(); }

  uint8_t byte(std::size_t offset) const;
  uint16_t word16(std::size_t offset) const;
  uint32_t word32(std::size_t offset) const;
  // The first eight bytes as one value; 0 when fewer are held.
  uint64_t word64() const;

 private:
  std::span<const uint8_t> bytes_;
};

// Bits first to first + width - 1 of value.
constexpr uint32_t bit_field(uint64_t value, unsigned first, unsigned width) {
  return static_cast<uint32_t>((value >> first) & ((uint64_t{1} << width) - 1));
}
