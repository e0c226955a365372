// The block bookkeeping of a Nimbrel module's firmware update.
#include "comm/firmware/nbm_firmware_update.h"

#include <cstddef>

#include "comm/firmware/block_packer.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int kAnswerSuccess = 2;
constexpr int kAnswerFailure = 3;
constexpr int kMaxErrors = 11;
constexpr int64_t kAnswerTimeoutUs = 2'000'000;

bool update_log_on() { return opt::d_nbm != 0 || opt::d_detailed_log != 0; }

std::size_t block_first_byte(int block) { return static_cast<std::size_t>(block) * kFirmwareBlockBytes; }

}  // namespace

void NbmFirmwareUpdate::start(int64_t now_us) {
  block_ = kNbmFirstBlock;
  sub_block_ = 0;
  errors_ = 0;
  progress_ = 0;
  waiting_ = false;
  block_start_us_ = now_us;
}

bool NbmFirmwareUpdate::block_request(std::span<const uint8_t> image, std::array<uint8_t, 5>& command,
                                      std::span<uint8_t, 194> data) {
  if (update_log_on()) debug_printf(DLOG_TS "get_kv_update_data, block = %i\n", get_current_time_us(), block_);
  if (block_ > kNbmLastBlock) {
    debug_printf(DLOG_TS "Error, get_kv_update_data attempted to go beyond last block\n", get_current_time_us());
    return false;
  }
  return pack_row_bus_firmware_block(image, block_, command, data);
}

int NbmFirmwareUpdate::gateway_sub_block(std::span<const uint8_t> image, int64_t now_us, std::span<uint8_t, 52> out,
                                         Result& timeout_result) {
  timeout_result = Result::kNone;
  if (waiting_) {
    if (now_us - block_start_us_ <= kAnswerTimeoutUs) return 0;
    debug_printf(DLOG_TS "KV: Timeout programming block %i\n", get_current_time_us(), block_);
    waiting_ = false;
    timeout_result = firmware_error();
    if (timeout_result == Result::kGaveUp) return 0;
  }
  if (sub_block_ == 0) block_start_us_ = now_us;
  if (update_log_on()) {
    debug_printf(DLOG_TS "NBM: _get_update_data, block = %i, sublock =%i\n", get_current_time_us(), block_, sub_block_);
  }
  if (block_ > kNbmLastBlock) {
    debug_printf(DLOG_TS "Error, _get_update_data attempted to go beyond last block\n", get_current_time_us());
    return 0;
  }
  const std::size_t first =
      block_first_byte(block_) + static_cast<std::size_t>(sub_block_) * kFirmwareSubBlockImageBytes;
  if (!copy_firmware_bytes(image, first, kFirmwareSubBlockImageBytes, out.subspan<4>())) {
    // No image bytes to send: counted like a failed block, so the update ends.
    timeout_result = firmware_error();
    return 0;
  }
  out[0] = static_cast<uint8_t>(block_ & 0xFF);
  out[1] = static_cast<uint8_t>(block_ >> 8);
  out[2] = static_cast<uint8_t>(sub_block_);
  out[3] = 0;
  if (++sub_block_ == kFirmwareSubBlocks) {
    sub_block_ = 0;
    waiting_ = true;
  }
  return kNbmGatewaySubBlockBytes;
}

NbmFirmwareUpdate::Result NbmFirmwareUpdate::answer(std::span<const uint8_t> data, const std::string& name) {
  if (data.empty()) {
    debug_printf(DLOG_TS "Error, did not receive enough data in reponse to SEND_KV_FIRMWARE\n", get_current_time_us());
    return Result::kNone;
  }
  const int code = data[0];
  if (update_log_on()) debug_printf(DLOG_TS "NBM: block = %i, resp = %i\n", get_current_time_us(), block_, code);
  Result result = Result::kNone;
  if (code == kAnswerSuccess) {
    if (update_log_on()) debug_printf(DLOG_TS "Program block %i success\n", get_current_time_us(), block_);
    if (block_ < kNbmLastBlock) {
      errors_ = 0;
      ++block_;
      result = Result::kNextBlock;
    } else {
      debug_printf(DLOG_TS "%s firmware update success!!\n", get_current_time_us(), name.c_str());
      result = Result::kFinished;
    }
  } else if (code == kAnswerFailure) {
    debug_printf(DLOG_TS "Error, %s program at block %i failed\n", get_current_time_us(), name.c_str(), block_);
    result = firmware_error();
  } else {
    debug_printf(DLOG_TS "Unknown response %i to SEND_KV_FIRMWARE\n", get_current_time_us(), code);
  }
  progress_ = (block_ - kNbmFirstBlock) * 100 / (kNbmLastBlock - kNbmFirstBlock);
  waiting_ = false;
  return result;
}

NbmFirmwareUpdate::Result NbmFirmwareUpdate::firmware_error() {
  if (++errors_ < kMaxErrors) return Result::kRetry;
  debug_printf(DLOG_TS "Error updating KV fw, stopping update process\n", get_current_time_us());
  return Result::kGaveUp;
}

}  // namespace Comm
