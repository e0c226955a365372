// Events that the row bus and the module drivers publish. The seed,
// row-unit, Lintrel, flow reducer and blower events own their message; the
// other module data events carry no payload yet.
#pragma once

#include <cstdint>

#include "FieldMapData.pb.h"
#include "event/event_object.h"

namespace veltrin::event {

class RowSeedDataEvent : public ProtobufEventWrapper<0xE0000021, protobuf::RowSeedData> {};
class RowUnitDataEvent : public ProtobufEventWrapper<0xE0000022, protobuf::RowUnitData> {};
class LintrelModuleDataEvent : public ProtobufEventWrapper<0xE0000023, protobuf::LintrelModuleData> {};
class AccelAndGyroDataEvent : public ProtobufEventWrapper<0xE0000025, protobuf::AccelAndGyroData> {};
// End of one batch of row-unit data, at its monotonic time in microseconds.
class RowUnitDataDoneEvent : public EventWrapper<0xE0000027> {
 public:
  explicit RowUnitDataDoneEvent(uint64_t batch_time_us) : batch_time_us_(batch_time_us) {}
  uint64_t batch_time_us() const { return batch_time_us_; }

 private:
  uint64_t batch_time_us_;
};
class LiftForceDataEvent : public EventWrapper<0xE0000028> {};
class WheelForceDataEvent : public EventWrapper<0xE000002A> {};
class WeightMgmtAppliedForceDataEvent : public EventWrapper<0xE000002B> {};
class FlowReducerDataEvent : public ProtobufEventWrapper<0xE0000047, protobuf::FlowReducerData> {};
class BlowerControlDataEvent : public ProtobufEventWrapper<0xE000004D, protobuf::BlowerControlData> {};

}  // namespace veltrin::event
