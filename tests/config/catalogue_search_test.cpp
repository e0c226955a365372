// The search over a written index: the words of a query, the positions
// every word lists, too-many words, editing a query letter by letter, and
// index nodes that do not fit the bytes.
#include "config/catalogues/catalogue_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/catalogue_writer.h"

namespace veltrin::config {
namespace {

using catalogue_files::IndexedText;
using catalogue_files::write_search_tree;

// A written tree held at exactly its size, searched as one catalogue.
class WrittenIndex {
 public:
  WrittenIndex(const std::vector<IndexedText>& texts, uint32_t too_many_from, uint32_t record_count)
      : WrittenIndex(write_search_tree(texts, too_many_from), record_count) {}
  WrittenIndex(const std::vector<uint8_t>& bytes, uint32_t record_count)
      : bytes_(std::make_unique<uint8_t[]>(bytes.size())), index_(bytes_.get(), bytes.size(), record_count) {
    std::copy(bytes.begin(), bytes.end(), bytes_.get());
  }
  SearchIndex* index() { return &index_; }

 private:
  std::unique_ptr<uint8_t[]> bytes_;
  SearchIndex index_;
};

struct SearchResult {
  std::vector<uint32_t> positions;
  bool too_many = false;
  bool operator==(const SearchResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SearchResult& result) {
  out << (result.too_many ? "too many" : "listed") << " {";
  for (const uint32_t position : result.positions) out << " " << position;
  return out << " }";
}

SearchResult results_of(const CatalogueSearch& search) {
  SearchResult result{{99}, false};
  search.matches(&result.positions, &result.too_many);
  return result;
}

SearchResult fresh_search(SearchIndex* index, const char* query) {
  CatalogueSearch search(index);
  EXPECT_TRUE(search.set_root(0));
  EXPECT_TRUE(search.set_query(query));
  return results_of(search);
}

// Words listed at 1, 4, 6, 8 (alpha) and 4, 5, 8 (beta); "many" under
// every text, marked too many; "solo" at 3, 7, 9.
std::vector<IndexedText> sample_texts() {
  return {{0, "many"},      {1, "alpha many"}, {2, "many"},      {3, "Solo many"},       {4, "Alpha, Beta many"},
          {5, "beta many"}, {6, "alpha many"}, {7, "solo many"}, {8, "alpha beta many"}, {9, "solo many"}};
}

TEST(CatalogueSearchText, WordsOfAText) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Hybrid 1197", {"hybrid", "1197"}},
      {"P-1197", {"p1197"}},
      {"ab\tcd", {"abcd"}},
      {"  corn (white) ", {"corn", "white"}},
      {"caf\xc3\xa9 au", {"caf", "au"}},
      {"", {}},
      {"-- ,", {}},
  };
  for (const auto& [text, words] : cases) {
    SCOPED_TRACE(text);
    std::vector<std::string> split = {"kept"};
    tokenize_search_text(text, &split);
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), words.begin(), words.end());
    EXPECT_EQ(split, expected);
  }
}

TEST(CatalogueSearch, ListsThePositionsEveryNarrowingWordLists) {
  WrittenIndex written(sample_texts(), 10, 10);
  const std::pair<const char*, SearchResult> cases[] = {
      {"alpha", {{1, 4, 6, 8}, false}},
      {"al be", {{4, 8}, false}},
      {"BETA alpha", {{4, 8}, false}},
      {"so", {{3, 7, 9}, false}},
      {"many solo", {{3, 7, 9}, false}},  // the too-many word does not narrow
      {"many", {{}, true}},
      {"m man", {{}, true}},
      {"", {{}, true}},
      {" -,- ", {{}, true}},
      {"alpha zeta", {{}, false}},  // a letter the tree lacks matches nothing
      {"many x", {{}, false}},
      {"alphas", {{}, false}},
  };
  for (const auto& [query, expected] : cases) {
    SCOPED_TRACE(query);
    EXPECT_EQ(fresh_search(written.index(), query), expected);
  }
}

TEST(CatalogueSearch, ACursorIsLiveUntilItStepsOffTheTree) {
  WrittenIndex written(sample_texts(), 10, 10);
  ASSERT_TRUE(written.index()->check_node(0));
  SearchCursor cursor(written.index(), 0);
  EXPECT_TRUE(cursor.is_live());
  for (const char letter : std::string("many")) ASSERT_TRUE(cursor.step(letter));
  EXPECT_TRUE(cursor.is_live());  // listed too many, so no postings stored
  EXPECT_EQ(cursor.posting_count(), 0u);
  ASSERT_TRUE(cursor.step('q'));
  EXPECT_FALSE(cursor.is_live());
  cursor.back(1);
  EXPECT_TRUE(cursor.is_live());
}

TEST(CatalogueSearch, EditingTheQueryGivesWhatAFreshSearchGives) {
  WrittenIndex written(sample_texts(), 10, 10);
  CatalogueSearch search(written.index());
  ASSERT_TRUE(search.set_root(0));
  const char* edits[] = {"a",        "al",         "alp",      "alx",   "al",    "alpha b", "alpha be",
                         "alpha zz", "alpha",      "sol alph", "solo",  "s",     "beta a",  "be al",
                         "",         "alpha beta", "xlpha",    "alpha", "alpha", "many",    "alp"};
  for (const char* query : edits) {
    SCOPED_TRACE(query);
    ASSERT_TRUE(search.set_query(query));
    EXPECT_EQ(results_of(search), fresh_search(written.index(), query));
  }
}

TEST(CatalogueSearch, WithoutATreeASearchIsIdleAndANewRootDropsTheWords) {
  WrittenIndex written(sample_texts(), 10, 10);
  CatalogueSearch search(written.index());
  EXPECT_TRUE(search.set_query("alpha"));
  EXPECT_EQ(results_of(search), (SearchResult{{}, true}));
  ASSERT_TRUE(search.set_root(0));
  ASSERT_TRUE(search.set_query("alpha"));
  ASSERT_TRUE(search.set_root(0));
  EXPECT_EQ(results_of(search), (SearchResult{{}, true}));
  ASSERT_TRUE(search.set_root(std::nullopt));
  EXPECT_TRUE(search.set_query("alpha"));
  EXPECT_EQ(results_of(search), (SearchResult{{}, true}));
}

void put_u32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(CatalogueSearch, ANodeThatDoesNotFitTheBytesIsReportedWhenFirstReached) {
  // Root (one edge "a") at 0, its child "a" at 16 with two edges, listing
  // positions 0 and 1 at 40, then its children "b" and "c".
  const std::vector<uint8_t> good = write_search_tree({{0, "ab"}, {1, "ac"}}, 0);
  ASSERT_EQ(good[8], 'a');
  ASSERT_EQ(good[16] & 0xff, 2);
  struct Damage {
    const char* what;
    size_t field;
    uint32_t value;
    bool root_fits;
  };
  const Damage damages[] = {
      {"root edges past the end", 0, 200, false},
      {"edge leading past the end", 12, 100000, true},
      {"edge leading before the bytes", 12, static_cast<uint32_t>(-100), true},
      {"child edges past the end", 16, 255 | 2 << 8, true},
      {"postings past the end", 20, 100000, true},
      {"posting count past the end", 16, 2 | 3000 << 8, true},
      {"postings out of order", 40, 1, true},
      {"posting beyond the records", 44, 2, true},
  };
  WrittenIndex intact(good, 2);
  EXPECT_EQ(fresh_search(intact.index(), "a"), (SearchResult{{0, 1}, false}));
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    std::vector<uint8_t> bytes = good;
    put_u32(&bytes, damage.field, damage.value);
    WrittenIndex written(bytes, 2);
    CatalogueSearch search(written.index());
    ASSERT_EQ(search.set_root(0), damage.root_fits);
    if (!damage.root_fits) continue;
    EXPECT_TRUE(search.set_query("x"));
    EXPECT_FALSE(search.set_query("a"));
  }
}

}  // namespace
}  // namespace veltrin::config
