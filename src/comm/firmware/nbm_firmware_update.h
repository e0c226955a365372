// The block bookkeeping of a Nimbrel module's firmware update, on the row
// bus (one 192-byte block a request) and through the gateway (a block in
// four 52-byte sub-blocks, then its answer).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Comm {

inline constexpr int kNbmFirstBlock = 16, kNbmLastBlock = 343, kNbmBlockPayload = 192, kNbmGatewaySubBlockBytes = 52;
// The bytes the module's image file is read into.
inline constexpr int kNbmImageCapacity = 131072;

// Block bookkeeping of a Nimbrel update on either path; the driver owns the
// record states, and on kGaveUp posts the failure packet and logs the
// record's name.
class NbmFirmwareUpdate {
 public:
  enum class Result { kNone, kNextBlock, kRetry, kFinished, kGaveUp };  // kNone: unknown answer code

  void start(int64_t now_us);  // block 16, errors 0, sub-block 0, not waiting
  // RS-485: command (id 12, blk lo, blk hi, 192, 0) and 194 data bytes (192 + CRC LE); false past block 343 (logs).
  bool block_request(std::span<const uint8_t> image, std::array<uint8_t, 5>& command, std::span<uint8_t, 194> data);
  // Gateway: 52 bytes of the next sub-block into out, or 0 when none is due; a 2 s answer
  // time-out counts an error and sets timeout_result (kRetry, or kGaveUp at the 11th), else kNone.
  // After a kRetry time-out the block is sent again from sub-block 0 at once. A sub-block past
  // the end of image counts an error too.
  int gateway_sub_block(std::span<const uint8_t> image, int64_t now_us, std::span<uint8_t, 52> out,
                        Result& timeout_result);
  // An answer's result byte (2 success, 3 failure, other unknown); name for the logs.
  Result answer(std::span<const uint8_t> data, const std::string& name);

  int block() const { return block_; }
  int errors() const { return errors_; }
  int progress() const { return progress_; }
  bool waiting() const { return waiting_; }

 private:
  // Counts a firmware error: kRetry, or kGaveUp from the eleventh (logged).
  Result firmware_error();

  int block_ = kNbmFirstBlock;
  int sub_block_ = 0;
  int errors_ = 0;
  int progress_ = 0;
  bool waiting_ = false;
  int64_t block_start_us_ = 0;
};

}  // namespace Comm
