// The daisy-chain addressing run: its requests, the answers and the result.
#include "comm/datasets/srm_daisy_chain.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "PlanterConfig.pb.h"
#include "comm/framing/incab_packet.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"

namespace Comm {

namespace {

// Addresses the SRMs of a daisy chain one after another. The caller polls daisy_get_request for
// the next packet to send and passes received packets to daisy_receive; both drive the same state
// machine. A run sends a reset, then asks for status; a new serial number is entered in the result
// table and sent its address, and the asking starts again. The run completes when the requests are
// used up, or when two modules answer before any has an address, which is posted as a short. State
// changes go through set_daisy_state, which finishes the run on kComplete.
constexpr int32_t kDaisyShortedEventCode = 6;
constexpr int kDaisyRequestsPerRun = 3;
constexpr std::size_t kDaisySerialBytes = 6;
constexpr int kDaisyLastRow = 53;

bool daisy_log_on() { return opt::d_srm || opt::d_detailed_log; }

// Writes a message of key with data into packet and returns its length; 0
// when packet cannot hold it.
std::size_t daisy_message(std::span<uint8_t> packet, uint32_t key, std::span<const uint8_t> data) {
  // The 2 bytes after the data stay 0 from the fill, which must run before the fields are written.
  // The size goes into one byte, so data may hold at most 255 bytes.
  const std::size_t length = kIncabHeaderLength + data.size() + 2;
  if (packet.size() < length) return 0;
  std::fill(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(length), uint8_t{0});
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet_length(packet);
}

SrmTableEntry daisy_serial(std::span<const uint8_t> data) {
  SrmTableEntry serial;
  // The caller must have checked for 6 bytes. 01 02 03 04 05 06 gives low 0x04030201 and high
  // 0x0605; data[3] is widened first because a byte of 0x80 or more shifted by 24 would reach the
  // sign bit of an int.
  serial.serial_low = static_cast<uint32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t{data[3]} << 24);
  serial.serial_high = static_cast<uint16_t>(data[4] | data[5] << 8);
  return serial;
}

void daisy_post_short(int32_t detail) { syslog_post_event(kDaisyShortedEventCode, detail, true, 1, "", nullptr); }

}  // namespace

const char* srm_daisy_state_name(SrmDaisyChain::State state) {
  switch (state) {
    case SrmDaisyChain::State::kUninitialized: return "STATE_UNINITIALIZED";
    case SrmDaisyChain::State::kWaitForConfig: return "STATE_WAIT_FOR_CONFIG";
    case SrmDaisyChain::State::kPrebootDelay: return "STATE_PREBOOT_DELAY";
    case SrmDaisyChain::State::kReboot: return "STATE_REBOOT";
    case SrmDaisyChain::State::kRequest: return "STATE_REQUEST";
    case SrmDaisyChain::State::kSetAddress: return "STATE_SET_ADDR";
    case SrmDaisyChain::State::kComplete: return "STATE_COMPLETE";
  }
  return "STATE_UNKNOWN";
}

// An empty poster is replaced by the one that posts to the event log, so poster_ can be called
// unchecked; sink_ may stay empty and is tested before use.
SrmDaisyChain::SrmDaisyChain(int64_t now_us, ShortPoster poster, TableSink sink)
    : poster_(poster ? std::move(poster) : ShortPoster(daisy_post_short)),
      sink_(std::move(sink)),
      request_timer_(kRequestPeriodUs, now_us) {
  restart();
}

SrmDaisyChain::~SrmDaisyChain() = default;

// An address one below the first means that none has been given yet. The configurations and the
// previous table are kept, so if both were received, the next daisy_get_request leaves
// kWaitForConfig by itself.
void SrmDaisyChain::restart() {
  set_daisy_state(State::kWaitForConfig);
  last_address_ = kFirstSrmAddress - 1;
  request_count_ = 0;
  candidate_seen_ = false;
  if (result_ != nullptr) result_->fill(SrmTableEntry{});
}

void SrmDaisyChain::start() {
  if (state_ == State::kWaitForConfig) set_daisy_state(State::kPrebootDelay);
}

void SrmDaisyChain::set_planter_config(const veltrin::config::PlanterConfig& config) {
  planter_config_ = std::make_unique<veltrin::config::PlanterConfig>(config);
  planter_config_received_ = true;
  if (periph_config_received_ && state_ == State::kWaitForConfig) set_daisy_state(State::kPrebootDelay);
}

void SrmDaisyChain::set_periph_config(const SrmDeviceTable& previous) {
  previous_ = previous;
  periph_config_received_ = true;
  if (planter_config_received_ && state_ == State::kWaitForConfig) set_daisy_state(State::kPrebootDelay);
}

// Only the pointer is kept, so the table must outlive its use here; with null no duplicates are
// detected and the sink is not called.
void SrmDaisyChain::set_result_table(SrmDeviceTable* table) { result_ = table; }

void SrmDaisyChain::set_daisy_state(State state) {
  if (daisy_log_on()) {
    debug_printf(DLOG_TS "SRM: daisy chain state transition: %s -> %s\n", get_current_time_us(),
                 srm_daisy_state_name(state_), srm_daisy_state_name(state));
  }
  state_ = state;
  if (state == State::kComplete) finish_run();
}

std::size_t SrmDaisyChain::daisy_get_request(std::span<uint8_t> packet, int64_t now_us) {
  if (state_ == State::kWaitForConfig && periph_config_received_ && planter_config_received_) {
    set_daisy_state(State::kPrebootDelay);
  }
  switch (state_) {
    case State::kPrebootDelay:
      // A deadline of 0 means no delay. Once it has passed, the same poll goes on to send the
      // reset.
      if (preboot_deadline_us_ != 0 && now_us < preboot_deadline_us_) return 0;
      preboot_deadline_us_ = 0;
      set_daisy_state(State::kReboot);
      [[fallthrough]];
    case State::kReboot: {
      const std::array<uint8_t, 1> data{1};
      const std::size_t length = daisy_message(packet, kResetAllControllersKey, data);
      if (length == 0) return 0;
      set_daisy_state(State::kRequest);
      request_timer_.set(now_us + kRequestPeriodUs);
      return length;
    }
    case State::kRequest: {
      if (!request_timer_.expired(now_us)) return 0;
      ++request_count_;
      // Three requests go out; when the timer next expires, the run is decided. Before the first
      // address, a lone candidate is taken only now, which gives a second module time to answer
      // and reveal a short. After that, running out of requests completes the run.
      if (request_count_ <= kDaisyRequestsPerRun) {
        const std::array<uint8_t, 1> data{1};
        return daisy_message(packet, kRequestDaisyStatusKey, data);
      }
      if (last_address_ < kFirstSrmAddress && candidate_seen_) {
        assign_candidate(now_us);
      } else {
        set_daisy_state(State::kComplete);
      }
      return 0;
    }
    case State::kSetAddress: {
      std::array<uint8_t, 8> data{};
      // The serial number fills bytes 0 to 5, lowest first, and the new address byte 6; byte 7
      // stays 0.
      for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(candidate_.serial_low >> (8 * i));
      data[4] = static_cast<uint8_t>(candidate_.serial_high);
      data[5] = static_cast<uint8_t>(candidate_.serial_high >> 8);
      data[6] = static_cast<uint8_t>(last_address_);
      const std::size_t length = daisy_message(packet, kSrmSetAddressKey, data);
      if (length == 0) return 0;
      set_j1939_destination(packet, static_cast<uint8_t>(answering_address_));
      set_daisy_state(State::kRequest);
      return length;
    }
    default: return 0;
  }
}

bool SrmDaisyChain::daisy_receive(std::span<const uint8_t> packet, int64_t now_us) {
  if (!holds_incab_data(packet) || can_key(incab_id(packet)) != kSrmDaisyStatusKey) return false;
  const std::span<const uint8_t> data = incab_data(packet);
  if (data.size() < kDaisySerialBytes) return false;
  answering_address_ = incab_src_addr(incab_id(packet));
  // Outside kRequest a status is still consumed, but its serial number is ignored.
  if (state_ == State::kRequest) handle_status(daisy_serial(data), now_us);
  return true;
}

void SrmDaisyChain::handle_status(const SrmTableEntry& serial, int64_t now_us) {
  const bool addressed_any = last_address_ >= kFirstSrmAddress;
  // The module just addressed answers again, so it is sent the same address once more.
  // request_count_ is not reset, so even if it keeps answering, the run completes after three
  // requests.
  if (addressed_any && serial.same_serial(candidate_)) {
    set_daisy_state(State::kSetAddress);
    request_timer_.set(now_us);
    return;
  }
  if (last_address_ - kFirstSrmAddress >= kSrmTableEntries) return;
  if (!addressed_any) {
    if (!candidate_seen_ || serial.same_serial(candidate_)) {
      candidate_ = serial;
      candidate_seen_ = true;
    } else {
      report_short(serial);
    }
    return;
  }
  if (in_result(serial)) {
    debug_printf(DLOG_TS
                 "SRM: WARNING: The daisy chain procedure detected a duplicate serial number. Restarting the "
                 "procedure from the beginning.\n",
                 get_current_time_us());
    restart();
    return;
  }
  candidate_ = serial;
  assign_candidate(now_us);
}

bool SrmDaisyChain::in_result(const SrmTableEntry& serial) const {
  if (result_ == nullptr) return false;
  return std::any_of(result_->begin(), result_->end(),
                     [&](const SrmTableEntry& entry) { return entry.present() && entry.same_serial(serial); });
}

void SrmDaisyChain::assign_candidate(int64_t now_us) {
  if (result_ != nullptr) {
    const auto free =
        std::find_if(result_->begin(), result_->end(), [](const SrmTableEntry& entry) { return !entry.present(); });
    if (free != result_->end()) {
      *free = candidate_;
      free->flags = kSrmEntryPresent | kSrmEntryFound;
    }
  }
  // The first module gets kFirstSrmAddress, as the count starts one below it; each new address
  // brings a full set of three requests again.
  ++last_address_;
  request_count_ = 0;
  if (daisy_log_on()) {
    debug_printf(DLOG_TS "SRM: detected new SRM %.04X%.04X, assigning address %.02X\n", get_current_time_us(),
                 unsigned{candidate_.serial_high}, unsigned{candidate_.serial_low}, unsigned(last_address_));
  }
  set_daisy_state(State::kSetAddress);
  request_timer_.set(now_us);
}

void SrmDaisyChain::report_short(const SrmTableEntry& other) {
  // Entry 0 is searched too, so that a short at the head of the chain can
  // name the first module.
  int index = -1;
  for (int i = 0; i < kSrmTableEntries; ++i) {
    const SrmTableEntry& entry = previous_[static_cast<std::size_t>(i)];
    if (entry.present() && (entry.same_serial(candidate_) || entry.same_serial(other))) {
      index = i;
      break;
    }
  }
  debug_printf(DLOG_TS
               "SRM: detected two SRMs responding to the initial request: %.04X%.04X and %.04X%.04X, at index %d\n",
               get_current_time_us(), unsigned{candidate_.serial_high}, unsigned{candidate_.serial_low},
               unsigned{other.serial_high}, unsigned{other.serial_low}, index);
  poster_(short_detail(index));
  set_daisy_state(State::kComplete);
  if (result_ == nullptr) return;
  // Runs after the state change, because finish_run has merged previous_ into the table by then,
  // and whatever entries the merge leaves present are marked.
  for (SrmTableEntry& entry : *result_) {
    if (entry.present()) entry.flags |= kSrmEntryFound;
  }
}

int32_t SrmDaisyChain::short_detail(int index) const {
  // Index -1, for no match, gives 0xFF in the low byte; index 2 with row 5 gives 0x0502, ORed with
  // the flags.
  uint32_t detail = (static_cast<uint32_t>(index) & 0xFFu) | uint32_t{kShortDetailShorted};
  if (planter_config_ == nullptr) return static_cast<int32_t>(detail);
  ThreadComm::ModuleRowMap map;
  ThreadComm::row_module_map_update(map, *planter_config_);
  if (map.first_module && index == 0) detail |= static_cast<uint32_t>(kShortDetailFirstModule);
  const std::optional<int> row = ThreadComm::module_to_row(map, index);
  if (row && *row >= 0 && *row <= kDaisyLastRow) {
    detail |= static_cast<uint32_t>(*row) << 8 | uint32_t{kShortDetailHasRow};
  }
  const auto drive = planter_config_->planter().drive_system();
  if (drive == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT ||
      drive == veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM) {
    detail |= uint32_t{kShortDetailTwoTankDrive};
  }
  return static_cast<int32_t>(detail);
}

// Runs inside set_daisy_state, so the sink is called during daisy_get_request or daisy_receive,
// and it gets the table after the merge with previous_.
void SrmDaisyChain::finish_run() {
  if (result_ == nullptr) return;
  merge_srm_device_table(*result_, previous_);
  if (sink_) sink_(*result_);
  if (candidate_seen_) (*result_)[0].flags |= kSrmEntryFound;
}

}  // namespace Comm
