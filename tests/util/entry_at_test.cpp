// Reading a list by an index that may lie outside it.
#include "util/entry_at.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace {

TEST(EntryAt, IndexesOutsideTheListGiveTheFallback) {
  const std::array<int, 3> list{10, 20, 30};
  const std::span<const int> values(list);
  struct Case {
    int index;
    // Index 2 is the last of three entries and 3 the first past the end. The int limits show that
    // neither a negative nor a huge index wraps round into the list.
    int expected;
  } cases[] = {
      {0, 10}, {2, 30}, {3, -1}, {-1, -1}, {std::numeric_limits<int>::min(), -1}, {std::numeric_limits<int>::max(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    EXPECT_EQ(entry_at(values, c.index, -1), c.expected);
  }
  // In an empty list even index 0 is outside.
  EXPECT_EQ(entry_at(std::span<const int>(), 0, 7), 7);
}

TEST(EntryAt, WithoutAFallbackAMissingEntryIsDefault) {
  struct Row {
    int seeds = 0;
    bool held = false;
  };
  // Both values differ from the defaults of Row, so a default entry cannot be mistaken for this
  // one.
  const std::array<Row, 1> rows{Row{5, true}};
  EXPECT_TRUE(entry_at(std::span<const Row>(rows), 0).held);
  EXPECT_FALSE(entry_at(std::span<const Row>(rows), 1).held);
  EXPECT_EQ(entry_at(std::span<const Row>(rows), 1).seeds, 0);
}

}  // namespace
