// EventDispatcherRegistry: the event dispatchers of wrapper events, by name,
// created and started on first request and kept until the process ends.
// dispatch() gives every dispatcher its own clone of a wrapper, all under
// one lock, so wrappers from different publishers reach every dispatcher in
// the same order.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "event/event_dispatcher.h"
#include "event/event_future.h"

namespace veltrin::event {

// The event dispatchers in use.
inline constexpr char kDefaultEventDispatcher[] = "default";
inline constexpr char kMfiClientEventDispatcher[] = "mfi-client";

class EventDispatcherRegistry {
 public:
  static EventDispatcherRegistry& instance();

  virtual ~EventDispatcherRegistry();
  EventDispatcherRegistry(const EventDispatcherRegistry&) = delete;
  EventDispatcherRegistry& operator=(const EventDispatcherRegistry&) = delete;

  std::shared_ptr<EventDispatcher> getDispatcher(const std::string& name);

  // Posts a clone of the wrapper to every dispatcher in name order; returns
  // the wrapper's completion handle (empty when it has none).
  std::shared_ptr<EventFuture> dispatch(const WrapperPtr& wrapper);

 private:
  EventDispatcherRegistry() = default;

  std::map<std::string, std::shared_ptr<EventDispatcher>> dispatchers_;
  std::mutex mutex_;
};

}  // namespace veltrin::event
