// The per-type registries of the bus and the dispatchers: growth in steps of
// 75 slots, owner-based removal, and passes that the called code may change.
#include "event/subscription_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bus_test_support.h"
#include "event/dispatcher.h"
#include "event/subscriber_callback.h"

namespace veltrin::event {
namespace {

using testing::Counter;
using testing::Gate;
using testing::PingEvent;

// A callback that runs a test's action; owners are plain addresses.
class ActionCallback : public SubscriberCallback {
 public:
  ActionCallback(const void* owner, std::function<void()> action)
      : SubscriberCallback(owner), action_(std::move(action)) {}
  void operator()(const EventPtr&) override { action_(); }

 private:
  std::function<void()> action_;
};

SubscriberCallbackPtr make_callback(const void* owner, std::function<void()> action) {
  return std::make_shared<ActionCallback>(owner, std::move(action));
}

SubscriberCallbackPtr key_of(const void* owner) { return std::make_shared<SubscriberCallback>(owner); }

const EventPtr kEvent = std::make_shared<PingEvent>();

TEST(SubscriptionRegistryTest, GrowsInStepsOf75OnlyWhenCreating) {
  CallbackRegistry registry;
  EXPECT_EQ(registry.slotCount(), 75u);
  const SubscriberCallbackPtr callback = make_callback(nullptr, [] {});
  struct Case {
    uint32_t type;
    std::size_t slots;
  };
  for (const Case& c : {Case{74, 75}, Case{75, 150}, Case{149, 150}, Case{150, 225}, Case{0, 225}}) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(registry.add(c.type, callback));
    EXPECT_EQ(registry.slotCount(), c.slots);
    EXPECT_TRUE(registry.contains(c.type, callback));
  }
  // Looking at types beyond the slots never grows the vector.
  EXPECT_FALSE(registry.contains(1000, callback));
  EXPECT_EQ(registry.remove(1000, callback), 0u);
  EXPECT_TRUE(registry.isEmpty(1000));
  EXPECT_FALSE(registry.processEvent(1000, kEvent));
  EXPECT_EQ(registry.find(1000, false), nullptr);
  EXPECT_EQ(registry.slotCount(), 225u);
  // A type number no event class can have gets no list at all.
  EXPECT_FALSE(registry.add(0xFFFFFFFFu, callback));
  EXPECT_FALSE(registry.addIfAbsent(CallbackRegistry::kMaxTypeNumber + 1, callback));
  EXPECT_EQ(registry.slotCount(), 225u);
}

TEST(SubscriptionRegistryTest, RemovingAnOwnerRemovesEveryCallbackItHas) {
  CallbackRegistry registry;
  int owner_a = 0;
  int owner_b = 0;
  std::vector<std::string> calls;
  const auto a1 = make_callback(&owner_a, [&] { calls.push_back("a1"); });
  const auto a2 = make_callback(&owner_a, [&] { calls.push_back("a2"); });
  const auto b1 = make_callback(&owner_b, [&] { calls.push_back("b1"); });
  for (const auto& callback : {a1, b1, a1, a2}) registry.add(5, callback);
  registry.add(6, a2);
  registry.add(7, b1);

  EXPECT_TRUE(registry.processEvent(5, kEvent));
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "a2"}));

  EXPECT_EQ(registry.remove(5, key_of(&owner_a)), 3u);
  calls.clear();
  registry.processEvent(5, kEvent);
  EXPECT_EQ(calls, (std::vector<std::string>{"b1"}));
  EXPECT_TRUE(registry.contains(6, key_of(&owner_a)));

  EXPECT_EQ(registry.removeEverywhere(key_of(&owner_b)), 2u);
  EXPECT_TRUE(registry.isEmpty(5));
  EXPECT_TRUE(registry.isEmpty(7));
  EXPECT_FALSE(registry.isEmpty(6));
  // An emptied list stays in its slot.
  EXPECT_NE(registry.find(5, false), nullptr);
}

TEST(SubscriptionRegistryTest, AddIfAbsentListsAnElementOnce) {
  CallbackRegistry registry;
  const auto callback = make_callback(nullptr, [] {});
  EXPECT_TRUE(registry.addIfAbsent(3, callback));
  EXPECT_FALSE(registry.addIfAbsent(3, callback));
  EXPECT_EQ(registry.find(3, false)->size(), 1u);
}

TEST(SharedObjectListTest, CalledCodeMayChangeTheListDuringThePass) {
  CallbackRegistry registry;
  int owners[4] = {};
  std::vector<int> calls;
  SubscriberCallbackPtr added = make_callback(&owners[3], [&] { calls.push_back(3); });
  registry.add(1, make_callback(&owners[0], [&] {
                 calls.push_back(0);
                 // Itself and a later entry go; a new one waits for the next pass.
                 registry.remove(1, key_of(&owners[0]));
                 registry.remove(1, key_of(&owners[2]));
                 registry.add(1, added);
               }));
  registry.add(1, make_callback(&owners[1], [&] { calls.push_back(1); }));
  registry.add(1, make_callback(&owners[2], [&] { calls.push_back(2); }));

  registry.processEvent(1, kEvent);
  EXPECT_EQ(calls, (std::vector<int>{0, 1}));
  EXPECT_EQ(registry.find(1, false)->size(), 2u);
  calls.clear();
  registry.processEvent(1, kEvent);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(SharedObjectListTest, RemoveFromAnotherThreadReturnsWhileTheCallRuns) {
  CallbackRegistry registry;
  int owner = 0;
  Gate gate;
  std::atomic<bool> call_ended{false};
  registry.add(2, make_callback(&owner, [&] {
                 gate.pass();
                 call_ended = true;
               }));
  std::thread delivering([&] { registry.processEvent(2, kEvent); });
  ASSERT_TRUE(gate.entered.waitFor(1));

  EXPECT_EQ(registry.remove(2, key_of(&owner)), 1u);
  EXPECT_FALSE(call_ended);  // returned without waiting for the call
  EXPECT_TRUE(registry.isEmpty(2));
  gate.open();
  delivering.join();
  registry.processEvent(2, kEvent);
  EXPECT_EQ(gate.entered.value(), 1);
}

}  // namespace
}  // namespace veltrin::event
