// The copy into a fixed text field: cut to fit, always terminated, the rest zeros.
#include "support/text_field.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

TEST(TextFieldTest, TheTextIsCutToLeaveItsTerminatorAndTheRestIsZeros) {
  struct Case {
    const char* what;
    std::string_view source;
    std::array<char, 5> field;
  };
  // A field of 5 keeps at most 4 characters, so "abcd" fits whole while "abcde" loses its last
  // one.
  const Case cases[] = {
      {"over-long", "abcdefgh", {'a', 'b', 'c', 'd', '\0'}},
      {"as long as the field", "abcde", {'a', 'b', 'c', 'd', '\0'}},
      {"as long as the room before the terminator", "abcd", {'a', 'b', 'c', 'd', '\0'}},
      {"shorter", "ab", {'a', 'b', '\0', '\0', '\0'}},
      {"empty", "", {'\0', '\0', '\0', '\0', '\0'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<char, 5> field;
    // Starting from 'x' shows up any byte the copy fails to zero, as behind "ab".
    field.fill('x');
    copy_text_field(field, c.source);
    EXPECT_EQ(field, c.field);
  }
}

// With N = 1 the copy takes N - 1 = 0 characters, so only the fill changes the field.
TEST(TextFieldTest, AFieldOfOnlyItsTerminatorHoldsNoText) {
  std::array<char, 1> field{'x'};
  copy_text_field(field, "abc");
  EXPECT_EQ(field[0], '\0');
}

}  // namespace
