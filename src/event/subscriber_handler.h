// SubscriberHandler: a Subscriber for one event class E on the dispatcher
// named by DispatcherName, whose events arrive in handle(). It subscribes
// when constructed and unsubscribes when destroyed; a derived class whose
// handle() uses its own members unsubscribes first, in its own destructor.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "event/event_bus.h"
#include "event/subscriber.h"
#include "event/subscriber_callback.h"

namespace veltrin::event {

template <typename E, const char* DispatcherName>
class SubscriberHandler : public Subscriber {
 public:
  SubscriberHandler() {
    EventBus::instance().subscribe(
        static_cast<uint32_t>(E::TYPE),
        std::make_shared<SubscriberCallbackWrapper<Subscriber>>(this, &Subscriber::processEvent), DispatcherName);
  }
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
