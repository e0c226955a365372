#include "event/event_object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>

#include "event/event_info.h"

namespace veltrin::event {
namespace {

struct FirstEvent : EventWrapper<0xE1000001> {};
struct SecondEvent : EventWrapper<0xE1000002> {};
struct IdlessEvent : DefaultEventWrapper<IdlessEvent> {};
struct OtherIdlessEvent : DefaultEventWrapper<OtherIdlessEvent> {};
struct Message {
  int value = 0;
};
struct MessageEvent : ProtobufEventWrapper<0xE1000003, Message> {};

TEST(EventTypeNumberTest, ClassesDrawDistinctNumbersFromOneCounterThatNeverGives0) {
  const int32_t types[] = {FirstEvent::TYPE, SecondEvent::TYPE, IdlessEvent::TYPE,
                           OtherIdlessEvent::TYPE, MessageEvent::TYPE};
  // Every class has drawn its number before main, so a new draw lies above all.
  const int32_t next = nextTypeNumber();
  EXPECT_EQ(nextTypeNumber(), next + 1);
  std::set<int32_t> seen;
  for (int32_t type : types) {
    EXPECT_GE(type, 1);
    EXPECT_LT(type, next);
    EXPECT_TRUE(seen.insert(type).second) << "type number " << type << " given twice";
  }
}

TEST(EventTypeNumberTest, InstancesReportTheirClassNumbersAndIds) {
  FirstEvent first;
  MessageEvent message;
  const Event& as_event = message;
  EXPECT_EQ(first.getType(), FirstEvent::TYPE);
  EXPECT_EQ(first.getId(), 0xE1000001u);
  EXPECT_EQ(as_event.getType(), MessageEvent::TYPE);
  EXPECT_EQ(as_event.getId(), 0xE1000003u);
  EXPECT_EQ(MessageEvent::eventId(), 0xE1000003u);
}

TEST(EventTypeNumberTest, DefaultWrapperIdIsTheTypeNumberWithTheUpperBitsSet) {
  IdlessEvent event;
  OtherIdlessEvent other;
  EXPECT_EQ(event.getId(), static_cast<uint32_t>(IdlessEvent::TYPE) | 0xFFFF0000u);
  EXPECT_EQ(event.getId(), IdlessEvent::eventId());
  EXPECT_EQ(event.getType(), IdlessEvent::TYPE);
  EXPECT_NE(event.getId(), other.getId());
  EXPECT_GT(event.getId(), 0xFFFF0000u);
}

TEST(EventObjectTest, NewEventIsStampedWithClearTagsAndCopiesKeepStampAndTags) {
  MessageEvent original;
  EXPECT_EQ(original.getTag1(), 0);
  EXPECT_EQ(original.getTag2(), 0);
  EXPECT_GT(original.getTimestamp(), 0);
  original.setTag1(160);
  original.setTag2(7);
  original.message().value = 42;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  MessageEvent copy(original);
  EXPECT_EQ(copy.getTimestamp(), original.getTimestamp());
  EXPECT_EQ(copy.getTag1(), 160);
  EXPECT_EQ(copy.getTag2(), 7);
  EXPECT_EQ(copy.message().value, 42);
  MessageEvent later;
  EXPECT_GT(later.getTimestamp(), original.getTimestamp());
}

TEST(EventInfoTest, FilterMatchesByZeroWildcardsAndTheExclusiveTag3) {
  struct Case {
    const char* what;
    EventInfo record;
    EventInfo filter;
    bool matches;
  };
  const Case cases[] = {
      {"all-zero filter, plain record", {0xE0000037, 160, 2, 5, 4}, {}, true},
      {"all-zero filter, tag3 9", {0xE0000037, 0, 0, 9, 0}, {}, false},
      {"id filter, same id", {0x60000007, 160, 3, 0, 1}, {0x60000007}, true},
      {"id filter, other id", {0x60000008}, {0x60000007}, false},
      {"id filter, tag3 9", {0x60000007, 0, 0, 9, 0}, {0x60000007}, false},
      {"tag3 9 on both", {0xCC000, 0, 0, 9, 0}, {0, 0, 0, 9, 0}, true},
      {"tag3 9 filter, tag3 0 record", {0xCC000}, {0, 0, 0, 9, 0}, false},
      {"tag3 9 filter, tag3 5 record", {0xCC000, 0, 0, 5, 0}, {0, 0, 0, 9, 0}, false},
      {"tag3 5 record, filter 5", {1, 0, 0, 5, 0}, {0, 0, 0, 5, 0}, true},
      {"tag3 5 record, filter 6", {1, 0, 0, 5, 0}, {0, 0, 0, 6, 0}, false},
      {"tag1 differs", {1, 160, 0, 0, 0}, {0, 161, 0, 0, 0}, false},
      {"tag2 differs", {1, 0, 2, 0, 0}, {0, 0, 3, 0, 0}, false},
      {"tag4 differs", {1, 0, 0, 0, 4}, {0, 0, 0, 0, 5}, false},
      {"every field equal", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, true},
      {"filter field set, record field 0", {1, 0, 0, 0, 0}, {1, 160, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.record.matches(c.filter), c.matches);
  }
}

}  // namespace
}  // namespace veltrin::event
