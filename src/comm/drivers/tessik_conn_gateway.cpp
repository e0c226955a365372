// The Tessik Connectors behind the in-cab gateway. Each write call runs the
// state step and continues a service pass: connectors 0 to 3 by their
// state, then one packet from the low-priority queues; a new pass starts
// 100 ms after the previous one ended. Packets read are routed by their
// connector (id bits 20 to 23) and message number.
#include <algorithm>
#include <array>

#include "comm/drivers/tessik_conn.h"
#include "comm/framing/incab_packet.h"
#include "comm/gateways/incab_packets.h"
#include "comm/periph/tk_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"

namespace Comm {

namespace {

constexpr int64_t kTkPassGapUs = 100'000;
constexpr int64_t kTkPowerupUs = 200'000;
constexpr int64_t kTkCyclePacketGapUs = 50'000;
constexpr int64_t kTkDetectionTimeoutUs = 5'000'000;
constexpr int64_t kTkDetectionDoneUs = 2'000'000;
constexpr int64_t kTkActiveRowsGapUs = 100'000;
constexpr int64_t kTkActiveRowsUs = 400'000;
constexpr int64_t kTkNewSeedTimeoutUs = 5'000'000;
constexpr int64_t kTkRunningConfigUs = 10'000'000;
constexpr int kTkCycleSteps = 3;
constexpr int kTkShutdownLogLimit = 6;
// A reset answer needs more than this many bytes, a statistics answer 11
// counters and a system configuration its hardware version byte.
constexpr std::size_t kTkGatewayResetMin = 5;
constexpr std::size_t kTkStatsBytes = 22;
constexpr std::size_t kTkGatewayConfigMin = 17;
constexpr std::size_t kTkBeaconBytes = 2;
constexpr int kTkConnectorAsFirst = 15;

uint32_t tk_packet_id(uint8_t address, uint16_t message) { return (uint32_t{address} << 16) | message; }

bool at_or_below_detection(int state) { return state <= TK_STATE_DETECTION; }

uint16_t le16(std::span<const uint8_t> data, std::size_t at) {
  return static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
}

}  // namespace

int TessikConn::get_write_data(std::span<uint8_t> packet) {
  if (mode_ != kTkModeGateway) return 0;
  state_step();
  if (!enabled_) return 0;
  if (pass_index_ == 0 && now_us() - pass_end_us_ < kTkPassGapUs) return 0;
  while (pass_index_ < kTkConnectors) {
    TkConnector& connector = *connectors_[static_cast<std::size_t>(pass_index_++)];
    if (!connector.periph.active) continue;
    const int length = serve_connector(connector, packet);
    if (length > 0) {
      connector.gateway.last_send_us = now_us();
      return hand_out(packet, length);
    }
  }
  const int length = low_priority_packet(packet);
  pass_index_ = 0;
  pass_end_us_ = now_us();
  return length > 0 ? hand_out(packet, length) : 0;
}

int TessikConn::serve_connector(TkConnector& connector, std::span<uint8_t> packet) {
  const int64_t since_enable = now_us() - enable_us_;
  const int64_t since_send = now_us() - connector.gateway.last_send_us;
  int length = 0;
  switch (connector.state) {
    case TK_STATE_POWERUP:
      if (since_enable >= kTkPowerupUs) set_all_states(TK_STATE_RESET);
      break;
    case TK_STATE_RESET:
    case TK_STATE_DETECTION:
    case TK_STATE_DETECTION_DONE:
      if (since_send < kTkCyclePacketGapUs) break;
      if (since_enable >= kTkDetectionTimeoutUs) shut_down_undetected();
      if (connector.periph.active) length = bring_up_packet(connector, packet);
      break;
    case TK_STATE_TK_UPDATE:
    case TK_STATE_RUM_UPDATE:
    case TK_STATE_GM_UPDATE: length = firmware_gateway_packet(packet); break;
    case TK_STATE_SET_ACTIVE_ROWS:
      if (seed_transition_state_ == TK_SEED_TRANSITIONS_NONE) {
        queue_gateway_all(INCAB_PGN_485_TK_START_REPORT_SEED_TRANSITIONS);
        seed_transition_state_ = TK_SEED_TRANSITIONS_REPORTED;
      }
      if (now_us() - connector.gateway.active_rows_us >= kTkActiveRowsUs) {
        set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE);
      } else if (since_send >= kTkActiveRowsGapUs) {
        length = active_rows_packet(connector, packet);
      }
      break;
    case TK_STATE_RUNNING_GET_SYS_CONFIG:
      if (since_send >= kTkActiveRowsGapUs) length = active_rows_packet(connector, packet);
      break;
    case TK_STATE_RUNNING: running_visit(connector); break;
    default: break;
  }
  gateway_snapshot_fetch(connector);
  return length;
}

int TessikConn::bring_up_packet(TkConnector& connector, std::span<uint8_t> packet) {
  const uint8_t address = tk_address(connector.periph.index);
  const int step = connector.gateway.cycle_step;
  connector.gateway.cycle_step = (step + 1) % kTkCycleSteps;
  if (step == 0) {
    const std::array<uint8_t, 1> full{1};
    return put_incab_message(packet, tk_packet_id(address, INCAB_PGN_485_PERIPH_CMD_RESET), full);
  }
  if (step == 1) {
    const auto window = static_cast<uint16_t>(connector.averaging_window);
    const std::array<uint8_t, 2> bytes{static_cast<uint8_t>(window & 0xFF), static_cast<uint8_t>(window >> 8)};
    return put_incab_message(packet, tk_packet_id(address, INCAB_PGN_485_TK_SET_AVG_WINDOW_SIZE), bytes);
  }
  const ImageVersion& rum = fw_.rum.version;
  const ImageVersion& gm = fw_.gm.version;
  const std::array<uint8_t, 6> versions{rum.major, rum.minor, rum.patch, gm.major, gm.minor, gm.patch};
  return put_incab_message(packet, tk_packet_id(address, INCAB_PGN_485_TK_SET_RUM_VERSION), versions);
}

int TessikConn::active_rows_packet(const TkConnector& connector, std::span<uint8_t> packet) const {
  const std::array<uint8_t, 4> codes = active_row_codes(connector);
  return put_incab_message(packet, tk_packet_id(tk_address(connector.periph.index), INCAB_PGN_485_TK_SET_ACTIVE_ROWS),
                           codes);
}

void TessikConn::shut_down_undetected() {
  for (int i = 0; i < kTkConnectors; ++i) {
    const TkConnector& connector = *connectors_[static_cast<std::size_t>(i)];
    if (!connector.periph.active || !at_or_below_detection(connector.state)) continue;
    if (reset_count_ < kTkShutdownLogLimit || tk_debug_log()) {
      debug_printf(DLOG_TS "tessik_conn Timeout: Shutting down TK %i\n", log_time(), i);
    }
    set_periph_value(0, i);
    if (s_.set_powerup) s_.set_powerup(i, 0, 0);
  }
}

void TessikConn::running_visit(TkConnector& connector) {
  if (opt::d_running_get_system_config != 0 && now_us() - running_config_us_ >= kTkRunningConfigUs) {
    running_config_us_ = now_us();
    set_all_states(TK_STATE_RUNNING_GET_SYS_CONFIG);
    set_driver_state(TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
  }
  if (!connector.last_new_seed_us) {
    connector.last_new_seed_us = now_us();
  } else if (now_us() - *connector.last_new_seed_us > kTkNewSeedTimeoutUs) {
    debug_printf(DLOG_TS "tessik_conn RESET: No new seeds for TK %s in last 5 seconds, resetting\n", log_time(),
                 connector.periph.name.c_str());
    reset_all();
  }
}

int TessikConn::low_priority_packet(std::span<uint8_t> packet) {
  for (auto& connector : connectors_) {
    if (connector->packets.empty()) continue;
    const TkPacket queued = connector->packets.front();
    connector->packets.pop_front();
    const std::size_t length = packet_length(queued);
    if (length > packet.size()) return 0;
    std::copy_n(queued.begin(), length, packet.begin());
    if (tk_debug_log()) {
      debug_printf(DLOG_TS "tessik_conn TK: sending TK packet from low priority command queue, 0x%x\n", log_time(),
                   incab_pgn(incab_id(queued)));
    }
    return static_cast<int>(length);
  }
  return 0;
}

int TessikConn::hand_out(std::span<uint8_t> packet, int length) const {
  const uint32_t id = incab_id(packet);
  if (incab_pgn(id) == 0) {
    debug_printf(DLOG_TS "tessik_conn ERROR WARNING BAD!!! BAD!!! sending pgn = 0 to TK\n", log_time());
    return 0;
  }
  set_incab_id(packet, (id & 0x00FF'FFFFu) | (kTkIdTopBits << 24));
  return length;
}

void TessikConn::process_read_data(std::span<const uint8_t> packet) {
  if (mode_ != kTkModeGateway || !enabled_ || opt::disable_tk != 0) return;
  const uint32_t id = incab_id(packet);
  int index = static_cast<int>((id >> 20) & 0xF);
  if (index == kTkConnectorAsFirst) index = 0;
  if (!holds_incab_data(packet) || index >= kTkConnectors) {
    debug_printf(DLOG_TS "tessik_conn TK: misformed packet received\n", log_time());
    return;
  }
  TkConnector& connector = *connectors_[static_cast<std::size_t>(index)];
  connector.periph.receive_time_us = now_us();
  gateway_answer(connector, id, incab_data(packet));
}

void TessikConn::gateway_answer(TkConnector& connector, uint32_t id, std::span<const uint8_t> data) {
  const int message = incab_pgn(id);
  switch (message) {
    case INCAB_PGN_485_PERIPH_CMD_RESET: gateway_reset_answer(connector, data); return;
    case INCAB_PGN_485_PERIPH_CMD_SEND_STATS: gateway_stats(connector, data); return;
    case INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE:
    case INCAB_PGN_485_TK_SEND_RUM_FIRMWARE:
    case INCAB_PGN_485_TK_SEND_GM_FIRMWARE: firmware_gateway_answer(connector.periph.index, message, data); return;
    case INCAB_PGN_485_TK_SEND_SPECIAL_RSP_CODE:
      if (data.empty()) {
        debug_printf(DLOG_TS "tessik_conn TK: did not receive enough data for special response code\n", log_time());
      } else {
        special_code(connector, data[0]);
      }
      return;
    case INCAB_PGN_485_TK_SEND_LIVE_SEED_DATA: live_seed_data(connector, data); return;
    case INCAB_PGN_485_TK_SEND_SNAPSHOT_A: snapshot_data(connector, data, 0); return;
    case INCAB_PGN_485_TK_SEND_SNAPSHOT_B: snapshot_data(connector, data, 1); return;
    case INCAB_PGN_485_TK_LS_SEND_DATA: ls_periph_data(data); return;
    case INCAB_PGN_485_TK_SEND_REPORT_SEED_TRANSITIONS: seed_transitions(connector, data); return;
    case INCAB_PGN_485_TK_GET_SYSTEM_CONFIG:
      if (data.size() < kTkGatewayConfigMin) {
        debug_printf(DLOG_TS "tessik_conn: did not receive enough data in INCAB_PGN_485_TK_GET_SYSTEM_CONFIG packet\n",
                     log_time());
      } else {
        system_config_answer(connector, data);
      }
      return;
    case INCAB_PGN_485_TK_SEND_GET_CALC_TIME_BEACON:
      if (data.size() == kTkBeaconBytes && tk_debug_log()) {
        debug_printf(DLOG_TS "tessik_conn TK: %s: calc data time:  %u\n", log_time(), connector.periph.name.c_str(),
                     static_cast<unsigned>(le16(data, 0)));
      }
      return;
    case INCAB_PGN_485_TK_SET_ACTIVE_ROWS: return;
    default: break;
  }
  if (!gateway_seed_data(connector, message, data)) {
    debug_printf(DLOG_TS "tessik_conn: unhandled packet type 0x%x\n", log_time(), static_cast<unsigned>(id));
  }
}

void TessikConn::gateway_reset_answer(TkConnector& connector, std::span<const uint8_t> data) {
  if (data.size() < kTkGatewayResetMin) {
    debug_printf(DLOG_TS "tessik_conn TK: did not receive enough data in response to RESET\n", log_time());
    return;
  }
  if (connector.state == TK_STATE_RESET) {
    connector.gateway.detection_reported = false;
    set_state(connector, TK_STATE_DETECTION);
    return;
  }
  if (connector.state != TK_STATE_DETECTION) return;
  if (!connector.gateway.detection_reported) {
    connector.gateway.detection_reported = true;
    debug_printf(DLOG_TS "tessik_conn TK %i: is reset and ready\n", log_time(), connector.periph.index);
    std::copy_n(data.begin(), connector.periph.firmware_version.size(), connector.periph.firmware_version.begin());
    if (start_update_if_needed(connector, data)) return;
  }
  if (now_us() - enable_us_ >= kTkDetectionDoneUs) set_state(connector, TK_STATE_DETECTION_DONE);
}

void TessikConn::gateway_stats(TkConnector& connector, std::span<const uint8_t> data) {
  if (data.size() < kTkStatsBytes) {
    debug_printf(DLOG_TS "tessik_conn: did not receive enough data in INCAB_PGN_485_PERIPH_CMD_SEND_STATS packet\n",
                 log_time());
    return;
  }
  auto& counters = connector.view.counters;
  for (std::size_t i = 0; i < counters.size(); ++i) counters[i] = le16(data, 2 * i);
  if ((opt::d_tessikconn != 0 && opt::d_dump != 0) || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS
                 "TK[%i]: tx=%i rx=%i wrong=%i crc1=%i crc2=%i crc3=%i over=%i norep=%i timeout=%i retry=%i "
                 "delay=%i\n",
                 log_time(), connector.periph.index, counters[0], counters[1], counters[2], counters[3], counters[4],
                 counters[5], counters[6], counters[7], counters[8], counters[9], counters[10]);
  }
}

}  // namespace Comm
