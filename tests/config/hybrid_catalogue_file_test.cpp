/*
 * Checks the reader of hybrid catalogue files against bytes that write_hybrid_catalogue makes from
 * sample_catalogue. One test reads the records back and compares them with the catalogue they came
 * from. The others cut the bytes short or overwrite some of them and expect open to refuse the
 * result. The damage offsets follow from the sample's record counts, so a change to the sample
 * means working them out again.
 */
#include "config/catalogues/hybrid_catalogue_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/hybrid_catalogue_writer.h"

namespace veltrin::config {
namespace {

using catalogue_files::sample_catalogue;
using catalogue_files::write_hybrid_catalogue;

// Bytes on the heap at exactly their size, so any read past them is caught.
std::unique_ptr<uint8_t[]> exact_copy(const std::vector<uint8_t>& bytes, size_t size) {
  auto copy = std::make_unique<uint8_t[]>(size);
  // size may not exceed bytes.size(). A size of 0 still gives a non-null pointer, so the shortest
  // case tests the length and not a null pointer.
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size), copy.get());
  return copy;
}

// Writes the low 32 bits, lowest byte first. The wider parameter takes both 0xffffffff and
// negative offsets: -100 becomes 9c ff ff ff.
void put_i32(std::vector<uint8_t>* bytes, size_t at, int64_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

TEST(HybridCatalogueFile, ReadsEveryRecordOfAWrittenFile) {
  const std::vector<uint8_t> bytes = write_hybrid_catalogue(sample_catalogue());
  HybridCatalogueFile file;
  ASSERT_TRUE(file.open(bytes.data(), bytes.size()));
  ASSERT_EQ(file.crop_count(), 2u);
  EXPECT_EQ(file.crop(1).id, 3);
  EXPECT_EQ(file.crop(1).name, "Soybeans");
  EXPECT_LT(file.crop(1).index_root, bytes.size());
  ASSERT_EQ(file.company_count(), 3u);
  EXPECT_EQ(file.company(2).name, "Valley Ag");
  ASSERT_EQ(file.crop_alias_count(), 2u);
  EXPECT_EQ(file.crop_alias(1).alias, 8);
  EXPECT_EQ(file.crop_alias(1).crop_id, 3);
  ASSERT_EQ(file.hybrid_count(), 4u);
  // Binding the reference to a member keeps the whole temporary catalogue alive until the test
  // ends.
  const auto& written = sample_catalogue().hybrids;
  for (uint32_t i = 0; i < written.size(); ++i) {
    const HydbHybrid hybrid = file.hybrid(i);
    EXPECT_EQ(hybrid.id, written[i].id) << i;
    EXPECT_EQ(hybrid.name, written[i].name) << i;
    EXPECT_EQ(hybrid.crop_position, written[i].crop_position) << i;
    ASSERT_EQ(hybrid.company_count, written[i].companies.size()) << i;
    for (uint32_t k = 0; k < hybrid.company_count; ++k) EXPECT_EQ(file.hybrid_company(i, k), written[i].companies[k]);
  }
}

TEST(HybridCatalogueFile, RefusesTheFileCutAtEveryShorterLength) {
  const std::vector<uint8_t> bytes = write_hybrid_catalogue(sample_catalogue());
  for (size_t size = 0; size <= bytes.size(); ++size) {
    const auto copy = exact_copy(bytes, size);
    HybridCatalogueFile file;
    EXPECT_EQ(file.open(copy.get(), size), size == bytes.size()) << size;
    EXPECT_EQ(file.is_open(), size == bytes.size()) << size;
    if (!file.is_open()) {
      EXPECT_EQ(file.crop_count() + file.company_count() + file.hybrid_count(), 0u);
    }
  }
}

TEST(HybridCatalogueFile, RefusesDamagedReferences) {
  const std::vector<uint8_t> good = write_hybrid_catalogue(sample_catalogue());
  // Header at 0, crops at 32, companies at 56, hybrids at 80, aliases at 160.
  struct Damage {
    const char* what;
    size_t field;
    int64_t value;
  };
  // An offset counts from its own field. The first hybrid's crop field lies at 88: -52 leads to
  // 36, inside the first crop record, and -32 to 56, a whole number of 12-byte records on but one
  // past the last crop. The company lists start at 176, after two 8-byte aliases, and position 3
  // is just past the three companies.
  const Damage damages[] = {
      {"crop count past the end", 0, 1000},
      {"company count of 2^32 - 1", 8, 0xffffffff},
      {"hybrid table before the file", 20, -100},
      {"alias table past the end", 28, 100000},
      {"crop name past the end", 32 + 4, 100000},
      {"crop name before the file", 32 + 4, -37},
      {"crop index root past the end", 32 + 8, 100000},
      {"company name past the end", 56 + 4, 100000},
      {"hybrid name past the end", 80 + 4, 100000},
      {"hybrid crop inside a crop record", 80 + 8, 32 + 4 - (80 + 8)},
      {"hybrid crop on the company table", 80 + 8, 56 - (80 + 8)},
      {"hybrid company list past the end", 80 + 12, 1000000},
      {"hybrid company position past the table", 160 + 8 * 2, 3},
  };
  for (const Damage& damage : damages) {
    std::vector<uint8_t> bytes = good;
    put_i32(&bytes, damage.field, damage.value);
    HybridCatalogueFile file;
    // The good file is opened first, so the refused one also has to clear what the reader held
    // before.
    ASSERT_TRUE(file.open(good.data(), good.size()));
    EXPECT_FALSE(file.open(bytes.data(), bytes.size())) << damage.what;
    EXPECT_FALSE(file.is_open()) << damage.what;
    EXPECT_EQ(file.hybrid_count(), 0u) << damage.what;
  }
}

TEST(HybridCatalogueFile, TextWithoutItsEndIsRefused) {
  std::vector<uint8_t> bytes = write_hybrid_catalogue(sample_catalogue());
  // The last byte ends the last text; without it that text would run on past the end of the file.
  bytes.back() = 'x';
  HybridCatalogueFile file;
  EXPECT_FALSE(file.open(bytes.data(), bytes.size()));
}

}  // namespace
}  // namespace veltrin::config
