// The event published for every entry that the system event log stores or
// completes; it carries the entry as one SystemLogEntry message.
#pragma once

#include "SystemLogEntry.pb.h"
#include "event/event_object.h"

namespace veltrin::event {

class SystemLogEntryEvent : public ProtobufEventWrapper<0xE000003D, protobuf::SystemLogEntry> {};

}  // namespace veltrin::event
