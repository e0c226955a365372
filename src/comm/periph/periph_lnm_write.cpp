// What a Lintrel module record sends, one packet per frame: the reset
// request, firmware blocks, the jump to the application and, while the
// module runs, the CAN test, swath and variable-rate messages, queued
// configuration blocks and reads, and the heartbeat.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "comm/drivers/lnm_commands.h"
#include "comm/drivers/lnm_get_config.h"
#include "comm/firmware/lnm_firmware_update.h"
#include "comm/framing/incab_packet.h"
#include "comm/framing/packet_log.h"
#include "comm/link/comm_ui_link.h"
#include "comm/link/dc_post.h"
#include "comm/periph/can_test_data.h"
#include "comm/periph/lnm_messages.h"
#include "comm/periph/periph_lnm.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr int32_t kLnmUpdateFailureCode = 5;
constexpr char kLnmCanTestTraceLabel[] = "LNM CAN test: ";
constexpr char kLnmConfigTraceLabel[] = "LNM config: ";
// More than the seven blocks a readout asks for: a guard against a reader
// that keeps offering.
constexpr int kMaxConfigRequestsPerFrame = 8;

// The translated popup text with the module's name in place of "%s".
std::string lost_connection_text(const std::string& module_name) {
  std::string text = translate("Lost connection with %s.");
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, module_name);
  return text;
}

}  // namespace

int PeriphLnm::get_write_data(std::span<uint8_t> packet) {
  if (enabled_ == 0) return 0;
  if (packet.size() < kIncabMaxPacketLength) {
    debug_printf(DLOG_TS "%s: get_422_write_data max_count is too small\n", log_time(), name.c_str());
  }
  const int64_t now_us = now();
  check_lost_connection(now_us);
  switch (state_) {
    case LNM_STATE_RESET:
      if (now_us - last_send_us_ > kResetPeriodUs) return send(packet, INCAB_PGN_CAN_RESET_PERIPHERAL, {});
      break;
    case LNM_STATE_UPDATE: {
      std::array<uint8_t, kLnmUpdateDataBytes> data{};
      auto outcome = LnmFirmwareUpdate::Outcome::kNone;
      const int ready = firmware_->get_update_data(name, now_us, data, outcome);
      if (outcome == LnmFirmwareUpdate::Outcome::kGaveUp) give_up_update();
      if (ready == 1) return send(packet, INCAB_PGN_CAN_UPDATE_PERIPHERAL, data);
      break;
    }
    case LNM_STATE_WAIT_FOR_FIRMWARE:
      if (now_us - last_send_us_ > kJumpPeriodUs) return send(packet, INCAB_PGN_CAN_JUMP_TO_FIRMWARE, {});
      break;
    case LNM_STATE_RUNNING: return write_running(packet, now_us);
    case LNM_STATE_POWERON:
    case LNM_STATE_ERROR: break;
  }
  return send_queued(packet);
}

void PeriphLnm::check_lost_connection(int64_t now_us) {
  if (state_ <= LNM_STATE_RESET || now_us - last_receive_us_ <= kLostConnectionUs) return;
  const std::string text = lost_connection_text(name);
  if (links_.popup) {
    links_.popup(text);
  } else {
    comm_ui_link().show_message(text);
  }
  set_state(LNM_STATE_RESET);
}

void PeriphLnm::give_up_update() {
  ThreadComm::DcPeriphUpdateFailurePacket failure{};
  failure.header.type = ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE;
  failure.header.time = now();
  failure.code = kLnmUpdateFailureCode;
  failure.index = index;
  links_.poster.post(packet_bytes(failure));
  set_state(LNM_STATE_WAIT_FOR_FIRMWARE);
}

int PeriphLnm::write_running(std::span<uint8_t> packet, int64_t now_us) {
  if (can_test_.start_pending) return send_can_test_start(packet);
  if (can_test_.burst_size != 0) {
    if (can_test_.sent_in_burst < can_test_.burst_size) return send_can_test_sequence(packet);
    can_test_.sent_in_burst = 0;
    return send_queued(packet);
  }
  if (pending_ != nullptr) {
    std::array<uint8_t, kLnmSwathCommandBytes> data{};
    const int length = build_swath_data(index, name, pending_, data);
    return send(packet, INCAB_PGN_CAN_LNM_SET_SWATH_DATA, std::span(data).first(static_cast<std::size_t>(length)));
  }
  if (!events_.empty()) {
    std::array<uint8_t, kLnmVrGpsBytes> data{};
    LnmCommandContext context{index,      name,   logging_,         quick_start_,
                              demo_flow_, now_us, last_gps_fix_us_, config_.config()};
    const int length = build_vr_gps_data(context, events_, pending_, data);
    if (length > 0) {
      return send(packet, INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA, std::span(data).first(static_cast<std::size_t>(length)));
    }
  }
  if (send_config_) {
    queue_config_blocks();
    send_config_ = false;
  } else {
    queue_config_requests();
  }
  if (now_us - last_heartbeat_us_ > kHeartbeatPeriodUs) {
    last_heartbeat_us_ = now_us;
    return send(packet, INCAB_PGN_CAN_LNM_DU_HEARTBEAT, {});
  }
  return send_queued(packet);
}

int PeriphLnm::send_can_test_start(std::span<uint8_t> packet) {
  const auto data = can_test_start_data(can_test_.value_a, can_test_.value_b);
  const int length = send(packet, LNM_MSG_CAN_TEST_START, data);
  if (length == 0) return 0;
  log_incab_packet(packet.first(static_cast<std::size_t>(length)), kLnmCanTestTraceLabel, kPacketSent);
  can_test_.start_pending = false;
  return length;
}

int PeriphLnm::send_can_test_sequence(std::span<uint8_t> packet) {
  const auto data = can_test_sequence_data(can_test_.next_sent);
  const int length = send(packet, LNM_MSG_CAN_TEST_SEQUENCE, data);
  if (length == 0) return 0;
  ++can_test_.next_sent;
  ++can_test_.sent_in_burst;
  return length;
}

// Every packet leaves as a group-15 message addressed to the module.
int PeriphLnm::send(std::span<uint8_t> packet, uint32_t key, std::span<const uint8_t> data) {
  const int length = write_can_message(packet, key, data);
  if (length == 0) return 0;
  set_j1939_destination(packet, static_cast<uint8_t>(address));
  last_send_us_ = now();
  return length;
}

int PeriphLnm::send_queued(std::span<uint8_t> packet) {
  if (send_queue_.empty()) return 0;
  const Packet& queued = send_queue_.front();
  const std::size_t length = packet_length(queued);
  if (packet.size() < length) return 0;
  std::copy_n(queued.begin(), length, packet.begin());
  send_queue_.pop_front();
  set_j1939_destination(packet, static_cast<uint8_t>(address));
  last_send_us_ = now();
  return static_cast<int>(length);
}

void PeriphLnm::queue_config_blocks() {
  for (const auto& block : lnm_config_blocks(index, config_.config())) {
    Packet queued{};
    write_can_message(queued, INCAB_PGN_CAN_LNM_SET_EEPROM, block);
    if (opt::d_detailed_log) log_incab_packet(queued, kLnmConfigTraceLabel, kPacketSent);
    send_queue_.push_back(queued);
  }
}

void PeriphLnm::queue_config_requests() {
  for (int i = 0; i < kMaxConfigRequestsPerFrame; ++i) {
    const std::optional<uint8_t> block = config_reader_->step();
    if (!block) return;
    Packet queued{};
    const std::array<uint8_t, 1> data{*block};
    write_can_message(queued, INCAB_PGN_CAN_LNM_GET_EEPROM, data);
    send_queue_.push_back(queued);
  }
}

}  // namespace Comm
