// AccessorySyncFieldPushEvent: a field pushed from the companion. Its
// message payload is not carried yet.
#pragma once

#include "event/event_object.h"

namespace veltrin::accessorysync::event {

class AccessorySyncFieldPushEvent : public veltrin::event::EventWrapper<0xFEA57011> {};

}  // namespace veltrin::accessorysync::event
