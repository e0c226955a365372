// Loading an image's version with the dis_update refusal.
#include "comm/firmware/image_version_load.h"

#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {

bool load_image_version(const FirmwareImageFile& file, std::span<uint8_t> buffer, const char* module_name,
                        ImageVersion& version) {
  const bool loaded = !buffer.empty() && file.load_and_check(buffer, version);
  if (!loaded) version = {};
  if (opt::dis_update != 0) {
    debug_printf(DLOG_TS "disabling %s firmware updates\n", get_current_time_us(), module_name);
    version = {};
  }
  return loaded;
}

}  // namespace Comm
