// A Lintrel module's firmware update: lnm.hex read into its buffer, sent in
// blocks of four 52-byte sub-blocks, each block confirmed by the module.
// The caller owns the module's state: it goes to RESET on kFinished, and on
// kGaveUp posts the failure packet and waits for firmware. kContinue: the
// update goes on (a confirmed block, or a failed one sent again).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "comm/firmware/firmware_image_file.h"

namespace Comm {

inline constexpr int kLnmFirstBlock = 128, kLnmLastBlock = 1367, kLnmImageSize = 409600;
inline constexpr std::size_t kLnmUpdateDataBytes = 52;

class LnmFirmwareUpdate {
 public:
  enum class Outcome { kNone, kContinue, kFinished, kGaveUp };

  explicit LnmFirmwareUpdate(std::string path = "./firmware/lnm.hex");

  void load_image();                                    // version or zero; dis_update zeroes (logs)
  const std::array<uint8_t, 5>& image_version() const;  // major, minor, build, CRC lo, CRC hi
  bool update_needed(std::span<const uint8_t, 5> detected) const;
  bool start(const std::string& name, int64_t now_us);  // false: image unreadable (logged, version zeroed)
  // 1 with the 52 data bytes written, else 0; outcome kGaveUp after the 11th failure (time-out path).
  int get_update_data(const std::string& name, int64_t now_us, std::span<uint8_t, kLnmUpdateDataBytes> out,
                      Outcome& outcome);
  Outcome process_update(const std::string& name, std::span<const uint8_t> data);
  void stop();  // ends an update, frees the image

  int progress() const { return progress_; }
  int block() const { return block_; }
  int sub_block() const { return sub_block_; }
  bool waiting() const { return waiting_; }

 private:
  // One retry of the block from sub-block 0: kContinue, or kGaveUp at the
  // eleventh (logged, image freed).
  Outcome block_failed(const std::string& name);
  // The image read at start; empty when no update runs.
  std::span<const uint8_t> image() const;

  FirmwareImageFile file_;
  std::unique_ptr<uint8_t[]> image_;
  std::array<uint8_t, 5> version_{};
  int block_ = kLnmFirstBlock;
  int sub_block_ = 0;
  int retries_ = 0;
  int progress_ = 0;
  bool waiting_ = false;
  int64_t block_start_us_ = 0;
};

}  // namespace Comm
