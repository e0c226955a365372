// ProductDatabase: an insecticide product catalogue file mapped and read in
// place, with the selected product and the search of the products by name.
// While not open every count is 0, every record and lookup none, and the
// search idle (no positions, too many). A search that meets a damaged index
// node leaves the database not open. Used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/catalogues/catalogue_search.h"
#include "config/catalogues/product_catalogue_file.h"

namespace veltrin::io {
class MappedFile;
}

namespace veltrin::config {

class ProductDatabase {
 public:
  ~ProductDatabase();
  ProductDatabase(const ProductDatabase&) = delete;
  ProductDatabase& operator=(const ProductDatabase&) = delete;

  bool is_open() const { return records_.is_open(); }
  uint32_t product_count() const { return records_.product_count(); }
  uint32_t company_count() const { return records_.company_count(); }
  // Products withheld from the search results.
  int withheld_product_count() const;

  // The record at position; none at or beyond the count.
  std::optional<IpdbProduct> product(uint32_t position) const;
  std::optional<CatalogueCompanyRecord> company(uint32_t position) const;
  // The company of entry (below the product's company_count).
  std::optional<CatalogueCompanyRecord> product_company(uint32_t product_position, uint32_t entry) const;
  // The first product with id in table order.
  std::optional<IpdbProduct> find_product(int32_t id) const;

  // Selects the product at position; beyond the count clears it.
  void select_product(uint32_t position);
  std::optional<IpdbProduct> selected_product() const;

  void set_query(const char* text);
  // The ascending product positions every narrowing word lists; too_many
  // when no word narrows.
  void matches(std::vector<uint32_t>* out, bool* too_many) const;

 private:
  friend std::unique_ptr<ProductDatabase> open_product_database(const std::string& path);
  explicit ProductDatabase(const std::string& path);
  void close();

  // Held from opening on, so that records handed out stay readable.
  std::shared_ptr<io::MappedFile> file_;
  ProductCatalogueFile records_;
  SearchIndex index_;
  CatalogueSearch search_{&index_};
  std::optional<uint32_t> selected_;
};

// Maps the catalogue file at path; a file that is missing, empty or refused
// by its checks gives a database that is not open.
std::unique_ptr<ProductDatabase> open_product_database(const std::string& path);

}  // namespace veltrin::config
