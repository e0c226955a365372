// Reads of a catalogue file's bytes held in memory: little-endian 32-bit
// fields, self-relative offsets, table references and NUL-terminated texts,
// each bounded by the size of the bytes; and the company record both
// catalogue files share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace veltrin::config {

struct CatalogueCompanyRecord {
  int32_t id;
  std::string_view name;
};

namespace catalogue_bytes {

constexpr size_t kCompanyRecordSize = 8;

inline uint32_t load_u32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

inline int32_t load_i32(const uint8_t* at) { return static_cast<int32_t>(load_u32(at)); }

struct Bounds {
  const uint8_t* bytes;
  size_t size;

  bool holds(size_t at, uint64_t length) const { return at <= size && length <= size - at; }

  // The target of the self-relative offset stored at field (which the
  // caller knows to lie inside), when it lies inside the bytes.
  std::optional<size_t> target(size_t field) const {
    const int64_t to = static_cast<int64_t>(field) + load_i32(bytes + field);
    if (to < 0 || static_cast<uint64_t>(to) >= size) return std::nullopt;
    return static_cast<size_t>(to);
  }

  // The NUL-terminated text the offset at field designates.
  std::optional<std::string_view> text(size_t field) const {
    const std::optional<size_t> at = target(field);
    if (!at) return std::nullopt;
    const void* end = std::memchr(bytes + *at, 0, size - *at);
    if (end == nullptr) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes + *at),
                            static_cast<size_t>(static_cast<const uint8_t*>(end) - (bytes + *at)));
  }

  // The first of count records of record_size that the offset at field
  // designates, when all lie inside the bytes. No records need no valid
  // offset.
  std::optional<size_t> records(uint32_t count, size_t field, size_t record_size) const {
    if (count == 0) return size_t{0};
    const std::optional<size_t> first = target(field);
    if (!first || !holds(*first, uint64_t{count} * record_size)) return std::nullopt;
    return first;
  }

  // The first record and count of the table reference {count; offset} at
  // field, when all its records lie inside the bytes.
  std::optional<std::pair<size_t, uint32_t>> table(size_t field, size_t record_size) const {
    const uint32_t count = load_u32(bytes + field);
    const std::optional<size_t> first = records(count, field + 4, record_size);
    if (!first) return std::nullopt;
    return std::make_pair(*first, count);
  }
};

// Every company record of the table at first has its name inside the bytes.
inline bool companies_fit(const Bounds& bounds, size_t first, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (!bounds.text(first + i * kCompanyRecordSize + 4)) return false;
  }
  return true;
}

// Company position of a table whose records companies_fit.
inline CatalogueCompanyRecord company_at(const Bounds& bounds, size_t first, uint32_t position) {
  const size_t record = first + position * kCompanyRecordSize;
  return {load_i32(bounds.bytes + record), *bounds.text(record + 4)};
}

}  // namespace catalogue_bytes
}  // namespace veltrin::config
