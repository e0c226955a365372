// SubscriberHandler: a Subscriber for one event class E on the dispatcher
// named by DispatcherName, whose events arrive in handle(). Handlers are made
// by create(), which subscribes them; they receive events while anyone holds
// them, and unsubscribe when destroyed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <type_traits>
#include <utility>

#include "event/event_bus.h"
#include "event/subscriber.h"
#include "event/subscriber_callback.h"

namespace veltrin::event {

template <typename E, const char* DispatcherName>
class SubscriberHandler : public Subscriber {
 public:
  // Makes a handler of the derived class H and subscribes it.
  template <typename H, typename... Args>
  static std::shared_ptr<H> create(Args&&... args) {
    static_assert(std::is_base_of_v<SubscriberHandler, H>);
    auto handler = std::make_shared<H>(std::forward<Args>(args)...);
    EventBus::instance().subscribe(
        static_cast<uint32_t>(E::TYPE),
        std::make_shared<SubscriberCallbackWrapper<Subscriber>>(std::shared_ptr<Subscriber>(handler),
                                                                &Subscriber::processEvent),
        DispatcherName);
    return handler;
  }

  SubscriberHandler() = default;
  ~SubscriberHandler() override {
    EventBus::instance().unsubscribe(static_cast<uint32_t>(E::TYPE), static_cast<Subscriber*>(this), DispatcherName);
  }
  SubscriberHandler(const SubscriberHandler&) = delete;
  SubscriberHandler& operator=(const SubscriberHandler&) = delete;

  void processEvent(const EventPtr& event) override {
    if (E* typed = dynamic_cast<E*>(event.get())) {
      handle(typed);
    } else {
      std::printf("got invalid event for %d %d\n", static_cast<int>(E::TYPE),
                  event ? static_cast<int>(event->getType()) : 0);
    }
  }

  virtual void handle(E* event) { (void)event; }
};

}  // namespace veltrin::event
