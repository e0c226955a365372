/*
 * Ties an owner's callbacks to one dispatcher and turns published values into wrappers. The
 * overloads that take a key or an event build a wrapper and hand it to the wrapper overload, which
 * feeds the bus if asked and then the registry. The callback ids and the active flag share mutex_,
 * and once the flag is cleared nothing here sets it again.
 */
#include "event/event_subscription.h"

#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "event/event_factory.h"

namespace veltrin::event {

EventSubscription::EventSubscription(const EventInfo& filter, const std::string& dispatcherName, bool bridgeToBus)
    : filter_(filter),
      dispatcher_(EventDispatcherRegistry::instance().getDispatcher(dispatcherName)),
      bridgeToBus_(bridgeToBus) {}

EventSubscription::~EventSubscription() { unsubscribeAll(); }

void EventSubscription::add(const std::shared_ptr<const void>& owner, const EventInfo& filter,
                            WrapperFunction function) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!active_) return;
  // Registered and recorded under one lock: otherwise unsubscribeAll could take the ids between
  // the two steps and leave this callback behind in the dispatcher.
  callbackIds_.push_back(dispatcher_->addCallback(owner, filter, std::move(function)));
}

std::list<uint32_t> EventSubscription::takeCallbackIds() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  return std::move(callbackIds_);
}

void EventSubscription::unsubscribeAll() {
  // The ids are taken out first, so mutex_ is no longer held while the dispatcher removes the
  // callbacks.
  for (uint32_t id : takeCallbackIds()) dispatcher_->removeCallback(id);
}

std::shared_ptr<EventFuture> EventSubscription::publish(uint32_t key, std::shared_ptr<EventFuture> future) {
  // All tags are 0 and this handle's own filter is not applied, so a callback whose filter asks
  // for tag1 2 does not receive this wrapper.
  return publish(
      std::make_shared<EventObjectWrapper<ByteBuffer>>(EventInfo{key, 0, 0, 0, 0}, ByteBuffer(), std::move(future)));
}

std::shared_ptr<EventFuture> EventSubscription::publish(uint32_t key, const void* bytes, uint32_t length,
                                                        std::shared_ptr<EventFuture> future) {
  // Null bytes give an empty payload, whatever the length says.
  ByteBuffer payload = bytes != nullptr ? ByteBuffer(bytes, length) : ByteBuffer();
  return publish(std::make_shared<EventObjectWrapper<ByteBuffer>>(EventInfo{key, 0, 0, 0, 0}, std::move(payload),
                                                                  std::move(future)));
}

std::shared_ptr<EventFuture> EventSubscription::publish(const EventInfo& info, const EventPtr& event,
                                                        std::shared_ptr<EventFuture> future) {
  return publish(std::make_shared<EventObjectWrapper<EventPtr>>(info, event, std::move(future)));
}

std::shared_ptr<EventFuture> EventSubscription::publish(const WrapperPtr& wrapper) {
  if (!wrapper) return nullptr;
  if (bridgeToBus_) bridge(wrapper);
  return EventDispatcherRegistry::instance().dispatch(wrapper);
}

void EventSubscription::bridge(const WrapperPtr& wrapper) {
  std::unique_ptr<EventObject> made = EventFactory::instance().createEvent(wrapper->info().id, wrapper->buffer());
  // Without a provider for the id the bus gets nothing, but publish still goes on to the
  // dispatchers.
  if (!made) return;
  // Event tags hold 8 bits, so only the low byte survives: tag1 300 becomes 44. tag3 and tag4 are
  // not carried over.
  made->setTag1(static_cast<uint8_t>(wrapper->info().tag1 & 0xFF));
  made->setTag2(static_cast<uint8_t>(wrapper->info().tag2 & 0xFF));
  EventBus::instance().publish(EventPtr(std::move(made)));
}

}  // namespace veltrin::event
