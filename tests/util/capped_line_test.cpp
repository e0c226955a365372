// Capped line reading: line ends, the cap, and the end of the input.
#include "util/capped_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty line is still a present optional, so it does not end the loop; only the end of the
// input does.
std::vector<std::string> lines_of(const std::string& text, std::size_t cap) {
  std::stringbuf buffer(text);
  std::vector<std::string> lines;
  while (std::optional<std::string> line = read_capped_line(buffer, cap)) lines.push_back(*line);
  return lines;
}

TEST(CappedLineTest, SplitsAndCutsLines) {
  struct Case {
    std::string text;
    std::size_t cap;
    std::vector<std::string> lines;
  };
  // What exceeds the cap is dropped and does not become a line of its own: "abcdef" with cap 3
  // gives "abc", then "xy". A carriage return is removed only before the line feed.
  const std::vector<Case> cases = {
      {"", 10, {}},
      {"a\nb", 10, {"a", "b"}},
      {"a\r\n\nb\n", 10, {"a", "", "b"}},
      {"abcdef\nxy\n", 3, {"abc", "xy"}},
      {"abc\r\n", 3, {"abc"}},
      {"ab\rc\n", 10, {"ab\rc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(lines_of(c.text, c.cap), c.lines);
  }
}

}  // namespace
