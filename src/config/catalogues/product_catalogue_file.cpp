/*
 * Reads an insecticide product catalogue straight from the caller's bytes, copying no records.
 * Opening resolves the product table, company table and search root from the header, then walks
 * each product once to check its name and company list. The accessors repeat the same offset
 * arithmetic without checks, so they rely on a successful open and on positions below the counts.
 */
#include "config/catalogues/product_catalogue_file.h"

#include <optional>

namespace veltrin::config {
namespace {

using catalogue_bytes::Bounds;
using catalogue_bytes::load_i32;
using catalogue_bytes::load_u32;

constexpr size_t kIpdbHeaderSize = 20;
constexpr size_t kIpdbProductSize = 20;

// The word keeps flags in its low 8 bits and the company count above them: 0x0302 means flags 2
// and 3 companies.
uint32_t companies_of(uint32_t flags_companies) { return flags_companies >> 8; }

}  // namespace

bool ProductCatalogueFile::open(const uint8_t* bytes, size_t size) {
  *this = ProductCatalogueFile();
  // The header must fit before the references at offsets 0, 8 and 12 are read.
  if (bytes == nullptr || size < kIpdbHeaderSize) return false;
  const Bounds bounds{bytes, size};
  const auto products = bounds.table(0, kIpdbProductSize);
  const auto companies = bounds.table(12, catalogue_bytes::kCompanyRecordSize);
  const std::optional<size_t> root = bounds.target(8);
  if (!products || !companies || !root ||
      !catalogue_bytes::companies_fit(bounds, companies->first, companies->second)) {
    return false;
  }
  // The members are set before the product loop because check_product reads through them; a
  // failing product resets them all.
  bytes_ = bytes;
  size_ = size;
  products_ = {products->first, products->second};
  companies_ = {companies->first, companies->second};
  index_root_ = *root;
  for (uint32_t i = 0; i < products_.count; ++i) {
    if (!check_product(i)) {
      *this = ProductCatalogueFile();
      return false;
    }
  }
  return true;
}

bool ProductCatalogueFile::check_product(uint32_t position) const {
  const Bounds bounds{bytes_, size_};
  const size_t record = products_.first + position * kIpdbProductSize;
  if (!bounds.text(record + 4)) return false;
  const uint32_t count = companies_of(load_u32(bytes_ + record + 12));
  const std::optional<size_t> list = bounds.records(count, record + 16, 4);
  if (!list) return false;
  for (uint32_t k = 0; k < count; ++k) {
    // Each list entry is a 4-byte company position, checked here so that product_company can
    // return it unchecked.
    if (load_u32(bytes_ + *list + 4 * k) >= companies_.count) return false;
  }
  return true;
}

IpdbProduct ProductCatalogueFile::product(uint32_t position) const {
  const size_t record = products_.first + position * kIpdbProductSize;
  const uint32_t flags_companies = load_u32(bytes_ + record + 12);
  // The text is dereferenced untested because check_product already resolved the same reference.
  return {load_i32(bytes_ + record), *Bounds{bytes_, size_}.text(record + 4),
          static_cast<uint8_t>(flags_companies & 0xff), companies_of(flags_companies)};
}

CatalogueCompanyRecord ProductCatalogueFile::company(uint32_t position) const {
  return catalogue_bytes::company_at(Bounds{bytes_, size_}, companies_.first, position);
}

uint32_t ProductCatalogueFile::product_company(uint32_t product_position, uint32_t entry) const {
  const size_t record = products_.first + product_position * kIpdbProductSize;
  const size_t list = *Bounds{bytes_, size_}.records(companies_of(load_u32(bytes_ + record + 12)), record + 16, 4);
  return load_u32(bytes_ + list + 4 * entry);
}

}  // namespace veltrin::config
