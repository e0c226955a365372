#include "event/event_bus.h"

#include <string>

#include "event/dispatcher_provider.h"

namespace veltrin::event {

EventBus& EventBus::instance() {
  static EventBus bus;
  return bus;
}

EventBus::EventBus() {
  // Made first, so it outlives the bus.
  DispatcherProvider::instance();
}

EventBus::~EventBus() { enabled_.store(false, std::memory_order_release); }

void EventBus::publish(const EventPtr& event) {
  if (!event || !isEnabled()) return;
  dispatchers_.processEvent(static_cast<uint32_t>(event->getType()), event);
}

void EventBus::subscribe(uint32_t type, const SubscriberCallbackPtr& callback, const char* dispatcherName) {
  if (!callback || dispatcherName == nullptr) return;
  DispatcherPtr dispatcher = DispatcherProvider::instance().getDispatcher(dispatcherName);
  if (!dispatcher->callbacks().add(type, callback)) return;
  dispatchers_.addIfAbsent(type, dispatcher);
}

void EventBus::unsubscribeOwner(uint32_t type, const void* owner, const char* dispatcherName) {
  const auto key = std::make_shared<SubscriberCallback>(owner);
  if (dispatcherName != nullptr) {
    unsubscribeFrom(type, key, DispatcherProvider::instance().getDispatcher(dispatcherName));
    return;
  }
  for (const DispatcherPtr& dispatcher : DispatcherProvider::instance().getDispatchers()) {
    unsubscribeFrom(type, key, dispatcher);
  }
}

void EventBus::unsubscribeFrom(uint32_t type, const SubscriberCallbackPtr& key, const DispatcherPtr& dispatcher) {
  if (!dispatcher) return;
  CallbackRegistry& callbacks = dispatcher->callbacks();
  callbacks.remove(type, key);
  if (!callbacks.isEmpty(type)) return;
  dispatchers_.remove(type, dispatcher);
  // A subscription on another thread may have come in between the test and
  // the removal and found the dispatcher still listed: list it again.
  if (!callbacks.isEmpty(type)) dispatchers_.addIfAbsent(type, dispatcher);
}

void EventBus::unsubscribeAllOwner(const void* owner) {
  const auto key = std::make_shared<SubscriberCallback>(owner);
  for (const DispatcherPtr& dispatcher : DispatcherProvider::instance().getDispatchers()) {
    dispatcher->callbacks().removeEverywhere(key);
  }
}

void EventBus::shutdown() {
  enabled_.store(false, std::memory_order_release);
  for (const DispatcherPtr& dispatcher : DispatcherProvider::instance().getDispatchers()) dispatcher->shutdown();
}

}  // namespace veltrin::event
