// A Lintrel module's block-by-block firmware update.
#include "comm/firmware/lnm_firmware_update.h"

#include <algorithm>
#include <utility>

#include "comm/firmware/block_packer.h"
#include "comm/firmware/image_layout.h"
#include "comm/firmware/image_version_load.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int kMaxRetries = 10;
constexpr int64_t kFeedbackTimeoutUs = 2'000'000;
constexpr std::size_t kFeedbackBytes = 4;
constexpr uint8_t kBlockWritten = 1;

std::array<uint8_t, 5> version_bytes(const ImageVersion& version) {
  return {version.major, version.minor, version.patch, static_cast<uint8_t>(version.crc & 0xFF),
          static_cast<uint8_t>(version.crc >> 8)};
}

}  // namespace

LnmFirmwareUpdate::LnmFirmwareUpdate(std::string path) : file_(std::move(path), kLnmImageLayout, true) {}

void LnmFirmwareUpdate::load_image() {
  const auto buffer = std::make_unique<uint8_t[]>(kLnmImageSize);
  ImageVersion version;
  load_image_version(file_, {buffer.get(), static_cast<std::size_t>(kLnmImageSize)}, "lnm", version);
  version_ = version_bytes(version);
}

const std::array<uint8_t, 5>& LnmFirmwareUpdate::image_version() const { return version_; }

bool LnmFirmwareUpdate::update_needed(std::span<const uint8_t, 5> detected) const {
  if (version_[0] == 0 && version_[1] == 0 && version_[2] == 0) return false;
  return !std::equal(version_.begin(), version_.end(), detected.begin());
}

bool LnmFirmwareUpdate::start(const std::string& name, int64_t now_us) {
  block_ = kLnmFirstBlock;
  sub_block_ = 0;
  waiting_ = false;
  retries_ = 0;
  progress_ = 0;
  block_start_us_ = now_us;
  if (!image_) image_ = std::make_unique<uint8_t[]>(kLnmImageSize);
  ImageVersion version;
  if (!file_.load_and_check({image_.get(), static_cast<std::size_t>(kLnmImageSize)}, version)) {
    debug_printf(DLOG_TS "%s: Failed to load firmware file: lnm.hex\n", get_current_time_us(), name.c_str());
    version_ = {};
    image_.reset();
    return false;
  }
  // What is programmed is what the module is checked against afterwards.
  version_ = version_bytes(version);
  return true;
}

int LnmFirmwareUpdate::get_update_data(const std::string& name, int64_t now_us,
                                       std::span<uint8_t, kLnmUpdateDataBytes> out, Outcome& outcome) {
  outcome = Outcome::kNone;
  if (!image_) return 0;
  if (waiting_) {
    if (now_us - block_start_us_ <= kFeedbackTimeoutUs) return 0;
    debug_printf(DLOG_TS "%s: Timeout programming block %i\n", get_current_time_us(), name.c_str(), block_);
    outcome = block_failed(name);
    if (outcome == Outcome::kGaveUp) return 0;
  }
  if (sub_block_ == 0) block_start_us_ = now_us;
  if (opt::d_lnm != 0) {
    debug_printf(DLOG_TS "%s: _get_update_data, block = %i, sublock =%i\n", get_current_time_us(), name.c_str(), block_,
                 sub_block_);
  }
  if (block_ > kLnmLastBlock) {
    debug_printf(DLOG_TS "%s: Error, _get_update_data attempted to go beyond last block\n", get_current_time_us(),
                 name.c_str());
    return 0;
  }
  if (!pack_firmware_sub_block(image(), block_, sub_block_, out)) {
    // The block lies past the image read: a failed block, never a read past it.
    outcome = block_failed(name);
    return 0;
  }
  if (++sub_block_ == kFirmwareSubBlocks) {
    sub_block_ = 0;
    waiting_ = true;
  }
  return 1;
}

LnmFirmwareUpdate::Outcome LnmFirmwareUpdate::process_update(const std::string& name, std::span<const uint8_t> data) {
  if (data.size() < kFeedbackBytes) {
    debug_printf(DLOG_TS "%s: Did not receive enough data in InCabDataFwUpdateResponse\n", get_current_time_us(),
                 name.c_str());
    return Outcome::kNone;
  }
  if (!waiting_) {
    debug_printf(DLOG_TS "%s: _process_update got a response when not expected\n", get_current_time_us(), name.c_str());
    return Outcome::kNone;
  }
  const uint32_t address = data[0] | (uint32_t{data[1]} << 8) | (uint32_t{data[2]} << 16);
  const uint32_t expected = firmware_block_word_address(block_);
  Outcome outcome = Outcome::kContinue;
  if (address != expected) {
    debug_printf(DLOG_TS "%s: _process_update: received address 0x%x, expected address 0x%x\n", get_current_time_us(),
                 name.c_str(), address, expected);
    outcome = block_failed(name);
  } else if (data[3] == kBlockWritten) {
    progress_ = (block_ - kLnmFirstBlock) * 100 / (kLnmLastBlock - kLnmFirstBlock);
    if (block_ < kLnmLastBlock) {
      retries_ = 0;
      ++block_;
    } else {
      debug_printf(DLOG_TS "%s: fw update success!!\n", get_current_time_us(), name.c_str());
      image_.reset();
      outcome = Outcome::kFinished;
    }
  } else {
    debug_printf(DLOG_TS "%s: failed update fw block %i\n", get_current_time_us(), name.c_str(), block_);
    outcome = block_failed(name);
  }
  waiting_ = false;
  return outcome;
}

void LnmFirmwareUpdate::stop() {
  progress_ = 0;
  waiting_ = false;
  sub_block_ = 0;
  image_.reset();
}

LnmFirmwareUpdate::Outcome LnmFirmwareUpdate::block_failed(const std::string& name) {
  waiting_ = false;
  sub_block_ = 0;
  if (++retries_ <= kMaxRetries) return Outcome::kContinue;
  debug_printf(DLOG_TS "%s: Error updating Lnm fw, stopping update process\n", get_current_time_us(), name.c_str());
  image_.reset();
  return Outcome::kGaveUp;
}

std::span<const uint8_t> LnmFirmwareUpdate::image() const {
  if (!image_) return {};
  return {image_.get(), static_cast<std::size_t>(kLnmImageSize)};
}

}  // namespace Comm
