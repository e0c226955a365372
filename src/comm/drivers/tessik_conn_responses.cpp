// The Tessik Connectors' row-bus answers that carry their bring-up: the
// reset answer, the system configuration and the acknowledgement of the
// active rows. Each answer ends with the driver state step.
#include <algorithm>

#include "comm/drivers/tessik_conn.h"
#include "comm/drivers/tk_records.h"
#include "comm/periph/command_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"

namespace Comm {

namespace {

// Header byte 22 gives the length of the data-2 block, which starts at byte 26.
constexpr std::size_t kTkData2LengthByte = 22;
// Header bytes 3 to 21 hold bucket 0, the new-seed answer.
constexpr std::size_t kTkBucket0Offset = 3;
constexpr std::size_t kTkData3LengthByte = 23;
constexpr int kTkResetAnswerMin = 5;
constexpr int kTkSystemConfigMin = 16;
constexpr int kTkRunningConfigAnswers = 74;
constexpr int kTkFirstUpdateBlock = 64;

std::span<const uint8_t> data2_of(const rs485_periph& periph) {
  const std::size_t length = periph.response[kTkData2LengthByte];
  const std::size_t room = periph.response.size() - kRs485ResponseHeaderSize;
  return std::span<const uint8_t>(periph.response).subspan(kRs485ResponseHeaderSize, std::min(length, room));
}

// The data-3 block follows the data-2 block and its CRC; its length is header byte 23.
std::span<const uint8_t> data3_of(const rs485_periph& periph) {
  const std::size_t data2 = periph.response[kTkData2LengthByte];
  const std::size_t start = kRs485ResponseHeaderSize + data2 + (data2 > 0 ? 2 : 0);
  if (start >= periph.response.size()) return {};
  const std::size_t length = std::min<std::size_t>(periph.response[kTkData3LengthByte], periph.response.size() - start);
  return std::span<const uint8_t>(periph.response).subspan(start, length);
}

int sim_slot_count_for(int hardware_version) {
  if (opt::sim_slot_count >= 1) return opt::sim_slot_count;
  switch (hardware_version) {
    case 51:
    case 53:
    case 55:
    case 56: return 25;
    default: return 24;
  }
}

void log_row_information(const TkConnector& connector, int64_t time) {
  static constexpr std::array<const char*, 9> kMeaning = {
      "no sensor present", "seed sensor present", "rum present, needs update",
      "rum present",       "rum only",            "gm present, needs update",
      "gm present",        "row error",           "gm present, obsolete hardware"};
  debug_printf(DLOG_TS "tessik_conn TK: %s: Row information:\n", time, connector.periph.name.c_str());
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int code = connector.sensor_codes[static_cast<std::size_t>(channel)];
    if (code < static_cast<int>(kMeaning.size())) {
      debug_printf(DLOG_TS "row %i: %i = %s\n", time, channel, code, kMeaning[static_cast<std::size_t>(code)]);
    }
  }
}

}  // namespace

void TessikConn::on_response(rs485_periph& periph) {
  TkConnector& connector = connector_of(periph);
  if (opt::d_running_get_system_config != 0 && driver_state_ == TK_DRIVER_STATE_RUNNING &&
      ++answers_counted_ >= kTkRunningConfigAnswers) {
    answers_counted_ = 0;
    set_all_states(TK_STATE_RUNNING_GET_SYS_CONFIG);
    set_driver_state(TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
  }
  const std::span<const uint8_t> data2 = data2_of(periph);
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    const int command = periph.request[static_cast<std::size_t>(kRs485CommandOffset + slot * kRs485CommandSize)];
    if (command == PERIPH_CMD_RESET) {
      const bool was_reset = connector.state == TK_STATE_RESET;
      reset_answer(connector, static_cast<int>(data2.size()));
      // A first reset answer restarts detection; the rest of the request is not looked at.
      if (was_reset) break;
    } else if (command == TK_CMD_GET_SYSTEM_CONFIG && static_cast<int>(data2.size()) >= kTkSystemConfigMin) {
      system_config_answer(connector, data2);
    } else if (command == TK_CMD_SET_ACTIVE_ROWS) {
      set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE);
    } else if (const auto kind = tk_calc_answer_of_command(command)) {
      data_.calc_data(connector, *kind, data2);
    } else if (command == TK_CMD_GET_NEW_SEED && tk_state_running(connector.state)) {
      new_seed_answer(connector, std::span<const uint8_t>(periph.response).subspan(kTkBucket0Offset, kTkNewSeedAnswerSize));
    } else if (command == TK_CMD_GET_LIVE_SEED) {
      live_seed_data(connector, data3_of(periph));
    } else if (command == TK_CMD_GET_SNAPSHOT) {
      snapshot_data(connector, data2, 0);
    } else if (command == TK_CMD_REPORT_SEED_TRANSITIONS && !data3_of(periph).empty()) {
      seed_transitions(connector, data3_of(periph));
    }
  }
  state_step();
  snapshot_queue_check();
}

void TessikConn::reset_answer(TkConnector& connector, int length) {
  if (length < kTkResetAnswerMin) return;
  if (connector.state == TK_STATE_RESET) {
    for (int i = 0; i < kTkConnectors; ++i) {
      set_periph_value(1, i);
      set_state(*connectors_[static_cast<std::size_t>(i)], TK_STATE_DETECTION);
    }
    detection_start_us_ = now_us();
    return;
  }
  if (connector.state != TK_STATE_DETECTION) return;
  debug_printf(DLOG_TS "tessik_conn TK: Read response received, %s is now reset and ready, reset returned %i bytes\n",
               log_time(), connector.periph.name.c_str(), length);
  std::copy_n(data2_of(connector.periph).begin(), connector.periph.firmware_version.size(),
              connector.periph.firmware_version.begin());
  if (!start_update_if_needed(connector)) set_state(connector, TK_STATE_DETECTION_DONE);
}

void TessikConn::system_config_answer(TkConnector& connector, std::span<const uint8_t> data) {
  std::copy_n(data.begin(), kTkChannels, connector.sensor_codes.begin());
  if (data.size() > kTkChannels) connector.hardware_version = data[kTkChannels];
  debug_printf(DLOG_TS "tessik_conn TK: Received response to GET_SYSTEM_CONFIG from %s\n", log_time(),
               connector.periph.name.c_str());
  if (tk_debug_log()) debug_printf(DLOG_TS "tessik_conn TK: HW version:  %d\n", log_time(), connector.hardware_version);
  if (s_.set_sim_slot_count) s_.set_sim_slot_count(sim_slot_count_for(connector.hardware_version));
  switch (connector.state) {
    case TK_STATE_GET_SYS_CONFIG: {
      const auto update = std::find_if(connector.sensor_codes.begin(), connector.sensor_codes.end(),
                                       [&](uint8_t code) { return code == 2 || (code == 5 && gm_updates_allowed_); });
      if (update == connector.sensor_codes.end()) {
        set_state(connector, TK_STATE_SET_ACTIVE_ROWS);
        break;
      }
      if (*update == 5) {
        debug_printf(DLOG_TS "GM Firmware is out of date on %s, updating now ...\n", log_time(),
                     connector.periph.name.c_str());
        set_state(connector, TK_STATE_GM_UPDATE);
      } else {
        debug_printf(DLOG_TS "RUM Firmware is out of date on %s, updating now ...\n", log_time(),
                     connector.periph.name.c_str());
        set_state(connector, TK_STATE_RUM_UPDATE);
      }
      connector.update_block = kTkFirstUpdateBlock;
      connector.update_errors = 0;
      break;
    }
    case TK_STATE_RUNNING_GET_SYS_CONFIG: set_state(connector, TK_STATE_RUNNING_GET_SYS_CONFIG_DONE); break;
    case TK_STATE_GET_SYS_CONFIG_SIM: set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE); break;
    default: break;
  }
  if (tk_debug_log()) {
    log_row_information(connector, log_time());
    dump_connector(connector.periph.index);
  }
}

}  // namespace Comm
