// The row list text: runs, single rows, the value matched and the buffer's
// earlier contents; its string form gives the same text.
#include "util/row_list_text.h"

#include <gtest/gtest.h>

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
