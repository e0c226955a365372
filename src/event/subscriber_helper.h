// SubscriberHelper: a subscriber whose subscriptions all go to the one
// dispatcher named at construction. The derived class T is owned through a
// std::shared_ptr and derives from std::enable_shared_from_this<T>, so a
// subscription holds the object itself; T unsubscribes in its destructor.
// Each subscription is traced on the logger
// "com.veltrin.event.SubscriberHelper" before and after it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "event/event_bus.h"
#include "event/subscriber.h"
#include "logging/logger.h"

namespace veltrin::event {

class SubscriberHelper : public Subscriber {
 public:
  explicit SubscriberHelper(std::string dispatcher_name);
  ~SubscriberHelper() override;

  const std::string& dispatcher_name() const { return dispatcher_name_; }

 protected:
  // Calls method of this object for every event of type E on the dispatcher.
  template <class E, class T>
  void subscribe(void (T::*method)(E*)) {
    trace_subscribing(kBegin, E::eventId());
    EventBus::instance().subscribe<E>(static_cast<T*>(this)->shared_from_this(), method, dispatcher_name_.c_str());
    trace_subscribing(kEnd, E::eventId());
  }

 private:
  enum Phase { kBegin, kEnd };
  // "<Begin|End> subscribing <dispatcher> to event <id in hex>" at trace level.
  void trace_subscribing(Phase phase, uint32_t event_id) const;

  std::string dispatcher_name_;
  logging::Logger logger_;
};

}  // namespace veltrin::event
