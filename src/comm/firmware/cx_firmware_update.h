// The meter test-stand controller's firmware update: cxultra.hex read once
// into its buffer with its version, and the bookkeeping of an update: the
// block that goes next, the failed replies and the progress. The link owns
// the state: it starts an update after a reset reply that calls for one and
// acts on the result of each reply.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "comm/firmware/block_packer.h"

namespace Comm {

inline constexpr int kCxFirstBlock = 16, kCxLastBlock = 343, kCxImageSize = 131072, kCxMaxFailures = 51;

class CxFirmwareUpdate {
 public:
  // kNone: a reply without data. kRetry: the same block again (failed or
  // unknown status). kFinished: the last block is programmed. kGaveUp: the
  // failed replies reached 51 (logged with the name).
  enum class Result { kNone, kNextBlock, kRetry, kFinished, kGaveUp };

  explicit CxFirmwareUpdate(std::string path = "./firmware/cxultra.hex") : path_(std::move(path)) {}

  void set_path(std::string path) { path_ = std::move(path); }
  // Reads the image and its version; the version is zero (logged) when the
  // image does not load, and with dis_update.
  void load_image();
  // Major, minor, build, CRC low, CRC high; all zero: no update.
  const std::array<uint8_t, 5>& image_version() const { return version_; }

  // Block 16, no failures, progress 0.
  void start();
  // The send-firmware command and data of the current block; false (logged
  // past the last block) when there is none.
  bool block_request(std::array<uint8_t, 5>& command, std::span<uint8_t, kRowBusFirmwareData> data) const;
  // The controller's reply to the block (data-2); name for the logs.
  Result answer(std::span<const uint8_t> data, const std::string& name);

  int block() const { return block_; }
  int failures() const { return failures_; }
  // Blocks done in percent, 0 to 100.
  int progress() const { return progress_; }

 private:
  std::string path_;
  std::unique_ptr<uint8_t[]> image_;
  std::array<uint8_t, 5> version_{};
  int block_ = kCxFirstBlock;
  int failures_ = 0;
  int progress_ = 0;
};

}  // namespace Comm
