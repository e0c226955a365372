// SubscriberHelper: a subscriber whose subscriptions all go to the one
// dispatcher named at construction. The derived class T is owned through a
// std::shared_ptr and derives from std::enable_shared_from_this<T>, so a
// subscription holds the object itself; T unsubscribes in its destructor.
#pragma once

#include <memory>
#include <string>

#include "event/event_bus.h"
#include "event/subscriber.h"

namespace veltrin::event {

class SubscriberHelper : public Subscriber {
 public:
  explicit SubscriberHelper(std::string dispatcher_name) : dispatcher_name_(std::move(dispatcher_name)) {}

  const std::string& dispatcher_name() const { return dispatcher_name_; }

 protected:
  // Calls method of this object for every event of type E on the dispatcher.
  template <class E, class T>
  void subscribe(void (T::*method)(E*)) {
    EventBus::instance().subscribe<E>(static_cast<T*>(this)->shared_from_this(), method, dispatcher_name_.c_str());
  }

 private:
  std::string dispatcher_name_;
};

}  // namespace veltrin::event
