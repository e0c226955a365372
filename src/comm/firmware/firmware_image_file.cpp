// Image file reading and the trailer check.
#include "comm/firmware/firmware_image_file.h"

#include <utility>

#include "comm/firmware/intel_hex_reader.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/crc16.h"

namespace Comm {
namespace {

bool span_holds(std::span<const uint8_t> buffer, int64_t first, int64_t last) {
  return first >= 0 && first <= last && last < static_cast<int64_t>(buffer.size());
}

bool layout_fits(std::span<const uint8_t> buffer, const ImageLayout& layout, bool instruction_image) {
  const int64_t trailer_end = int64_t{layout.crc_offset} + (instruction_image ? 3 : 1);
  return span_holds(buffer, layout.magic_offset, layout.magic_offset) &&
         span_holds(buffer, layout.major_offset, layout.major_offset) &&
         span_holds(buffer, layout.minor_offset, layout.minor_offset) &&
         span_holds(buffer, layout.patch_offset, layout.patch_offset) &&
         span_holds(buffer, layout.crc_start, trailer_end);
}

// The last component of a path, for the log lines.
std::string image_base_name(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ImageCheck check_image_trailer(std::span<uint8_t> buffer, const ImageLayout& layout, bool instruction_image,
                               ImageVersion& version) {
  if (!layout_fits(buffer, layout, instruction_image)) {
    debug_printf(DLOG_TS "firmware layout does not fit in a buffer of %zu bytes\n", get_current_time_us(),
                 buffer.size());
    return ImageCheck::kOutsideBuffer;
  }
  const auto at = [&](int32_t offset) -> uint8_t& { return buffer[static_cast<std::size_t>(offset)]; };
  version.major = at(layout.major_offset);
  version.minor = at(layout.minor_offset);
  version.patch = at(layout.patch_offset);
  if (at(layout.magic_offset) != layout.magic_value) {
    debug_printf(DLOG_TS "magic # %i not found at offset %i, instead found %i\n", get_current_time_us(),
                 layout.magic_value, layout.magic_offset, static_cast<int>(at(layout.magic_offset)));
    return ImageCheck::kBadMagic;
  }
  uint16_t crc = kCrc16Initial;
  for (int32_t address = layout.crc_start; address < layout.crc_offset; ++address) {
    if (instruction_image && address % 4 == 3) continue;
    crc16_ccitt_update(at(address), crc);
  }
  version.crc = crc;
  at(layout.crc_offset) = static_cast<uint8_t>(crc & 0xFF);
  at(layout.crc_offset + 1) = static_cast<uint8_t>(crc >> 8);
  if (instruction_image) {
    at(layout.crc_offset + 2) = 0;
    at(layout.crc_offset + 3) = 0;
  }
  return ImageCheck::kGood;
}

FirmwareImageFile::FirmwareImageFile(std::string path, const ImageLayout& layout, bool instruction_image)
    : path_(std::move(path)), layout_(layout), instruction_image_(instruction_image) {}

bool FirmwareImageFile::load_and_check(std::span<uint8_t> buffer, ImageVersion& version) const {
  const std::string base_name = image_base_name(path_);
  IntelHexStrays strays;
  if (read_intel_hex_file(path_, buffer, &strays) != 0) {
    debug_printf(DLOG_TS "Failed to parse firmware file: %s\n", get_current_time_us(), base_name.c_str());
    return false;
  }
  if (strays.any()) {
    debug_printf(DLOG_TS "Refused firmware file %s: data records outside its image or after its end\n",
                 get_current_time_us(), base_name.c_str());
    return false;
  }
  if (check_image_trailer(buffer, layout_, instruction_image_, version) != ImageCheck::kGood) return false;
  debug_printf(DLOG_TS "%s firmware version = %i.%i.%i, crc = 0x%4x\n", get_current_time_us(), base_name.c_str(),
               version.major, version.minor, version.patch, static_cast<unsigned>(version.crc));
  return true;
}

}  // namespace Comm
