// Debug lines that show bytes: the hex dump text, and the record that keeps
// its own copy of the bytes until the writer prints it.
#include "debuglog/debug_log_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "debuglog/hex_dump_text.h"
#include "support/debug_log_lines.h"
#include "thread_comm/message_pool.h"

namespace {

TEST(HexDumpTextTest, GroupsOfEightFromTheFirstByte) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  };
  // Each byte takes three characters and every eighth adds one more space. Nine bytes thus give 9
  // * 3 + 9 / 8 = 28 characters, and the ninth starts a new group.
  const Case cases[] = {
      {{}, ""},
      {{0x01, 0xAB, 0xFF}, "01 ab ff "},
      {{0, 1, 2, 3, 4, 5, 6, 7}, "00 01 02 03 04 05 06 07  "},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       "00 01 02 03 04 05 06 07  08 09 0a 0b 0c 0d 0e 0f  "},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8}, "00 01 02 03 04 05 06 07  08 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    EXPECT_EQ(hex_dump_text(c.bytes), c.text);
    EXPECT_EQ(hex_dump_text(c.bytes).size(), c.bytes.size() * 3 + c.bytes.size() / 8);
  }
}

class DebugLogTextTest : public testing::Test {
 protected:
  DebugLogTextTest() { take_log_lines(); }
};

TEST_F(DebugLogTextTest, TheLineShowsTheBytesAsTheyWereAtTheCall) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  // The spaces before the closing brace add up: one from the format, one after the last byte, and
  // one more when a group of eight is full. So 3 bytes end in two spaces and 16 bytes in three,
  // while an empty dump leaves just the format's two.
  const Case cases[] = {
      {{}, "7: Remote: {  }\n"},
      {{0x01, 0xAB, 0xFF}, "7: Remote: { 01 ab ff  }\n"},
      {std::vector<uint8_t>(16, 0x5A), "7: Remote: { 5a 5a 5a 5a 5a 5a 5a 5a  5a 5a 5a 5a 5a 5a 5a 5a   }\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A copy, so that overwriting it leaves the case table alone.
    std::vector<uint8_t> buffer = c.bytes;
    debug_log_text(DLOG_TS "Remote: { %s }\n", int64_t{7}, buffer);
    for (uint8_t& byte : buffer) byte = 0xEE;  // the caller reuses its buffer at once
    DebugLogRecord* record = debug_log_pop();
    ASSERT_EQ(record->type, DEBUG_LOG_LINE);
    const auto* line = reinterpret_cast<DebugLogLine*>(record);
    EXPECT_EQ(line->to_string(*line), c.expected);
    EXPECT_EQ(printed_line_text(*line), c.expected);
    release_packet(record);
  }
}

}  // namespace
