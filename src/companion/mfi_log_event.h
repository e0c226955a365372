// MFiLogEvent: a log record of the companion link, a yes/no flag and an
// integer, kept by the link's log file. No fixed id (its type number with
// the upper 16 bits set).
#pragma once

#include <cstdint>

#include "event/event_object.h"

namespace veltrin::mfi {

class MFiLogEvent : public veltrin::event::DefaultEventWrapper<MFiLogEvent> {
 public:
  MFiLogEvent(bool flag, int64_t value) : flag_(flag), value_(value) {}
  bool flag() const { return flag_; }
  int64_t value() const { return value_; }

 private:
  bool flag_;
  int64_t value_;
};

}  // namespace veltrin::mfi
