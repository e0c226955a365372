// Builds product catalogue files for tests and fuzz seeds: the header, the
// product and company tables, the products' company lists, the search tree
// over the product names, then the texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/catalogue_writer.h"

namespace veltrin::config::catalogue_files {

struct WrittenProduct {
  int32_t id;
  std::string name;
  // Bits 0-7 of the flags and companies word; its upper bits count the
  // companies.
  uint8_t flags;
  std::vector<uint32_t> companies;
};

struct WrittenProductCatalogue {
  std::vector<WrittenProduct> products;
  std::vector<WrittenCompany> companies;
  // Index nodes listing this many products or more are marked too many (0:
  // none is).
  uint32_t too_many_from = 0;
};

std::vector<uint8_t> write_product_catalogue(const WrittenProductCatalogue& catalogue);

// Four products (one withheld with one company, one with two companies, one
// with none, two sharing an id) and two companies.
WrittenProductCatalogue sample_product_catalogue();

}  // namespace veltrin::config::catalogue_files
