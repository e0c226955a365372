// Subscriber: the base of objects that subscribe to the event bus. Classes
// derived from it call EventBus::instance().unsubscribeAll(this) in their
// own destructors, before any state their callbacks use is gone.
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
