#include "event/dispatcher_provider.h"

#include <memory>

#include "debuglog/debug_log.h"
#include "event/threaded_queue_dispatcher.h"
#include "platform/clock.h"

namespace veltrin::event {

DispatcherProvider& DispatcherProvider::instance() {
  static DispatcherProvider provider;
  return provider;
}

DispatcherProvider::~DispatcherProvider() {
  for (const DispatcherPtr& dispatcher : getDispatchers()) dispatcher->shutdown();
  std::lock_guard<std::mutex> lock(mutex_);
  dispatchers_.clear();
}

DispatcherPtr DispatcherProvider::getDispatcher(const std::string& name) {
  DispatcherPtr created;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = dispatchers_.find(name);
    if (found != dispatchers_.end()) return found->second;
    auto dispatcher = std::make_shared<ThreadedQueueDispatcher>(name);
    if (!dispatcher->start()) {
      debug_printf(DLOG_TS "Failed to start event dispatcher %s\n", get_current_time_us(), name.c_str());
    }
    dispatchers_.emplace(name, dispatcher);
    created = dispatcher;
  }
  created->initialize();
  return created;
}

std::vector<DispatcherPtr> DispatcherProvider::getDispatchers() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<DispatcherPtr> dispatchers;
  dispatchers.reserve(dispatchers_.size());
  for (const auto& [name, dispatcher] : dispatchers_) dispatchers.push_back(dispatcher);
  return dispatchers;
}

}  // namespace veltrin::event
