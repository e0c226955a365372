#include "support/clean_bus.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "event/dispatcher_provider.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_factory.h"
#include "event/event_future.h"
#include "event/event_object_wrapper.h"
#include "event/initializer_registry.h"
#include "util/byte_buffer.h"

namespace {

using veltrin::event::DispatcherPtr;
using veltrin::event::DispatcherProvider;
using veltrin::event::EventBus;

// Long enough for any delivery a test leaves running; only a stuck callback reaches it.
constexpr auto kDrainLimit = std::chrono::seconds(20);
constexpr int64_t kDrainLimitSeconds = 20;

// Removes every element of every list of the registry; returns how many.
template <typename T, typename Functor, typename Equal>
std::size_t empty_registry(veltrin::event::SubscriptionRegistry<T, Functor, Equal>& registry) {
  std::size_t removed = 0;
  for (uint32_t type = 0; type < registry.slotCount(); ++type) {
    const auto list = registry.find(type, false);
    if (!list) continue;
    std::vector<T> listed;
    list->forEach([&](const T& element) { listed.push_back(element); });
    for (const T& element : listed) removed += list->remove(element);
  }
  return removed;
}

// Waits until no bus dispatcher holds an event, the one in delivery included.
bool drain_bus_dispatchers() {
  const auto deadline = std::chrono::steady_clock::now() + kDrainLimit;
  for (const DispatcherPtr& dispatcher : DispatcherProvider::instance().getDispatchers()) {
    while (dispatcher->queueSize() > 0) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

// Waits until every wrapper event dispatcher has handled what it held: a
// marker queued behind it everywhere has been handled.
bool drain_event_dispatchers() {
  auto marker = std::make_shared<veltrin::event::EventObjectWrapper<ByteBuffer>>(
      veltrin::event::EventInfo{}, ByteBuffer(), std::make_shared<veltrin::event::EventFuture>());
  const std::shared_ptr<veltrin::event::EventFuture> future =
      veltrin::event::EventDispatcherRegistry::instance().dispatch(marker);
  marker.reset();
  return !future->waitFor(kDrainLimitSeconds);
}

// Leaves the bus without subscriptions and listings and every dispatcher
// without events; false when subscriptions were left.
bool clean_bus() {
  // An event in delivery may hold the last reference of a subscriber that
  // unsubscribes when it is destroyed: let it finish before counting.
  EXPECT_TRUE(drain_bus_dispatchers()) << "a bus dispatcher still holds events";
  EXPECT_TRUE(drain_event_dispatchers()) << "an event dispatcher still holds wrapper events";
  std::size_t left = 0;
  for (const DispatcherPtr& dispatcher : DispatcherProvider::instance().getDispatchers()) {
    left += empty_registry(dispatcher->callbacks());
  }
  empty_registry(EventBus::instance().dispatchers());
  EXPECT_TRUE(drain_bus_dispatchers()) << "a bus dispatcher still holds events";
  EXPECT_TRUE(drain_event_dispatchers()) << "an event dispatcher still holds wrapper events";
  return left == 0;
}

}  // namespace

CleanBus::CleanBus()
    : providers_(veltrin::event::EventFactory::instance().findProviders("")),
      initializers_(veltrin::event::InitializerRegistry::instance().size()) {
  clean_bus();
}

CleanBus::~CleanBus() {
  EXPECT_TRUE(clean_bus()) << "the test left subscriptions on the bus";
  EXPECT_EQ(veltrin::event::EventFactory::instance().findProviders(""), providers_)
      << "the test changed the event providers";
  EXPECT_EQ(veltrin::event::InitializerRegistry::instance().size(), initializers_)
      << "the test changed the initializers";
}
