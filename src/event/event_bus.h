// EventBus: the process-wide publish/subscribe hub of typed events.
// Subscriptions are keyed by the event class's type number and name the
// dispatcher whose thread runs the callback; publishing only appends the
// event to the queue of each dispatcher with callbacks for its type.
//
// Subscribers are shared: the bus holds them weakly and each call holds its
// subscriber for its length. Removing an owner removes every callback it
// has on the dispatchers concerned and never waits; a call already running
// on another thread may still finish afterwards, its subscriber alive.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "event/dispatcher.h"
#include "event/subscriber_callback.h"
#include "event/subscription_registry.h"

namespace veltrin::event {

using BusRegistry = SubscriptionRegistry<DispatcherPtr, DispatcherFunctor>;

class EventBus {
 public:
  static EventBus& instance();

  virtual ~EventBus();
  EventBus(const EventBus&) = delete;
  EventBus& operator=(const EventBus&) = delete;

  // Queues the event on every dispatcher with callbacks for its type.
  // Nothing for an empty pointer or after shutdown().
  void publish(const EventPtr& event);

  // Adds the callback for the type number on the named dispatcher (created
  // and started on first use). A callback added twice runs twice.
  void subscribe(uint32_t type, const SubscriberCallbackPtr& callback, const char* dispatcherName);

  // A member function of the subscriber taking E*.
  template <typename E, typename T>
  void subscribe(const std::shared_ptr<T>& subscriber, void (T::*method)(E*), const char* dispatcherName) {
    subscribe(static_cast<uint32_t>(E::TYPE), std::make_shared<EventCallbackWrapper<T, E>>(subscriber, method),
              dispatcherName);
  }
  // A member function of the subscriber taking the event as published.
  template <typename E, typename T>
  void subscribe(const std::shared_ptr<T>& subscriber, void (T::*method)(const EventPtr&),
                 const char* dispatcherName) {
    subscribe(static_cast<uint32_t>(E::TYPE), std::make_shared<SubscriberCallbackWrapper<T>>(subscriber, method),
              dispatcherName);
  }
  // A function taking E*, called only while its owner lives.
  template <typename E, typename T>
  void subscribe(const std::shared_ptr<T>& owner, std::function<void(E*)> function, const char* dispatcherName) {
    subscribe(static_cast<uint32_t>(E::TYPE), std::make_shared<EventCallbackImpl<E>>(owner, std::move(function)),
              dispatcherName);
  }

  // Removes the owner's callbacks for the type from the named dispatcher
  // (created when it did not exist), or from every dispatcher when the name
  // is null. A dispatcher left without callbacks for the type no longer
  // receives its events.
  template <typename T>
  void unsubscribe(uint32_t type, const T* owner, const char* dispatcherName) {
    unsubscribeOwner(type, ownerOf(owner), dispatcherName);
  }

  // Removes every callback of the owner from every dispatcher.
  template <typename T>
  void unsubscribeAll(const T* owner) {
    unsubscribeAllOwner(ownerOf(owner));
  }

  // Stops publishing and shuts the dispatchers down in name order; waiting
  // events are dropped. Called once by the process shut-down.
  void shutdown();

  bool isEnabled() const { return enabled_.load(std::memory_order_acquire); }

  // Per type number, the dispatchers that have callbacks for it.
  BusRegistry& dispatchers() { return dispatchers_; }

 private:
  EventBus();

  void unsubscribeOwner(uint32_t type, const void* owner, const char* dispatcherName);
  void unsubscribeAllOwner(const void* owner);
  void unsubscribeFrom(uint32_t type, const SubscriberCallbackPtr& key, const DispatcherPtr& dispatcher);

  BusRegistry dispatchers_;
  std::atomic<bool> enabled_{true};
};

}  // namespace veltrin::event
