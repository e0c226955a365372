// The convenience operations every device shares.
#include "io/device.h"

#include <algorithm>
#include <cerrno>

#include "io/file.h"

namespace veltrin::io {

int Device::readSome(void* buffer, int capacity) {
  errno = 0;
  if (!wait(true, false, false, kReadableTimeoutMs)) return -1;
  return read(buffer, std::min(capacity, kReadSomeSize));
}

std::string Device::name() const {
  const char* text = path();
  return text != nullptr ? File(text).name() : std::string();
}

}  // namespace veltrin::io
