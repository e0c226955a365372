// The event of each performance report that fills a message: it carries the
// PerformanceData message and the time of the report, microseconds of the
// monotonic program clock.
#pragma once

#include <cstdint>

#include "FieldMapData.pb.h"
#include "event/event_object.h"
#include "platform/clock.h"

namespace veltrin::event {

class PerformanceDataEvent : public ProtobufEventWrapper<0xE000004B, protobuf::PerformanceData> {
 public:
  PerformanceDataEvent() : time_us_(get_monotonic_time_us()) {}
  explicit PerformanceDataEvent(int64_t time_us) : time_us_(time_us) {}
  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_;
};

}  // namespace veltrin::event
