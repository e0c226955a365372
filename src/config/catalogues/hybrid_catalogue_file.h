// HybridCatalogueFile: the records of a hybrid catalogue held in memory
// (normally a mapped "./hybrids/hybrids.hydb"), read in place. Opening
// checks every table reference, text, crop reference and company position
// against the size of the bytes, so a truncated or damaged file is refused
// as a whole and a file that opens is safe to read anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/catalogues/catalogue_bytes.h"

namespace veltrin::config {

struct HydbCrop {
  int32_t id;
  std::string_view name;
  // Byte offset of the crop's search-index root node, inside the bytes.
  size_t index_root;
};

struct HydbHybrid {
  int32_t id;
  std::string_view name;
  uint32_t crop_position;
  uint32_t company_count;
};

struct HydbCropAlias {
  int32_t alias;
  int32_t crop_id;
};

class HybridCatalogueFile {
 public:
  // Reads bytes (which must outlive this object) when every check passes;
  // otherwise stays or becomes not open. False when refused.
  bool open(const uint8_t* bytes, size_t size);
  bool is_open() const { return bytes_ != nullptr; }

  // 0 while not open.
  uint32_t crop_count() const { return crops_.count; }
  uint32_t company_count() const { return companies_.count; }
  uint32_t hybrid_count() const { return hybrids_.count; }
  uint32_t crop_alias_count() const { return aliases_.count; }

  // Positions below the matching count.
  HydbCrop crop(uint32_t position) const;
  CatalogueCompanyRecord company(uint32_t position) const;
  HydbHybrid hybrid(uint32_t position) const;
  HydbCropAlias crop_alias(uint32_t position) const;
  // The company table position of the hybrid's entry; entry below the
  // hybrid's company_count.
  uint32_t hybrid_company(uint32_t hybrid_position, uint32_t entry) const;

 private:
  struct Table {
    size_t first = 0;
    uint32_t count = 0;
  };

  bool check_all() const;
  bool check_hybrid(uint32_t position) const;

  const uint8_t* bytes_ = nullptr;
  size_t size_ = 0;
  Table crops_;
  Table companies_;
  Table hybrids_;
  Table aliases_;
};

}  // namespace veltrin::config
