/*
 * open checks the tables and the references in their records once, and the accessors then decode
 * records straight from the bytes on each call. The accessors test neither positions nor offsets,
 * so they may be used only after open returned true, with positions below the table's count. The
 * object keeps a pointer to the bytes and hands out views into them, so the bytes must stay in
 * place and unchanged.
 */
#include "config/catalogues/hybrid_catalogue_file.h"

#include <optional>

#include "config/catalogues/catalogue_bytes.h"

namespace veltrin::config {
namespace {

using catalogue_bytes::Bounds;
using catalogue_bytes::load_i32;
using catalogue_bytes::load_u32;

// Four table references of 8 bytes, a count and an offset each: crops at 0, companies at 8,
// hybrids at 16, aliases at 24.
constexpr size_t kHeaderSize = 32;
constexpr size_t kCropSize = 12;
// Id at 0, name offset at 4, crop reference at 8, and at 12 a table reference to a list of company
// positions.
constexpr size_t kHybridSize = 20;
constexpr size_t kAliasSize = 8;

}  // namespace

bool HybridCatalogueFile::open(const uint8_t* bytes, size_t size) {
  *this = HybridCatalogueFile();
  // Bounds::table reads its field unchecked, so the whole header must be present first.
  if (bytes == nullptr || size < kHeaderSize) return false;
  const Bounds bounds{bytes, size};
  const auto crops = bounds.table(0, kCropSize);
  const auto companies = bounds.table(8, catalogue_bytes::kCompanyRecordSize);
  const auto hybrids = bounds.table(16, kHybridSize);
  const auto aliases = bounds.table(24, kAliasSize);
  if (!crops || !companies || !hybrids || !aliases) return false;
  // The members are filled before the records are checked because check_all reads them; a failure
  // clears them again.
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

// Alias records hold two plain numbers and no offset, so the table bounds tested in open are
// enough to read them.
bool HybridCatalogueFile::check_all() const {
  const Bounds bounds{bytes_, size_};
  for (uint32_t i = 0; i < crops_.count; ++i) {
    const size_t record = crops_.first + i * kCropSize;
    if (!bounds.text(record + 4) || !bounds.target(record + 8)) return false;
  }
  if (!catalogue_bytes::companies_fit(bounds, companies_.first, companies_.count)) return false;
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
  // The lower bound comes first because the unsigned subtraction below would wrap.
  if (!crop || crops_.count == 0 || *crop < crops_.first) return false;
  const size_t into_crops = *crop - crops_.first;
  // With 3 crops at 32, target 56 is 24 bytes in and means crop 2; 58 is not on a record start and
  // 68 would be crop 3, so both are refused.
  if (into_crops % kCropSize != 0 || into_crops / kCropSize >= crops_.count) return false;
  const auto entries = bounds.table(record + 12, 4);
  if (!entries) return false;
  for (uint32_t k = 0; k < entries->second; ++k) {
    if (load_u32(bytes_ + entries->first + 4 * k) >= companies_.count) return false;
  }
  return true;
}

HydbCrop HybridCatalogueFile::crop(uint32_t position) const {
  const Bounds bounds{bytes_, size_};
  const size_t record = crops_.first + position * kCropSize;
  return {load_i32(bytes_ + record), *bounds.text(record + 4), *bounds.target(record + 8)};
}

CatalogueCompanyRecord HybridCatalogueFile::company(uint32_t position) const {
  return catalogue_bytes::company_at(Bounds{bytes_, size_}, companies_.first, position);
}

HydbHybrid HybridCatalogueFile::hybrid(uint32_t position) const {
  const Bounds bounds{bytes_, size_};
  const size_t record = hybrids_.first + position * kHybridSize;
  // Turns the reference back into a crop position; check_hybrid has made sure that the division is
  // exact.
  const auto crop_position = static_cast<uint32_t>((*bounds.target(record + 8) - crops_.first) / kCropSize);
  return {load_i32(bytes_ + record), *bounds.text(record + 4), crop_position, load_u32(bytes_ + record + 12)};
}

HydbCropAlias HybridCatalogueFile::crop_alias(uint32_t position) const {
  const size_t record = aliases_.first + position * kAliasSize;
  return {load_i32(bytes_ + record), load_i32(bytes_ + record + 4)};
}

// entry must be below the count hybrid returns as its last value. For an empty list table gives
// position 0, so a read would land in the header.
uint32_t HybridCatalogueFile::hybrid_company(uint32_t hybrid_position, uint32_t entry) const {
  const size_t field = hybrids_.first + hybrid_position * kHybridSize + 12;
  return load_u32(bytes_ + Bounds{bytes_, size_}.table(field, 4)->first + 4 * entry);
}

}  // namespace veltrin::config
