// Reading a Lintrel module's configuration into DC_PACKET_TYPE_SV_CONFIG.
#include "comm/drivers/lnm_get_config.h"

#include <cstddef>

#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_lnm_config_packet.h"
#include "packets/packet_bytes.h"
#include "platform/clock.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int kIdle = 0;
constexpr int kRequestFirst = 1;
constexpr int kWaiting = 8;
constexpr int kLastBlock = 6;
constexpr int64_t kReadoutTimeoutUs = 5'000'000;
// Sixteen answer words, then the block number.
constexpr std::size_t kAnswerBlockByte = 32;
constexpr std::size_t kAnswerBytes = kAnswerBlockByte + 1;
constexpr int kThresholdOffset = 5000;

// The answer's 16-bit words.
uint16_t word(const ModuleRecord& answer, int n) { return answer.word16(static_cast<std::size_t>(n) * 2); }
float hundredths(const ModuleRecord& answer, int n) { return static_cast<float>(word(answer, n)) / 100.0f; }
float thousandths(const ModuleRecord& answer, int n) { return static_cast<float>(word(answer, n)) / 1000.0f; }

void store_drive_block(ThreadComm::LnmConfigDriveBlock& drive, const ModuleRecord& words) {
  drive.word0 = word(words, 0);
  drive.word1 = word(words, 1);
  drive.word2 = word(words, 2);
  drive.word3 = hundredths(words, 3);
  drive.word4 = hundredths(words, 4);
  drive.word5 = hundredths(words, 5);
}

void store_block4(ThreadComm::DcSvConfigPacket& packet, const ModuleRecord& words) {
  auto& values = packet.block4;
  values[0] = hundredths(words, 0);
  values[1] = hundredths(words, 1);
  values[2] = hundredths(words, 3);
  values[3] = hundredths(words, 2);
  values[4] = hundredths(words, 4);
  // A word of 0 gives no value rather than a division by zero.
  const uint16_t divisor = word(words, 5);
  values[5] = divisor == 0 ? 0.0f : 1.0f / static_cast<float>(divisor) / 10000.0f;
  values[6] = hundredths(words, 6);
  values[7] = hundredths(words, 7);
}

void store_block5(ThreadComm::DcSvConfigPacket& packet, const ModuleRecord& words) {
  auto& values = packet.block5;
  for (int n = 0; n < 16; ++n) values[n] = n >= 6 && n <= 8 ? thousandths(words, n) : hundredths(words, n);
}

}  // namespace

LnmGetConfig::LnmGetConfig(int lnm_index, DcPoster& poster, ClockSource& clock)
    : lnm_index_(lnm_index), poster_(poster), clock_(clock) {}

LnmGetConfig::~LnmGetConfig() = default;

void LnmGetConfig::start() {
  if (opt::d_lnm != 0) debug_printf(DLOG_TS "Starting LNM get config process\n", get_current_time_us());
  state_ = kRequestFirst;
  start_us_ = clock_.monotonic_us();
  packet_ = std::make_unique<ThreadComm::DcSvConfigPacket>();
  packet_->header = {ThreadComm::DC_PACKET_TYPE_SV_CONFIG, 0, start_us_};
  packet_->lnm_index = lnm_index_;
}

std::optional<uint8_t> LnmGetConfig::step() {
  if (state_ >= kRequestFirst && state_ < kWaiting) {
    const auto block = static_cast<uint8_t>(state_ - kRequestFirst);
    if (opt::d_lnm != 0) debug_printf(DLOG_TS "LnmGetConfig getting block %d\n", get_current_time_us(), block);
    state_ = kWaiting;
    return block;
  }
  if (state_ == kWaiting && clock_.monotonic_us() - start_us_ > kReadoutTimeoutUs) {
    debug_printf(DLOG_TS "Timeout waiting for LNM config data, starting over\n", get_current_time_us());
    start_us_ = clock_.monotonic_us();
    state_ = kRequestFirst;
  }
  return std::nullopt;
}

void LnmGetConfig::receive(std::span<const uint8_t> answer) {
  if (state_ != kWaiting) {
    debug_printf(DLOG_TS "warning, received LNM get config data when not expecting\n", get_current_time_us());
    return;
  }
  if (answer.size() < kAnswerBytes) {
    // Waits on; the time-out asks again.
    debug_printf(DLOG_TS "warning, LNM config answer of %d bytes is too short\n", get_current_time_us(),
                 static_cast<int>(answer.size()));
    return;
  }
  const ModuleRecord words(answer);
  const int block = answer[kAnswerBlockByte];
  switch (block) {
    case 0:
      packet_->serial_number = words.word32(0);
      if (opt::d_lnm != 0) {
        debug_printf(DLOG_TS "LNM serial number = 0x%x\n", get_current_time_us(), packet_->serial_number);
      }
      break;
    case 1:
    case 2:
    case 3:
      store_drive_block(packet_->drives[block - 1], words);
      break;
    case 4:
      store_block4(*packet_, words);
      break;
    case 5:
      store_block5(*packet_, words);
      break;
    case kLastBlock:
      packet_->accel_integral_threshold = static_cast<int16_t>(word(words, 0) - kThresholdOffset);
      poster_.post(packet_bytes(*packet_));
      packet_.reset();
      state_ = kIdle;
      return;
    default:
      state_ = kIdle;
      return;
  }
  state_ = block + kRequestFirst + 1;
}

void LnmGetConfig::idle() {
  state_ = kIdle;
  packet_.reset();
}

}  // namespace Comm
