// The product catalogue file reader on any bytes, held at exactly their
// size. A file that opens must be readable everywhere: every product and
// company with its texts (which hold no NUL) and company positions inside
// the company table; each product's name is then searched through the
// file's index, whose results must be ascending product positions until a
// node is reported damaged.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/catalogues/catalogue_search.h"
#include "config/catalogues/product_catalogue_file.h"

using veltrin::config::CatalogueSearch;
using veltrin::config::ProductCatalogueFile;
using veltrin::config::SearchIndex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  auto bytes = std::make_unique<uint8_t[]>(size);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  ProductCatalogueFile file;
  if (!file.open(bytes.get(), size)) {
    if (file.is_open() || file.product_count() != 0 || file.company_count() != 0) std::abort();
    return 0;
  }
  const auto check_text = [](std::string_view text) {
    if (text.find('\0') != std::string_view::npos) std::abort();
  };
  for (uint32_t i = 0; i < file.company_count(); ++i) check_text(file.company(i).name);
  for (uint32_t i = 0; i < file.product_count(); ++i) {
    check_text(file.product(i).name);
    for (uint32_t k = 0; k < file.product(i).company_count; ++k) {
      if (file.product_company(i, k) >= file.company_count()) std::abort();
    }
  }
  SearchIndex index(bytes.get(), size, file.product_count());
  CatalogueSearch search(&index);
  if (!search.set_root(file.index_root())) return 0;
  std::vector<uint32_t> positions;
  bool too_many = false;
  for (uint32_t i = 0; i < file.product_count() && i < 16; ++i) {
    if (!search.set_query(std::string(file.product(i).name).c_str())) return 0;
    search.matches(&positions, &too_many);
    for (size_t k = 0; k < positions.size(); ++k) {
      if (positions[k] >= file.product_count() || (k > 0 && positions[k] <= positions[k - 1])) std::abort();
    }
  }
  return 0;
}
