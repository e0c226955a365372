// The Tessik Connectors' row-bus answers, routed by the commands of the
// request, with the bring-up answers (reset, system configuration, active
// rows) and the special response codes of both modes. Each row-bus answer
// ends with the driver state step and the snapshot queue check.
#include <algorithm>

#include "comm/buses/rs485_response.h"
#include "comm/drivers/tessik_conn.h"
#include "comm/drivers/tk_records.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_notification.h"
#include "debuglog/debug_log.h"
#include "options/options.h"

namespace Comm {

namespace {

// Header bytes 3 to 21 hold bucket 0, the new-seed answer.
constexpr std::size_t kTkBucket0Offset = 3;
// Shorter answers are ignored by reset_answer, so the connector's state stays and the reset is
// asked again.
constexpr int kTkResetAnswerMin = 5;
// The data starts with one sensor code per channel, and system_config_answer copies them without
// checking the length itself.
constexpr int kTkSystemConfigMin = 16;
// Counted over the answers of all connectors together, not for each one.
constexpr int kTkRunningConfigAnswers = 74;
// Both the RUM and the GM update begin at this block.
constexpr int kTkFirstUpdateBlock = 64;
// Header byte 2 holds the special response code, 0 when none.
constexpr std::size_t kTkSpecialCodeByte = 2;

// Special response codes.
constexpr int kTkRespSysConfigChange = 250;
constexpr int kTkRespResetNotify = 251;
constexpr int kTkRespRamFailure = 252;
constexpr int kTkRespUnexpectedCmd = 253;
constexpr int kTkRespRumNotReady = 254;
// The notification a code posts, 0 when it posts none.
int tk_notification_code(int code) {
  // Codes such as 243 and 245 fall to the default, and special_code then logs them as unknown.
  switch (code) {
    case 242: return 8;
    case 244: return 7;
    case 246: return 6;
    case 247: return 5;
    case 248: return 4;
    case 249: return 3;
    case kTkRespRamFailure: return 1;
    case kTkRespUnexpectedCmd: return 9;
    default: return 0;
  }
}

// An option of 1 or more overrides the hardware version; with 0 or less the version decides, and
// one not listed gets 24.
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

// Indexed by the sensor code, so the order is fixed. The log functions check the code against the
// size and skip a channel whose code is 9 or more.
constexpr std::array<const char*, 9> kTkSensorMeaning = {
    "no sensor present", "seed sensor present", "rum present, needs update",
    "rum present",       "rum only",            "gm present, needs update",
    "gm present",        "row error",           "gm present, obsolete hardware"};

void log_row_information(const TkConnector& connector, int64_t time) {
  debug_printf(DLOG_TS "tessik_conn TK: %s: Row information:\n", time, connector.periph.name.c_str());
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int code = connector.sensor_codes[static_cast<std::size_t>(channel)];
    if (code < static_cast<int>(kTkSensorMeaning.size())) {
      debug_printf(DLOG_TS "row %i: %i = %s\n", time, channel, code, kTkSensorMeaning[static_cast<std::size_t>(code)]);
    }
  }
}

// Prints the meaning without the code number. system_config_answer calls it only when the codes
// have changed, as gateway answers would otherwise repeat the same list.
void log_gateway_row_information(const TkConnector& connector, int64_t time) {
  debug_printf(DLOG_TS "Row information for TK %i in RUM mode\n", time, connector.periph.index);
  for (int channel = 0; channel < kTkChannels; ++channel) {
    const int code = connector.sensor_codes[static_cast<std::size_t>(channel)];
    if (code < static_cast<int>(kTkSensorMeaning.size())) {
      debug_printf(DLOG_TS "row %i = %s\n", time, channel, kTkSensorMeaning[static_cast<std::size_t>(code)]);
    }
  }
}

}  // namespace

// The answer does not name its commands, so the request that was sent is walked slot by slot to
// tell what the data means. The state step and the snapshot queue check come last and see the
// states the answers led to.
void TessikConn::on_response(rs485_periph& periph) {
  TkConnector& connector = connector_of(periph);
  // The count advances only with the option on and the driver running, as the earlier tests cut
  // the expression short. The 74th answer starts a new read of the configuration, which takes the
  // driver out of the running state and so pauses the count.
  if (opt::d_running_get_system_config != 0 && driver_state_ == TK_DRIVER_STATE_RUNNING &&
      ++answers_counted_ >= kTkRunningConfigAnswers) {
    answers_counted_ = 0;
    set_all_states(TK_STATE_RUNNING_GET_SYS_CONFIG);
    set_driver_state(TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
  }
  // Handled before the commands, so a state it changes already applies when the answers below are
  // judged.
  if (const int code = periph.response[kTkSpecialCodeByte]; code != 0) special_code(connector, code);
  // One span shared by all commands of the request; those that read it expect the whole of it to
  // be theirs.
  const std::span<const uint8_t> data2 = rs485_data2(periph);
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    const int command = periph.request[static_cast<std::size_t>(kRs485CommandOffset + slot * kRs485CommandSize)];
    if (command == PERIPH_CMD_RESET) {
      // Noted before the call, because reset_answer moves the connector on to detection.
      const bool was_reset = connector.state == TK_STATE_RESET;
      reset_answer(connector, static_cast<int>(data2.size()));
      // A first reset answer restarts detection; the rest of the request is not looked at.
      if (was_reset) break;
    } else if (command == TK_CMD_GET_SYSTEM_CONFIG && static_cast<int>(data2.size()) >= kTkSystemConfigMin) {
      system_config_answer(connector, data2);
    } else if (command == PERIPH_CMD_SEND_FIRMWARE || command == TK_CMD_SEND_RUM_FIRMWARE ||
               command == TK_CMD_SEND_GM_FIRMWARE) {
      firmware_answer(connector, command, data2);
    } else if (command == TK_CMD_SET_ACTIVE_ROWS) {
      // The answer's data is not read; that the connector answered is enough to go on.
      set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE);
    } else if (const auto kind = tk_calc_answer_of_command(command)) {
      data_.calc_data(connector, *kind, data2);
    } else if (command == TK_CMD_GET_NEW_SEED && tk_state_running(connector.state)) {
      // Read from the header bytes rather than from data2, so new seeds can be answered alongside
      // a command that fills data2. Answers from a connector that is not running are ignored.
      new_seed_answer(connector, std::span<const uint8_t>(periph.response).subspan(kTkBucket0Offset, kTkNewSeedAnswerSize));
    } else if (command == TK_CMD_GET_LIVE_SEED) {
      // Live seed and seed transitions both use data3, which is why running_request places only
      // one of them.
      live_seed_data(connector, rs485_data3(periph));
    } else if (command == TK_CMD_GET_SNAPSHOT) {
      // A row-bus answer carries the whole chunk, hence chunk number 0.
      snapshot_data(connector, data2, 0);
    } else if (command == TK_CMD_REPORT_SEED_TRANSITIONS && !rs485_data3(periph).empty()) {
      seed_transitions(connector, rs485_data3(periph));
    }
  }
  state_step();
  snapshot_queue_check();
}

// Works in two passes. The first answer, in the reset state, puts all connectors into detection;
// the next one from each connector stores its firmware version and either starts an update or ends
// its detection. In other states the answer is ignored.
void TessikConn::reset_answer(TkConnector& connector, int length) {
  if (length < kTkResetAnswerMin) return;
  if (connector.state == TK_STATE_RESET) {
    // Covers all connectors, not just the one that answered, so that each gets its chance to be
    // detected.
    for (int i = 0; i < kTkConnectors; ++i) {
      set_periph_value(1, i);
      set_state(*connectors_[static_cast<std::size_t>(i)], TK_STATE_DETECTION);
    }
    // Starts the grace period that on_error measures.
    detection_start_us_ = now_us();
    return;
  }
  if (connector.state != TK_STATE_DETECTION) return;
  debug_printf(DLOG_TS "tessik_conn TK: Read response received, %s is now reset and ready, reset returned %i bytes\n",
               log_time(), connector.periph.name.c_str(), length);
  std::copy_n(rs485_data2(connector.periph).begin(), connector.periph.firmware_version.size(),
              connector.periph.firmware_version.begin());
  // The state is set here only when no update was started.
  if (!start_update_if_needed(connector, rs485_data2(connector.periph))) set_state(connector, TK_STATE_DETECTION_DONE);
}

// Stores the sensor codes and hardware version, then moves the state on. The data must hold at
// least one byte per channel.
void TessikConn::system_config_answer(TkConnector& connector, std::span<const uint8_t> data) {
  const bool gateway = mode_ == kTkModeGateway;
  // Compared before the copy below overwrites the old codes.
  const bool codes_changed = !std::equal(connector.sensor_codes.begin(), connector.sensor_codes.end(), data.begin());
  std::copy_n(data.begin(), kTkChannels, connector.sensor_codes.begin());
  // The version follows the codes and may be absent, in which case the earlier one is kept.
  if (data.size() > kTkChannels) connector.hardware_version = data[kTkChannels];
  if (!gateway) {
    debug_printf(DLOG_TS "tessik_conn TK: Received response to GET_SYSTEM_CONFIG from %s\n", log_time(),
                 connector.periph.name.c_str());
  }
  if (tk_debug_log()) debug_printf(DLOG_TS "tessik_conn TK: HW version:  %d\n", log_time(), connector.hardware_version);
  if (!gateway && s_.set_sim_slot_count) s_.set_sim_slot_count(sim_slot_count_for(connector.hardware_version));
  switch (connector.state) {
    case TK_STATE_GET_SYS_CONFIG: {
      // The first channel with a module due for an update decides which firmware is sent. Only
      // when none is due does the connector go on to its active rows.
      const auto update = std::find_if(connector.sensor_codes.begin(), connector.sensor_codes.end(),
                                       [&](uint8_t code) { return module_update_due(code); });
      if (update == connector.sensor_codes.end()) {
        set_state(connector, TK_STATE_SET_ACTIVE_ROWS);
        connector.gateway.active_rows_us = now_us();
        break;
      }
      // Code 5 is the GM entry of kTkSensorMeaning that needs an update; any other code found due
      // gets the RUM update.
      if (*update == 5) {
        debug_printf(DLOG_TS "GM Firmware is out of date on %s, updating now ...\n", log_time(),
                     connector.periph.name.c_str());
        set_state(connector, TK_STATE_GM_UPDATE);
      } else {
        debug_printf(DLOG_TS "RUM Firmware is out of date on %s, updating now ...\n", log_time(),
                     connector.periph.name.c_str());
        set_state(connector, TK_STATE_RUM_UPDATE);
      }
      // Reset for either kind, so nothing carries over from an earlier update.
      connector.update_block = kTkFirstUpdateBlock;
      connector.update_errors = 0;
      break;
    }
    case TK_STATE_RUNNING_GET_SYS_CONFIG: set_state(connector, TK_STATE_RUNNING_GET_SYS_CONFIG_DONE); break;
    // The simulated bring-up goes straight to done, without module updates or the active-rows
    // step.
    case TK_STATE_GET_SYS_CONFIG_SIM: set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE); break;
    default: break;
  }
  if (!tk_debug_log()) return;
  if (!gateway) {
    log_row_information(connector, log_time());
    dump_connector(connector.periph.index);
  } else if (codes_changed) {
    log_gateway_row_information(connector, log_time());
  }
}

// Cases that return are fully handled; those that break go on to the notification lookup, where a
// code without a notification is logged as unknown.
void TessikConn::special_code(TkConnector& connector, int code) {
  const int index = connector.periph.index;
  const char* name = connector.periph.name.c_str();
  switch (code) {
    case kTkRespSysConfigChange:
      debug_printf(DLOG_TS "tessik_conn TK: received TK_RESP_SYS_CONFIG_CHANGE command\n", log_time());
      // A ready driver only reads the configuration again; one still in bring-up starts over from
      // a reset.
      if (is_ready()) {
        set_all_states(TK_STATE_RUNNING_GET_SYS_CONFIG);
        set_driver_state(TK_DRIVER_STATE_RUNNING_GET_SYS_CONFIG);
      } else {
        debug_printf(DLOG_TS
                     "tessik_conn TK: RESET: received TK_RESP_SYS_CONFIG_CHANGE which not in running state, "
                     "resetting TKs\n",
                     log_time());
        reset_all();
      }
      return;
    case kTkRespResetNotify:
      debug_printf(DLOG_TS "tessik_conn TK: RESET: %s: RESET_NOTIFY\n", log_time(), name);
      // The flag covers one notice only. A second notice without a newly expected reset counts as
      // unexpected and raises the number that fill_status reports.
      if (connector.expected_reset) {
        connector.expected_reset = false;
      } else {
        debug_printf(DLOG_TS "tessik_conn TK: RESET: unexpected reset from %s\n", log_time(), name);
        ++connector.unexpected_resets;
      }
      return;
    case kTkRespRamFailure:
      debug_printf(DLOG_TS "%s: RAM failure, shutting down TK\n", log_time(), name);
      set_periph_value(0, index);
      // Keeps the failed connector from holding up the snapshot queue, which waits while a running
      // connector's snapshot is not inactive.
      connector.snapshot.state = TK_SNAPSHOT_INACTIVE;
      set_state(connector, TK_STATE_RAM_TEST_FAILED);
      // Leaves by break so that notification 1 is posted as well.
      break;
    case kTkRespUnexpectedCmd: debug_printf(DLOG_TS "%s: TK_RESP_UNEXPECTED_CMD\n", log_time(), name); break;
    case kTkRespRumNotReady:
      debug_printf(DLOG_TS "received TK_RESP_RUM_NOT_READY command, unhandled at this time\n", log_time());
      return;
    default: break;
  }
  if (const int notification = tk_notification_code(code); notification != 0) {
    post_periph_notification(s_.poster, s_.clock, index, notification, 0);
    return;
  }
  debug_printf(DLOG_TS "tessik_conn TK: WARNING: received unknown response code %i from %s!!!\n", log_time(), code,
               name);
}

}  // namespace Comm
