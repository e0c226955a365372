// Cutting texts at whole UTF-8 characters: multi-byte characters at the
// cut, and damaged sequences that end the text.
#include "util/utf8_prefix.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8PrefixTest, CutsWholeCharactersAndStopsAtDamagedBytes) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string expected;
    std::size_t length;
  };
  const Case cases[] = {
      {"P1197", 3, "P11", 5},
      {"P1197", 30, "P1197", 5},
      {"", 4, "", 0},
      // Two-, three- and four-byte characters kept whole at the cut.
      {"Ma\xC3\xAFs doux", 3, "Ma\xC3\xAF", 9},
      {"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC", 2, "\xE2\x82\xAC\xE2\x82\xAC", 3},
      {"a\xF0\x9F\x8C\xBD"
       "b",
       2, "a\xF0\x9F\x8C\xBD", 3},
      // A sequence cut by the end of the bytes, a stray continuation byte,
      // an overlong form, a surrogate, a code point above U+10FFFF and a NUL
      // end the text.
      {"ab\xE2\x82", 30, "ab", 2},
      {"ab\x80"
       "cd",
       30, "ab", 2},
      {"ab\xC0\xAF", 30, "ab", 2},
      {"ab\xE0\x80\xAF", 30, "ab", 2},
      {"ab\xED\xA0\x80", 30, "ab", 2},
      {"ab\xF4\x90\x80\x80", 30, "ab", 2},
      {std::string("ab\0cd", 5), 30, "ab", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8_prefix(c.text, c.max), c.expected);
    EXPECT_EQ(utf8_length(c.text), c.length);
  }
}

}  // namespace
