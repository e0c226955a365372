// DeviceInputStream: reads a Device, either sharing its ownership or
// borrowing it (through noop_deleter). No mark. Destroying the stream does
// not close the device.
#pragma once

#include <memory>

#include "io/device.h"
#include "io/input_stream.h"

namespace veltrin::io {

class DeviceInputStream : public virtual InputStream {
 public:
  explicit DeviceInputStream(std::shared_ptr<Device> device);
  // Borrows device; it must outlive the stream.
  explicit DeviceInputStream(Device& device);

  void close() override;
  // The device's read: -1 on failure or without a device.
  int read(void* buffer, int count) override;
  // One byte as 0 to 255, or -1 when none was read.
  int read() override;
  void mark(int /*read_limit*/) override {}
  bool markSupported() override { return false; }
  void returnToMark() override {}

 private:
  std::shared_ptr<Device> device_;
};

}  // namespace veltrin::io
