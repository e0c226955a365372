/*
 * Checks debug log records from posting to formatting. debug_printf() stores a format and its
 * arguments in a queued record, debug_log_pop() takes it out, and the text is made only then. One
 * test drives the argument packing directly, in the order it needs: packed_size(), pack(),
 * unpack(). The queue outlives a single test, so the fixture empties it first, and a popped record
 * has to be given back with release_packet().
 */
#include "debuglog/debug_log.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "support/debug_log_lines.h"
#include "thread_comm/message_pool.h"

namespace {

// Each test starts from an empty queue: it pops only what it queued.
class DebugLogTest : public testing::Test {
 protected:
  DebugLogTest() { take_log_lines(); }
};


TEST_F(DebugLogTest, RecordsKeepTheirArgumentsAndFormatLater) {
  struct Case {
    const char* name;
    std::function<void()> post;
    const char* expected;
  };
  char temporary[] = "v2017.1.3";
  const Case cases[] = {
      {"none", [] { debug_printf(DLOG_TS "Requesting thread shutdown\n", int64_t{1}); },
       "1: Requesting thread shutdown\n"},
      {"string copied", [&] { debug_printf(DLOG_TS "Starting oRv %s\n", int64_t{2}, temporary); },
       "2: Starting oRv v2017.1.3\n"},
      {"int", [] { debug_printf(DLOG_TS "Received signal %d\n", int64_t{3}, 15); }, "3: Received signal 15\n"},
      {"float", [] { debug_printf(DLOG_TS "SD Card Usage: %.0f%%\n", int64_t{4}, 0.0f); }, "4: SD Card Usage: 0%\n"},
      {"two ints", [] { debug_printf(DLOG_TS "Hardware platform = %i, version = %i\n", int64_t{5}, 0, -1); },
       "5: Hardware platform = 0, version = -1\n"},
      {"string then unaligned int64",
       [] { debug_printf(DLOG_TS "+++ TS: %s = %" PRId64 "ms\n", int64_t{-6}, "abc", int64_t{1234567890123}); },
       "-6: +++ TS: abc = 1234567890123ms\n"},
      {"unsigned, double, char and null string",
       [] { debug_printf(DLOG_TS "%u %.3f %c %s\n", int64_t{7}, 4000000000u, 2.5, 'x', static_cast<char*>(nullptr)); },
       "7: 4000000000 2.500 x (null)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.post();
    temporary[0] = '?';  // the record holds its own copy
    DebugLogRecord* record = debug_log_pop();
    // The cast below is valid only for a line record, so a wrong type has to stop the test here.
    ASSERT_EQ(record->type, DEBUG_LOG_LINE);
    const auto* line = reinterpret_cast<DebugLogLine*>(record);
    EXPECT_EQ(line->to_string(*line), c.expected);
    EXPECT_EQ(printed_line_text(*line), c.expected);
    release_packet(record);
    temporary[0] = 'v';
  }
}

// A string another thread changes between the sizing of the record and the
// copy into it keeps the length measured: the bytes after its place (the
// next argument, or the next record of the pool block) stay as they were.
TEST(DebugLogRecordTest, AStringChangedAfterItsMeasureKeepsItsPlace) {
  struct Case {
    const char* measured;
    const char* copied;
    const char* stored;
  };
  // The measured length rules. With 3 measured, the longer text is cut to "a m"; with 6 measured,
  // "ab" is filled up with four spaces; with 0 measured, nothing of "grown" is stored.
  const Case cases[] = {
      {"abc", "abc", "abc"},
      {"abc", "a much longer text", "a m"},
      {"abcdef", "ab", "ab    "},
      {"", "grown", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copied);
    char text[32];
    std::snprintf(text, sizeof text, "%s", c.measured);
    const char* argument = text;
    // Carries the measured length from packed_size() to pack(), which reads it from the start
    // through a second pointer and so need not trust the string's present length.
    std::array<std::size_t, 1> lengths{};
    std::size_t* measuring = lengths.data();
    const std::size_t size = debuglog::packed_size<debuglog::StringArg>(argument, measuring);
    // One byte more than the text, for the terminating zero: "abc" takes 4.
    EXPECT_EQ(size, std::strlen(c.measured) + 1);
    std::snprintf(text, sizeof text, "%s", c.copied);
    unsigned char record[40];
    // Fills the record with a known byte, so a write past the measured size shows at record[size].
    std::memset(record, 0xEE, sizeof record);
    const std::size_t* copying = lengths.data();
    const unsigned char* end = debuglog::pack<debuglog::StringArg>(record, argument, copying);
    EXPECT_EQ(static_cast<std::size_t>(end - record), size);
    EXPECT_STREQ(reinterpret_cast<const char*>(record), c.stored);
    EXPECT_EQ(record[size], 0xEE);
    const unsigned char* in = record;
    EXPECT_STREQ(debuglog::unpack<debuglog::StringArg>(in), c.stored);
    EXPECT_EQ(in, end);  // the next argument is read where it was stored
  }
}

TEST_F(DebugLogTest, StringLongerThanAPoolBlockIsStillQueued) {
  // The whole text is compared, so a record cut to the block size would fail.
  const std::string long_text(40000, 'x');
  debug_printf(DLOG_TS "%s\n", int64_t{9}, long_text.c_str());
  EXPECT_EQ(pop_line_text(), "9: " + long_text + "\n");
}

TEST_F(DebugLogTest, TimestampUsesTheProgramClockInMilliseconds) {
  debug_log_timestamp("boot");
  const std::string text = pop_line_text();
  EXPECT_NE(text.find(": +++ TS: boot = "), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 3), "ms\n");
}

TEST_F(DebugLogTest, ControlRecordsCarryTheirType) {
  debug_log_set_detailed(true);
  debug_log_set_detailed(false);
  // The two records must also come out in the order they were posted.
  for (DebugLogType expected : {DEBUG_LOG_DETAILED_ON, DEBUG_LOG_DETAILED_OFF}) {
    DebugLogRecord* record = debug_log_pop();
    EXPECT_EQ(record->type, expected);
    release_packet(record);
  }
}

}  // namespace
