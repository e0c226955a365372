// The fixed-layout image checks.
#include "comm/firmware/fixed_image_checks.h"

#include "comm/firmware/firmware_image_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {

int check_cx_image(std::span<uint8_t> buffer, ImageVersion& version) {
  if (check_image_trailer(buffer, kTkImageLayout, true, version) != ImageCheck::kGood) return -1;
  debug_printf(DLOG_TS "CX firmware version = %i.%i.%i, crc = 0x%4x\n", get_current_time_us(), version.major,
               version.minor, version.patch, static_cast<unsigned>(version.crc));
  return 0;
}

int check_kv_image(std::span<uint8_t> buffer, ImageVersion& version) {
  if (check_image_trailer(buffer, kTkImageLayout, true, version) != ImageCheck::kGood) return -1;
  debug_printf(DLOG_TS "KV firmware version = %d.%d.%d, crc = 0x%4x\n", get_current_time_us(), version.major,
               version.minor, version.patch, static_cast<unsigned>(version.crc));
  return 0;
}

}  // namespace Comm
