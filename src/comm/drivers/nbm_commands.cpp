// The planter control's down-force module commands (COMM_IN_SUB_KV): the
// configuration block's sources, the serial number to write, the queued
// log and clear-timer requests, and in demo mode the simulation mode.
#include <optional>

#include "comm/drivers/nbm.h"
#include "comm/periph/command_table.h"
#include "comm/periph/nbm_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_kv_packets.h"

namespace Comm {
namespace {

constexpr int kSubConfig = 0;
constexpr int kSubLastValues = 9;
constexpr uint8_t kControlDataSim = 0x10;

// The words of a values sub-command; nothing when the packet is not of the
// class its sub-command names.
template <int32_t Command>
std::optional<NbmCommandWords> words_of(const ThreadComm::CommInPacket& packet) {
  const auto* command = dynamic_cast<const ThreadComm::comm_in_kv_values_cmd<Command>*>(&packet);
  if (command == nullptr) return std::nullopt;
  return command->value;
}

int sim_mode_of(const NbmConfigBlock& block) {
  if ((block[kNbmConditionByte] & kControlDataSim) == 0) return 0;
  switch (block[kNbmControlModeByte]) {
    case 0: return 2;
    case 2: return 3;
    default: return 1;
  }
}

}  // namespace

void Nbm::handle_command(ThreadComm::CommInPacket& packet) {
  const int sub = ThreadComm::comm_in_word0(packet);
  if (opt::d_nbm_comm_in != 0) debug_printf(DLOG_TS "NBM: Received comm_in command %i\n", log_time(), sub);
  if (sub < kSubConfig || sub > kSubLastValues) {
    debug_printf(DLOG_TS "Unknown comm_in KV command: %i\n", log_time(), sub);
    return;
  }
  std::optional<NbmCommandWords> words;
  bool matched = true;
  switch (sub) {
    case kSubConfig: {
      const auto* config = dynamic_cast<const ThreadComm::comm_in_kv_planter_config_data_cmd*>(&packet);
      matched = config != nullptr;
      if (matched) nbm_fill_planter_config(config_, config->config.config());
      break;
    }
    case 1:
      if ((words = words_of<1>(packet))) nbm_fill_control_data(config_, *words);
      break;
    case 2:
      if ((words = words_of<2>(packet))) nbm_fill_status_data(config_, *words);
      break;
    case 3:
      if ((words = words_of<3>(packet))) nbm_fill_down_force_data(config_, *words);
      break;
    case 4: words = words_of<4>(packet); break;
    case 5: words = words_of<5>(packet); break;
    case 6:
      if ((words = words_of<6>(packet))) nbm_fill_voltage_data(config_, *words);
      break;
    case 7:
      if ((words = words_of<7>(packet))) serial_number_ = static_cast<uint32_t>((*words)[0]);
      break;
    case 8:
      if ((words = words_of<8>(packet))) queue_log_request((*words)[0], (*words)[1]);
      break;
    default:
      if ((words = words_of<9>(packet))) queue_clear_timer((*words)[0]);
      break;
  }
  if (sub != kSubConfig) matched = words.has_value();
  if (!matched) {
    debug_printf(DLOG_TS "NBM: comm_in command %i of the wrong kind, ignored\n", log_time(), sub);
    return;
  }
  if (sub == 7) {
    serial_pending_ = true;
  } else if (sub <= 6) {
    config_pending_ = true;
  }
  if (s_.modes.demo()) switch_sim_mode();
}

void Nbm::queue_log_request(int first, int second) {
  const auto a = static_cast<uint8_t>(first);
  const auto b = static_cast<uint8_t>(second);
  if (gateway()) {
    const std::array<uint8_t, 2> data{a, b};
    queue_gateway(INCAB_PGN_485_NBM_GET_LOG_DATA, data);
  } else {
    queue_command({KV_CMD_GET_KV_LOG_DATA, a, b, 0, 0});
  }
}

void Nbm::queue_clear_timer(int timer) {
  if (opt::d_nbm != 0) debug_printf(DLOG_TS "KV: clear time command, timer = %i\n", log_time(), timer);
  const auto value = static_cast<uint8_t>(timer);
  if (gateway()) {
    const std::array<uint8_t, 1> data{value};
    queue_gateway(INCAB_PGN_485_NBM_SEND_CLEAR_TIMER, data);
  } else {
    queue_command({KV_CMD_SEND_KV_CLEAR_TIMER, value, 0, 0, 0});
  }
}

void Nbm::switch_sim_mode() {
  const int mode = sim_mode_of(config_);
  sim_.set_mode(mode, log_time());
  if (s_.set_tk_sim_mode) s_.set_tk_sim_mode(mode);
}

}  // namespace Comm
