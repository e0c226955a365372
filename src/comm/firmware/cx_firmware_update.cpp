// The meter test-stand controller's firmware update.
#include "comm/firmware/cx_firmware_update.h"

#include "comm/firmware/firmware_image_file.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/image_version_load.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int kCxBlockProgrammed = 2;
constexpr int kCxBlockFailed = 3;

}  // namespace

void CxFirmwareUpdate::load_image() {
  image_ = std::make_unique<uint8_t[]>(kCxImageSize);
  const FirmwareImageFile file(path_, kTkImageLayout, true);
  ImageVersion version;
  if (!load_image_version(file, {image_.get(), static_cast<std::size_t>(kCxImageSize)}, "cxultra", version)) {
    debug_printf(DLOG_TS "Failed to load firmware file: cxultra.hex\n", get_current_time_us());
  }
  version_ = {version.major, version.minor, version.patch, static_cast<uint8_t>(version.crc & 0xFF),
              static_cast<uint8_t>(version.crc >> 8)};
}

void CxFirmwareUpdate::start() {
  block_ = kCxFirstBlock;
  failures_ = 0;
  progress_ = 0;
}

bool CxFirmwareUpdate::block_request(std::array<uint8_t, 5>& command,
                                     std::span<uint8_t, kRowBusFirmwareData> data) const {
  if (opt::d_cxultra != 0) debug_printf(DLOG_TS "get_cx_update_data, block = %i\n", get_current_time_us(), block_);
  if (block_ > kCxLastBlock) {
    debug_printf(DLOG_TS "Error, get_cx_update_data attempted to go beyond last block\n", get_current_time_us());
    return false;
  }
  if (!image_) return false;
  return pack_row_bus_firmware_block({image_.get(), static_cast<std::size_t>(kCxImageSize)}, block_, command, data);
}

CxFirmwareUpdate::Result CxFirmwareUpdate::answer(std::span<const uint8_t> data, const std::string& name) {
  if (data.empty()) {
    debug_printf(DLOG_TS "Error, did not receive enough data in reponse to SEND_CX_FIRMWARE\n", get_current_time_us());
    return Result::kNone;
  }
  Result result = Result::kRetry;
  const int status = data[0];
  if (status == kCxBlockProgrammed) {
    if (block_ < kCxLastBlock) {
      ++block_;
      result = Result::kNextBlock;
    } else {
      debug_printf(DLOG_TS "%s firmware update success!!\n", get_current_time_us(), name.c_str());
      result = Result::kFinished;
    }
  } else if (status == kCxBlockFailed) {
    debug_printf(DLOG_TS "Error, %s program at block %i failed\n", get_current_time_us(), name.c_str(), block_);
    ++failures_;
  } else {
    debug_printf(DLOG_TS "Unknown response %i to SEND_CX_FIRMWARE\n", get_current_time_us(), status);
  }
  progress_ = (block_ - kCxFirstBlock) * 100 / (kCxLastBlock - kCxFirstBlock);
  if (failures_ >= kCxMaxFailures) {
    debug_printf(DLOG_TS "Error updating firmware on CX: %s\n", get_current_time_us(), name.c_str());
    result = Result::kGaveUp;
  }
  return result;
}

}  // namespace Comm
