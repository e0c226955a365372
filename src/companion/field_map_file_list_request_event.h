// FieldMapFileListRequestEvent: the companion asks for the list of
// field-map files; no payload.
#pragma once

#include "event/event_object.h"

namespace veltrin::event {

class FieldMapFileListRequestEvent : public EventWrapper<0xE0000045> {};

}  // namespace veltrin::event
