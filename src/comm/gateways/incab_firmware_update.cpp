// The in-cab module's block-by-block firmware update.
#include "comm/gateways/incab_firmware_update.h"

#include "comm/firmware/block_packer.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {

// Needed before each further update, because a finished or abandoned one leaves the block number
// and failure count where they stopped.
void InCabFirmwareUpdate::start() {
  block_ = kFirstBlock;
  sub_block_ = 0;
  errors_ = 0;
  waiting_ = false;
  block_sent_us_ = 0;
  progress_ = 0;
}

InCabUpdateOutcome InCabFirmwareUpdate::next_packet(int64_t now_us, std::span<const uint8_t> image,
                                                    std::span<uint8_t> data) {
  if (waiting_) {
    if (now_us - block_sent_us_ <= kAnswerTimeoutUs) return InCabUpdateOutcome::kNothing;
    debug_printf(DLOG_TS "InCab: Timeout programming block %i\n", get_current_time_us(), block_);
    // Below the limit, fail has already cleared the wait and gone back to sub-block 0, so this
    // same call goes on to send the block again.
    if (fail()) return InCabUpdateOutcome::kAbandoned;
  }
  // The timeout runs from the first of the four packets, so the time taken to send the other three
  // is part of the 2 s.
  if (sub_block_ == 0) block_sent_us_ = now_us;
  if (opt::d_incab != 0 || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS "InCab _get_update_data, block = %i, sublock =%i\n", get_current_time_us(), block_,
                 sub_block_);
  }
  if (block_ > kLastBlock) {
    debug_printf(DLOG_TS "Error, _get_update_data attempted to go beyond last block\n", get_current_time_us());
    return InCabUpdateOutcome::kNothing;
  }
  // A block that cannot be packed counts as a failure without any wait, so repeated calls reach
  // the limit quickly instead of taking 2 s each.
  if (!pack_firmware_sub_block(image, block_, sub_block_, data)) {
    debug_printf(DLOG_TS "InCab: no image data for block %i\n", get_current_time_us(), block_);
    return fail() ? InCabUpdateOutcome::kAbandoned : InCabUpdateOutcome::kNothing;
  }
  // After the fourth packet nothing more goes out until answer or the timeout clears waiting_.
  if (++sub_block_ == kFirmwareSubBlocks) {
    sub_block_ = 0;
    waiting_ = true;
  }
  return InCabUpdateOutcome::kPacket;
}

InCabUpdateOutcome InCabFirmwareUpdate::answer(std::span<const uint8_t> data) {
  if (data.size() <= 3) {
    debug_printf(DLOG_TS "Did not receive enough data in InCabDataFwUpdateResponse\n", get_current_time_us());
    return InCabUpdateOutcome::kNothing;
  }
  if (!waiting_) {
    debug_printf(DLOG_TS "_process_update got a response when not expected\n", get_current_time_us());
    return InCabUpdateOutcome::kNothing;
  }
  // Low byte first: 0x00 0x80 0x01 gives 0x018000.
  const uint32_t address = data[0] | (uint32_t{data[1]} << 8) | (uint32_t{data[2]} << 16);
  const uint32_t expected = firmware_block_word_address(block_);
  if (address != expected) {
    debug_printf(DLOG_TS "_process_update: received address 0x%x, expected address 0x%x\n", get_current_time_us(),
                 address, expected);
    return fail() ? InCabUpdateOutcome::kAbandoned : InCabUpdateOutcome::kNothing;
  }
  if (data[3] != 1) {
    debug_printf(DLOG_TS "Incab failed update fw block %i\n", get_current_time_us(), block_);
    return fail() ? InCabUpdateOutcome::kAbandoned : InCabUpdateOutcome::kNothing;
  }
  InCabUpdateOutcome outcome = InCabUpdateOutcome::kNothing;
  if (block_ < kLastBlock) {
    // Clearing the count on each confirmed block makes the limit apply to failures in a row, not
    // to the whole update.
    errors_ = 0;
    ++block_;
  } else {
    debug_printf(DLOG_TS "InCab fw update success!!\n", get_current_time_us());
    // block_ stays on the last block, so the caller must stop asking for packets; InCab does so by
    // leaving UPDATE.
    outcome = InCabUpdateOutcome::kFinished;
  }
  waiting_ = false;
  // Integer percent over a span of 623: at block 376 it is 312 * 100 / 623 = 50.
  progress_ = (block_ - kFirstBlock) * 100 / (kLastBlock - kFirstBlock);
  return outcome;
}

bool InCabFirmwareUpdate::fail() {
  ++errors_;
  waiting_ = false;
  sub_block_ = 0;
  // The tenth failure still allows another try; the eleventh returns true.
  if (errors_ <= kMaxFailures) return false;
  debug_printf(DLOG_TS "Error updating InCab fw, stopping update process\n", get_current_time_us());
  return true;
}

}  // namespace Comm
