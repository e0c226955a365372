// The down-force module behind the in-cab gateway: record A only. A write
// turn sends at most one packet a 100 ms (firmware sub-blocks at every
// turn): by record A's state, else the first queued packet. Packets read
// are routed by their message number.
#include <algorithm>

#include "comm/drivers/nbm.h"
#include "comm/gateways/incab_packets.h"
#include "comm/module_record.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/tk_messages.h"
#include "debuglog/debug_log.h"
#include "options/options.h"

namespace Comm {
namespace {

constexpr int64_t kNbmSendGapUs = 100'000;
constexpr int64_t kNbmResetRequestGapUs = 1'000'000;
constexpr int64_t kNbmPowerupWaitUs = 500'000;
constexpr int64_t kNbmSilenceUs = 5'000'000;
constexpr std::size_t kNbmGatewayResetMin = 5;
constexpr std::size_t kNbmGatewayLogMin = 20;

uint16_t message_of(const NbmGatewayPacket& packet) { return static_cast<uint16_t>(incab_pgn(incab_id(packet))); }

}  // namespace

int Nbm::get_write_data(std::span<uint8_t> packet) {
  if (!gateway() || !enabled_) return 0;
  NbmRecord& a = records_[kNbmRecordA];
  if (!a.periph.active) return 0;
  if (now_us() - last_send_us_ <= kNbmSendGapUs && a.periph.state != NBM_STATE_UPDATE) return 0;
  NbmGatewayPacket out{};
  int length = gateway_packet(a, out);
  if (length == 0 && !a.packets.empty()) {
    out = a.packets.front();
    a.packets.pop_front();
    length = static_cast<int>(packet_length(out));
  }
  return length > 0 ? hand_out(packet, out, length) : 0;
}

int Nbm::gateway_packet(NbmRecord& a, NbmGatewayPacket& out) {
  switch (a.periph.state) {
    case NBM_STATE_RESET:
      if (now_us() - last_send_us_ <= kNbmResetRequestGapUs) return 0;
      return put_incab_message(out, INCAB_PGN_485_PERIPH_CMD_RESET, {});
    case NBM_STATE_UPDATE: return firmware_packet(a, out);
    case NBM_STATE_GET_SERIAL_NUMBER: return put_incab_message(out, INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {});
    case NBM_STATE_RUNNING: return running_packet(a, out);
    case NBM_STATE_POWERUP:
      if (enabled_ && now_us() - last_send_us_ > kNbmPowerupWaitUs) set_state(a, NBM_STATE_RESET);
      return 0;
    default: return 0;
  }
}

int Nbm::running_packet(NbmRecord& a, NbmGatewayPacket& out) {
  if (!last_data_us_) {
    last_data_us_ = now_us();
  } else if (now_us() - *last_data_us_ > kNbmSilenceUs) {
    debug_printf(DLOG_TS "NBM: No packets for 5 seconds, resetting NBM\n", log_time());
    reset();
    enable(1);
    return 0;
  }
  if (config_pending_) {
    config_pending_ = false;
    if ((opt::d_nbm != 0 && opt::d_dump != 0) || opt::d_detailed_log != 0) log_nbm_config_block(config_, log_time());
    return put_incab_message(out, INCAB_PGN_485_NBM_SET_PLANTER_SETUP, config_);
  }
  // While the read-back request waits in the queue the queue gets its turn.
  const bool read_back_queued = std::any_of(a.packets.begin(), a.packets.end(), [](const NbmGatewayPacket& queued) {
    return message_of(queued) == INCAB_PGN_485_NBM_GET_SERIAL_NUMBER;
  });
  if (!serial_pending_ || read_back_queued) return 0;
  const std::array<uint8_t, 3> serial{static_cast<uint8_t>(serial_number_ & 0xFF),
                                      static_cast<uint8_t>((serial_number_ >> 8) & 0xFF),
                                      static_cast<uint8_t>((serial_number_ >> 16) & 0xFF)};
  queue_gateway(INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, {});
  return put_incab_message(out, INCAB_PGN_485_NBM_SET_SERIAL_NUMBER, serial);
}

int Nbm::firmware_packet(NbmRecord& a, NbmGatewayPacket& out) {
  std::array<uint8_t, kNbmGatewaySubBlockBytes> sub_block{};
  NbmFirmwareUpdate::Result timeout = NbmFirmwareUpdate::Result::kNone;
  const int length = a.update.gateway_sub_block(firmware_image(), now_us(), sub_block, timeout);
  if (timeout != NbmFirmwareUpdate::Result::kNone) firmware_result(a, timeout);
  if (length <= 0) return 0;
  return put_incab_message(out, INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE,
                           std::span<const uint8_t>(sub_block.data(), static_cast<std::size_t>(length)));
}

int Nbm::hand_out(std::span<uint8_t> packet, NbmGatewayPacket& out, int length) {
  const uint32_t id = incab_id(out);
  if (incab_pgn(id) == 0) {
    debug_printf(DLOG_TS "ERROR WARNING BAD!!! BAD!!! sending pgn = 0 to KV\n", log_time());
    return 0;
  }
  set_incab_id(out, static_cast<uint32_t>(incab_pgn(id)) | (kNbmIdTopBits << 24));
  last_send_us_ = now_us();
  return put_packet(packet, std::span<const uint8_t>(out.data(), static_cast<std::size_t>(length)));
}

void Nbm::process_read_data(std::span<const uint8_t> packet) {
  if (!gateway() || !enabled_) return;
  if (!holds_incab_data(packet)) {
    debug_printf(DLOG_TS "Nbm: misformed packet received\n", log_time());
    return;
  }
  NbmRecord& a = records_[kNbmRecordA];
  a.periph.receive_time_us = now_us();
  gateway_answer(a, incab_id(packet), incab_data(packet));
}

void Nbm::gateway_answer(NbmRecord& a, uint32_t id, std::span<const uint8_t> data) {
  switch (incab_pgn(id)) {
    case INCAB_PGN_485_PERIPH_CMD_RESET: gateway_reset_answer(a, data); return;
    case INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE:
      if (a.periph.state == NBM_STATE_UPDATE) firmware_answer(a, data);
      return;
    case INCAB_PGN_485_PERIPH_CMD_SEND_STATS: gateway_stats(data); return;
    case INCAB_PGN_485_NBM_SEND_CTRL_DATA_1:
    case INCAB_PGN_485_NBM_SEND_CTRL_DATA_2:
      last_data_us_ = now_us();
      gateway_data_part(a, incab_pgn(id) == INCAB_PGN_485_NBM_SEND_CTRL_DATA_1 ? 1 : 2, data);
      return;
    case INCAB_PGN_485_NBM_GET_LOG_DATA:
      last_data_us_ = now_us();
      if (data.size() < kNbmGatewayLogMin) {
        debug_printf(DLOG_TS "Error, did not receive enough data in response to INCAB_PGN_485_NBM_GET_LOG_DATA\n",
                     log_time());
        return;
      }
      post_log_data(data);
      return;
    case INCAB_PGN_485_NBM_GET_SERIAL_NUMBER: gateway_serial_answer(a, data); return;
    case INCAB_PGN_485_NBM_SEND_SPECIAL_RESP:
      if (data.empty()) {
        debug_printf(DLOG_TS "KV: did not receive enough data for special response code\n", log_time());
        return;
      }
      special_code(a, data[0]);
      return;
    default: debug_printf(DLOG_TS "Nbm: unhandled packet type 0x%x\n", log_time(), static_cast<unsigned>(id));
  }
}

void Nbm::gateway_reset_answer(NbmRecord& a, std::span<const uint8_t> data) {
  if (a.periph.state != NBM_STATE_RESET) return;
  if (data.size() < kNbmGatewayResetMin) {
    debug_printf(DLOG_TS "NBM: did not receive enough data in response to RESET\n\n", log_time());
    return;
  }
  auto& version = a.periph.firmware_version;
  std::copy_n(data.begin(), version.size(), version.begin());
  debug_printf(DLOG_TS "Nbm: is reset and ready\n", log_time());
  debug_printf(DLOG_TS "Nbm: detected firmware version = %i.%i.%i, crc = 0x%x\n", log_time(), version[0], version[1],
               version[2], static_cast<unsigned>(version[3] | (version[4] << 8)));
  if (update_needed(a)) {
    const ImageVersion& image = firmware_version();
    debug_printf(DLOG_TS "updating NBM firmware to %i.%i.%i\n", log_time(), image.major, image.minor, image.patch);
    if (start_update(a)) return;
  }
  set_state(a, NBM_STATE_GET_SERIAL_NUMBER);
}

void Nbm::gateway_stats(std::span<const uint8_t> data) {
  const ModuleRecord bytes(data);
  const std::size_t held = std::min(counters_.size(), data.size() / 2);
  for (std::size_t i = 0; i < held; ++i) counters_[i] = bytes.word16(2 * i);
  if ((opt::d_downforce != 0 && opt::d_dump != 0) || opt::d_detailed_log != 0) {
    const auto& c = counters_;
    debug_printf(DLOG_TS
                 "NBM: tx=%i rx=%i wrong=%i crc1=%i crc2=%i crc3=%i over=%i norep=%i timeout=%i retry=%i delay=%i\n",
                 log_time(), c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]);
  }
}

}  // namespace Comm
