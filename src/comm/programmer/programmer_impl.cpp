// The state machine of one module type's programmer.
#include "comm/programmer/programmer_impl.h"

#include <algorithm>
#include <utility>

#include "comm/programmer/programming_lock.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr int64_t kSecondUs = 1'000'000;
constexpr int64_t kWaitForStartPeriodUs = 3 * kSecondUs;
constexpr int64_t kBeginErasePeriodUs = 20 * kSecondUs;
constexpr int64_t kResetPeriodUs = 2 * kSecondUs;
// The erasing counts as this many bytes of progress, spread over its time.
constexpr int32_t kEraseProgressBytes = 9600;
constexpr int64_t kEraseProgressSpanUs = 12 * kSecondUs;
// A step advances at this firing of its timer whatever the acknowledgements.
constexpr int kStepFirings = 4;

constexpr int kBroadcastAddress = 0xFF;
constexpr int kEraseNumber = 0xE1;
constexpr int kProgramNumber = 0xE2;
constexpr int kStopNumber = 0xE3;
constexpr int kResetNumber = 0xBE;
constexpr int kLocalBusEraseNumber = 0xB6;
constexpr int kLocalBusProgramNumber = 0xB8;
constexpr int kLocalBusStopNumber = 0xB9;
constexpr int kLocalBusResetNumber = 0xB3;

constexpr std::size_t kBootloaderBlockHeader = 4;
constexpr std::size_t kBootloaderBlockBytes = 32;
constexpr std::size_t kLocalBusBlockHeader = 5;
constexpr std::size_t kLocalBusBlockBytes = 48;

constexpr std::array<const char*, 10> kStateNames = {
    "STATE_WAIT_FOR_LOCK", "STATE_WAIT_FOR_START", "STATE_OPEN_FIRMWARE", "STATE_BEGIN_ERASE", "STATE_ERASE",
    "STATE_NEXT_BLOCK",    "STATE_PROGRAM",        "STATE_STOP",          "STATE_RESET",       "STATE_COMPLETED"};

bool programmer_log_on() { return opt::d_firmware_programmer != 0 || opt::d_detailed_log != 0; }

// The next whole-period step of deadline after now.
int64_t next_deadline(int64_t deadline_us, int64_t period_us, int64_t now_us) {
  if (period_us <= 0) return now_us + 1;
  return deadline_us + ((now_us - deadline_us) / period_us + 1) * period_us;
}

}  // namespace

const char* FirmwareProgrammerImpl::state_name(int32_t state) {
  if (state < 0 || state >= static_cast<int32_t>(kStateNames.size())) return "STATE_UNKNOWN";
  return kStateNames[static_cast<std::size_t>(state)];
}

bool FirmwareProgrammerImpl::StepTimer::fired(int64_t now_us) {
  if (now_us < deadline_us) return false;
  deadline_us = next_deadline(deadline_us, period_us, now_us);
  return true;
}

FirmwareProgrammerImpl::FirmwareProgrammerImpl(bool local_bus, int device_type, std::shared_ptr<Firmware> image)
    : image_(std::move(image)), local_bus_(local_bus), device_type_(device_type) {
  if (image_) {
    version_ = image_->version();
    image_size_ = image_->size();
    image_usable_ = image_size_ > 0 && !version_.is_zero();
  }
}

FirmwareProgrammerImpl::~FirmwareProgrammerImpl() {
  if (holds_lock_) release_programming_lock(this);
}

void FirmwareProgrammerImpl::start_step_timer(int32_t state, int64_t now_us) {
  step_timer_.deadline_us = now_us;
  switch (state) {
    case STATE_WAIT_FOR_START:
      step_timer_.period_us = kWaitForStartPeriodUs;
      step_timer_.deadline_us = now_us + kWaitForStartPeriodUs;
      break;
    case STATE_BEGIN_ERASE:
      step_timer_.period_us = kBeginErasePeriodUs;
      keep_alive_deadline_us_ = now_us + kSecondUs;
      break;
    case STATE_PROGRAM:
      step_timer_.period_us = program_timeout_us_;
      break;
    case STATE_RESET:
      step_timer_.period_us = kResetPeriodUs;
      break;
    default:
      step_timer_.period_us = kSecondUs;
      break;
  }
}

void FirmwareProgrammerImpl::set_state(int32_t state, int64_t now_us) {
  if (state == state_) return;
  if (state == STATE_ERASE) {
    // Erasing goes on under the timer and acknowledgements of its start.
    erase_start_us_ = now_us;
  } else {
    start_step_timer(state, now_us);
    for (auto& [address, device] : devices_) device.acked = false;
    send_count_ = 0;
  }
  if (programmer_log_on()) {
    debug_printf(DLOG_TS "FirmwareProgrammer: %p: State transition: %s -> %s\n", get_current_time_us(),
                 static_cast<const void*>(this), state_name(state_), state_name(state));
  }
  state_ = state;
  if (state == STATE_OPEN_FIRMWARE) programming_start_us_ = now_us;
  if (state == STATE_COMPLETED) enter_completed(now_us);
}

void FirmwareProgrammerImpl::enter_completed(int64_t now_us) {
  reader_.reset();
  bytes_done_ = 0;
  devices_.clear();
  if (holds_lock_) {
    release_programming_lock(this);
    holds_lock_ = false;
  }
  debug_printf(DLOG_TS "FirmwareProgrammer: Firmware programming finished in %lf seconds\n", get_current_time_us(),
               static_cast<double>(now_us - programming_start_us_) / 1'000'000.0);
}

void FirmwareProgrammerImpl::restart(int64_t now_us) {
  if (state_ == STATE_COMPLETED) set_state(STATE_WAIT_FOR_LOCK, now_us);
}

void FirmwareProgrammerImpl::advance(int64_t now_us) {
  switch (state_) {
    case STATE_WAIT_FOR_LOCK:
      set_state(STATE_WAIT_FOR_START, now_us);
      break;
    case STATE_WAIT_FOR_START:
      set_state(STATE_OPEN_FIRMWARE, now_us);
      break;
    case STATE_OPEN_FIRMWARE:
      set_state(STATE_BEGIN_ERASE, now_us);
      break;
    case STATE_BEGIN_ERASE:
    case STATE_ERASE:
      bytes_done_ = kEraseProgressBytes;
      set_state(mark_unresponsive() ? STATE_NEXT_BLOCK : STATE_RESET, now_us);
      break;
    case STATE_NEXT_BLOCK:
      set_state(STATE_PROGRAM, now_us);
      break;
    case STATE_PROGRAM:
      mark_unresponsive();
      set_state(STATE_NEXT_BLOCK, now_us);
      break;
    case STATE_STOP:
      set_state(STATE_RESET, now_us);
      break;
    case STATE_RESET:
      set_state(STATE_COMPLETED, now_us);
      break;
    default:
      break;
  }
}

bool FirmwareProgrammerImpl::mark_unresponsive() {
  bool any_acked = false;
  for (auto& [address, device] : devices_) {
    if (device.acked) {
      any_acked = true;
    } else {
      device.unresponsive = true;
    }
  }
  return any_acked;
}

bool FirmwareProgrammerImpl::device_acked(int address) {
  const auto found = devices_.find(address);
  if (found == devices_.end()) return false;
  found->second.acked = true;
  return std::ranges::all_of(devices_, [this](const auto& entry) {
    const FirmwareDevice& device = entry.second;
    return device.acked || (state_ == STATE_PROGRAM && device.unresponsive);
  });
}

uint32_t FirmwareProgrammerImpl::expected_response() const {
  switch (state_) {
    case STATE_BEGIN_ERASE:
    case STATE_ERASE:
      return local_bus_ ? kPgnLocalBusErase : kPgnBootloaderErase;
    case STATE_PROGRAM:
      return local_bus_ ? kPgnLocalBusProgram : kPgnBootloaderProgram;
    case STATE_STOP:
      return local_bus_ ? kPgnLocalBusStop : kPgnBootloaderStop;
    default:
      return 0;
  }
}

void FirmwareProgrammerImpl::process_response(int address, uint32_t pgn, int status, int64_t now_us) {
  const uint32_t expected = expected_response();
  if (expected == 0 || pgn != expected) return;
  if (status == kResponseInProgress) {
    if (state_ == STATE_BEGIN_ERASE) set_state(STATE_ERASE, now_us);
    return;
  }
  if (status == kResponseDone && device_acked(address)) advance(now_us);
}

void FirmwareProgrammerImpl::add_device(int address, const FirmwareDevice& entry) {
  if (!is_idle()) {
    debug_printf(DLOG_TS "FirmwareProgrammer: ERROR: Changing device list mid-programming\n", get_current_time_us());
    return;
  }
  devices_[address] = entry;
}

bool FirmwareProgrammerImpl::is_idle() const {
  return state_ == STATE_WAIT_FOR_LOCK || state_ == STATE_WAIT_FOR_START ||
         (state_ == STATE_COMPLETED && send_queue_.empty());
}

int FirmwareProgrammerImpl::progress() const {
  const int64_t total = int64_t{image_size_} + kEraseProgressBytes;
  if (opt::d_firmware_programmer != 0 && opt::d_srm_detailed != 0) {
    debug_printf(DLOG_TS "FirmwareProgrammer: Read %u of %u bytes\n", get_current_time_us(),
                 static_cast<uint32_t>(bytes_done_), static_cast<uint32_t>(total));
  }
  if (total <= 0) return 0;
  return static_cast<int>(int64_t{bytes_done_} * 100 / total);
}

void FirmwareProgrammerImpl::queue_message(int number, int destination, std::span<const uint8_t> data) {
  Packet& packet = send_queue_.emplace_back();
  packet[1] = static_cast<uint8_t>(data.size());
  set_incab_id(packet, (static_cast<uint32_t>(number) << 8) | static_cast<uint32_t>(destination));
  std::ranges::copy(data, packet.begin() + kIncabHeaderLength);
}

void FirmwareProgrammerImpl::send_state_messages(int64_t now_us) {
  if (state_ == STATE_PROGRAM) {
    send_queue_.push_back(block_packet_);
    return;
  }
  const auto type = static_cast<uint8_t>(device_type_);
  const auto crc = version_.crc;
  for (const auto& [address, device] : devices_) {
    if (device.acked) continue;
    switch (state_) {
      case STATE_BEGIN_ERASE:
      case STATE_ERASE:
        if (local_bus_) {
          queue_message(kLocalBusEraseNumber, address, std::array{type});
        } else {
          std::array<uint8_t, 8> serial{};
          for (std::size_t i = 0; i < 6; ++i) serial[i] = static_cast<uint8_t>(device.serial >> (8 * i));
          queue_message(kEraseNumber, address, serial);
        }
        break;
      case STATE_STOP:
        if (local_bus_) {
          queue_message(kLocalBusStopNumber, address,
                        std::array{static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8), type});
        } else {
          queue_message(kStopNumber, address,
                        std::array{static_cast<uint8_t>(crc & 0xFF), static_cast<uint8_t>(crc >> 8)});
        }
        break;
      case STATE_RESET:
        if (local_bus_) {
          queue_message(kLocalBusResetNumber, address, std::array{type});
        } else {
          queue_message(kResetNumber, address, std::array{uint8_t{1}});
        }
        break;
      default:
        return;
    }
  }
  // The local bus awaits no answer to its resets.
  if (state_ == STATE_RESET && local_bus_) complete(now_us);
}

void FirmwareProgrammerImpl::open_firmware(int64_t now_us) {
  reader_.reset();
  bytes_done_ = 0;
  if (image_usable_) reader_ = image_->create_reader();
  if (!reader_) {
    // Nothing to write: stop before anything is erased.
    complete(now_us);
    return;
  }
  advance(now_us);
}

void FirmwareProgrammerImpl::read_next_block(int64_t now_us) {
  block_packet_.fill(0);
  const std::size_t header = local_bus_ ? kLocalBusBlockHeader : kBootloaderBlockHeader;
  const std::size_t most = local_bus_ ? kLocalBusBlockBytes : kBootloaderBlockBytes;
  set_incab_id(block_packet_, (static_cast<uint32_t>(local_bus_ ? kLocalBusProgramNumber : kProgramNumber) << 8) |
                                  static_cast<uint32_t>(kBroadcastAddress));
  uint8_t* const data = block_packet_.data() + kIncabHeaderLength;
  if (local_bus_) data[4] = static_cast<uint8_t>(device_type_);
  uint32_t address = 0;
  const int count = reader_ ? reader_->read(std::span(data + header, most), address) : 0;
  if (count <= 0) {
    set_state(STATE_STOP, now_us);
    block_address_ = 0;
    return;
  }
  const std::size_t taken = std::min(static_cast<std::size_t>(count), most);
  for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(address >> (8 * i));
  block_packet_[1] = static_cast<uint8_t>(header + taken);
  bytes_done_ += static_cast<int32_t>(taken);
  block_address_ = address;
  advance(now_us);
}

void FirmwareProgrammerImpl::send_erase_keep_alive(int64_t now_us) {
  if (now_us < keep_alive_deadline_us_) return;
  keep_alive_deadline_us_ = next_deadline(keep_alive_deadline_us_, kSecondUs, now_us);
  std::array<uint8_t, 8> all_ones{};
  all_ones.fill(0xFF);
  queue_message(kEraseNumber, kBroadcastAddress, all_ones);
}

int FirmwareProgrammerImpl::tick(std::span<uint8_t> packet, int64_t now_us) {
  if (state_ == STATE_WAIT_FOR_LOCK) {
    if (firmware_programming_active() || !take_programming_lock(this)) return 0;
    holds_lock_ = true;
    advance(now_us);
  }
  if (state_ == STATE_WAIT_FOR_START) {
    if (!step_timer_.fired(now_us)) return 0;
    debug_printf(DLOG_TS "FirmwareProgrammer: Starting programming for %d devices of type %02x\n",
                 get_current_time_us(), static_cast<int>(devices_.size()), device_type_);
    advance(now_us);
  }
  if (state_ == STATE_OPEN_FIRMWARE) open_firmware(now_us);
  if (state_ == STATE_ERASE) {
    bytes_done_ = static_cast<int32_t>(
        std::min<int64_t>((now_us - erase_start_us_) * kEraseProgressBytes / kEraseProgressSpanUs, kEraseProgressBytes));
  }
  if (state_ == STATE_BEGIN_ERASE || state_ == STATE_ERASE) send_erase_keep_alive(now_us);
  if (state_ == STATE_NEXT_BLOCK) read_next_block(now_us);
  if (state_ != STATE_COMPLETED && step_timer_.fired(now_us)) {
    if (send_count_ > 0 && opt::d_firmware_programmer_retry != 0) {
      debug_printf(DLOG_TS "FirmwareProgrammer: %p: program block %.08x retry %i\n", get_current_time_us(),
                   static_cast<const void*>(this), block_address_, send_count_);
    }
    ++send_count_;
    if (send_count_ >= kStepFirings) {
      const int32_t before = state_;
      advance(now_us);
      // The messages sent now are the new step's first firing.
      if (state_ != before && step_timer_.fired(now_us)) ++send_count_;
    }
    send_state_messages(now_us);
  }
  if (send_queue_.empty()) return 0;
  const Packet& next = send_queue_.front();
  const std::size_t length = packet_length(next);
  if (packet.size() < length) return 0;
  std::copy_n(next.begin(), length, packet.begin());
  send_queue_.pop_front();
  return static_cast<int>(length);
}

}  // namespace Comm
