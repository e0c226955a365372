// ProductCatalogueFile: the records of an insecticide product catalogue held
// in memory (normally a mapped "./hybrids/products.ipdb"), read in place.
// Opening checks every table reference, text and company position against
// the size of the bytes, so a truncated or damaged file is refused as a
// whole and a file that opens is safe to read anywhere. The search index is
// checked as a search reaches its nodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/catalogues/catalogue_bytes.h"

namespace veltrin::config {

struct IpdbProduct {
  int32_t id;
  std::string_view name;
  // Bits 0-7 of the record's flags and companies word.
  uint8_t flags;
  uint32_t company_count;
  // Flag bit 1: never shown among the search results.
  bool withheld() const { return (flags & 2) != 0; }
};

class ProductCatalogueFile {
 public:
  // Reads bytes (which must outlive this object) when every check passes;
  // otherwise stays or becomes not open. False when refused.
  bool open(const uint8_t* bytes, size_t size);
  bool is_open() const { return bytes_ != nullptr; }

  // 0 while not open.
  uint32_t product_count() const { return products_.count; }
  uint32_t company_count() const { return companies_.count; }
  // Byte offset of the search tree's root, inside the bytes; open only.
  size_t index_root() const { return index_root_; }

  // Positions below the matching count.
  IpdbProduct product(uint32_t position) const;
  CatalogueCompanyRecord company(uint32_t position) const;
  // The company table position of the product's entry; entry below the
  // product's company_count.
  uint32_t product_company(uint32_t product_position, uint32_t entry) const;

 private:
  struct Table {
    size_t first = 0;
    uint32_t count = 0;
  };

  bool check_product(uint32_t position) const;

  const uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  Table products_;
  Table companies_;
  size_t index_root_ = 0;
};

}  // namespace veltrin::config
