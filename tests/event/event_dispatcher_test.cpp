// The serialised path: filter matching in the event dispatchers, callbacks
// that run only while their owners live and never make a removal wait, one
// clone per dispatcher with a shared completion handle, EventSubscription's
// typed callbacks and its bridge to the bus.
#include "event/event_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bus_test_support.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_factory.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "event/event_provider.h"
#include "event/event_subscription.h"
#include "support/clean_bus.h"
#include "util/byte_buffer.h"

namespace veltrin::event {
namespace {

using testing::Counter;
using testing::CrossingRecord;
using testing::exit_when_crossing_ends;
using testing::Gate;
using testing::PingEvent;

using EventDispatcherRegistryTest = BusTest;
using EventSubscriptionTest = BusTest;
using EventSubscriptionDeathTest = BusTest;

// The payload goes in without a terminating zero. A null future suits callers that do not wait for
// the delivery.
WrapperPtr make_wrapper(const EventInfo& info, const std::string& payload = "",
                        std::shared_ptr<EventFuture> future = nullptr) {
  return std::make_shared<EventObjectWrapper<ByteBuffer>>(
      info, ByteBuffer(payload.data(), static_cast<uint32_t>(payload.size())), std::move(future));
}

// The owner of callbacks whose state lives on the test's stack and outlasts
// every delivery.
std::shared_ptr<const void> stack_owner() { return std::make_shared<char>(); }

// A zero in a filter accepts any value of that field, and the fields that are set must all match.
// The case with 9 in tag3 is the exception.
TEST(EventDispatcherTest, FiltersSelectWrappersByKeyAndTags) {
  EventDispatcher dispatcher("filter-test");  // not started: delivered by hand
  const auto owner = stack_owner();
  std::set<std::string> got;
  struct Filter {
    const char* name;
    EventInfo filter;
  };
  // The fields are the id followed by tag1 to tag4, so {0, 0, 0, 9} asks for tag3 only.
  const Filter filters[] = {
      {"any", EventInfo{}},
      {"key", EventInfo{0xE0000037}},
      {"tag1", EventInfo{0, 160}},
      {"tag3=9", EventInfo{0, 0, 0, 9}},
      {"tag3=5", EventInfo{0, 0, 0, 5}},
      {"tag4", EventInfo{0, 0, 0, 0, 2}},
  };
  for (const Filter& f : filters) {
    dispatcher.addCallback(owner, f.filter,
                           [&got, name = std::string(f.name)](const WrapperPtr&) { got.insert(name); });
  }
  struct Case {
    EventInfo info;
    std::set<std::string> receivers;
  };
  // A wrapper with 9 in tag3 reaches only the filter that asks for 9, though its id and tag1 fit
  // others and any is open to all. With 5 in the same place it goes to the general filters as
  // well. An unmatched tag4, as in the last row, just leaves its filter out.
  const Case cases[] = {
      {EventInfo{0xE0000037}, {"any", "key"}},
      {EventInfo{0xE0000039, 160}, {"any", "tag1"}},
      {EventInfo{0xE0000037, 160, 0, 5}, {"any", "key", "tag1", "tag3=5"}},
      {EventInfo{0xE0000037, 160, 0, 9}, {"tag3=9"}},
      {EventInfo{0x60000007, 0, 0, 0, 2}, {"any", "tag4"}},
      {EventInfo{0x60000007, 0, 0, 0, 3}, {"any"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.info.id << " " << c.info.tag1 << " " << c.info.tag3 << " "
                                      << c.info.tag4);
    got.clear();
    // deliver runs the callbacks on this thread before it returns, so got needs no lock and is
    // complete for the check.
    dispatcher.deliver(make_wrapper(c.info));
    EXPECT_EQ(got, c.receivers);
  }
}

// Reading moves the buffer's position, and the three callbacks get the same wrapper. Unless the
// position is put back between them, the second would start where the first stopped.
TEST(EventDispatcherTest, EveryMatchingCallbackReadsThePayloadFromTheSameStart) {
  EventDispatcher dispatcher("payload-test");
  const auto owner = stack_owner();
  std::vector<std::string> reads;
  for (int i = 0; i < 3; ++i) {
    dispatcher.addCallback(owner, EventInfo{}, [&](const WrapperPtr& wrapper) {
      std::string text;
      wrapper->buffer().readString(text);
      reads.push_back(text);
    });
  }
  dispatcher.deliver(make_wrapper(EventInfo{1}, "payload"));
  EXPECT_EQ(reads, (std::vector<std::string>{"payload", "payload", "payload"}));
}

// Callbacks change the list while it is being walked. In the first delivery first removes itself
// and second, which must then not run, and adds a third, which does run. The second delivery finds
// only the added one.
TEST(EventDispatcherTest, CallbacksMayAddAndRemoveCallbacksWhileRunning) {
  EventDispatcher dispatcher("reentrant-test");
  const auto owner = stack_owner();
  std::vector<std::string> calls;
  // Declared ahead of both registrations and captured by reference: first is registered before the
  // id of second exists, but reads it only during delivery.
  uint32_t second = 0;
  uint32_t first = 0;
  first = dispatcher.addCallback(owner, EventInfo{}, [&](const WrapperPtr&) {
    calls.push_back("first");
    dispatcher.removeCallback(first);
    dispatcher.removeCallback(second);
    dispatcher.addCallback(owner, EventInfo{}, [&](const WrapperPtr&) { calls.push_back("added"); });
  });
  second = dispatcher.addCallback(owner, EventInfo{}, [&](const WrapperPtr&) { calls.push_back("second"); });
  dispatcher.deliver(make_wrapper(EventInfo{1}));
  dispatcher.deliver(make_wrapper(EventInfo{1}));
  // Ids grow, so the added callback comes after the running one and still
  // sees the first wrapper.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added", "added"}));
}

// Registering does not keep an owner alive. Once dropped is reset its callback is skipped without
// a removeCallback, so the second delivery adds only kept.
TEST(EventDispatcherTest, CallbacksRunOnlyWhileTheirOwnerLives) {
  EventDispatcher dispatcher("owner-test");
  std::vector<std::string> calls;
  auto kept = std::make_shared<int>(1);
  auto dropped = std::make_shared<int>(2);
  dispatcher.addCallback(kept, EventInfo{}, [&](const WrapperPtr&) { calls.push_back("kept"); });
  dispatcher.addCallback(dropped, EventInfo{}, [&](const WrapperPtr&) { calls.push_back("dropped"); });
  dispatcher.deliver(make_wrapper(EventInfo{1}));
  dropped.reset();
  dispatcher.deliver(make_wrapper(EventInfo{1}));
  EXPECT_EQ(calls, (std::vector<std::string>{"kept", "dropped", "kept"}));
}

TEST(EventDispatcherTest, StoppedDispatcherTakesNoCallbacksAndNoWrappers) {
  EventDispatcher dispatcher("stopped-test");
  const auto owner = stack_owner();
  ASSERT_TRUE(dispatcher.start());
  // Ids of accepted callbacks are not 0; that value is left to mean a refusal, as the call after
  // the stop shows.
  const uint32_t id = dispatcher.addCallback(owner, EventInfo{}, [](const WrapperPtr&) {});
  EXPECT_NE(id, 0u);
  dispatcher.stop();
  EXPECT_EQ(dispatcher.addCallback(owner, EventInfo{}, [](const WrapperPtr&) {}), 0u);
  auto future = std::make_shared<EventFuture>();
  // The future counts wrappers still on their way. Refusing this one has to release it too, or a
  // publisher would wait for a delivery that never happens.
  dispatcher.post(make_wrapper(EventInfo{1}, "", future));
  EXPECT_EQ(future->pending(), 0);  // not queued: released at once
  // Returns null at once on a stopped dispatcher, so a thread that takes wrappers in a loop can
  // end.
  EXPECT_EQ(dispatcher.take(), nullptr);
}

TEST_F(EventDispatcherRegistryTest, EveryDispatcherGetsItsOwnCloneAndThePublisherCanWait) {
  auto& registry = EventDispatcherRegistry::instance();
  const auto owner = stack_owner();
  EXPECT_EQ(registry.getDispatcher("clone-one"), registry.getDispatcher("clone-one"));
  std::mutex mutex;
  std::set<std::string> reads;
  // Kept for the removal at the end: the registry's dispatchers stay after the test, and the
  // callbacks refer to its locals.
  uint32_t callback_ids[2] = {};
  const std::string names[2] = {"clone-one", "clone-two"};
  for (int i = 0; i < 2; ++i) {
    callback_ids[i] = registry.getDispatcher(names[i])->addCallback(
        owner, EventInfo{0xE2000300}, [&, name = names[i]](const WrapperPtr& wrapper) {
          std::string text;
          wrapper->buffer().readString(text);  // moves only this dispatcher's copy
          // The two callbacks run on the threads of two dispatchers and share one set.
          std::lock_guard<std::mutex> lock(mutex);
          reads.insert(name + ":" + text);
        });
  }
  auto future = std::make_shared<EventFuture>();
  // dispatch hands back the future that came in the wrapper, not a new one, and all clones share
  // it.
  EXPECT_EQ(registry.dispatch(make_wrapper(EventInfo{0xE2000300}, "x", future)), future);
  // False means no time-out. It comes only when both clones are handled, so after it both reads
  // have been recorded.
  EXPECT_FALSE(future->waitFor(20));
  EXPECT_EQ(future->pending(), 0);
  for (int i = 0; i < 2; ++i) registry.getDispatcher(names[i])->removeCallback(callback_ids[i]);
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(reads, (std::set<std::string>{"clone-one:x", "clone-two:x"}));
}

struct ModuleStatus {
  uint32_t state;
  uint32_t count;
};
// The struct travels as its raw bytes, so a change of size would change the payload too.
static_assert(sizeof(ModuleStatus) == 8);

// Covers the three shapes a typed callback can take: the buffer alone, the buffer with the
// EventInfo, and a plain struct filled from the payload's bytes.
TEST_F(EventSubscriptionTest, TypedCallbacksGetTheUnpackedValue) {
  EventSubscription subscription(EventInfo{}, kDefaultEventDispatcher, false);
  const auto owner = stack_owner();
  std::string text;
  EventInfo info_seen;
  ModuleStatus status{};
  subscription.subscribe<ByteBuffer>(owner, 0xE2000401, [&](ByteBuffer& buffer) { buffer.readString(text); });
  subscription.subscribe<ByteBuffer>(owner, 0xE2000402, [&](ByteBuffer&, const EventInfo& info) { info_seen = info; });
  subscription.subscribe<ModuleStatus>(owner, 0xE2000403, [&](ModuleStatus& value) { status = value; });

  const ModuleStatus sent{7, 42};
  // One future serves all three publishes, so a single wait covers them, and the locals written by
  // the callbacks can then be read without a lock.
  auto future = std::make_shared<EventFuture>();
  // The length is 6 because the terminating zero is sent along with the five letters; the text
  // read back does not include it.
  subscription.publish(0xE2000401, "hello", 6, future);
  subscription.publish(0xE2000402, future);
  subscription.publish(0xE2000403, &sent, sizeof sent, future);
  EXPECT_FALSE(future->waitFor(20));
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(info_seen.id, 0xE2000402u);
  EXPECT_EQ(status.state, 7u);
  EXPECT_EQ(status.count, 42u);
}

TEST_F(EventSubscriptionTest, NothingIsAddedAfterUnsubscribeAll) {
  auto dispatcher = EventDispatcherRegistry::instance().getDispatcher(kDefaultEventDispatcher);
  // This dispatcher is shared through the registry and may already hold callbacks, so the test
  // compares with the count it found.
  const std::size_t before = dispatcher->callbackCount();
  EventSubscription subscription(EventInfo{}, kDefaultEventDispatcher, false);
  const auto owner = stack_owner();
  subscription.add(owner, EventInfo{1}, [](const WrapperPtr&) {});
  // The same owner and filter again make a second callback, not a replacement, hence before + 2.
  subscription.add(owner, EventInfo{1}, [](const WrapperPtr&) {});
  EXPECT_EQ(dispatcher->callbackCount(), before + 2);
  subscription.unsubscribeAll();
  EXPECT_EQ(dispatcher->callbackCount(), before);
  // unsubscribeAll closes the handle for good: a later add is dropped silently, and the count does
  // not move.
  subscription.add(owner, EventInfo{1}, [](const WrapperPtr&) {});
  EXPECT_EQ(dispatcher->callbackCount(), before);
}

// The state of a callback: destroyed only once no call of it runs.
struct HeldOwner {
  // The flag and the counter are references because they are read after this object is gone; the
  // test keeps them on its stack.
  HeldOwner(std::atomic<bool>& destroyed_while_running_flag, Counter& destroyed_count)
      : destroyed_while_running(destroyed_while_running_flag), destroyed(destroyed_count) {}
  ~HeldOwner() {
    // running is set only between the start and the end of a call, so finding it true here shows
    // that the owner went too early.
    if (running) destroyed_while_running = true;
    destroyed.add();
  }
  std::atomic<bool> running{false};
  std::atomic<bool>& destroyed_while_running;
  Counter& destroyed;
};

// Ending the handle and dropping the owner must both return while the callback is held at the
// gate, and the owner must still last until the call is over.
TEST_F(EventSubscriptionTest, EndingTheHandleNeverWaitsAndTheRunningCallbackKeepsItsOwner) {
  Gate gate;
  Counter destroyed;
  std::atomic<bool> destroyed_while_running{false};
  std::atomic<bool> call_ended{false};
  auto owner = std::make_shared<HeldOwner>(destroyed_while_running, destroyed);
  // Held by pointer so that the test can destroy the handle in the middle of the call.
  auto subscription = std::make_unique<EventSubscription>(EventInfo{}, kDefaultEventDispatcher, false);
  // Only the raw pointer is captured. A shared one would keep the owner alive through the callback
  // itself and prove nothing about the dispatcher's hold.
  subscription->add(owner, EventInfo{0xE2000500}, [held = owner.get(), &gate, &call_ended](const WrapperPtr&) {
    held->running = true;
    gate.pass();
    held->running = false;
    call_ended = true;
  });
  // Publishing goes through a handle of its own, so the one under test does nothing but hold the
  // subscription.
  EventSubscription publisher(EventInfo{}, kDefaultEventDispatcher, false);
  publisher.publish(0xE2000500);
  ASSERT_TRUE(gate.entered.waitFor(1));
  subscription.reset();
  owner.reset();
  EXPECT_FALSE(call_ended);  // neither waited for the call
  EXPECT_EQ(destroyed.value(), 0);
  gate.open();
  // The owner goes on the dispatcher's thread after the call, which has set call_ended by then, so
  // the check below needs no wait of its own.
  ASSERT_TRUE(destroyed.waitFor(1));
  EXPECT_TRUE(call_ended);
  EXPECT_FALSE(destroyed_while_running);
}

// One of two owners with a handle on its own dispatcher: once both
// callbacks run, each unsubscribes the other's handle and drops the test's
// reference to the other.
class CrossingOwner : public std::enable_shared_from_this<CrossingOwner> {
 public:
  // other may still refer to an empty slot here; it is first used in the callback, after both
  // sides exist.
  CrossingOwner(CrossingRecord& record, std::shared_ptr<CrossingOwner>& other, const char* dispatcherName)
      : record_(record), other_(other), events_(EventInfo{}, dispatcherName, false) {}
  ~CrossingOwner() {
    // Closes the handle before the result is recorded, so no new callback can be added through it
    // after the count is raised.
    events_.unsubscribeAll();
    if (running_) record_.destroyed_while_running = true;
    record_.destroyed.add();
  }
  // Not part of the constructor: shared_from_this throws until make_shared has handed the object
  // to its first shared_ptr.
  void subscribe() {
    // Capturing this is enough, because the object is its own owner and the dispatcher holds the
    // owner during each call.
    events_.add(shared_from_this(), EventInfo{0xE2000510}, [this](const WrapperPtr&) { onWrapper(); });
  }

 private:
  void onWrapper() {
    running_ = true;
    // Holds each side until the other's callback is running too. If unsubscribing waited for
    // running calls, both would now wait for each other.
    record_.both_running.arrive_and_wait();
    other_->events_.unsubscribeAll();
    // May drop the last outside reference to the other side, whose callback can still be running;
    // only its dispatcher's hold keeps it alive then.
    other_.reset();
    running_ = false;
    record_.finished.add();
  }

  CrossingRecord& record_;
  std::shared_ptr<CrossingOwner>& other_;
  EventSubscription events_;
  // Atomic because the last reference may be released, and the destructor run, on another thread
  // than the callback's.
  std::atomic<bool> running_{false};
};

// Runs in a child process, which a deadlock would leave stuck for good: it
// reports one as a failed exit instead.
void subscriptions_unsubscribe_each_other() {
  CrossingRecord record;
  std::shared_ptr<CrossingOwner> sides[2];
  const char* names[2] = {"crossing-one", "crossing-two"};
  for (int i = 0; i < 2; ++i) {
    sides[i] = std::make_shared<CrossingOwner>(record, sides[1 - i], names[i]);
    sides[i]->subscribe();
  }
  // The publisher names the default dispatcher, yet both sides get the wrapper: publishing sends a
  // clone to each dispatcher in the registry, whatever name the handle has.
  EventSubscription publisher(EventInfo{}, kDefaultEventDispatcher, false);
  publisher.publish(0xE2000510);
  exit_when_crossing_ends(record);
}

TEST_F(EventSubscriptionDeathTest, CallbacksOnTwoDispatchersMayUnsubscribeAndDropEachOther) {
  // The child starts the program again rather than going on from a fork in which other threads,
  // and perhaps their locks, were cut off.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(subscriptions_unsubscribe_each_other(), ::testing::ExitedWithCode(0), "");
}

// Builds PingEvents from a 32-bit sequence number, as the companion link's
// providers build their events.
class PingProvider : public EventProvider {
 public:
  static constexpr uint32_t kId = 0xE2000600;
  std::unique_ptr<EventObject> createEvent(const ByteBuffer& buffer) override {
    // Reading moves the position, which a const buffer does not allow, so the payload is read from
    // a copy.
    ByteBuffer payload(buffer);
    int32_t sequence = 0;
    payload >> sequence;
    return std::make_unique<PingEvent>(sequence);
  }
  uint32_t getId() const override { return kId; }
  // The id selects this provider for a wrapper, while the type is that of the event it builds. The
  // two differ here: 0xE2000600 comes in and a PingEvent goes out.
  int32_t getType() const override { return PingEvent::TYPE; }
  const char* getName() const override { return "test.bridge.PingEvent"; }
};

// Registers a provider and a typed receiver around each test, so that a wrapper turned into a bus
// event can be observed.
class BridgeTest : public BusTest {
 protected:
  struct Received {
    int sequence;
    uint8_t tag1;
    uint8_t tag2;
    bool operator==(const Received&) const = default;
  };

  // The typed events the bus delivers.
  struct Receiver {
    // The entry is complete before pings is raised. The test waits for pings first and takes the
    // mutex afterwards, so it cannot hold up the delivery it waits for.
    void onPing(PingEvent* event) {
      std::lock_guard<std::mutex> lock(mutex);
      received.push_back({event->sequence, event->getTag1(), event->getTag2()});
      pings.add();
    }
    std::mutex mutex;
    std::vector<Received> received;
    Counter pings;
  };

  void SetUp() override {
    // The factory is given the address of a fixture member, so TearDown must take it out again
    // before the fixture is destroyed.
    EventFactory::instance().addProvider(&provider_);
    EventBus::instance().subscribe<PingEvent>(receiver_, &Receiver::onPing, "bridge-test");
  }
  void TearDown() override {
    // The receiver leaves the bus before its provider leaves the factory, the reverse of the order
    // in SetUp.
    EventBus::instance().unsubscribeAll(receiver_.get());
    EventFactory::instance().removeProvider(&provider_);
  }

  PingProvider provider_;
  std::shared_ptr<Receiver> receiver_ = std::make_shared<Receiver>();
};

// Both handles send their wrapper to the event dispatchers, but only the one built with true also
// puts a typed event on the bus. The value 11 must therefore be missing from the receiver, and 22
// must arrive once.
TEST_F(BridgeTest, BridgedHandleAlsoPublishesTypedEventsOnTheBus) {
  EventSubscription plain(EventInfo{}, kDefaultEventDispatcher, false);
  EventSubscription bridged(EventInfo{}, kMfiClientEventDispatcher, true);
  const auto owner = stack_owner();
  Counter wrappers;
  bridged.add(owner, EventInfo{PingProvider::kId}, [&](const WrapperPtr&) { wrappers.add(); });
  const int32_t first = 11;
  const int32_t second = 22;
  auto future = std::make_shared<EventFuture>();
  plain.publish(PingProvider::kId, &first, sizeof first, future);
  ByteBuffer payload(&second, sizeof second);
  // The tags are wider than the event's 8-bit fields on purpose: 0x1A0 arrives as 0xA0 and 0x205
  // as 0x05.
  bridged.publish(
      std::make_shared<EventObjectWrapper<ByteBuffer>>(EventInfo{PingProvider::kId, 0x1A0, 0x205}, payload, future));
  EXPECT_FALSE(future->waitFor(20));
  EXPECT_EQ(wrappers.value(), 2);  // wrappers still reach the event dispatchers
  // The bus delivers on the bridge-test dispatcher, apart from the wrappers counted above, so the
  // typed event gets a wait of its own.
  ASSERT_TRUE(receiver_->pings.waitFor(1));
  // Only the bridged one became a bus event, its tags cut to their low byte.
  std::lock_guard<std::mutex> lock(receiver_->mutex);
  EXPECT_EQ(receiver_->received, (std::vector<Received>{{22, 0xA0, 0x05}}));
}

}  // namespace
}  // namespace veltrin::event
