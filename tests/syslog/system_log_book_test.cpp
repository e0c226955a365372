// The posting contract of the system event log: what each post publishes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "app/options.h"
#include "support/debug_log_lines.h"
#include "syslog/system_log_book.h"

using namespace veltrin::protobuf;

namespace {

// The wall part lies 42 µs past kSyslogWallClockValidFromUsec, so an entry posted at kNow carries
// an absolute time as well as the time since startup. Tests that need the absolute time left out
// pass a smaller wall value of their own.
constexpr SyslogClock kNow{5'000'000, kSyslogWallClockValidFromUsec + 42};

// Copies the repeated field into a vector, so that one comparison covers the number, the values
// and the order of the indexes.
std::vector<uint32_t> indexes(const SystemLogEntry& entry) {
  return {entry.component_index().begin(), entry.component_index().end()};
}

}  // namespace

TEST(SystemLogBookTest, InstantaneousEntryCarriesStartTimesAndCleanTexts) {
  SystemLogBook book;
  SystemLogEntry entry;
  // Tab, carriage return and line feed each become one space. The pair \r\n therefore leaves two
  // spaces before "user", and details of a lone line feed become one space rather than an absent
  // field.
  ASSERT_TRUE(book.post({.code = 3, .text = "reset\tby\r\nuser", .details = "\n"}, kNow, entry));
  EXPECT_EQ(entry.internal_id(), 0u);
  // The first id is 0, which is also what an unset field reads as, so presence is checked
  // separately.
  EXPECT_TRUE(entry.has_internal_id());
  EXPECT_EQ(entry.event_code(), SystemLog_EventCode_EVENT_CODE_USER_RESET);
  EXPECT_TRUE(entry.has_system_id());
  EXPECT_TRUE(entry.has_component_id());
  EXPECT_EQ(entry.component_index_size(), 0);
  EXPECT_EQ(entry.state(), SystemLogEntry_EventState_EVENT_STATE_INSTANTANEOUS);
  EXPECT_EQ(entry.start_time_since_startup(), kNow.monotonic_usec);
  EXPECT_EQ(entry.start_time_absolute(), kNow.wall_usec);
  EXPECT_FALSE(entry.has_end_time_since_startup() || entry.has_end_time_absolute());
  EXPECT_EQ(entry.text(), "reset by  user");
  EXPECT_EQ(entry.details(), " ");
  EXPECT_EQ(book.open_entries(), 0u);

  // The same entry object is posted into again. Its missing text and details show that a post
  // clears what the previous one left there, not merely that empty strings are skipped.
  ASSERT_TRUE(book.post({.code = 3}, {1, kSyslogWallClockValidFromUsec - 1}, entry));
  EXPECT_EQ(entry.internal_id(), 1u);
  EXPECT_FALSE(entry.has_start_time_absolute());  // wall clock before 2014-01-04
  EXPECT_FALSE(entry.has_text() || entry.has_details());
}

TEST(SystemLogBookTest, LastingEntryOpensAndCloses) {
  SystemLogBook book;
  SystemLogEntry opened;
  SystemLogEntry closed;
  ASSERT_TRUE(book.post({.code = 901, .index = 12, .active = true, .text = "SRM 13"}, kNow, opened));
  // An open entry is matched by code and index together: 901 is open for index 12, so closing it
  // for index 11 is refused.
  EXPECT_FALSE(book.post({.code = 901, .index = 11, .active = false}, kNow, closed));  // other index: nothing open
  // The closing message repeats the id, code, component and index, but not the start time or the
  // text. Its wall time of 1 µs is below the valid limit, so the end is given since startup alone.
  ASSERT_TRUE(book.post({.code = 901, .index = 12, .active = false, .text = "ignored"}, {7'000'000, 1}, closed));
  EXPECT_EQ(opened.state(), SystemLogEntry_EventState_EVENT_STATE_ACTIVE);
  EXPECT_EQ(opened.system_id(), SystemLog_SystemID_SYSTEM_ID_SRM);
  EXPECT_EQ(opened.component_id(), 1u);
  EXPECT_EQ(indexes(opened), std::vector<uint32_t>{12});
  EXPECT_EQ(closed.internal_id(), opened.internal_id());
  EXPECT_EQ(closed.state(), SystemLogEntry_EventState_EVENT_STATE_INACTIVE);
  EXPECT_EQ(closed.event_code(), opened.event_code());
  EXPECT_EQ(closed.component_id(), 1u);
  EXPECT_EQ(indexes(closed), std::vector<uint32_t>{12});
  EXPECT_EQ(closed.end_time_since_startup(), 7'000'000);
  EXPECT_FALSE(closed.has_end_time_absolute());
  EXPECT_FALSE(closed.has_start_time_since_startup() || closed.has_text());
  EXPECT_EQ(book.open_entries(), 0u);
  // The first close removed the open entry, so a second close finds nothing and is refused.
  EXPECT_FALSE(book.post({.code = 901, .index = 12, .active = false}, kNow, closed));
}

TEST(SystemLogBookTest, OnlyMinusOneMeansNoIndex) {
  SystemLogBook book;
  SystemLogEntry entry;
  // As an int32_t this word is -939519436. Treating each negative index as "none" would drop it;
  // the entry must carry the same 32 bits as an unsigned value.
  const auto word = static_cast<int32_t>(0xC8001234u);  // daisy-chain word with bits 31 and 30 set
  ASSERT_TRUE(book.post({.code = 6, .index = word}, kNow, entry));
  EXPECT_EQ(indexes(entry), std::vector<uint32_t>{0xC8001234u});
  ASSERT_TRUE(book.post({.code = 6, .index = kSyslogNoIndex}, kNow, entry));
  EXPECT_EQ(entry.component_index_size(), 0);
}

TEST(SystemLogBookTest, RefusedPostsPublishNothing) {
  SystemLogBook book;
  SystemLogEntry entry;
  // A marker value: if a refused post touched the entry, 99 would be gone.
  entry.set_internal_id(99);
  for (int32_t code : {-3, 14, 108, 99999}) EXPECT_FALSE(book.post({.code = code}, kNow, entry)) << code;
  EXPECT_FALSE(book.post({.code = 13}, kNow, entry));
  // Invalid codes wrote nothing: the first line queued is the unknown event's.
  const std::string line = pop_line_text();
  EXPECT_NE(line.find("ERROR: Unknown system log event 13"), std::string::npos) << line;
  EXPECT_EQ(entry.internal_id(), 99u);

  // The option is global, so it is set back by hand below, before the post that has to succeed.
  opt::disable_system_log = 1;
  EXPECT_FALSE(book.post({.code = 3}, kNow, entry));
  opt::disable_system_log = 0;
  ASSERT_TRUE(book.post({.code = 3}, kNow, entry));
  EXPECT_EQ(entry.internal_id(), 0u);  // refused posts used no id
}

TEST(SystemLogBookTest, CleanTextReplacesLineBreaksAndTabs) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"plain", "plain"}, {"a\tb", "a b"}, {"a\rb\n", "a b "}, {"\r\n\t", "   "}};
  // Replacement is one character for one, so the length stays the same: "\r\n\t" gives three
  // spaces, not one.
  for (const auto& [text, clean] : cases) EXPECT_EQ(syslog_clean_text(text), clean);
}
