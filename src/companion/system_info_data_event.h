// SystemInfoDataEvent: the display unit's hardware version and serial
// number, published by the data processing thread; its first arrival brings
// the companion link up.
#pragma once

#include <cstdint>

#include "event/event_object.h"

namespace veltrin::event {

class SystemInfoDataEvent : public EventWrapper<0xE0000006> {
 public:
  SystemInfoDataEvent() = default;
  SystemInfoDataEvent(uint32_t hardware, uint32_t serial) : hardware_version_(hardware), serial_number_(serial) {}
  uint32_t hardwareVersion() const { return hardware_version_; }
  uint32_t serialNumber() const { return serial_number_; }

 private:
  uint32_t hardware_version_ = 0;
  uint32_t serial_number_ = 0;
};

}  // namespace veltrin::event
