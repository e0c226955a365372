// The event of the high-speed auxiliary data source; its message payload
// is not carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class HighSpeedAuxDataEvent : public EventWrapper<0xE000003B> {};

}  // namespace veltrin::event
