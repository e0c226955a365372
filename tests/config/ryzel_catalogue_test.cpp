// The registered catalogue: its crops, the selection, the ranking of hybrid
// searches and the words of names.
#include "config/ryzel_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <utility>
#include <vector>

#include "config/hybrid_catalogue_writer.h"
#include "support/temp_dir.h"

namespace veltrin::config {
namespace {

std::vector<std::string> catalogue_result_names(const std::vector<RyzelCatalogueHybrid>& hybrids) {
  std::vector<std::string> names;
  for (const RyzelCatalogueHybrid& hybrid : hybrids) names.push_back(hybrid.name);
  return names;
}

class RyzelCatalogueTest : public testing::Test {
 protected:
  void SetUp() override { clear_ryzel_catalogue(); }
  void TearDown() override { clear_ryzel_catalogue(); }
};

TEST_F(RyzelCatalogueTest, WordsOfNames) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Soy-Beans", {"soybeans"}},
      {"Soy Beans", {"soy", "beans"}},
      {"  corn (white) ", {"corn", "white"}},
      {"Seed\tCorn", {"seedcorn"}},
      {"", {}},
      {"--", {}},
  };
  for (const auto& [name, words] : cases) {
    SCOPED_TRACE(name);
    std::vector<std::string> split = {"kept"};
    split_words(name, &split);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), words.begin(), words.end());
    EXPECT_EQ(split, expected);
  }
  EXPECT_EQ(name_word_set("b a b"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RyzelCatalogueTest, NothingRegisteredMeansNoCropsAndNoResults) {
  EXPECT_FALSE(ryzel_catalogue_registered());
  EXPECT_TRUE(catalogue_crops().empty());
  select_catalogue_crop(0);
  EXPECT_TRUE(search_hybrids("x").empty());
}

TEST_F(RyzelCatalogueTest, SearchRanksExactNamesBeforeWordMatchesWithinTheSelectedCrop) {
  RyzelCatalogueCrop corn{11, "Corn", {{1, "Big Red", {}}, {2, "red big", {}}, {3, "BIG RED", {}}, {4, "Blue", {}}}};
  RyzelCatalogueCrop beans{48, "Soybeans", {{5, "Big Red", {}}}};
  const uint64_t before = ryzel_catalogue_generation();
  set_ryzel_catalogue({corn, beans});
  EXPECT_NE(ryzel_catalogue_generation(), before);
  ASSERT_EQ(catalogue_crops().size(), 2u);
  EXPECT_EQ(catalogue_crops()[1].id, 48);
  EXPECT_TRUE(search_hybrids("big red").empty());  // nothing selected yet
  select_catalogue_crop(0);
  EXPECT_EQ(catalogue_result_names(search_hybrids("big red")),
            (std::vector<std::string>{"Big Red", "BIG RED", "red big"}));
  EXPECT_TRUE(search_hybrids("").empty());
  select_catalogue_crop(1);
  EXPECT_EQ(search_hybrids("Big Red").front().id, 5);
  select_catalogue_crop(2);
  EXPECT_TRUE(search_hybrids("Big Red").empty());
  select_catalogue_crop(-1);
  EXPECT_TRUE(search_hybrids("Big Red").empty());
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(RyzelCatalogueTest, OpeningTheCatalogueFileRegistersItsCropsHybridsCompaniesAndIdPairs) {
  const TempDir folder;
  write_file(folder.file("hybrids.hydb"), catalogue_files::write_hybrid_catalogue(catalogue_files::sample_catalogue()));
  ASSERT_TRUE(open_hybrid_database(folder.file("hybrids.hydb")));
  ASSERT_EQ(catalogue_crops().size(), 2u);
  EXPECT_EQ(catalogue_crops()[1].name, "Soybeans");
  ASSERT_TRUE(find_legacy_crop(8).has_value());
  EXPECT_EQ(find_legacy_crop(8)->name, "Soybeans");
  // Of the two hybrids with id 100 the one earlier in the table wins.
  ASSERT_TRUE(find_catalogue_hybrid(100).has_value());
  EXPECT_EQ(find_catalogue_hybrid(100)->name, "P-1197 AM");
  EXPECT_EQ(find_catalogue_hybrid(100)->crop_name, "Corn");
  select_catalogue_crop(1);
  const std::vector<RyzelCatalogueHybrid> found = search_hybrids("AG 2433");
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(found[0].companies.size(), 2u);
  EXPECT_EQ(found[0].companies[0].name, "Prairie Genetics");
  EXPECT_EQ(found[0].companies[1].id, 12);
}

TEST_F(RyzelCatalogueTest, AMissingEmptyOrCutCatalogueFileRegistersNone) {
  const TempDir folder;
  const std::vector<uint8_t> good = catalogue_files::write_hybrid_catalogue(catalogue_files::sample_catalogue());
  write_file(folder.file("empty.hydb"), {});
  write_file(folder.file("cut.hydb"), std::vector<uint8_t>(good.begin(), good.end() - 1));
  write_file(folder.file("good.hydb"), good);
  for (const char* name : {"missing.hydb", "empty.hydb", "cut.hydb"}) {
    ASSERT_TRUE(open_hybrid_database(folder.file("good.hydb")));
    EXPECT_FALSE(open_hybrid_database(folder.file(name))) << name;
    EXPECT_FALSE(ryzel_catalogue_registered()) << name;
    EXPECT_TRUE(catalogue_crops().empty()) << name;
  }
  std::ifstream missing(folder.file("missing.hydb"));
  EXPECT_FALSE(missing.good());
}

}  // namespace
}  // namespace veltrin::config
