// Tessik Connector update targets: loading, selection and page hand-out.
#include "comm/firmware/tk_firmware_update.h"

#include <cstddef>

#include "comm/firmware/block_packer.h"
#include "comm/firmware/firmware_image_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int kPageBytes = 256;
constexpr int kSubBlockBytes = 64;
constexpr int kSubBlocks = 4;
// Rejections of one page that are retried; the next one fails the update.
constexpr int kPageRetries = 9;

struct TargetFile {
  const char* name;
  const char* file;
  ImageLayout layout;
};

constexpr std::array<TargetFile, kTkUpdateTargets> kTargetFiles = {{
    {"tk1", "tk.hex", kTkImageLayout},
    {"tk2_host", "tk2_host.hex", kTk2HostImageLayout},
    {"tk2_periph", "tk2_peripheral.hex", kTk2PeripheralImageLayout},
    {"tk2_exp", "tk2_expansion.hex", kTk2ExpansionImageLayout},
}};

ImageVersion reported_version(std::span<const uint8_t> reported, int record) {
  const auto at = [&](int offset) { return reported[static_cast<std::size_t>(record * kTkVersionRecordSize + offset)]; };
  return {at(0), at(1), at(2), static_cast<uint16_t>(at(3) | (at(4) << 8))};
}

bool is_unset(const ImageVersion& version) { return version.major == 0 && version.minor == 0 && version.patch == 0; }

}  // namespace

TKFirmwareUpdate::TKFirmwareUpdate(const std::string& firmware_dir) {
  for (int i = 0; i < kTkUpdateTargets; ++i) {
    const TargetFile& file = kTargetFiles[static_cast<std::size_t>(i)];
    TkUpdateTarget& target = targets_[static_cast<std::size_t>(i)];
    target.name = file.name;
    target.path = firmware_dir + "/" + file.file;
    target.layout = file.layout;
  }
}

void TKFirmwareUpdate::load_update_versions() {
  if (versions_loaded_) return;
  load_hex_files();
  free_images();
  for (const TkUpdateTarget& target : targets_) {
    const ImageVersion& version = target.update_version;
    debug_printf(DLOG_TS "TK: %s: update version = %i.%i.%i, crc = 0x%x\n", get_current_time_us(),
                 target.name.c_str(), version.major, version.minor, version.patch,
                 static_cast<unsigned>(version.crc));
  }
}

bool TKFirmwareUpdate::load_hex_files() {
  for (TkUpdateTarget& target : targets_) {
    if (target.image.empty()) target.image.resize(static_cast<std::size_t>(target.layout.end));
    const FirmwareImageFile file(target.path, target.layout, true);
    if (!file.load_and_check(target.image, target.update_version)) {
      target.update_version = {};
      versions_loaded_ = false;
      debug_printf(DLOG_TS "TKFirmwareUpdate: failed to load hex files\n", get_current_time_us());
      free_images();
      return false;
    }
  }
  versions_loaded_ = true;
  return true;
}

std::array<bool, kTkUpdateTargets> TKFirmwareUpdate::flags_for(std::span<const uint8_t> reported) const {
  std::array<bool, kTkUpdateTargets> flags{};
  const auto differs = [&](int target, int record) {
    const ImageVersion& version = targets_[static_cast<std::size_t>(target)].update_version;
    return !is_unset(version) && version != reported_version(reported, record);
  };
  const std::size_t length = reported.size();
  if (length == kTkVersionRecordSize) {
    flags[0] = differs(0, 0);
  } else if (length >= 3 * kTkVersionRecordSize) {
    flags[1] = differs(1, 0);
    flags[2] = differs(2, 1) || differs(2, 2);
    if (length >= 4 * kTkVersionRecordSize) flags[3] = differs(3, 3);
  }
  return flags;
}

bool TKFirmwareUpdate::needs_update(std::span<const uint8_t> reported) {
  if (!updating_) load_update_versions();
  // An image that does not load stops every update, not only its own.
  std::array<bool, kTkUpdateTargets> flags{};
  if (versions_loaded_) flags = flags_for(reported);
  if (!updating_) flagged_ = flags;
  for (const bool flag : flags) {
    if (flag) return true;
  }
  return false;
}

void TKFirmwareUpdate::start_update() {
  load_update_versions();
  load_hex_files();
  current_target_ = 0;
  current_page_ = targets_[0].layout.first_page;
  current_sub_block_ = 0;
  updating_ = true;
  state_ = TK_UPDATE_IDLE;
  retries_ = 0;
  pages_done_ = 0;
  pages_total_ = 0;
  for (int i = 0; i < kTkUpdateTargets; ++i) {
    const ImageLayout& layout = targets_[static_cast<std::size_t>(i)].layout;
    if (flagged_[static_cast<std::size_t>(i)]) pages_total_ += layout.last_page - layout.first_page + 1;
  }
  advance_target();
}

TkUpdateState TKFirmwareUpdate::next_block(TkUpdateBlock& block, std::span<uint8_t> buffer, int payload_length) {
  if (!updating_ || state_ == TK_UPDATE_FAILED || state_ == TK_UPDATE_FINISHED) return state_;
  if (current_target_ >= kTkUpdateTargets) {
    debug_printf(DLOG_TS "ERROR, trying to update a target that does not exist\n", get_current_time_us());
    state_ = TK_UPDATE_FAILED;
    return state_;
  }
  const std::vector<uint8_t>& image = targets_[static_cast<std::size_t>(current_target_)].image;
  if (image.empty()) {
    debug_printf(DLOG_TS "ERROR: trying to use fw_image after it has been freed\n", get_current_time_us());
    state_ = TK_UPDATE_FAILED;
    return state_;
  }
  const int image_bytes = payload_length / 3 * 4;
  const int first = current_page_ * kPageBytes + current_sub_block_ * kSubBlockBytes;
  // Writes the block into buffer only when it fits the page, the image and the buffer.
  if (payload_length <= 0 || payload_length % 3 != 0 ||
      current_sub_block_ * kSubBlockBytes + image_bytes > kPageBytes ||
      !copy_firmware_bytes(image, static_cast<std::size_t>(first), static_cast<std::size_t>(image_bytes), buffer)) {
    debug_printf(DLOG_TS "ERROR, a block of %i bytes does not fit page %i, sub-block %i\n", get_current_time_us(),
                 payload_length, current_page_, current_sub_block_);
    state_ = TK_UPDATE_FAILED;
    return state_;
  }
  block = {current_page_, current_sub_block_, current_target_};
  state_ = TK_UPDATE_BLOCK;
  if (payload_length == kTkSubBlockPayload) current_sub_block_ = (current_sub_block_ + 1) % kSubBlocks;
  return state_;
}

void TKFirmwareUpdate::block_done(bool accepted) {
  if (!updating_ || state_ != TK_UPDATE_BLOCK) return;
  current_sub_block_ = 0;
  if (!accepted) {
    if (retries_ >= kPageRetries) {
      debug_printf(DLOG_TS "Retry limit exceeded while updating TK, subdevice = %s, block = %i\n",
                   get_current_time_us(), targets_[static_cast<std::size_t>(current_target_)].name.c_str(),
                   current_page_);
      state_ = TK_UPDATE_FAILED;
    }
    ++retries_;
    return;
  }
  ++pages_done_;
  retries_ = 0;
  const bool moved = advance_target();
  if (current_target_ >= kTkUpdateTargets) {
    state_ = TK_UPDATE_FINISHED;
    updating_ = false;
  } else if (!moved) {
    ++current_page_;
  }
}

bool TKFirmwareUpdate::advance_target() {
  bool moved = false;
  while (current_target_ < kTkUpdateTargets) {
    const std::size_t index = static_cast<std::size_t>(current_target_);
    if (flagged_[index] && current_page_ < targets_[index].layout.last_page) return moved;
    ++current_target_;
    moved = true;
    if (current_target_ < kTkUpdateTargets) {
      current_page_ = targets_[static_cast<std::size_t>(current_target_)].layout.first_page;
      current_sub_block_ = 0;
    }
  }
  return true;
}

void TKFirmwareUpdate::release_images() {
  free_images();
  updating_ = false;
  state_ = TK_UPDATE_IDLE;
}

void TKFirmwareUpdate::free_images() {
  for (TkUpdateTarget& target : targets_) target.image = std::vector<uint8_t>();
}

const TkUpdateTarget* TKFirmwareUpdate::target_at(int target) const {
  if (target < 0 || target >= kTkUpdateTargets) return nullptr;
  return &targets_[static_cast<std::size_t>(target)];
}

ImageVersion TKFirmwareUpdate::update_version(int target) const {
  const TkUpdateTarget* found = target_at(target);
  return found ? found->update_version : ImageVersion{};
}

std::string TKFirmwareUpdate::target_name(int target) const {
  const TkUpdateTarget* found = target_at(target);
  return found ? found->name : std::string();
}

int TKFirmwareUpdate::first_page(int target) const {
  const TkUpdateTarget* found = target_at(target);
  return found ? found->layout.first_page : 0;
}

int TKFirmwareUpdate::last_page(int target) const {
  const TkUpdateTarget* found = target_at(target);
  return found ? found->layout.last_page : 0;
}

int TKFirmwareUpdate::progress() const { return pages_total_ > 0 ? pages_done_ * 100 / pages_total_ : 0; }

}  // namespace Comm
