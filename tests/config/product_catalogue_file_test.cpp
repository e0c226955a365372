// The product catalogue file reader: every record of a written file, the
// company count in the upper bits of the flags word, and files cut or
// damaged anywhere refused as a whole.
#include "config/catalogues/product_catalogue_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "config/product_catalogue_writer.h"

namespace veltrin::config {
namespace {

using catalogue_files::sample_product_catalogue;
using catalogue_files::write_product_catalogue;

// Header at 0, products at 20, companies at 100, company lists at 116.
constexpr size_t kSampleProducts = 20;
// Four product records of 20 bytes follow the header, so 20 + 4 * 20 = 100. This and the next
// offset hold only for the sample catalogue and must move with it.
constexpr size_t kSampleCompanies = 100;
// Two company records of 8 bytes each come before the lists: 100 + 2 * 8 = 116.
constexpr size_t kSampleLists = 116;

// Stores the low 32 bits, lowest byte first. Going through uint64_t gives negative values a
// defined bit pattern, so -100 is written as 9c ff ff ff.
void put_word(std::vector<uint8_t>* bytes, size_t at, int64_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

// The top byte is widened to uint32_t before its shift, because shifting it as an int could reach
// the sign bit. The three lower bytes fit in an int.
uint32_t word_at(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
         static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(ProductCatalogueFile, ReadsEveryRecordOfAWrittenFile) {
  const std::vector<uint8_t> bytes = write_product_catalogue(sample_product_catalogue());
  ProductCatalogueFile file;
  ASSERT_TRUE(file.open(bytes.data(), bytes.size()));
  ASSERT_EQ(file.company_count(), 2u);
  EXPECT_EQ(file.company(1).id, 71);
  EXPECT_EQ(file.company(1).name, "Northfield Ag");
  ASSERT_EQ(file.product_count(), 4u);
  const auto& written = sample_product_catalogue().products;
  for (uint32_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(i);
    const IpdbProduct product = file.product(i);
    EXPECT_EQ(product.id, written[i].id);
    EXPECT_EQ(product.name, written[i].name);
    EXPECT_EQ(product.flags, written[i].flags);
    // Stops the test on a wrong count, since the loop below indexes the written list by the count
    // that was read.
    ASSERT_EQ(product.company_count, written[i].companies.size());
    for (uint32_t k = 0; k < product.company_count; ++k) EXPECT_EQ(file.product_company(i, k), written[i].companies[k]);
  }
  EXPECT_LT(file.index_root(), bytes.size());
}

TEST(ProductCatalogueFile, TheFlagsWordHoldsTheCompanyCountAboveItsFlags) {
  const std::vector<uint8_t> bytes = write_product_catalogue(sample_product_catalogue());
  ProductCatalogueFile file;
  ASSERT_TRUE(file.open(bytes.data(), bytes.size()));
  struct Case {
    uint32_t position;
    uint32_t word;
    bool withheld;
    uint32_t companies;
  };
  // A word is the company count times 256 plus the flags: 258 is one company with flag value 2,
  // which reads as withheld, and 512 is two companies with no flag.
  const Case cases[] = {{0, 258, true, 1}, {1, 512, false, 2}, {2, 0, false, 0}, {3, 256, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(word_at(bytes, kSampleProducts + 20 * c.position + 12), c.word);
    EXPECT_EQ(file.product(c.position).withheld(), c.withheld);
    EXPECT_EQ(file.product(c.position).company_count, c.companies);
  }
}

TEST(ProductCatalogueFile, RefusesTheFileCutAtEveryShorterLength) {
  const std::vector<uint8_t> bytes = write_product_catalogue(sample_product_catalogue());
  // The loop includes the full length, so the same code also shows that the uncut copy opens.
  for (size_t size = 0; size <= bytes.size(); ++size) {
    // Each cut gets an allocation of exactly its own size, so a read past the cut leaves the
    // allocation instead of finding the rest of the good file.
    auto copy = std::make_unique<uint8_t[]>(size);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), copy.get());
    ProductCatalogueFile file;
    EXPECT_EQ(file.open(copy.get(), size), size == bytes.size()) << size;
    if (!file.is_open()) {
      EXPECT_EQ(file.product_count() + file.company_count(), 0u) << size;
    }
  }
}

TEST(ProductCatalogueFile, RefusesDamagedReferences) {
  const std::vector<uint8_t> good = write_product_catalogue(sample_product_catalogue());
  struct Damage {
    const char* what;
    size_t field;
    int64_t value;
  };
  // Each row overwrites one word of the good file. Header words 0 and 12 are counts; 4, 8 and 16
  // are offsets. The last row stores position 2 where the two companies allow only 0 and 1.
  const Damage damages[] = {
      {"product count past the end", 0, 1000},
      {"product table before the file", 4, -100},
      {"index root past the end", 8, 100000},
      {"company count of 2^32 - 1", 12, 0xffffffff},
      {"company table past the end", 16, 100000},
      {"product name past the end", kSampleProducts + 4, 100000},
      {"company count past the end", kSampleProducts + 12, 2 | 100000 << 8},
      {"company list before the file", kSampleProducts + 16, -200},
      {"company name past the end", kSampleCompanies + 4, 100000},
      {"company position past the table", kSampleLists, 2},
  };
  for (const Damage& damage : damages) {
    std::vector<uint8_t> bytes = good;
    put_word(&bytes, damage.field, damage.value);
    ProductCatalogueFile file;
    // The good file is opened first, so the refusal must also drop what the object already held:
    // afterwards it is not open and counts no products.
    ASSERT_TRUE(file.open(good.data(), good.size()));
    EXPECT_FALSE(file.open(bytes.data(), bytes.size())) << damage.what;
    EXPECT_FALSE(file.is_open()) << damage.what;
    EXPECT_EQ(file.product_count(), 0u) << damage.what;
  }
}

}  // namespace
}  // namespace veltrin::config
