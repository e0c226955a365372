/*
 * Joins a mapped product file, its checked records and the name search into one object. The
 * constructor maps the file, opens the records, builds the index over the same bytes and sets the
 * search root, in that order, since each step needs the one before. Damage reported by the search
 * closes the records, index and selection together, after which the lookups fall back to none
 * through their count checks.
 */
#include "config/catalogues/product_database.h"

#include "io/mapped_file.h"

namespace veltrin::config {

ProductDatabase::ProductDatabase(const std::string& path) : file_(std::make_shared<io::MappedFile>(path, 0)) {
  const auto* bytes = static_cast<const uint8_t*>(file_->map(false));
  if (!records_.open(bytes, file_->mappedSize())) return;
  // search_ holds the address of index_, so the index is replaced by assignment in place and the
  // pointer stays good.
  index_ = SearchIndex(bytes, file_->mappedSize(), records_.product_count());
  if (!search_.set_root(records_.index_root())) close();
}

ProductDatabase::~ProductDatabase() = default;

// file_ is left alone on purpose: names handed out earlier point into the mapping.
void ProductDatabase::close() {
  records_ = ProductCatalogueFile();
  index_ = SearchIndex();
  (void)search_.set_root(std::nullopt);
  selected_.reset();
}

int ProductDatabase::withheld_product_count() const {
  int withheld = 0;
  for (uint32_t i = 0; i < records_.product_count(); ++i) {
    if (records_.product(i).withheld()) ++withheld;
  }
  return withheld;
}

std::optional<IpdbProduct> ProductDatabase::product(uint32_t position) const {
  if (position >= records_.product_count()) return std::nullopt;
  return records_.product(position);
}

std::optional<CatalogueCompanyRecord> ProductDatabase::company(uint32_t position) const {
  if (position >= records_.company_count()) return std::nullopt;
  return records_.company(position);
}

std::optional<CatalogueCompanyRecord> ProductDatabase::product_company(uint32_t product_position,
                                                                       uint32_t entry) const {
  // The position is tested first, because product() may only be called below the count.
  if (product_position >= records_.product_count() || entry >= records_.product(product_position).company_count) {
    return std::nullopt;
  }
  return records_.company(records_.product_company(product_position, entry));
}

std::optional<IpdbProduct> ProductDatabase::find_product(int32_t id) const {
  for (uint32_t i = 0; i < records_.product_count(); ++i) {
    if (records_.product(i).id == id) return records_.product(i);
  }
  return std::nullopt;
}

void ProductDatabase::select_product(uint32_t position) {
  // Cleared first, so a position beyond the count leaves nothing selected.
  selected_.reset();
  if (position < records_.product_count()) selected_ = position;
}

std::optional<IpdbProduct> ProductDatabase::selected_product() const {
  if (!selected_) return std::nullopt;
  return records_.product(*selected_);
}

void ProductDatabase::set_query(const char* text) {
  if (!search_.set_query(text)) close();
}

void ProductDatabase::matches(std::vector<uint32_t>* out, bool* too_many) const { search_.matches(out, too_many); }

std::unique_ptr<ProductDatabase> open_product_database(const std::string& path) {
  // The constructor is private and open to this friend only, which std::make_unique could not
  // call.
  return std::unique_ptr<ProductDatabase>(new ProductDatabase(path));
}

}  // namespace veltrin::config
