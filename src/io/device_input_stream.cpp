// The stream over a device.
#include "io/device_input_stream.h"

#include <cstdint>
#include <utility>

#include "io/noop_deleter.h"

namespace veltrin::io {

DeviceInputStream::DeviceInputStream(std::shared_ptr<Device> device) : device_(std::move(device)) {}

DeviceInputStream::DeviceInputStream(Device& device) : device_(&device, noop_deleter()) {}

void DeviceInputStream::close() {
  if (device_) device_->close();
}

int DeviceInputStream::read(void* buffer, int count) { return device_ ? device_->read(buffer, count) : -1; }

int DeviceInputStream::read() {
  uint8_t byte = 0;
  return read(&byte, 1) == 1 ? byte : -1;
}

}  // namespace veltrin::io
