// The byte dump of trace lines, the byte block that debug-log lines print between braces, and plain digits.
#include "util/hex_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "util/byte_buffer.h"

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
    EXPECT_EQ(hex_dump_block(c.bytes), c.text);
  }
}

TEST(HexDigitsTest, TwoLowerCaseDigitsPerByte) {
  EXPECT_EQ(hex_digits({}), "");
  const std::vector<uint8_t> bytes = {0x00, 0x0A, 0x5C, 0xFF};
  EXPECT_EQ(hex_digits(bytes), "000a5cff");
}

TEST(ParseHexDigitsTest, TakesExactlyTwoDigitsPerByte) {
  struct Case {
    const char* text;
    std::size_t size;
    bool taken;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"000a5cff", 4, true, {0x00, 0x0A, 0x5C, 0xFF}},
      {"00A5CfF0", 4, true, {0x00, 0xA5, 0xCF, 0xF0}},
      {"", 0, true, {}},
      {"000a5cf", 4, false, {}},    // one digit short
      {"000a5cff0", 4, false, {}},  // one digit long
      {"000a5cfg", 4, false, {}},   // not a digit
      {"000a 5cf", 4, false, {}},
      {"0x0a5cff", 4, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint8_t> bytes(c.size);
    EXPECT_EQ(parse_hex_digits(c.text, bytes), c.taken);
    if (c.taken) {
      EXPECT_EQ(bytes, c.bytes);
    }
  }
}

TEST(WriteHexBytesTest, EveryContentByteWithoutLeadingZerosWhateverTheReadPosition) {
  const uint8_t bytes[] = {0, 10, 255};
  ByteBuffer buffer(bytes, sizeof bytes);
  std::ostringstream whole;
  EXPECT_EQ(&write_hex_bytes(whole, buffer), &whole);
  EXPECT_EQ(whole.str(), "0x0 0xa 0xff ");
  EXPECT_EQ(buffer.readByte(), 0);
  std::ostringstream after_read;
  write_hex_bytes(after_read, buffer);
  EXPECT_EQ(after_read.str(), "0x0 0xa 0xff ");
}
