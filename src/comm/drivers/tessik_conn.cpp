// The Tessik Connector driver's records, states and detection: the
// connector records, enable and reset, the reset of all connectors, the
// driver state step with its start-up decision, the readiness report and
// the row-bus registration.
#include "comm/drivers/tessik_conn.h"

#include <string>
#include <utility>

#include "comm/features/planter_feature_status.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_table.h"
#include "comm/periph/rs485_registry.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/data_comm_packets.h"

namespace Comm {

namespace {

constexpr std::array<const char*, kTkConnectors> kTkConnectorNames = {"TK #1A", "TK #1B", "TK #2A", "TK #2B"};
// #1A and #2A are served in these slots, #1B and #2B in the next ones.
constexpr std::array<int, 8> kTkSlotsA = {0, 3, 6, 9, 12, 15, 18, 21};
constexpr std::array<int, 8> kTkSlotsB = {1, 4, 7, 10, 13, 16, 19, 22};
constexpr int kTkRetriesOfFirst = 3;
constexpr int kTkResetLogLimit = 6;
constexpr int kTkFailureLogLimit = 5;
constexpr int64_t kTkStartupSettleUs = 200'000;
constexpr int64_t kTkLegacyDemoWaitUs = 100'000;

bool tk_state_log() { return opt::d_tessikconn != 0 || opt::d_tk_state != 0 || opt::d_detailed_log != 0; }

bool driver_running(int state) {
  return state == TK_DRIVER_STATE_RUNNING || state == TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG;
}

}  // namespace

TessikConn::TessikConn(Services services)
    : s_(std::move(services)),
      mode_(s_.modes.omap ? kTkModeRowBus : kTkModeGateway),
      data_(TkSeedData::Services{.clock = s_.clock,
                                 .poster = s_.poster,
                                 .gui = s_.gui,
                                 .set_time_reference = s_.set_time_reference,
                                 .row_module_source = s_.row_module_source,
                                 .electric_drives = s_.electric_drives,
                                 .ready_sent = s_.ready_sent,
                                 .demo_rows = s_.demo_rows},
            TkSeedData::DriverView{connectors_, map_, s_.modes, mode_, row_loads_, seed_demo_, virtual_incab_status_}) {
  for (int i = 0; i < kTkConnectors; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Rs485PeriphHooks& hooks = *this;
    connectors_[at] = std::make_unique<TkConnector>(hooks, i, kTkConnectorNames[at]);
    connectors_[at]->periph.frame_length_ms = opt::init_frame_len_ms;
    records_[at] = std::make_unique<PeriphTessikConn>(i);
    records_[at]->set_view(&connectors_[at]->view);
    set_periph(records_[at].get());
  }
  enable_us_ = now_us();
  reset();
}

void TessikConn::set_bus_kind(int kind) {
  Driver::set_bus_kind(kind);
  mode_ = kind == kBusKindGateway ? kTkModeGateway : kTkModeRowBus;
}

void TessikConn::set_periph_value(int value, int index) {
  if (index < 0 || index >= kTkConnectors) return;
  const auto at = static_cast<std::size_t>(index);
  connectors_[at]->periph.active = value != 0;
  records_[at]->present = value != 0 ? 1 : 0;
}

bool TessikConn::reset_log_on() const {
  return (opt::d_reset != 0 && reset_count_ < kTkResetLogLimit) || opt::d_detailed_log != 0;
}

void TessikConn::enable(int on) {
  enabled_ = on != 0;
  if (reset_log_on() || opt::d_tessikconn != 0) {
    debug_printf(DLOG_TS "tessik_conn RESET: tessik_conn::enable(%i)\n", log_time(), on);
  }
  if (!enabled_) {
    reset();
    return;
  }
  enable_us_ = now_us();
  for (auto& connector : connectors_) {
    if (connector->periph.active) set_state(*connector, mode_ == kTkModeGateway ? TK_STATE_POWERUP : TK_STATE_RESET);
  }
}

void TessikConn::reset() {
  enable_us_ = now_us();
  if (reset_log_on()) {
    debug_printf(DLOG_TS "tessik_conn RESET: TK: tessik_conn::reset calling reset_all_tk()\n", log_time());
  }
  detection_failures_ = 0;
  reset_all();
}

bool TessikConn::is_ready() const { return driver_running(driver_state_); }

TkConnector& TessikConn::connector_of(const rs485_periph& periph) {
  // The hooks are only ever given the records this driver registered.
  return *connectors_.at(static_cast<std::size_t>(periph.index));
}

void TessikConn::reset_all() {
  if (tk_debug_log()) {
    debug_printf(DLOG_TS "tessik_conn TK: !!!Reset all Tessik Connectors, starting detection ...\n", log_time());
  }
  if (reset_log_on()) debug_printf(DLOG_TS "RESET: TK: tessik_conn reset_all_tk()\n", log_time());
  startup_decision_us_.reset();
  data_.clear();
  const bool reenable = enabled_ && mode_ == kTkModeGateway;
  for (int i = 0; i < kTkConnectors; ++i) {
    TkConnector& connector = *connectors_[static_cast<std::size_t>(i)];
    set_periph_value(1, i);
    connector.live = {};
    connector.snapshot.state = TK_SNAPSHOT_INACTIVE;
    connector.update_block = 0;
    connector.update_errors = 0;
    connector.update_progress = 0;
    connector.last_new_seed_us.reset();
    connector.expected_reset = true;
    connector.periph.frame_length_ms = opt::init_frame_len_ms;
    if (!reenable) set_state(connector, TK_STATE_RESET);
    connector.commands.clear();
  }
  // Enabling again puts every connector back into its first state.
  if (reenable) enable(1);
  seed_transition_state_ = TK_SEED_TRANSITIONS_NONE;
  if (opt::enable_all_live_seed != 0 && s_.live_seed_periph) s_.live_seed_periph(false);
  if (s_.modes.legacy_demo() && s_.restart_row_cycle) s_.restart_row_cycle();
  const int previous = driver_state_;
  set_driver_state(TK_DRIVER_STATE_RESET);
  if (driver_running(previous)) {
    std::array<uint8_t, ThreadComm::kDcResetBodySize> body{};
    ThreadComm::write_dc_header(body, ThreadComm::DC_PACKET_TYPE_TK_RESET, now_us());
    s_.poster.post(body);
  }
  if (s_.features != nullptr) s_.features->connector_reset(now_us());
  if (s_.modes.legacy_demo()) legacy_demo_due_us_ = now_us() + kTkLegacyDemoWaitUs;
}

void TessikConn::set_state(TkConnector& connector, int state) {
  if (connector.state == state) return;
  if (tk_state_log()) {
    debug_printf(DLOG_TS "%s TK tessik_conn set_tk_state(%s) was %s\n", log_time(), connector.periph.name.c_str(),
                 tk_state_name(state), tk_state_name(connector.state));
    if (state == TK_STATE_DETECTION_DONE) {
      debug_printf(DLOG_TS "%s TK tessik_conn set_tk_state(TK_STATE_DETECTION_DONE)\n", log_time(),
                   connector.periph.name.c_str());
    }
  }
  connector.state = state;
  connector.periph.state = state;
  if (s_.set_powerup) s_.set_powerup(connector.periph.index, static_cast<uint8_t>(state), 1);
  if (state == TK_STATE_RUNNING && s_.features != nullptr) {
    s_.features->connector_seen(connector.periph.index, now_us());
  }
  hold_programming_lock();
}

void TessikConn::set_all_states(int state) {
  if (opt::d_tessikconn != 0) {
    debug_printf(DLOG_TS "tessik_conn TK: set_all_tk_state(%s)\n", log_time(), tk_state_name(state));
  }
  for (auto& connector : connectors_) {
    if (connector->periph.active) set_state(*connector, state);
  }
}

void TessikConn::set_driver_state(int state) {
  if (tk_state_log()) {
    debug_printf(DLOG_TS "tessik_conn TK set_tk_driver_state(%s) was %s\n", log_time(), tk_driver_state_name(state),
                 tk_driver_state_name(driver_state_));
  }
  driver_state_ = state;
}

bool TessikConn::any_in(int state) const {
  for (const auto& connector : connectors_) {
    if (connector->periph.active && connector->state == state) return true;
  }
  return false;
}

bool TessikConn::all_in(int state) const {
  for (const auto& connector : connectors_) {
    if (connector->periph.active && connector->state != state) return false;
  }
  return true;
}

int TessikConn::count_present() const {
  int count = 0;
  for (const auto& connector : connectors_) count += connector->periph.active ? 1 : 0;
  return count;
}

void TessikConn::state_step() {
  if (!enabled_) return;
  switch (driver_state_) {
    case TK_DRIVER_STATE_RESET:
      if (any_in(TK_STATE_TK_UPDATE)) {
        set_driver_state(TK_DRIVER_STATE_TK_UPDATE);
        break;
      }
      for (int i = 0; i < kTkConnectors; ++i) {
        if (connectors_[static_cast<std::size_t>(i)]->state == TK_STATE_DETECTION_DONE) set_periph_value(1, i);
      }
      if (all_in(TK_STATE_DETECTION_DONE)) {
        set_driver_state(TK_DRIVER_STATE_GET_SYS_CONFIG);
        set_all_states(TK_STATE_GET_SYS_CONFIG);
      }
      break;
    case TK_DRIVER_STATE_TK_UPDATE:
      if (all_in(TK_STATE_DETECTION_DONE)) {
        debug_printf(DLOG_TS "tessik_conn TK: RESET: TK updates have finished, resetting all TKs\n", log_time());
        reset_all();
      }
      break;
    case TK_DRIVER_STATE_GET_SYS_CONFIG:
      if (any_in(TK_STATE_RUM_UPDATE)) {
        set_driver_state(TK_DRIVER_STATE_RUM_UPDATE);
      } else if (any_in(TK_STATE_GM_UPDATE)) {
        set_driver_state(TK_DRIVER_STATE_GM_UPDATE);
      } else if (all_in(TK_STATE_GET_SYS_CONFIG_DONE)) {
        startup_decision();
      }
      break;
    case TK_DRIVER_STATE_RUM_UPDATE:
    case TK_DRIVER_STATE_GM_UPDATE:
      if (all_in(TK_STATE_GET_SYS_CONFIG_DONE)) {
        if (driver_state_ == TK_DRIVER_STATE_RUM_UPDATE) {
          debug_printf(DLOG_TS "tessik_conn TK: RESET: RUM updates have finished, resetting all TKs\n", log_time());
        } else {
          debug_printf(DLOG_TS "tessik_conn TK: RESET: GM updates have finished, resetting all TKs\n", log_time());
        }
        reset_all();
      }
      break;
    case TK_DRIVER_STATE_RUNNING:
    case TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG:
      if (any_in(TK_STATE_RESET)) {
        debug_printf(DLOG_TS
                     "tessik_conn TK: RESET: TK detected in reset, TessikConnector subsystem moving to reset state\n",
                     log_time());
        reset_all();
      }
      if (driver_state_ == TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG && all_in(TK_STATE_RUNNING_GET_SYS_CONFIG_DONE)) {
        set_driver_state(TK_DRIVER_STATE_RUNNING);
        set_all_states(TK_STATE_RUNNING);
        debug_printf(DLOG_TS "tessik_conn TK: GET_SYSTEM_CONFIG while running has finished\n", log_time());
        call_ready(false);
      }
      break;
    default: break;
  }
}

void TessikConn::startup_decision() {
  const TkConnector& first = *connectors_[0];
  const bool first_found = first.state == TK_STATE_GET_SYS_CONFIG_DONE;
  if (!first_found && detection_failures_ < kTkRetriesOfFirst) {
    ++reset_count_;
    if (reset_count_ <= kTkFailureLogLimit || opt::d_detailed_log != 0) {
      debug_printf(DLOG_TS "tessik_conn TK: Error: Tessik Conn 1A is not detected, resetting %i\n", log_time(),
                   detection_failures_);
    }
    ++detection_failures_;
    if (reset_log_on()) {
      debug_printf(DLOG_TS "tessik_conn TK: RESET: TK_DRIVER_STATE_GET_SYS_CONFIG calling reset_all_tk()\n",
                   log_time());
    }
    reset_all();
    return;
  }
  // Gateway mode comes back here on every pass while the start-up settles;
  // missing connectors are reported on the first of those passes only.
  const bool first_visit = !startup_decision_us_;
  if (count_present() == 0 && first_visit) {
    if (s_.readiness != nullptr) s_.readiness->tk_all_timeout();
    if (s_.features != nullptr) {
      for (int i = 0; i < kTkConnectors; ++i) s_.features->connector_confirmed(i);
    }
  }
  if (first_found) reset_count_ = 0;
  if (mode_ == kTkModeGateway) {
    if (!startup_decision_us_) {
      startup_decision_us_ = now_us();
      return;
    }
    if (now_us() - *startup_decision_us_ < kTkStartupSettleUs) return;
  }
  detection_failures_ = 0;
  set_driver_state(TK_DRIVER_STATE_RUNNING);
  set_all_states(TK_STATE_RUNNING);
  if (opt::enable_all_live_seed != 0 && mode_ == kTkModeRowBus) {
    if (opt::d_ls != 0) debug_printf(DLOG_TS "tessik_conn TK: enabling live seed peripheral\n", log_time());
    if (s_.live_seed_periph) s_.live_seed_periph(true);
    connectors_[0]->commands.push_back({TK_CMD_LS_START, 0, 0, 0, 0});
  }
  const int frame_ms = s_.modes.legacy_demo() ? opt::sim_frame_len_ms : opt::frame_len_ms;
  for (auto& connector : connectors_) connector->periph.frame_length_ms = frame_ms;
  const int present = count_present();
  debug_printf(DLOG_TS "tessik_conn TK: TessikConnector subsystem moving to running state active=%d\n", log_time(),
               present);
  if (present > 0) call_ready(true);
}

void TessikConn::call_ready(bool reset) {
  if (opt::d_reset != 0 || tk_debug_log()) {
    debug_printf(DLOG_TS "RESET: TK: tessik_conn call_tk_ready(reset = %i) tk_config_to_comm=%i\n", log_time(),
                 reset ? 1 : 0, config_handed_over_ ? 1 : 0);
  }
  TkReadyInfo info{};
  TkReadyRows rows{};
  for (int i = 0; i < kTkConnectors; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const TkConnector& connector = *connectors_[at];
    info[at] = connector.state == TK_STATE_RAM_TEST_FAILED ? 2 : tk_state_running(connector.state) ? 1 : 0;
    info[kTkConnectors + at] = static_cast<uint8_t>(connector.hardware_version);
    for (int channel = 0; channel < kTkChannels; ++channel) {
      const auto ch = static_cast<std::size_t>(channel);
      const int row = connector.channel_row[ch];
      const bool valid = row >= 0 && row < map_.row_count;
      info[2 * kTkConnectors + at * kTkChannels + ch] =
          valid ? static_cast<uint8_t>(row) : tk_sensor_channel_byte(connector.sensor_codes[ch]);
      if (row >= 0 && row < kTkReadyRows) rows[static_cast<std::size_t>(row)] = connector.sensor_codes[ch];
    }
  }
  if (tk_debug_log()) {
    for (int i = 0; i < kTkConnectors; ++i) dump_connector(i);
    std::string line = std::string("tessik_conn TK: calling tk_ready(, ") + std::to_string(reset ? 1 : 0) + ", " +
                       std::to_string(config_handed_over_ ? 1 : 0) + ") with tk_info";
    for (int i = 0; i < kTkConnectors; ++i) (line += ' ') += std::to_string(info[static_cast<std::size_t>(i)]);
    line += " row_status";
    for (const uint8_t code : rows) (line += ' ') += std::to_string(code);
    debug_printf(DLOG_TS "%s\n", log_time(), line.c_str());
  }
  if (s_.readiness != nullptr) s_.readiness->tk_ready(info, rows, reset, config_handed_over_);
  if (s_.features != nullptr) {
    for (int i = 0; i < kTkConnectors; ++i) s_.features->connector_confirmed(i);
  }
}

void TessikConn::dump_connector(int index) const {
  if (!tk_debug_log()) return;
  const TkConnector& connector = *connectors_.at(static_cast<std::size_t>(index));
  std::string rows = std::string("tessik_conn TK: tessik_conn[") + std::to_string(index) + "] state " +
                     std::to_string(connector.state) + " corr_row";
  for (const int32_t row : connector.channel_row) (rows += ' ') += std::to_string(row);
  rows += " row_active";
  for (const int32_t active : connector.channel_active) (rows += ' ') += std::to_string(active);
  std::string sensors = std::string("tessik_conn TK: tessik_conn[") + std::to_string(index) + "] sensor_present";
  for (const uint8_t code : connector.sensor_codes) (sensors += ' ') += std::to_string(code);
  sensors += " hex_shaft";
  for (const int32_t code : connector.hex_shaft_code) (sensors += ' ') += std::to_string(code);
  debug_printf(DLOG_TS "%s\n", log_time(), rows.c_str());
  debug_printf(DLOG_TS "%s\n", log_time(), sensors.c_str());
}

bool TessikConn::tessik_conn_init(Rs485Registry& registry) {
  if (opt::d_tessikconn != 0) debug_printf(DLOG_TS "tessik_conn_init()\n", log_time());
  registry.add_rs485_periph(connectors_[0]->periph, 0, kTkSlotsA);
  registry.add_rs485_periph(connectors_[1]->periph, 0, kTkSlotsB);
  registry.add_rs485_periph(connectors_[2]->periph, 1, kTkSlotsA);
  registry.add_rs485_periph(connectors_[3]->periph, 1, kTkSlotsB);
  if (!initialized_) {
    initialized_ = true;
    for (auto& connector : connectors_) connector->periph.frame_length_ms = opt::init_frame_len_ms;
    debug_printf(DLOG_TS "tessik_conn Tessik connector modules initialized\n\n", log_time());
  }
  ++reset_count_;
  if (reset_log_on()) {
    debug_printf(DLOG_TS "tessik_conn RESET: TK: tessik_conn_init calling reset_all_tk()\n", log_time());
  }
  reset_all();
  return true;
}

}  // namespace Comm
