// A mountinfo line on any bytes: read or refused without fault; what is
// read is never longer than the line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/removable_drives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const std::optional<MountInfoEntry> entry = parse_mountinfo_line(line);
  if (entry && (entry->device.size() > size || entry->mount_point.size() > size)) std::abort();
  return 0;
}
