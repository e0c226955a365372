// Builds hybrid catalogue files for tests, fuzz seeds and benchmarks: tables
// in header order, then the hybrids' company lists, each crop's search tree
// over its hybrids' names, then the texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/catalogue_writer.h"

namespace veltrin::config::catalogue_files {

struct WrittenCrop {
  int32_t id;
  std::string name;
};

struct WrittenHybrid {
  int32_t id;
  std::string name;
  uint32_t crop_position;
  std::vector<uint32_t> companies;
};

struct WrittenCropAlias {
  int32_t alias;
  int32_t crop_id;
};

struct WrittenCatalogue {
  std::vector<WrittenCrop> crops;
  std::vector<WrittenCompany> companies;
  std::vector<WrittenHybrid> hybrids;
  std::vector<WrittenCropAlias> aliases;
  // Index nodes listing this many hybrids or more are marked too many (0:
  // none is).
  uint32_t too_many_from = 0;
};

std::vector<uint8_t> write_hybrid_catalogue(const WrittenCatalogue& catalogue);

// Two crops, three companies, four hybrids (one with no company, one with
// two, two sharing an id) and two aliases.
WrittenCatalogue sample_catalogue();

}  // namespace veltrin::config::catalogue_files
