// The event store: which records it keeps, how a start or an end of a
// lasting event changes the entry of its key, the ids it gives and the
// texts it keeps.
#include "syslog/event_store.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr int32_t kLasting = 5;        // row failure
constexpr int32_t kInstantaneous = 6;  // daisy chain grounded

SyslogEventRecord start(int32_t code, int32_t index, int64_t time) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = index;
  record.active = true;
  record.start_time_since_startup = time;
  record.start_time_absolute = time + 1000;
  record.start_absolute_valid = true;
  return record;
}

SyslogEventRecord end(int32_t code, int32_t index, int64_t time) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = index;
  record.end_time_since_startup = time;
  record.end_time_absolute = time + 1000;
  record.end_absolute_valid = true;
  return record;
}

TEST(EventStoreTest, AnEndCompletesTheActiveEntryOfItsKeyInPlace) {
  SyslogEventStore store;
  SyslogEventRecord first = start(kLasting, 6, 100);
  first.text = "first";
  store.syslog_process_event(first);
  store.syslog_process_event(start(kLasting, 7, 150));
  ASSERT_NE(store.active_event(kLasting, 6), nullptr);

  store.syslog_process_event(end(kLasting, 6, 200));
  ASSERT_EQ(store.events().size(), 2u);
  const SyslogEventRecord& ended = store.events().front();
  EXPECT_FALSE(ended.active);
  EXPECT_EQ(ended.text, "first");
  EXPECT_EQ(ended.start_time_since_startup, 100);
  EXPECT_EQ(ended.end_time_since_startup, 200);
  EXPECT_EQ(ended.end_time_absolute, 1200);
  EXPECT_TRUE(ended.end_absolute_valid);
  EXPECT_EQ(store.active_event(kLasting, 6), nullptr);
  // The same code at another component index is another event.
  EXPECT_TRUE(store.events().back().active);
  EXPECT_NE(store.active_event(kLasting, 7), nullptr);
}

TEST(EventStoreTest, ASecondStartEndsTheFirstAtTheNewStart) {
  SyslogEventStore store;
  store.syslog_process_event(start(kLasting, 3, 100));
  store.syslog_process_event(start(kLasting, 3, 400));
  ASSERT_EQ(store.events().size(), 2u);
  const SyslogEventRecord& first = store.events().front();
  EXPECT_FALSE(first.active);
  EXPECT_EQ(first.end_time_since_startup, 400);
  EXPECT_EQ(first.end_time_absolute, 1400);
  EXPECT_TRUE(first.end_absolute_valid);
  const SyslogEventRecord* active = store.active_event(kLasting, 3);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active, &store.events().back());
  EXPECT_EQ(active->start_time_since_startup, 400);
}

TEST(EventStoreTest, AnEndWithoutAnActiveEntryStoresNothing) {
  SyslogEventStore store;
  store.syslog_process_event(end(kLasting, 3, 100));
  store.syslog_deactivate_event(kLasting, 3, 0, false, 0);
  EXPECT_TRUE(store.events().empty());
  EXPECT_EQ(store.active_event(kLasting, 3), nullptr);
}

TEST(EventStoreTest, InstantaneousEventsAreStoredOnceWithCountedIds) {
  SyslogEventStore store;
  SyslogEventRecord record;
  record.event_code = kInstantaneous;
  record.component_index = -1;
  record.internal_id = 77;
  store.syslog_process_event(record);
  store.syslog_process_event(start(kLasting, 1, 10));
  store.syslog_process_event(record);

  ASSERT_EQ(store.events().size(), 3u);
  uint32_t id = 0;
  for (const SyslogEventRecord& stored : store.events()) EXPECT_EQ(stored.internal_id, id++);
  EXPECT_EQ(store.active_event(kInstantaneous, -1), nullptr);
}

TEST(EventStoreTest, TabsAndLineBreaksOfTextsBecomeBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"plain", "plain"}, {"a\tb", "a b"}, {"a\rb\n", "a b "}, {"\r\n\t", "   "}, {"\n\nx", "  x"}};
  SyslogEventStore store;
  for (const auto& [text, stored] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    SyslogEventRecord record = start(kLasting, 2, 10);
    record.text = text;
    record.details = text;
    store.syslog_process_event(record);
    EXPECT_EQ(store.events().back().text, stored);
    EXPECT_EQ(store.events().back().details, stored);
  }
}

}  // namespace
