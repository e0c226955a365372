// dAroDateTimeEvent: a wall-clock time from the companion side, in
// microseconds since 1970-01-01 UTC, for the gateway to set the clock by.
// Nothing raises it yet.
#pragma once

#include <cstdint>

#include "event/event_object.h"

namespace veltrin::mfi::event {

class dAroDateTimeEvent : public veltrin::event::EventWrapper<0x6000000C> {
 public:
  dAroDateTimeEvent() = default;
  explicit dAroDateTimeEvent(int64_t time_us) : time_us_(time_us) {}

  int64_t timeUs() const { return time_us_; }

 private:
  int64_t time_us_ = 0;
};

}  // namespace veltrin::mfi::event
