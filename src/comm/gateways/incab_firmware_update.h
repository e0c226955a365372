// The in-cab module's own firmware update: the image goes out block by
// block (64 to 687), each as four update packets of 48 image bytes, and
// the module confirms each block by its word address. A wrong address, a
// negative result or 2 s without an answer counts one failure and sends
// the block again; a confirmed block clears the count, and the eleventh
// failure in a row abandons the update. The driver owns the state and
// acts on the outcome each call reports.
#pragma once

#include <cstdint>
#include <span>

namespace Comm {

enum class InCabUpdateOutcome {
  kNothing,    // nothing to send or nothing changed
  kPacket,     // an update packet's data was written
  kFinished,   // the last block was confirmed
  kAbandoned,  // too many failures in a row
};

class InCabFirmwareUpdate {
 public:
  static constexpr int kFirstBlock = 64;
  static constexpr int kLastBlock = 687;
  static constexpr int kMaxFailures = 10;
  static constexpr int64_t kAnswerTimeoutUs = 2'000'000;

  // Block 64, sub-block 0, not waiting, no failures, progress 0.
  void start();
  // Writes the data of the next update packet (52 bytes) from image into
  // data; kNothing while the block waits for its answer.
  InCabUpdateOutcome next_packet(int64_t now_us, std::span<const uint8_t> image, std::span<uint8_t> data);
  // The module's answer to a block: word address (24 bits) and result.
  InCabUpdateOutcome answer(std::span<const uint8_t> data);

  int block() const { return block_; }
  // Percent of the blocks confirmed.
  int progress() const { return progress_; }

 private:
  // Counts one failure and stops waiting; true when the update is abandoned.
  bool fail();

  int block_ = kFirstBlock;
  int sub_block_ = 0;
  int errors_ = 0;
  bool waiting_ = false;
  int64_t block_sent_us_ = 0;
  int progress_ = 0;
};

}  // namespace Comm
