// Subscriber: the base of objects that subscribe to the event bus. They are
// owned through std::shared_ptr, so none is destroyed while one of its
// callbacks runs; classes derived from it call
// EventBus::instance().unsubscribeAll(this) in their own destructors.
#pragma once

#include <memory>

#include "event/event_object.h"

namespace veltrin::event {

class Subscriber {
 public:
  virtual ~Subscriber() = default;

  virtual void processEvent(const std::shared_ptr<EventObject>& event) { (void)event; }
};

}  // namespace veltrin::event
