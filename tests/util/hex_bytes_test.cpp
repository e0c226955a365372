// The byte block that debug-log lines print between braces, and plain digits.
#include "util/hex_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(HexBlockTest, ExtraBlankAfterEveryEighthByteFollowingTheFirst) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{0x0A}, "0a "},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, "00 01 02 03 04 05 06 07 08  "},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF}, "00 01 02 03 04 05 06 07 08  09 ff "},
      {std::vector<uint8_t>(17, 0xAB),
       "ab ab ab ab ab ab ab ab ab  ab ab ab ab ab ab ab ab  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(hex_block(c.bytes), c.text);
  }
}

TEST(HexDigitsTest, TwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(hex_digits({}), "");
  const std::vector<uint8_t> bytes = {0x00, 0x0A, 0x5C, 0xFF};
  EXPECT_EQ(hex_digits(bytes), "000a5cff");
}
