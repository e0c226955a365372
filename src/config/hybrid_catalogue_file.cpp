#include "config/hybrid_catalogue_file.h"

#include <cstring>
#include <optional>

namespace veltrin::config {
namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kCropSize = 12;
constexpr size_t kCompanySize = 8;
constexpr size_t kHybridSize = 20;
constexpr size_t kAliasSize = 8;

uint32_t load_u32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

int32_t load_i32(const uint8_t* at) { return static_cast<int32_t>(load_u32(at)); }

// Reads of bytes whose 32-bit fields and self-relative offsets are bounded
// by size.
struct Bounds {
  const uint8_t* bytes;
  size_t size;

  bool holds(size_t at, uint64_t length) const { return at <= size && length <= size - at; }

  // The target of the self-relative offset stored at field, when it lies
  // inside the bytes.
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

  // The records of the table reference {count; offset} at field, when they
  // all lie inside the bytes. An empty table needs no valid offset.
  std::optional<std::pair<size_t, uint32_t>> table(size_t field, size_t record_size) const {
    const uint32_t count = load_u32(bytes + field);
    if (count == 0) return std::make_pair(size_t{0}, count);
    const std::optional<size_t> first = target(field + 4);
    if (!first || !holds(*first, uint64_t{count} * record_size)) return std::nullopt;
    return std::make_pair(*first, count);
  }
};

}  // namespace

bool HybridCatalogueFile::open(const uint8_t* bytes, size_t size) {
  *this = HybridCatalogueFile();
  if (bytes == nullptr || size < kHeaderSize) return false;
  const Bounds bounds{bytes, size};
  const auto crops = bounds.table(0, kCropSize);
  const auto companies = bounds.table(8, kCompanySize);
  const auto hybrids = bounds.table(16, kHybridSize);
  const auto aliases = bounds.table(24, kAliasSize);
  if (!crops || !companies || !hybrids || !aliases) return false;
  bytes_ = bytes;
  size_ = size;
  crops_ = {crops->first, crops->second};
  companies_ = {companies->first, companies->second};
  hybrids_ = {hybrids->first, hybrids->second};
  aliases_ = {aliases->first, aliases->second};
  if (check_all()) return true;
  *this = HybridCatalogueFile();
  return false;
}

bool HybridCatalogueFile::check_all() const {
  const Bounds bounds{bytes_, size_};
  for (uint32_t i = 0; i < crops_.count; ++i) {
    const size_t record = crops_.first + i * kCropSize;
    if (!bounds.text(record + 4) || !bounds.target(record + 8)) return false;
  }
  for (uint32_t i = 0; i < companies_.count; ++i) {
    if (!bounds.text(companies_.first + i * kCompanySize + 4)) return false;
  }
  for (uint32_t i = 0; i < hybrids_.count; ++i) {
    if (!check_hybrid(i)) return false;
  }
  return true;
}

bool HybridCatalogueFile::check_hybrid(uint32_t position) const {
  const Bounds bounds{bytes_, size_};
  const size_t record = hybrids_.first + position * kHybridSize;
  if (!bounds.text(record + 4)) return false;
  // The crop reference must designate the start of a crop record.
  const std::optional<size_t> crop = bounds.target(record + 8);
  if (!crop || crops_.count == 0 || *crop < crops_.first) return false;
  const size_t into_crops = *crop - crops_.first;
  if (into_crops % kCropSize != 0 || into_crops / kCropSize >= crops_.count) return false;
  const auto entries = bounds.table(record + 12, 4);
  if (!entries) return false;
  for (uint32_t k = 0; k < entries->second; ++k) {
    if (load_u32(bytes_ + entries->first + 4 * k) >= companies_.count) return false;
  }
  return true;
}

CatalogueCropRecord HybridCatalogueFile::crop(uint32_t position) const {
  const Bounds bounds{bytes_, size_};
  const size_t record = crops_.first + position * kCropSize;
  return {load_i32(bytes_ + record), *bounds.text(record + 4), *bounds.target(record + 8)};
}

CatalogueCompanyRecord HybridCatalogueFile::company(uint32_t position) const {
  const size_t record = companies_.first + position * kCompanySize;
  return {load_i32(bytes_ + record), *Bounds{bytes_, size_}.text(record + 4)};
}

CatalogueHybridRecord HybridCatalogueFile::hybrid(uint32_t position) const {
  const Bounds bounds{bytes_, size_};
  const size_t record = hybrids_.first + position * kHybridSize;
  const auto crop_position = static_cast<uint32_t>((*bounds.target(record + 8) - crops_.first) / kCropSize);
  return {load_i32(bytes_ + record), *bounds.text(record + 4), crop_position, load_u32(bytes_ + record + 12)};
}

CatalogueCropAliasRecord HybridCatalogueFile::crop_alias(uint32_t position) const {
  const size_t record = aliases_.first + position * kAliasSize;
  return {load_i32(bytes_ + record), load_i32(bytes_ + record + 4)};
}

uint32_t HybridCatalogueFile::hybrid_company(uint32_t hybrid_position, uint32_t entry) const {
  const size_t field = hybrids_.first + hybrid_position * kHybridSize + 12;
  return load_u32(bytes_ + Bounds{bytes_, size_}.table(field, 4)->first + 4 * entry);
}

}  // namespace veltrin::config
