// Dispatcher: a bus dispatcher decides on which thread its subscriber
// callbacks run. It keeps, per event type number, the callbacks subscribed
// through it; the bus hands it every event of a type it has callbacks for.
#pragma once

#include <cstddef>
#include <memory>

#include "event/event_object.h"
#include "event/initializer.h"
#include "event/subscriber_callback.h"
#include "event/subscription_registry.h"
#include "logging/loggable.h"

namespace veltrin::event {

using CallbackRegistry = SubscriptionRegistry<SubscriberCallbackPtr, SubscriberFunctor, SameSubscriber>;

class Dispatcher : public Initializer, public logging::Loggable {
 public:
  Dispatcher() : logging::Loggable("") {}
  ~Dispatcher() override = default;

  void initialize() override {}

  virtual void dispatch(const EventPtr& event) = 0;
  virtual void shutdown() {}
  virtual std::size_t queueSize() { return 1; }
  // Whether the caller is the thread that delivers this dispatcher's events;
  // a dispatcher that delivers on the publishing thread has none.
  virtual bool isDeliveringThread() const { return false; }

  CallbackRegistry& callbacks() { return callbacks_; }

 private:
  CallbackRegistry callbacks_;
};

using DispatcherPtr = std::shared_ptr<Dispatcher>;

// Hands one event to each dispatcher of a list.
class DispatcherFunctor {
 public:
  explicit DispatcherFunctor(const EventPtr& event) : event_(event) {}
  void operator()(const DispatcherPtr& dispatcher) const { dispatcher->dispatch(event_); }

 private:
  const EventPtr& event_;
};

}  // namespace veltrin::event
