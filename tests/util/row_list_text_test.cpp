// The row list text: runs, single rows, the value matched and the buffer's
// earlier contents; its string form gives the same text. Over one-byte row
// marks, only the rows up to the count are listed.
#include "util/row_list_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

struct Listed {
  std::string text;
  int32_t matches;
};

Listed list(const std::vector<int32_t>& entries, int32_t value, const char* before = "") {
  GString* out = g_string_new(before);
  const int32_t matches = row_list_text(out, entries, value);
  Listed listed{out->str, matches};
  g_string_free(out, TRUE);
  return listed;
}

}  // namespace

TEST(RowListTextTest, Cases) {
  struct Case {
    std::vector<int32_t> entries;
    int32_t value;
    const char* text;
    int32_t matches;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 1, 0, 1, 1}, 1, "1-3, 5, 7-8", 6},
      {{0, 1, 1, 0}, 1, "2-3", 2},
      {{0, 0, 1, 0}, 1, "3", 1},
      {{0, 0, 0}, 1, "", 0},
      {{}, 1, "", 0},
      {{1, 0, 0, 1, 1}, 1, "1, 4-5", 3},
      {{1, 0, 1, 0, 1}, 1, "1, 3, 5", 3},
      {{0, 1, 1, 1, 1}, 1, "2-5", 4},
      // The value chooses the rows, not truth.
      {{2, 7, 2, 2}, 2, "1, 3-4", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Listed listed = list(c.entries, c.value);
    EXPECT_EQ(listed.text, c.text);
    EXPECT_EQ(listed.matches, c.matches);
    EXPECT_EQ(row_list_string(c.entries, c.value), c.text);
  }
}

TEST(RowListTextTest, ReplacesWhatTheBufferHeld) {
  EXPECT_EQ(list({1, 1, 0}, 1, "old text").text, "1-2");
  EXPECT_EQ(list({0, 0}, 1, "old text").text, "");
}

TEST(RowListTextTest, NoBufferWritesNothing) {
  const std::vector<int32_t> entries = {1, 1};
  EXPECT_EQ(row_list_text(nullptr, entries, 1), 0);
}

TEST(RowListTextTest, RowMarksAreListedUpToTheCount) {
  struct Case {
    const char* marks;  // one mark a row, row 1 first
    bool match;
    int32_t count;
    const char* text;
    int32_t matches;
  };
  const Case cases[] = {
      {"11101", true, 5, "1-3, 5", 4},
      {"011", true, 3, "2-3", 2},
      {"101", true, 3, "1, 3", 2},
      {"00111", true, 5, "3-5", 3},
      {"1111", true, 3, "1-3", 3},  // the count cuts the run short
      {"000", true, 3, "", 0},
      {"011", true, 9, "2-3", 2},  // rows beyond the list are not there
      {"11", true, 0, "", 0},
      {"11", true, -4, "", 0},
      {"1001", false, 4, "2-3", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.marks) + " up to " + std::to_string(c.count));
    std::array<bool, 8> stored{};
    const std::size_t rows = std::strlen(c.marks);
    for (std::size_t i = 0; i < rows; ++i) stored[i] = c.marks[i] == '1';
    const std::span<const bool> marks(stored.data(), rows);
    GString* out = g_string_new("old text");
    EXPECT_EQ(format_row_ranges(marks, c.match, out, c.count), c.matches);
    EXPECT_EQ(std::string(out->str), c.text);
    g_string_free(out, TRUE);
    if (c.match) {
      EXPECT_EQ(row_ranges_string(marks, c.count), c.text);
    }
  }
  const bool one_row[] = {true};
  EXPECT_EQ(format_row_ranges(one_row, true, nullptr, 1), 0);
}
