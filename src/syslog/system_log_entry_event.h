// The event of one system event log entry; its message payload is not
// carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class SystemLogEntryEvent : public EventWrapper<0xE000003D> {};

}  // namespace veltrin::event
