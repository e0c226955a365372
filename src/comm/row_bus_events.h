// Events that the row bus and the module drivers publish, each owning its
// data message. Time values are microseconds of the monotonic program
// clock.
#pragma once

#include <cstdint>

#include "FieldMapData.pb.h"
#include "event/event_object.h"
#include "platform/clock.h"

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
class LiftForceDataEvent : public ProtobufEventWrapper<0xE0000028, protobuf::LiftForceData> {};

// The wing and centre wheel forces at timeUs().
class WheelForceDataEvent : public ProtobufEventWrapper<0xE000002A, protobuf::WeightManagementData::WheelForceData> {
 public:
  WheelForceDataEvent() : time_us_(get_monotonic_time_us()) {}
  explicit WheelForceDataEvent(int64_t time_us) : time_us_(time_us) {}
  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_;
};

// The forces the weight management applied at timeUs().
class WeightMgmtAppliedForceDataEvent
    : public ProtobufEventWrapper<0xE000002B, protobuf::WeightManagementData::WeightManagementAppliedForceData> {
 public:
  WeightMgmtAppliedForceDataEvent() : time_us_(get_monotonic_time_us()) {}
  explicit WeightMgmtAppliedForceDataEvent(int64_t time_us) : time_us_(time_us) {}
  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_;
};
class FlowReducerDataEvent : public ProtobufEventWrapper<0xE0000047, protobuf::FlowReducerData> {};
class BlowerControlDataEvent : public ProtobufEventWrapper<0xE000004D, protobuf::BlowerControlData> {};

}  // namespace veltrin::event
