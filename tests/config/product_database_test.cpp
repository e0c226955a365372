// The product catalogue opened from a file: records and lookups read in
// place, the selection, the search by name, and files that leave it not
// open, at opening or when a search reaches a damaged node.
#include "config/catalogues/product_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/product_catalogue_writer.h"
#include "support/temp_dir.h"

namespace veltrin::config {
namespace {

using catalogue_files::sample_product_catalogue;
using catalogue_files::write_product_catalogue;

// The stream is a temporary, so the file is flushed and closed at the end of that statement,
// before the database opens it. The returned database outlives the folder object.
std::unique_ptr<ProductDatabase> open_written_products(const std::vector<uint8_t>& bytes) {
  const TempDir folder;
  const std::string path = folder.file("products.ipdb");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return open_product_database(path);
}

// Both outputs start with values that the expected result must replace: position 99, which no
// product here has, and the opposite of the expected flag. A search that leaves either one
// untouched therefore fails the test.
std::vector<uint32_t> products_matching(ProductDatabase* products, const char* text, bool expect_too_many = false) {
  products->set_query(text);
  std::vector<uint32_t> positions = {99};
  bool too_many = !expect_too_many;
  products->matches(&positions, &too_many);
  EXPECT_EQ(too_many, expect_too_many) << text;
  return positions;
}

// A database that is not open still answers every call: counts are zero, lookups and the selection
// are empty, and a search gives no positions but reports too many. Product 0 and id 31 exist in
// the sample, so finding them would show that data was kept.
void expect_not_open(ProductDatabase* products) {
  EXPECT_FALSE(products->is_open());
  EXPECT_EQ(products->product_count() + products->company_count(), 0u);
  EXPECT_EQ(products->withheld_product_count(), 0);
  EXPECT_FALSE(products->product(0));
  EXPECT_FALSE(products->find_product(31));
  products->select_product(0);
  EXPECT_FALSE(products->selected_product());
  EXPECT_TRUE(products_matching(products, "rowguard", true).empty());
}

TEST(ProductDatabase, RecordsLookupsAndSelectionReadTheFileInPlace) {
  const auto products = open_written_products(write_product_catalogue(sample_product_catalogue()));
  ASSERT_TRUE(products->is_open());
  EXPECT_EQ(products->product_count(), 4u);
  EXPECT_EQ(products->company_count(), 2u);
  EXPECT_EQ(products->withheld_product_count(), 1);
  // Of the two products with id 31 the earlier wins; it is withheld and has
  // one company.
  ASSERT_TRUE(products->find_product(31));
  EXPECT_EQ(products->find_product(31)->name, "Rowguard 3G");
  EXPECT_TRUE(products->find_product(31)->withheld());
  EXPECT_EQ(products->product_company(0, 0)->name, "Prairie Crop Care");
  // Product 0 has one company and product 2 has none, so these indexes lie just past their lists
  // and give nothing.
  EXPECT_FALSE(products->product_company(0, 1));
  EXPECT_EQ(products->product_company(1, 1)->id, 71);
  EXPECT_FALSE(products->product_company(2, 0));
  EXPECT_FALSE(products->find_product(99));
  products->select_product(1);
  EXPECT_EQ(products->selected_product()->name, "Furrow Shield 4G");
  // The count, here 4, is one past the last position. Selecting it clears the earlier selection of
  // product 1 instead of keeping it.
  products->select_product(products->product_count());
  EXPECT_FALSE(products->selected_product());
}

TEST(ProductDatabase, ProductsAreSearchedByTheWordsOfTheirNames) {
  const auto products = open_written_products(write_product_catalogue(sample_product_catalogue()));
  // Query text matches from the start of a word: "guard" finds "Later Guard" but not "Rowguard
  // 3G", and "row" below does not find "Furrow Shield 4G".
  EXPECT_EQ(products_matching(products.get(), "guard"), (std::vector<uint32_t>{3}));
  EXPECT_EQ(products_matching(products.get(), "row"), (std::vector<uint32_t>{0}));
  // Every query word must begin some word of the name, in any order and any case. "row 20" below
  // finds nothing because its two words match different products.
  EXPECT_EQ(products_matching(products.get(), "4g sh"), (std::vector<uint32_t>{1}));
  EXPECT_EQ(products_matching(products.get(), "20"), (std::vector<uint32_t>{2}));
  EXPECT_TRUE(products_matching(products.get(), "row 20").empty());
  // An empty query reports too many matches instead of listing all products.
  EXPECT_TRUE(products_matching(products.get(), "", true).empty());
}

TEST(ProductDatabase, AMissingEmptyCutOrRootlessFileIsNotOpen) {
  const std::vector<uint8_t> good = write_product_catalogue(sample_product_catalogue());
  std::vector<uint8_t> rootless = good;
  // The index offset designates the last byte, where no node fits.
  const auto last = static_cast<uint32_t>(good.size() - 1 - 8);
  // The index offset at byte 8 counts from its own position, which is why last subtracts 8: 8 +
  // (size - 9) = size - 1.
  for (int i = 0; i < 4; ++i) rootless[8 + i] = static_cast<uint8_t>(last >> (8 * i));
  const TempDir folder;
  expect_not_open(open_product_database(folder.file("missing.ipdb")).get());
  // Trying to open a missing file must not create it.
  EXPECT_FALSE(std::ifstream(folder.file("missing.ipdb")).good());
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>(good.begin(), good.end() - 1), rootless}) {
    SCOPED_TRACE(bytes.size());
    expect_not_open(open_written_products(bytes).get());
  }
}

TEST(ProductDatabase, ADamagedIndexNodeLeavesTheDatabaseNotOpen) {
  // With a single name the root has an edge for its first letter, held in lower case, whose bytes
  // the test can find and damage.
  std::vector<uint8_t> bytes = write_product_catalogue({{{5, "Zone", 0, {}}}, {}});
  ProductCatalogueFile file;
  ASSERT_TRUE(file.open(bytes.data(), bytes.size()));
  const size_t root = file.index_root();
  // Confirms the node layout that the next write depends on; if the layout changes, the test stops
  // here instead of damaging some other byte.
  ASSERT_EQ(bytes[root + 8], 'z');
  bytes[root + 15] = 0x7f;  // the edge leads past the end
  const auto products = open_written_products(bytes);
  // No edge starts with "x", so the search ends at the root without following the damaged offset,
  // and the database stays open.
  EXPECT_TRUE(products_matching(products.get(), "x").empty());
  EXPECT_TRUE(products->is_open());
  // Following the "z" edge reaches the damage. That search reports too many, and from then on the
  // database behaves as if it had never opened.
  products_matching(products.get(), "z", true);
  expect_not_open(products.get());
}

}  // namespace
}  // namespace veltrin::config
