// The event of each performance report that fills a message: it carries the
// PerformanceData message.
#pragma once

#include "FieldMapData.pb.h"
#include "event/event_object.h"

namespace veltrin::event {

class PerformanceDataEvent : public ProtobufEventWrapper<0xE000004B, protobuf::PerformanceData> {};

}  // namespace veltrin::event
