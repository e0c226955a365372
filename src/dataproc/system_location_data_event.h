// The planter control thread's position, speed, swath and rate event; its
// message payload is not carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class SystemLocationDataEvent : public EventWrapper<0xE0000020> {};

}  // namespace veltrin::event
