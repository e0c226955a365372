// Posting a system event: the checks of the code, the record it builds with
// its time stamps, and what reaches the store of a running log and the
// event bus.
#include "syslog/event_posting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "options/options.h"
#include "platform/clock.h"
#include "published_entries.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "test_event_codes.h"

namespace {

using veltrin::protobuf::SystemLog;
using veltrin::protobuf::SystemLogEntry;

constexpr int32_t kUserReset = 3;      // instantaneous
constexpr int32_t kSrmLost = 901;      // lasting, SRM component 1
constexpr int64_t kSecond = 1'000'000;

TEST(SyslogTimeTest, AClockSetBefore2014GivesTheTimeSinceStartUpAsNotValid) {
  struct Case {
    const char* name;
    int64_t wall_clock_us;
    bool valid;
  };
  const Case cases[] = {
      {"never set", 12 * kSecond, false},
      {"2013-12-31", 1'388'448'000 * kSecond, false},
      {"a microsecond before 2014-01-04", 1'388'793'600 * kSecond - 1, false},
      {"2014-01-04 00:00:00", 1'388'793'600 * kSecond, true},
      {"2017-03-16", 1'489'622'400 * kSecond + 5, true},
  };
  const int64_t since_startup = 42 * kSecond;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t absolute = -1;
    EXPECT_EQ(syslog_absolute_time(c.wall_clock_us, since_startup, &absolute), c.valid);
    EXPECT_EQ(absolute, c.valid ? c.wall_clock_us : since_startup);
  }
}

TEST(SyslogTimeTest, GetTimeReadsTheProgramClockAndTheWallClock) {
  const int64_t monotonic_before = get_monotonic_time_us();
  const int64_t wall_before = get_current_time_us();
  int64_t absolute = 0;
  int64_t since_startup = 0;
  EXPECT_TRUE(syslog_get_time(&absolute, &since_startup));
  EXPECT_GE(since_startup, monotonic_before);
  EXPECT_LE(since_startup, get_monotonic_time_us());
  EXPECT_GE(absolute, wall_before);
  EXPECT_LE(absolute, get_current_time_us());
}

TEST(SyslogNewEventRecordTest, TimesFollowTheDefinitionAndTheActiveFlag) {
  struct Case {
    int32_t code;
    bool active;
    bool stored_active;
    bool start_times;
    bool end_times;
  };
  const Case cases[] = {
      {kRowFailure, true, true, true, false},
      {kRowFailure, false, false, false, true},
      {kDaisyGrounded, true, false, true, true},
      {kDaisyGrounded, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << (c.active ? " active" : " inactive"));
    const system_log_event_definition_t* definition = syslog_lookup_event(c.code);
    ASSERT_NE(definition, nullptr);
    const int64_t before = get_monotonic_time_us();
    const SyslogEventRecord record = syslog_new_event_record(*definition, 6, c.active, nullptr, nullptr);
    EXPECT_EQ(record.event_code, c.code);
    EXPECT_EQ(record.component_index, 6);
    EXPECT_EQ(record.active, c.stored_active);
    EXPECT_EQ(record.start_absolute_valid, c.start_times);
    EXPECT_EQ(record.end_absolute_valid, c.end_times);
    EXPECT_EQ(record.start_time_since_startup >= before, c.start_times);
    EXPECT_EQ(record.end_time_since_startup >= before, c.end_times);
    EXPECT_EQ(record.start_time_absolute != 0, c.start_times);
    EXPECT_EQ(record.end_time_absolute != 0, c.end_times);
    if (c.start_times && c.end_times) {
      EXPECT_EQ(record.start_time_since_startup, record.end_time_since_startup);
      EXPECT_EQ(record.start_time_absolute, record.end_time_absolute);
    }
  }
}

TEST(SyslogNewEventRecordTest, TakesTheSystemAndComponentOfTheDefinitionAndCopiesTheTexts) {
  const system_log_event_definition_t* definition = syslog_lookup_event(418);
  ASSERT_NE(definition, nullptr);
  const SyslogEventRecord given = syslog_new_event_record(*definition, -1, true, "text", " to 65.0");
  EXPECT_EQ(given.system_id, 4);
  EXPECT_EQ(given.component_id, 2);
  EXPECT_EQ(given.component_index, -1);
  EXPECT_EQ(given.text, "text");
  EXPECT_EQ(given.details, " to 65.0");
  const SyslogEventRecord absent = syslog_new_event_record(*definition, 0, true, nullptr, nullptr);
  EXPECT_EQ(absent.text, "");
  EXPECT_EQ(absent.details, "");
}

class SyslogPostEventTest : public BusTest {
 protected:
  void SetUp() override { take_log_lines(); }

  RunningSystemEventLog log_;
};

TEST_F(SyslogPostEventTest, ALastingEventIsStoredAtItsStartAndCompletedAtItsEnd) {
  EXPECT_EQ(syslog_post_event(kRowFailure, 6, true, 1, "text", "details"), 1);
  std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0].active);
  EXPECT_EQ(events[0].component_index, 6);
  EXPECT_EQ(events[0].text, "text");
  EXPECT_EQ(events[0].details, "details");
  EXPECT_TRUE(events[0].start_absolute_valid);
  EXPECT_FALSE(events[0].end_absolute_valid);
  EXPECT_EQ(events[0].end_time_since_startup, 0);

  EXPECT_EQ(syslog_post_event(kRowFailure, 6, false, 1, nullptr, nullptr), 1);
  events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].active);
  EXPECT_TRUE(events[0].end_absolute_valid);
  EXPECT_GE(events[0].end_time_since_startup, events[0].start_time_since_startup);
  EXPECT_EQ(events[0].text, "text");
}

TEST_F(SyslogPostEventTest, AnInstantaneousEventPostedActiveIsStoredEnded) {
  EXPECT_EQ(syslog_post_event(kDaisyGrounded, -1, true, 1, nullptr, nullptr), 1);
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(events[0].active);
  EXPECT_EQ(events[0].start_time_since_startup, events[0].end_time_since_startup);
  EXPECT_EQ(events[0].start_time_absolute, events[0].end_time_absolute);
  EXPECT_EQ(system_event_log()->event_store().active_event(kDaisyGrounded, -1), nullptr);
}

TEST_F(SyslogPostEventTest, CodesThatCannotBePosted) {
  struct Case {
    const char* name;
    int32_t code;
    bool disabled;
    int32_t result;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"negative", -1, false, 0, {}},
      {"not an event code", 108, false, 0, {}},
      {"a section end without a definition", 13, false, 1, {"ERROR: Unknown system log event 13\n"}},
      {"a section start without a definition", 1364, false, 1, {"ERROR: Unknown system log event 1364\n"}},
      {"a defined code with the log disabled", kRowFailure, true, 1, {}},
      {"a negative code with the log disabled", -1, true, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedOption disabled(opt::disable_system_log, c.disabled ? 1 : 0);
    EXPECT_EQ(syslog_post_event(c.code, 0, true, 1, nullptr, nullptr), c.result);
    EXPECT_EQ(take_log_lines(), c.lines);
  }
  EXPECT_TRUE(RunningSystemEventLog::events().empty());
}

class SyslogPostPublicationTest : public SyslogPostEventTest {
 protected:
  PublishedEntries published_;
};

TEST_F(SyslogPostPublicationTest, AnInstantaneousPostPublishesItsStartWithTextsOnOneLine) {
  const int64_t monotonic_before = get_monotonic_time_us();
  const int64_t wall_before = get_current_time_us();
  ASSERT_EQ(syslog_post_event(kUserReset, -1, true, 1, "reset\tby\r\nuser", "\n"), 1);
  std::vector<SystemLogEntry> entries = published_.take();
  ASSERT_EQ(entries.size(), 1u);
  const SystemLogEntry& entry = entries[0];
  EXPECT_TRUE(entry.has_internal_id());
  EXPECT_EQ(entry.internal_id(), 0u);
  EXPECT_EQ(entry.event_code(), SystemLog::EVENT_CODE_USER_RESET);
  EXPECT_TRUE(entry.has_system_id());
  EXPECT_TRUE(entry.has_component_id());
  EXPECT_EQ(entry.component_index_size(), 0);
  EXPECT_EQ(entry.state(), SystemLogEntry::EVENT_STATE_INSTANTANEOUS);
  EXPECT_GE(entry.start_time_since_startup(), monotonic_before);
  EXPECT_LE(entry.start_time_since_startup(), get_monotonic_time_us());
  EXPECT_GE(entry.start_time_absolute(), wall_before);  // the test machine's clock is set
  EXPECT_LE(entry.start_time_absolute(), get_current_time_us());
  EXPECT_FALSE(entry.has_end_time_since_startup() || entry.has_end_time_absolute());
  EXPECT_EQ(entry.text(), "reset by  user");
  EXPECT_EQ(entry.details(), " ");
  EXPECT_EQ(RunningSystemEventLog::events().at(0).text, "reset by  user");

  ASSERT_EQ(syslog_post_event(kUserReset, -1, false, 1, nullptr, ""), 1);
  entries = published_.take();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].internal_id(), 1u);
  EXPECT_FALSE(entries[0].has_text() || entries[0].has_details());
}

TEST_F(SyslogPostPublicationTest, ALastingPostOpensAndItsInactivePostPublishesTheEnd) {
  ASSERT_EQ(syslog_post_event(kSrmLost, 12, true, 1, "SRM 13", "details"), 1);
  std::vector<SystemLogEntry> entries = published_.take();
  ASSERT_EQ(entries.size(), 1u);
  const SystemLogEntry opened = entries[0];
  EXPECT_EQ(opened.state(), SystemLogEntry::EVENT_STATE_ACTIVE);
  EXPECT_EQ(opened.system_id(), SystemLog::SYSTEM_ID_SRM);
  EXPECT_EQ(opened.component_id(), 1u);
  EXPECT_EQ(component_indexes(opened), std::vector<uint32_t>{12});
  EXPECT_TRUE(opened.has_start_time_since_startup() && opened.has_start_time_absolute());
  EXPECT_EQ(opened.text(), "SRM 13");

  ASSERT_EQ(syslog_post_event(kSrmLost, 11, false, 1, nullptr, nullptr), 1);  // another index: nothing open
  EXPECT_TRUE(published_.take().empty());

  ASSERT_EQ(syslog_post_event(kSrmLost, 12, false, 1, "ignored", "ignored"), 1);
  entries = published_.take();
  ASSERT_EQ(entries.size(), 1u);
  const SystemLogEntry& closed = entries[0];
  EXPECT_EQ(closed.internal_id(), opened.internal_id());
  EXPECT_EQ(closed.state(), SystemLogEntry::EVENT_STATE_INACTIVE);
  EXPECT_EQ(closed.event_code(), opened.event_code());
  EXPECT_EQ(closed.system_id(), SystemLog::SYSTEM_ID_SRM);
  EXPECT_EQ(closed.component_id(), 1u);
  EXPECT_EQ(component_indexes(closed), std::vector<uint32_t>{12});
  EXPECT_GE(closed.end_time_since_startup(), opened.start_time_since_startup());
  EXPECT_GE(closed.end_time_absolute(), opened.start_time_absolute());
  EXPECT_FALSE(closed.has_start_time_since_startup() || closed.has_start_time_absolute());
  EXPECT_FALSE(closed.has_text() || closed.has_details());

  ASSERT_EQ(syslog_post_event(kSrmLost, 12, false, 1, nullptr, nullptr), 1);  // already ended
  EXPECT_TRUE(published_.take().empty());
}

TEST_F(SyslogPostPublicationTest, EveryComponentIndexButNoneIsPublished) {
  struct Case {
    const char* name;
    uint32_t word;
    std::vector<uint32_t> published;
  };
  const Case cases[] = {
      {"row 6", 6u, {6u}},
      {"row 0", 0u, {0u}},
      {"a row word without bit 31", 0x48001234u, {0x48001234u}},
      {"none", 0xFFFFFFFFu, {}},
      {"a daisy-chain word with bit 31", 0xC8000503u, {0xC8000503u}},
      {"SRM 0 with bit 31", 0x88000000u, {0x88000000u}},
      {"bit 31 alone", 0x80000000u, {0x80000000u}},
      {"-2", 0xFFFFFFFEu, {0xFFFFFFFEu}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto index = static_cast<int32_t>(c.word);
    ASSERT_EQ(syslog_post_event(kDaisyGrounded, index, false, 1, nullptr, nullptr), 1);
    const std::vector<SystemLogEntry> entries = published_.take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(component_indexes(entries[0]), c.published);
    EXPECT_EQ(RunningSystemEventLog::events().back().component_index, index);  // the store keeps the word
  }
}

TEST_F(SyslogPostPublicationTest, RefusedPostsPublishNothingAndTakeNoId) {
  for (int32_t code : {-3, 14, 108, 99999, 13}) syslog_post_event(code, -1, false, 1, nullptr, nullptr);
  {
    ScopedOption disabled(opt::disable_system_log, 1);
    syslog_post_event(kUserReset, -1, false, 1, nullptr, nullptr);
  }
  EXPECT_TRUE(published_.take().empty());

  ASSERT_EQ(syslog_post_event(kUserReset, -1, false, 1, nullptr, nullptr), 1);
  const std::vector<SystemLogEntry> entries = published_.take();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].internal_id(), 0u);
}

}  // namespace
