// The meter test-stand link: its record, start-up, reset and states, the
// request of each slot, the bus's give-ups, the statistics bits and the
// operator's commands.
#include "comm/drivers/cx_link.h"

#include "comm/drivers/cx_stand.h"
#include "comm/periph/command_slots.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_registry.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_cx_packets.h"

namespace Comm {
namespace {

constexpr int kCxAddress = 4;
constexpr int kCxChannel = 1;
constexpr std::array<int, 8> kCxSlots = {0, 3, 6, 9, 12, 15, 18, 21};
// Four give-ups in a row reset the link.
constexpr int kCxGiveUpsBeforeReset = 3;
constexpr int kCxLastCommandId = CX_CMD_SET_REAL_TIME_CLOCK;

bool cx_log_on() { return opt::d_cxultra != 0 || opt::d_detailed_log != 0; }

template <typename Command>
const Command* cx_command_as(const ThreadComm::CommInPacket& packet) {
  return dynamic_cast<const Command*>(&packet);
}

template <int32_t Sub>
std::optional<CxCommand> parameters_command(const ThreadComm::CommInPacket& packet, uint8_t id) {
  const auto* command = cx_command_as<ThreadComm::comm_in_cx_parameters_cmd<Sub>>(packet);
  if (command == nullptr) return std::nullopt;
  const auto& p = command->parameters;
  return CxCommand{id, p[0], p[1], p[2], p[3]};
}

// The controller command a test-stand command asks for, if any.
std::optional<CxCommand> controller_command(const ThreadComm::CommInPacket& packet, int sub) {
  using namespace ThreadComm;
  switch (sub) {
    case COMM_IN_CX_METER_MOTOR_COMMANDS:
      return parameters_command<COMM_IN_CX_METER_MOTOR_COMMANDS>(packet, CX_CMD_METER_MOTOR_COMMANDS);
    case COMM_IN_CX_VACUUM_MOTOR_COMMANDS:
      return parameters_command<COMM_IN_CX_VACUUM_MOTOR_COMMANDS>(packet, CX_CMD_VACUUM_MOTOR_COMMANDS);
    case COMM_IN_CX_TEST_COMMANDS:
      return parameters_command<COMM_IN_CX_TEST_COMMANDS>(packet, CX_CMD_TEST_COMMANDS);
    case COMM_IN_CX_SET_REAL_TIME_CLOCK:
      if (const auto* clock = cx_command_as<comm_in_cx_set_real_time_clock_cmd>(packet)) {
        const uint32_t word = clock->rtc_word;
        return CxCommand{CX_CMD_SET_REAL_TIME_CLOCK, static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                         static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
      }
      return std::nullopt;
    case COMM_IN_CX_SET_MP_THRESHOLDS:
      if (const auto* thresholds = cx_command_as<comm_in_cx_set_mp_thresholds_cmd>(packet)) {
        const auto& t = thresholds->thresholds;
        return CxCommand{TK_CMD_SET_MP_THRESHOLDS, static_cast<uint8_t>(t[0]), static_cast<uint8_t>(t[1]),
                         static_cast<uint8_t>(t[2]), 0};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

int cx_status_code(int state) {
  switch (state) {
    case CX_STATE_UPDATE:
      return PERIPH_STATS_STATE_UPDATE;
    case CX_STATE_RUNNING:
      return PERIPH_STATS_STATE_RUNNING;
    default:
      return PERIPH_STATS_STATE_RESET;
  }
}

}  // namespace

const char* cx_state_name(int state) {
  switch (state) {
    case CX_STATE_RESET:
      return "CX_STATE_RESET";
    case CX_STATE_UPDATE:
      return "CX_STATE_UPDATE";
    case CX_STATE_RUNNING:
      return "CX_STATE_RUNNING";
    default:
      return "<Bad>";
  }
}

CxLink::CxLink(Services services)
    : s_(std::move(services)), periph_(*this, "CX Ultra Controller", kCxAddress, PERIPH_TYPE_CXULTRA, 0) {}

bool CxLink::cx_init(Rs485Registry& registry) {
  registry.add_rs485_periph(periph_, kCxChannel, kCxSlots);
  if (!queue_) {
    queue_.emplace();
    update_.load_image();
    debug_printf(DLOG_TS "cxultra modules initialized\n\n", log_time());
  }
  cx_reset();
  return true;
}

void CxLink::cx_reset() {
  periph_.frame_length_ms = opt::init_frame_len_ms;
  periph_.active = true;
  periph_.awaiting_response = false;
  periph_.partial_len = 0;
  error_run_ = 0;
  reset_expected_ = true;
  cx_set_state(CX_STATE_RESET);
}

void CxLink::cx_set_state(int state) {
  if (state == periph_.state) return;
  if (cx_log_on()) {
    debug_printf(DLOG_TS "%s CX state transistion: %s -> %s\n", log_time(), periph_.name.c_str(),
                 cx_state_name(periph_.state), cx_state_name(state));
  }
  periph_.state = state;
  if (state == CX_STATE_RUNNING && s_.ready) s_.ready();
}

bool CxLink::get_request(rs485_periph& /*periph*/) {
  switch (periph_.state) {
    case CX_STATE_RESET:
      tk_add_command(periph_, CxCommand{PERIPH_CMD_RESET, 0, 0, 0, 0});
      break;
    case CX_STATE_UPDATE:
      firmware_request();
      break;
    case CX_STATE_RUNNING:
      tk_add_command(periph_, CxCommand{CX_CMD_GET_CX_DATA, 0, 0, 0, 0});
      queued_requests();
      break;
    default:
      break;
  }
  return true;
}

void CxLink::firmware_request() {
  CxCommand command{};
  const std::span<uint8_t, kRowBusFirmwareData> data(periph_.request.data() + kRs485RequestHeaderSize,
                                                     kRowBusFirmwareData);
  if (!update_.block_request(command, data)) return;
  tk_add_command(periph_, command);
  periph_.request_data_len = static_cast<int>(kRowBusFirmwareData);
}

void CxLink::queued_requests() {
  if (!queue_) return;
  while (!tk_command_slots_full(periph_) && !queue_->empty()) {
    const CxCommand command = queue_->front();
    queue_->pop_front();
    if (command[0] > kCxLastCommandId) {
      debug_printf(DLOG_TS "CX: WARNING, command from low_priority_command_queue out of range %i\n", log_time(),
                   command[0]);
      continue;
    }
    if (tk_add_command(periph_, command) != 0) {
      queue_->push_back(command);
      return;
    }
    if (cx_log_on()) debug_printf(DLOG_TS "Low priority command %i sent\n", log_time(), command[0]);
  }
}

void CxLink::on_error(rs485_periph& /*periph*/, int reason) {
  if (reason != RS485_ERROR_TIMEOUT) return;
  ++error_run_;
  periph_.active = true;
  if (error_run_ <= kCxGiveUpsBeforeReset) return;
  if (periph_.state != CX_STATE_RESET) ++unexpected_resets_;
  cx_reset();
}

void CxLink::fill_status(rs485_periph& /*periph*/, std::span<uint8_t> record) {
  if (record.size() < kBasicPeriphRecordSize) return;
  record[1] = static_cast<uint8_t>(record[1] & ~0x07);
  record[3] = static_cast<uint8_t>((record[3] & ~0x07) | cx_status_code(periph_.state));
  record[4] = static_cast<uint8_t>(unexpected_resets_ & 0xFF);
  record[0] = static_cast<uint8_t>((record[0] & 0x01) | ((update_.progress() & 0x7F) << 1));
}

int CxLink::sim_read(rs485_periph& /*periph*/, std::span<uint8_t> buffer) {
  return simulated_ != nullptr ? simulated_->take_response(buffer) : 0;
}

void CxLink::sim_write(rs485_periph& /*periph*/, std::span<const uint8_t> frame) {
  if (simulated_ != nullptr) simulated_->take_request(frame);
}

void CxLink::cx_process_command(const ThreadComm::CommInPacket& command) {
  const int sub = ThreadComm::comm_in_word0(command);
  if (cx_log_on()) debug_printf(DLOG_TS "CX: Received command %i from data_proc thread\n", log_time(), sub);
  if (sub == ThreadComm::COMM_IN_CX_START_LIVE_SEED_DATA) {
    live_seed_on_ = true;
  } else if (sub == ThreadComm::COMM_IN_CX_STOP_LIVE_SEED_DATA) {
    live_seed_on_ = false;
  } else if (const std::optional<CxCommand> built = controller_command(command, sub); built && queue_) {
    queue_->push_back(*built);
  }
  if (stand_ != nullptr) stand_->handle_motor_command(command);
}

}  // namespace Comm
