// CLMResetEvent: published when the modules are reset; no payload. It has
// no fixed id: its id is its type number with the upper 16 bits set.
#pragma once

#include "event/event_object.h"

namespace veltrin::mfi::event {

class CLMResetEvent : public veltrin::event::DefaultEventWrapper<CLMResetEvent> {};

}  // namespace veltrin::mfi::event
