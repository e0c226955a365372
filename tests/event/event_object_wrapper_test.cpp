#include "event/event_object_wrapper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "event/event_future.h"
#include "event/event_object.h"

namespace veltrin::event {
namespace {

struct EmptyWrapperEvent : EventWrapper<0xE1000010> {};

struct Status {
  uint32_t state;
  uint32_t count;
};
static_assert(sizeof(Status) == 8);

// Stands in for a generated message: serialises to a fixed text.
struct FakeMessage {
  std::string text;
  bool SerializeToString(std::string* out) const {
    *out = text;
    return true;
  }
};

std::string unread_text(const ByteBuffer& buffer) {
  const uint8_t* p = buffer.readPointer();
  return p ? std::string(reinterpret_cast<const char*>(p), buffer.remaining()) : std::string();
}

TEST(EventObjectWrapperTest, ByteBufferValueCarriesOnlyTheUnreadBytesAndSoDoesItsClone) {
  ByteBuffer source;
  source.appendString(std::string_view("headerpayload"));
  source.skip(6);
  EventObjectWrapper<ByteBuffer> wrapper(EventInfo{0xE0000037}, source, nullptr);
  EXPECT_EQ(unread_text(wrapper.buffer()), "payload");
  EXPECT_EQ(unread_text(wrapper.value()), "payload");

  wrapper.buffer().skip(3);  // a dispatcher reading its copy
  auto clone = wrapper.clone();
  EXPECT_EQ(unread_text(clone->buffer()), "payload");
  EXPECT_EQ(clone->info().id, 0xE0000037u);
  clone->buffer().skip(7);
  EXPECT_EQ(unread_text(wrapper.buffer()), "load");
}

TEST(EventObjectWrapperTest, EventPointerTravelsInTheValueAndNeverAsBytes) {
  auto event = std::make_shared<EmptyWrapperEvent>();
  const std::shared_ptr<EventObject> as_object = event;
  EventObjectWrapper<std::shared_ptr<EventObject>> wrapper(EventInfo{0xE0000039}, as_object, nullptr);
  EXPECT_EQ(wrapper.buffer().size(), 0u);
  EXPECT_EQ(wrapper.value().get(), event.get());

  auto clone = std::static_pointer_cast<EventObjectWrapper<std::shared_ptr<EventObject>>>(wrapper.clone());
  EXPECT_EQ(clone->buffer().size(), 0u);
  EXPECT_EQ(clone->value().get(), event.get());
  EXPECT_EQ(event.use_count(), 4);  // event, as_object, wrapper, clone
}

TEST(EventObjectWrapperTest, RecordsAndMessagesAreWrittenInTheirSerialisedForm) {
  const Status status{0x01020304, 0x0A0B0C0D};
  EventObjectWrapper<Status> record(EventInfo{0xCC000}, status, nullptr);
  ASSERT_EQ(record.buffer().size(), 8u);
  EXPECT_EQ(std::memcmp(record.buffer().readPointer(), &status, 8), 0);
  Status back{};
  record.buffer() >> back;
  EXPECT_EQ(back.state, status.state);
  EXPECT_EQ(back.count, status.count);

  EventObjectWrapper<FakeMessage> message(EventInfo{0xCC000}, FakeMessage{"coverage"}, nullptr);
  EXPECT_EQ(unread_text(message.buffer()), "coverage");
  EXPECT_EQ(unread_text(message.clone()->buffer()), "coverage");
}

TEST(EventFutureTest, EveryWrapperAndCloneHoldsTheFutureUntilDestroyed) {
  auto future = std::make_shared<EventFuture>();
  EXPECT_EQ(future->pending(), 0);
  std::shared_ptr<EventObjectWrapperBase> clone;
  {
    EventObjectWrapper<ByteBuffer> wrapper(EventInfo{0x60000007}, ByteBuffer(), future);
    EXPECT_EQ(future->pending(), 1);
    clone = wrapper.clone();
    EXPECT_EQ(clone->future(), future);
    EXPECT_EQ(future->pending(), 2);
  }
  EXPECT_EQ(future->pending(), 1);
  EXPECT_TRUE(future->waitFor(0));
  clone.reset();
  EXPECT_EQ(future->pending(), 0);
  EXPECT_FALSE(future->waitFor(5));
}

TEST(EventFutureTest, WaitForReturnsOnTheLastReleaseOrReportsTheTimeOut) {
  auto future = std::make_shared<EventFuture>();
  auto clone = std::make_shared<EventObjectWrapper<ByteBuffer>>(EventInfo{}, ByteBuffer(), future);
  std::thread dispatcher([&clone] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    clone.reset();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(future->waitFor(10));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  dispatcher.join();

  future->attach();
  EXPECT_TRUE(future->waitFor(-1));
  EXPECT_TRUE(future->waitFor(1));
  future->release();
  EXPECT_FALSE(future->waitFor(1));
}

TEST(EventFutureTest, UnmatchedReleaseNeverDrivesPendingBelow0) {
  EventFuture future;
  future.release();
  EXPECT_EQ(future.pending(), 0);
  future.attach();
  EXPECT_EQ(future.pending(), 1);
  EXPECT_TRUE(future.waitFor(0));
}

}  // namespace
}  // namespace veltrin::event
