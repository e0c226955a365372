// The process-wide hybrid catalogue over a mapped file: its records read in
// place, lookups by id, the crop and hybrid selections, the search of the
// selected crop's hybrids, and files that leave it not open.
#include "config/catalogues/ryzel_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/catalogues/hybrid_catalogue_file.h"
#include "config/hybrid_catalogue_writer.h"
#include "config/scoped_hybrid_catalogue.h"
#include "support/temp_dir.h"

namespace veltrin::config {
namespace {

using catalogue_files::open_hybrid_catalogue_bytes;
using catalogue_files::sample_catalogue;
using catalogue_files::ScopedHybridCatalogue;
using catalogue_files::write_hybrid_catalogue;

// The catalogue belongs to the process, so a test that left one open would pass it on to the next.
// Closing on both sides lets each test start with none.
class RyzelCatalogueTest : public testing::Test {
 protected:
  void SetUp() override { close_hybrid_database(); }
  void TearDown() override { close_hybrid_database(); }
};

// Sets the search text, which stays set afterwards, and returns the positions found in the hybrid
// table. The 99 and the reversed too_many are there to be overwritten: a search that left its
// outputs alone would fail the check.
std::vector<uint32_t> hybrids_matching(const char* text, bool expect_too_many = false) {
  set_hybrid_search_text(text);
  std::vector<uint32_t> positions = {99};
  bool too_many = !expect_too_many;
  matching_catalogue_hybrids(&positions, &too_many);
  EXPECT_EQ(too_many, expect_too_many) << text;
  return positions;
}

void expect_nothing_open() {
  EXPECT_FALSE(hybrid_database_is_open());
  EXPECT_EQ(hybrid_database_crop_count() + hybrid_database_company_count() + hybrid_database_hybrid_count() +
                hybrid_database_crop_alias_count(),
            0u);
  EXPECT_FALSE(hybrid_database_crop(0));
  EXPECT_FALSE(hybrid_database_hybrid(0));
  EXPECT_FALSE(find_catalogue_hybrid(100));
  EXPECT_FALSE(find_catalogue_crop_by_alias(7));
  // Selecting while nothing is open must have no effect, and the search then reports too many with
  // an empty list.
  select_catalogue_crop(0);
  EXPECT_FALSE(selected_catalogue_crop());
  EXPECT_TRUE(hybrids_matching("p1197", true).empty());
}

TEST_F(RyzelCatalogueTest, RecordsAndLookupsReadTheFileInPlace) {
  const ScopedHybridCatalogue catalogue(sample_catalogue());
  ASSERT_TRUE(hybrid_database_is_open());
  ASSERT_EQ(hybrid_database_crop_count(), 2u);
  EXPECT_EQ(hybrid_database_crop(1)->name, "Soybeans");
  EXPECT_FALSE(hybrid_database_crop(2));
  EXPECT_EQ(hybrid_database_company_count(), 3u);
  EXPECT_EQ(hybrid_database_hybrid_count(), 4u);
  EXPECT_EQ(hybrid_database_crop_alias_count(), 2u);
  EXPECT_EQ(hybrid_database_crop_alias(1)->crop_id, 3);
  ASSERT_EQ(hybrid_database_hybrid(2)->company_count, 2u);
  EXPECT_EQ(hybrid_database_hybrid_company(2, 0)->name, "Prairie Genetics");
  EXPECT_EQ(hybrid_database_hybrid_company(2, 1)->id, 12);
  EXPECT_FALSE(hybrid_database_hybrid_company(2, 2));
  EXPECT_FALSE(hybrid_database_hybrid_company(1, 0));  // a hybrid with no company
  // Of the two hybrids with id 100 the one earlier in the table wins.
  ASSERT_TRUE(find_catalogue_hybrid(100));
  EXPECT_EQ(find_catalogue_hybrid(100)->name, "P-1197 AM");
  // This is the position in the crop table, not the crop's id, which is 1.
  EXPECT_EQ(find_catalogue_hybrid(100)->crop_position, 0u);
  EXPECT_FALSE(find_catalogue_hybrid(999));
  ASSERT_TRUE(find_catalogue_crop_by_alias(8));
  EXPECT_EQ(find_catalogue_crop_by_alias(8)->name, "Soybeans");
  EXPECT_FALSE(find_catalogue_crop_by_alias(1));  // a crop id without an alias
}

TEST_F(RyzelCatalogueTest, AnAliasOfACropTheFileLacksFindsNone) {
  // Alias 7 leads first to crop 2, which the file does not hold, and then to Corn. The lookup does
  // not go on to the second entry.
  const ScopedHybridCatalogue catalogue({{{1, "Corn"}}, {}, {}, {{7, 2}, {7, 1}}});
  EXPECT_FALSE(find_catalogue_crop_by_alias(7));  // the first alias decides
}

// Case and hyphens are ignored, the words may come in either order, and a word may be just the
// start of one in the name: "am p1" finds P-1197 AM. Results are positions in the whole table, so
// crop 1 answers with 2 and 3. No crop or an empty text is reported as too many; text that matches
// nothing is an empty result without that flag.
TEST_F(RyzelCatalogueTest, TheSelectedCropsHybridsAreSearched) {
  const ScopedHybridCatalogue catalogue(sample_catalogue());
  EXPECT_TRUE(hybrids_matching("p", true).empty());  // no crop selected
  select_catalogue_crop(0);
  EXPECT_EQ(selected_catalogue_crop()->id, 1);
  EXPECT_EQ(hybrids_matching("P-1197"), (std::vector<uint32_t>{0}));
  EXPECT_EQ(hybrids_matching("am p1"), (std::vector<uint32_t>{0}));
  EXPECT_EQ(hybrids_matching("62"), (std::vector<uint32_t>{1}));
  EXPECT_TRUE(hybrids_matching("ag").empty());  // another crop's hybrid
  EXPECT_TRUE(hybrids_matching("", true).empty());
  select_catalogue_crop(1);
  EXPECT_EQ(hybrids_matching("ag 24"), (std::vector<uint32_t>{2}));
  EXPECT_EQ(hybrids_matching("sha"), (std::vector<uint32_t>{3}));
}

TEST_F(RyzelCatalogueTest, SelectingThePositionOfTheCountClearsCropHybridAndSearch) {
  const ScopedHybridCatalogue catalogue(sample_catalogue());
  select_catalogue_crop(1);
  select_catalogue_hybrid(3);
  EXPECT_EQ(selected_catalogue_hybrid()->name, "Shadow");
  ASSERT_EQ(hybrids_matching("shadow"), (std::vector<uint32_t>{3}));
  // For crops and hybrids alike, a position equal to the count means no selection. Clearing the
  // crop also drops the hybrid and the search, while clearing the hybrid further down leaves the
  // crop.
  select_catalogue_crop(hybrid_database_crop_count());
  EXPECT_FALSE(selected_catalogue_crop());
  EXPECT_FALSE(selected_catalogue_hybrid());
  EXPECT_TRUE(hybrids_matching("shadow", true).empty());
  select_catalogue_crop(1);
  EXPECT_TRUE(hybrids_matching("", true).empty());  // the earlier words are gone
  select_catalogue_hybrid(0);
  select_catalogue_hybrid(hybrid_database_hybrid_count());
  EXPECT_FALSE(selected_catalogue_hybrid());
  EXPECT_TRUE(selected_catalogue_crop());  // the crop stays
}

TEST_F(RyzelCatalogueTest, AMissingEmptyOrCutFileLeavesNoCatalogueOpen) {
  const std::vector<uint8_t> good = write_hybrid_catalogue(sample_catalogue());
  const TempDir folder;
  EXPECT_FALSE(open_hybrid_database(folder.file("missing.hydb")));
  expect_nothing_open();
  // The failed open must not have created the file.
  EXPECT_FALSE(std::ifstream(folder.file("missing.hydb")).good());
  for (const std::vector<uint8_t>& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>(good.begin(), good.end() - 1)}) {
    SCOPED_TRACE(bytes.size());
    // A good catalogue is opened before each bad one, so the failed open is shown to close what
    // was open and not merely to leave nothing open.
    ASSERT_TRUE(open_hybrid_catalogue_bytes(good));
    EXPECT_FALSE(open_hybrid_catalogue_bytes(bytes));
    expect_nothing_open();
  }
}

TEST_F(RyzelCatalogueTest, ADamagedIndexNodeLeavesTheCatalogueNotOpen) {
  // One crop whose tree is a root with the single edge "s".
  std::vector<uint8_t> bytes = write_hybrid_catalogue({{{1, "Corn"}}, {}, {{5, "Sun", 0, {}}}, {}});
  HybridCatalogueFile file;
  ASSERT_TRUE(file.open(bytes.data(), bytes.size()));
  const size_t root = file.crop(0).index_root;
  // Guards the patch below: if the node layout changed, byte root + 15 might belong to something
  // else.
  ASSERT_EQ(bytes[root + 8], 's');
  // The edge leads past the end.
  bytes[root + 15] = 0x7f;
  // Opening succeeds, as the bad edge is noticed when a search reaches it. Looking for x does not
  // follow the edge s, so the catalogue stays open; looking for s follows it and closes the
  // catalogue, which also changes the generation.
  ASSERT_TRUE(open_hybrid_catalogue_bytes(bytes));
  select_catalogue_crop(0);
  const uint64_t before = hybrid_database_generation();
  EXPECT_TRUE(hybrids_matching("x").empty());
  EXPECT_TRUE(hybrid_database_is_open());
  hybrids_matching("s", true);
  EXPECT_NE(hybrid_database_generation(), before);
  expect_nothing_open();
}

TEST_F(RyzelCatalogueTest, ACropWhoseRootDoesNotFitLeavesTheCatalogueNotOpen) {
  std::vector<uint8_t> bytes = write_hybrid_catalogue({{{1, "Corn"}, {2, "Oats"}}, {}, {}, {}});
  // Crop 1's root offset (at 32 + 12 + 8) designates the last byte.
  const auto offset = static_cast<uint32_t>(bytes.size() - 1 - 52);
  for (int i = 0; i < 4; ++i) bytes[52 + i] = static_cast<uint8_t>(offset >> (8 * i));
  ASSERT_TRUE(open_hybrid_catalogue_bytes(bytes));
  select_catalogue_crop(0);
  EXPECT_TRUE(hybrid_database_is_open());
  // The root is checked on selection, so crop 0 still works and crop 1 closes the catalogue.
  select_catalogue_crop(1);
  expect_nothing_open();
}

// Names become lower-case words, sorted and without repeats. A hyphen joins its neighbours, so A-x
// becomes ax, and a hyphen on its own gives no word.
TEST_F(RyzelCatalogueTest, WordSetsOfNames) {
  EXPECT_EQ(crop_name_words("b A-x b"), (std::vector<std::string>{"ax", "b"}));
  EXPECT_TRUE(crop_name_words(" - ").empty());
}

}  // namespace
}  // namespace veltrin::config
