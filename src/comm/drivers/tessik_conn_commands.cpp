// The commands other threads send the Tessik Connector driver: live seed,
// snapshots, the start-up and reset commands with their row map,
// thresholds, population set points, down-force tables and settings. Every
// command ends with the driver state step and the snapshot queue check.
#include <algorithm>
#include <cmath>

#include "comm/drivers/tessik_conn.h"
#include "comm/periph/command_table.h"
#include "comm/periph/tk_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_tk_packets.h"

namespace Comm {

namespace {

constexpr int kTkSetPoints = 4;
constexpr int kTkPrimarySetPoint = 0;
constexpr uint8_t kTkLoadDisabledByUser = 0x01;
constexpr uint8_t kTkLoadIgnored = 0x02;
constexpr uint8_t kTkNetForceInvalid = 0x04;

bool reset_command_log() { return opt::d_reset != 0 || tk_debug_log(); }

bool clutch_log() { return (opt::d_clutch_cal != 0 && opt::d_dump != 0) || opt::d_detailed_log != 0; }

// The ground-contact byte of the down-force threshold: 16ths of 100 ms, less one.
uint8_t ground_contact_byte() { return static_cast<uint8_t>((opt::ground_contact_time * 16) / 100 - 1); }

// A population set point in tens, rounded half up; 0 for NaN, bounded to int32.
int32_t set_point_tens(double set_point) {
  const double tens = std::trunc(set_point / 10 + 0.5);
  if (std::isnan(tens)) return 0;
  return static_cast<int32_t>(std::clamp(tens, double{INT32_MIN}, double{INT32_MAX}));
}

template <typename Command>
const Command* tk_command_as(const ThreadComm::CommInPacket& packet) {
  return dynamic_cast<const Command*>(&packet);
}

}  // namespace

void TessikConn::handle_command(ThreadComm::CommInPacket& command) {
  using namespace ThreadComm;
  const int sub = comm_in_word0(command);
  if (tk_debug_log()) {
    debug_printf(DLOG_TS "tessik_conn TK: Received command %i from data_proc thread\n", log_time(), sub);
  }
  bool handled = true;
  switch (sub) {
    case COMM_IN_TK_START_LIVE_SEED_DATA:
      if (const auto* start = tk_command_as<comm_in_tk_start_live_seed_data_cmd>(command)) {
        if (seed_transition_state_ != TK_SEED_TRANSITIONS_FROM_GUI) {
          if (mode_ == kTkModeGateway) queue_gateway_all(INCAB_PGN_485_TK_STOP_REPORT_SEED_TRANSITIONS);
          start_live_seed(start->planter_row, start->sequence);
          seed_transition_state_ = TK_LIVE_SEED_RUNNING;
        }
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_STOP_LIVE_SEED_DATA:
      if (seed_transition_state_ != TK_SEED_TRANSITIONS_FROM_GUI) {
        stop_live_seed();
        if (mode_ == kTkModeGateway) queue_gateway_all(INCAB_PGN_485_TK_START_REPORT_SEED_TRANSITIONS);
        seed_transition_state_ = TK_SEED_TRANSITIONS_REPORTED;
      }
      break;
    case COMM_IN_TK_SNAPSHOT:
      if (const auto* snapshot = tk_command_as<comm_in_tk_snapshot_cmd>(command)) {
        take_snapshot(snapshot->section, snapshot->length);
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_SNAPSHOT_1R: debug_printf(DLOG_TS "COMM_IN_TK_SNAPSHOT_1R not handled yet\n", log_time()); break;
    case COMM_IN_TK_STARTUP:
      if (const auto* startup = tk_command_as<comm_in_tk_startup_cmd>(command)) {
        if (reset_command_log()) debug_printf(DLOG_TS "RESET: TK: COMM_IN_TK_STARTUP\n", log_time());
        apply_row_map(startup->record);
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_RESET:
      if (const auto* reset = tk_command_as<comm_in_tk_reset_cmd>(command)) {
        reset_command(reset->full_reset != 0, reset->record);
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_SET_MP_THRESHOLDS:
      if (const auto* thresholds = tk_command_as<comm_in_tk_set_mp_thresholds_cmd>(command)) {
        if (tk_debug_log()) debug_printf(DLOG_TS "RESET: TK: COMM_IN_TK_SET_MP_THRESHOLDS\n", log_time());
        set_mp_thresholds({static_cast<uint8_t>(thresholds->thresholds[0]),
                           static_cast<uint8_t>(thresholds->thresholds[1]),
                           static_cast<uint8_t>(thresholds->thresholds[2])});
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_SET_DOWN_FORCE_LOW_THRESHOLD:
      if (const auto* threshold = tk_command_as<comm_in_tk_set_down_force_low_threshold_cmd>(command)) {
        if (tk_debug_log()) debug_printf(DLOG_TS "RESET: TK: COMM_IN_TK_SET_DOWN_FORCE_LOW_THRESHOLD\n", log_time());
        set_down_force_low_threshold(threshold->planter_row, threshold->threshold);
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_SEND_READY:
      if (opt::d_reset != 0 || tk_debug_log()) {
        debug_printf(DLOG_TS "tessik_conn Re-sending READY packet\n", log_time());
      }
      call_ready(false);
      break;
    case COMM_IN_TK_SET_POPULATION_SET_POINTS:
      if (const auto* set_points = tk_command_as<comm_in_tk_set_population_set_points_cmd>(command)) {
        debug_printf(DLOG_TS "tessik_conn TK: COMM_IN_TK_SET_POPULATION_SET_POINTS\n", log_time());
        set_population_set_points(*set_points);
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_DOWNFORCE_CONFIG:
      if (const auto* config = tk_command_as<comm_in_tk_downforce_config_cmd>(command)) {
        for (std::size_t row = 0; row < row_loads_.size(); ++row) {
          row_loads_[row].scale = config->gain[row];
          row_loads_[row].zero_offset = config->zero_offset[row];
          row_loads_[row].calibrated = config->gain[row] != 0;
        }
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_START_REPORT_SEED_TRANSITIONS: start_seed_transitions_from_gui(); break;
    case COMM_IN_TK_STOP_REPORT_SEED_TRANSITIONS:
      if (clutch_log()) debug_printf(DLOG_TS "tessik_conn TK: received stop seed transitions from GUI\n", log_time());
      seed_transition_state_ = TK_SEED_TRANSITIONS_REPORTED;
      break;
    case COMM_IN_TK_ADVANCED_CONFIG:
      if (const auto* advanced = tk_command_as<comm_in_tk_advanced_config>(command)) {
        gm_updates_allowed_ = advanced->value != 0;
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_VIRTUAL_INCAB_STATUS:
      if (const auto* status = tk_command_as<comm_in_tk_virtual_incab_status>(command)) {
        virtual_incab_status_ = status->status;
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_DEMO_CONTROL:
      if (const auto* demo = tk_command_as<comm_in_tk_demo_control>(command)) {
        seed_demo_ = demo->flag != 0;
      } else {
        handled = false;
      }
      break;
    case COMM_IN_TK_DOWNFORCE_CONTROL:
      if (const auto* control = tk_command_as<comm_in_tk_downforce_control>(command)) {
        for (std::size_t row = 0; row < row_loads_.size(); ++row) {
          const uint8_t flags = control->row_flags[row];
          row_loads_[row].disabled_by_user = (flags & kTkLoadDisabledByUser) != 0;
          row_loads_[row].ignored = (flags & kTkLoadIgnored) != 0;
          row_loads_[row].net_force_invalid = (flags & kTkNetForceInvalid) != 0;
        }
      } else {
        handled = false;
      }
      break;
    default: handled = false; break;
  }
  if (!handled) debug_printf(DLOG_TS "tessik_conn Unknown COMM_IN_TK command %i\n", log_time(), sub);
  state_step();
  snapshot_queue_check();
}

void TessikConn::reset_command(bool full_reset, const ThreadComm::TkStartupRecord& record) {
  if (reset_command_log()) debug_printf(DLOG_TS "RESET: TK: COMM_IN_TK_RESET\n", log_time());
  apply_row_map(record);
  if (mode_ == kTkModeGateway) {
    reset();
  } else {
    if (opt::d_reset != 0) debug_printf(DLOG_TS "RESET: TK: COMM_IN_TK_RESET calling reset_all_tk()\n", log_time());
    reset_all();
  }
  if ((full_reset || s_.modes.legacy_demo()) && s_.reset_nbm_sim) s_.reset_nbm_sim();
}

void TessikConn::apply_row_map(const ThreadComm::TkStartupRecord& record) {
  map_ = make_tk_row_map(record);
  if (opt::d_tessikconn != 0) {
    debug_printf(DLOG_TS "averaging_window_size = %i\n\n", log_time(), record.averaging_window);
  }
  if (!map_.built_in_found) {
    debug_printf(DLOG_TS "Planter row map not found for a planter with %d rows.\n", log_time(), map_.row_count);
  }
  for (std::size_t i = 0; i < connectors_.size(); ++i) {
    TkConnector& connector = *connectors_[i];
    const TkChannelMap& channels = map_.connectors[i];
    connector.averaging_window = map_.averaging_window;
    connector.channel_row = channels.row;
    connector.channel_active = channels.active;
    connector.hex_shaft_code = channels.hex_shaft_code;
    connector.shaft_list = channels.shaft_list;
  }
  if (s_.send_hex_shaft) s_.send_hex_shaft(tk_hex_shaft_nibbles(map_));
  if (tk_debug_log()) {
    std::string counts;
    for (int drive = 0; drive < kTkMapDrives; ++drive) {
      (counts += ' ') += std::to_string(map_.hex_shaft_mapping[static_cast<std::size_t>(6 + drive)]);
    }
    debug_printf(DLOG_TS "tessik_conn TK: active rows per drive:%s\n", log_time(), counts.c_str());
  }
  config_handed_over_ = true;
  if (tk_debug_log()) {
    for (std::size_t i = 0; i < connectors_.size(); ++i) {
      const std::string line = "Row map TK " + std::to_string(i) +
                               " (active, planter row, hex shaft): " + tk_channel_map_text(map_.connectors[i]);
      debug_printf(DLOG_TS "%s\n", log_time(), line.c_str());
    }
  }
  if (s_.modes.legacy_demo()) {
    const auto* name = record.data_set_name;
    sim_data_set_.assign(name, std::find(name, name + ThreadComm::kTkDataSetNameSize, '\0'));
  }
}

void TessikConn::set_mp_thresholds(const std::array<uint8_t, 3>& thresholds) {
  if (mode_ == kTkModeGateway) {
    queue_gateway_all(INCAB_PGN_485_TK_SET_MP_THRESHOLDS, thresholds);
    return;
  }
  for (auto& connector : connectors_) {
    connector->commands.push_back({TK_CMD_SET_MP_THRESHOLDS, thresholds[0], thresholds[1], thresholds[2], 0});
  }
}

void TessikConn::set_down_force_low_threshold(int row, int threshold) {
  if (row < 0 || row >= map_.row_count || !map_.rows[static_cast<std::size_t>(row)].valid()) {
    debug_printf(DLOG_TS "WARNING, COMM_IN_TK_SET_DOWN_FORCE_LOW_THRESHOLD failed to find row\n", log_time());
    return;
  }
  const TkRowPlace place = map_.rows[static_cast<std::size_t>(row)];
  TkConnector& connector = *connectors_[static_cast<std::size_t>(place.connector)];
  const auto low = static_cast<uint8_t>(threshold & 0xFF);
  const auto high = static_cast<uint8_t>((threshold >> 8) & 0xFF);
  if (mode_ == kTkModeGateway) {
    const std::array<uint8_t, 3> data = {low, high, ground_contact_byte()};
    queue_gateway(connector, INCAB_PGN_485_TK_SET_KV_LOW_THRESHOLD,
                  static_cast<uint8_t>(place.connector * 16 + place.channel), data);
    return;
  }
  connector.commands.push_back(
      {TK_CMD_SET_DOWN_FORCE_LOW_THRESHOLD, static_cast<uint8_t>(place.channel), low, high, ground_contact_byte()});
}

void TessikConn::set_population_set_points(const ThreadComm::comm_in_tk_set_population_set_points_cmd& command) {
  if (mode_ != kTkModeRowBus) return;
  for (int i = 0; i < kTkSetPoints; ++i) {
    const double set_point = command.set_points[i];
    if (i != kTkPrimarySetPoint && !(set_point >= 0)) continue;
    const auto value = static_cast<uint16_t>(set_point_tens(set_point));
    const std::span<const uint8_t, kTkMapRows> members(command.rows[i], kTkMapRows);
    for (std::size_t c = 0; c < connectors_.size(); ++c) {
      TkConnector& connector = *connectors_[c];
      if (!connector.periph.active) continue;
      const uint16_t mask = tk_channel_mask(map_.connectors[c], members);
      const uint8_t id =
          i == kTkPrimarySetPoint ? TK_CMD_SET_PRIMARY_POPULATION_SET_POINT : TK_CMD_SET_OTHER_POPULATION_SET_POINT;
      connector.commands.push_back({id, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8),
                                    static_cast<uint8_t>(mask & 0xFF), static_cast<uint8_t>(mask >> 8)});
      if (tk_debug_log()) {
        debug_printf(DLOG_TS "tessik_conn TK %d population set_point %d set to %d, %04x\n", log_time(),
                     static_cast<int>(c), i, value, mask);
      }
    }
  }
}

void TessikConn::start_seed_transitions_from_gui() {
  if (clutch_log()) debug_printf(DLOG_TS "tessik_conn TK: received start seed transitions from GUI\n", log_time());
  if (mode_ == kTkModeGateway) queue_gateway_all(INCAB_PGN_485_TK_START_REPORT_SEED_TRANSITIONS);
  seed_transition_state_ = TK_SEED_TRANSITIONS_FROM_GUI;
}

}  // namespace Comm
