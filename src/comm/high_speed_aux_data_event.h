// The event of the high-speed auxiliary data a row module streams during
// sensor tests.
#pragma once

#include "FieldMapData.pb.h"
#include "event/event_object.h"

namespace veltrin::event {

class HighSpeedAuxDataEvent : public ProtobufEventWrapper<0xE000003B, protobuf::HighSpeedAuxData> {};

}  // namespace veltrin::event
