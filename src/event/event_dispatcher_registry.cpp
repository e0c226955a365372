/*
 * Looks up or creates dispatchers and posts wrapper clones under the same mutex_, so two
 * simultaneous first requests for one name yield one object and no dispatcher is added halfway
 * through a dispatch.
 */
#include "event/event_dispatcher_registry.h"

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::event {

EventDispatcherRegistry& EventDispatcherRegistry::instance() {
  static EventDispatcherRegistry registry;
  return registry;
}

// Each dispatcher stops and joins its worker as it is released.
EventDispatcherRegistry::~EventDispatcherRegistry() = default;

std::shared_ptr<EventDispatcher> EventDispatcherRegistry::getDispatcher(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = dispatchers_.find(name);
  if (found != dispatchers_.end()) return found->second;
  auto dispatcher = std::make_shared<EventDispatcher>(name);
  if (!dispatcher->start()) {
    debug_printf(DLOG_TS "Failed to start event dispatcher %s\n", get_current_time_us(), name.c_str());
  }
  dispatchers_.emplace(name, dispatcher);
  return dispatcher;
}

std::shared_ptr<EventFuture> EventDispatcherRegistry::dispatch(const WrapperPtr& wrapper) {
  if (!wrapper) return nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Each clone attaches to the wrapper's future as the original did, so with two dispatchers the
    // count can reach 3, and it falls to 0 only once the caller's wrapper is gone too.
    for (const auto& [name, dispatcher] : dispatchers_) dispatcher->post(wrapper->clone());
  }
  return wrapper->future();
}

}  // namespace veltrin::event
