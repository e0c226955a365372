// The planter control thread's location event: the SystemLocationData of
// one update and whether its GPS reading carries reading flag 0x20, on
// which the data processing thread publishes planting data.
#pragma once

#include "FieldMapData.pb.h"
#include "event/event_object.h"

namespace veltrin::event {

class SystemLocationDataEvent : public ProtobufEventWrapper<0xE0000020, protobuf::SystemLocationData> {
 public:
  SystemLocationDataEvent() = default;
  explicit SystemLocationDataEvent(bool planting_data) : planting_data_(planting_data) {}
  bool plantingData() const { return planting_data_; }

 private:
  bool planting_data_ = false;
};

}  // namespace veltrin::event
