// EventCallback: one callback of an event dispatcher: its id (from one
// process-wide counter, never 0), the filter that selects wrapper events by
// their EventInfo, its owner (held weakly) and the function called with each
// selected wrapper while the owner lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "event/event_info.h"
#include "event/event_object_wrapper.h"

namespace veltrin::event {

using WrapperPtr = std::shared_ptr<EventObjectWrapperBase>;
using WrapperFunction = std::function<void(const WrapperPtr&)>;

struct EventCallback {
  // The next id: 1 for the first callback of the process.
  static uint32_t nextId();

  uint32_t id;
  EventInfo filter;
  std::weak_ptr<const void> owner;
  WrapperFunction function;
};

}  // namespace veltrin::event
