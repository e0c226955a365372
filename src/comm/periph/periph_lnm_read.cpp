// What a Lintrel module record does with each message of its module.
#include <algorithm>
#include <array>
#include <string>

#include "comm/drivers/lintrel_data_record.h"
#include "comm/drivers/lnm_get_config.h"
#include "comm/firmware/lnm_firmware_update.h"
#include "comm/framing/incab_packet.h"
#include "comm/framing/packet_log.h"
#include "comm/module_record.h"
#include "comm/periph/lnm_messages.h"
#include "comm/periph/periph_lnm.h"
#include "datalog/logging_file.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr char kLnmUnhandledTraceLabel[] = "LNM: ";
constexpr std::size_t kSequenceBytes = 4;

}  // namespace

void PeriphLnm::process(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  last_receive_us_ = now();
  const uint32_t id = incab_id(packet);
  const std::span<const uint8_t> data = incab_data(packet);
  const uint32_t key = can_key(id);
  switch (key) {
    case INCAB_PGN_CAN_PERIPHERAL_VERSION: on_version(data); return;
    case INCAB_PGN_CAN_UPDATE_FEEDBACK: on_firmware_feedback(data); return;
    case INCAB_PGN_CAN_LNM_SEND_EEPROM:
      if (state_ == LNM_STATE_RUNNING) config_reader_->receive(data);
      return;
    case INCAB_PGN_CAN_LNM_SEND_EEPROM_ECHO:
    case INCAB_PGN_CAN_LNM_DU_TNOMINAL:
    case INCAB_PGN_CAN_LNM_SEND_TO_SECONDARY_LNM_DATA: return;
    case LNM_MSG_CONNECTED: debug_printf(DLOG_TS "RESET: %s: connected to CAN bus\n", log_time(), name.c_str()); return;
    case LNM_MSG_CAN_TEST_SEQUENCE: on_can_test_sequence(data); return;
    case LNM_MSG_DEBUG_TEXT: on_debug_text(data); return;
    case INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA:
    case INCAB_PGN_CAN_LNM_SEND_SWATH_DATA:
    case INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA: on_module_data(key, data); return;
    case INCAB_PGN_CAN_LNM_SEND_TRANSITION_DATA:
      if (state_ == LNM_STATE_RUNNING) data_->transitions(data);
      return;
    case INCAB_PGN_CAN_LNM_SEND_EVENT_CODE_DATA:
      if (state_ == LNM_STATE_RUNNING) data_->event_codes(data);
      return;
    case INCAB_PGN_CAN_LNM_SEND_DETERMINED_STARTUP_PWM: data_->startup_pwm(data); return;
    case INCAB_PGN_CAN_LNM_SEND_ACCEL_AND_GYRO: data_->accel_gyro(data, config_.config()); return;
    case INCAB_PGN_CAN_LNM_SEND_RESET_NOTIFY: on_reset_notify(); return;
    case INCAB_PGN_CAN_LNM_SEND_HISTORY_DATA1: on_history_part1(data); return;
    case INCAB_PGN_CAN_LNM_SEND_HISTORY_DATA2: on_history_part2(data); return;
    default:
      debug_printf(DLOG_TS "%s: Warning: unhandled packet: 0x%x\n", log_time(), name.c_str(), id);
      log_incab_packet(packet, kLnmUnhandledTraceLabel, kPacketReceived);
      return;
  }
}

void PeriphLnm::on_version(std::span<const uint8_t> data) {
  if (state_ != LNM_STATE_RESET) return;
  if (index == 2 || index == 3) {
    debug_printf(DLOG_TS "%s: warning, we don't support 3rd and 4th LNM at this time\n", log_time(), name.c_str());
    set_state(LNM_STATE_ERROR);
    return;
  }
  if (data.size() < kLnmVersionBytes) {
    debug_printf(DLOG_TS "%s: did not receive enough data in response to RESET\n\n", log_time(), name.c_str());
    return;
  }
  std::copy_n(data.begin(), detected_version_.size(), detected_version_.begin());
  debug_printf(DLOG_TS "%s: is reset and ready\n", log_time(), name.c_str());
  debug_printf(DLOG_TS "%s: detected firmware version = %i.%i.%i, crc = 0x%x\n", log_time(), name.c_str(),
               detected_version_[0], detected_version_[1], detected_version_[2],
               static_cast<unsigned>(ModuleRecord(detected_version_).word16(3)));
  if (!firmware_->update_needed(detected_version_)) {
    set_state(LNM_STATE_WAIT_FOR_FIRMWARE);
    return;
  }
  debug_printf(DLOG_TS "%s: updating firmware\n", log_time(), name.c_str());
  set_state(firmware_->start(name, now()) ? LNM_STATE_UPDATE : LNM_STATE_WAIT_FOR_FIRMWARE);
}

void PeriphLnm::on_firmware_feedback(std::span<const uint8_t> data) {
  switch (firmware_->process_update(name, data)) {
    case LnmFirmwareUpdate::Outcome::kFinished: set_state(LNM_STATE_RESET); return;
    case LnmFirmwareUpdate::Outcome::kGaveUp: give_up_update(); return;
    case LnmFirmwareUpdate::Outcome::kNone:
    case LnmFirmwareUpdate::Outcome::kContinue: return;
  }
}

void PeriphLnm::on_can_test_sequence(std::span<const uint8_t> data) {
  const ModuleRecord record(data);
  if (!record.held(kSequenceBytes)) return;
  const uint32_t value = record.word32(0);
  const uint32_t expected = can_test_.last_received + 1;
  if (value != expected) {
    debug_printf(DLOG_TS "LNM: Warning, expected sequenced RX Can test seq %i, got %i\n", log_time(),
                 static_cast<int>(expected), static_cast<int>(value));
  }
  can_test_.last_received = value;
}

void PeriphLnm::on_debug_text(std::span<const uint8_t> data) {
  const auto text_end = std::find(data.begin(), data.begin() + std::min(data.size(), kDebugTextMax), uint8_t{0});
  const std::string text(data.begin(), text_end);
  debug_printf(DLOG_TS "LNM DEBUG %s: %s\n", log_time(), name.c_str(), text.c_str());
}

void PeriphLnm::on_module_data(uint32_t key, std::span<const uint8_t> data) {
  if (state_ == LNM_STATE_WAIT_FOR_FIRMWARE) {
    set_state(LNM_STATE_RUNNING);
    if (config_received_) send_config_ = true;
  }
  if (state_ == LNM_STATE_RUNNING) data_->handle(key, data);
}

void PeriphLnm::on_reset_notify() {
  debug_printf(DLOG_TS "RESET: %s: RESET_NOTIFY\n", log_time(), name.c_str());
  if (expecting_reset_) {
    expecting_reset_ = false;
    return;
  }
  debug_printf(DLOG_TS "RESET: %s unexpected reset\n", log_time(), name.c_str());
  debug_printf(DLOG_TS "RESET: resetting %s driver due to unexpected reset\n", log_time(), name.c_str());
  reset();
  enable(1);
  if (now() - creation_us_ > kResetCountDelayUs) ++unexpected_resets_;
}

void PeriphLnm::on_history_part1(std::span<const uint8_t> data) {
  if (state_ != LNM_STATE_RUNNING || data.size() < history_.size()) return;
  std::copy_n(data.begin(), history_.size(), history_.begin());
}

void PeriphLnm::on_history_part2(std::span<const uint8_t> data) {
  if (history_log_ == nullptr || state_ != LNM_STATE_RUNNING) return;
  std::string line = std::to_string(history_[0]);
  auto append = [&line](uint8_t value) {
    line += ',';
    line += std::to_string(value);
  };
  std::for_each(history_.begin() + 1, history_.end(), append);
  std::for_each(data.begin(), data.end(), append);
  ThreadComm::logging_in_write_line(*history_log_, line);
}

}  // namespace Comm
