// What the down-force module driver asks on the row bus and how it takes
// the answers: the request by state and slot with the low-priority queue,
// the answers by the request's commands, the reset answer, the bus's give-up,
// the simulated answers of the legacy demo, and the firmware update steps
// both paths share.
#include <algorithm>

#include "comm/buses/rs485_response.h"
#include "comm/drivers/nbm.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_slots.h"
#include "comm/periph/command_table.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/packet_bytes.h"

namespace Comm {
namespace {

constexpr int kNbmDataSlot = 2;
constexpr int kNbmQueueSlot = 11;
constexpr int kNbmFirstUnknownCommand = 41;
constexpr int kNbmErrorResetLimit = 4;
constexpr std::size_t kNbmResetAnswerMin = 5;
constexpr std::size_t kSpecialCodeByte = 2;
constexpr int32_t kNbmFailureCode = 3;
constexpr std::size_t kNbmFirmwareDataSize = kNbmBlockPayload + 2;

std::string command_text(const NbmCommand& command) {
  std::string text;
  for (const uint8_t byte : command) {
    if (!text.empty()) text += ' ';
    text += std::to_string(byte);
  }
  return text;
}

}  // namespace

bool Nbm::get_request(rs485_periph& periph) {
  NbmRecord& record = record_of(periph);
  switch (periph.state) {
    case NBM_STATE_RESET: tk_add_command(periph, NbmCommand{PERIPH_CMD_RESET, 0, 0, 0, 0}); return true;
    case NBM_STATE_UPDATE: return firmware_request(record);
    case NBM_STATE_GET_SERIAL_NUMBER:
      tk_add_command(periph, NbmCommand{KV_CMD_GET_KV_SERIAL_NUMBER, 0, 0, 0, 0});
      return true;
    default: break;
  }
  if (periph.slot != kNbmDataSlot && periph.slot != kNbmQueueSlot) return false;
  const bool data_slot = periph.slot == kNbmDataSlot;
  if (data_slot) slot2_request(record);
  const bool queued = take_queued_commands(record);
  return data_slot || queued;
}

void Nbm::slot2_request(NbmRecord& record) {
  rs485_periph& periph = record.periph;
  tk_add_command(periph, NbmCommand{KV_CMD_GET_KV_DATA, 0, 0, 0, 0});
  if (config_pending_ && periph.state == NBM_STATE_RUNNING) {
    const NbmCommand command{KV_CMD_SEND_KV_DATA, kNbmConfigBlockSize, 0, 0, 0};
    tk_add_command(periph, command);
    const auto request = nbm_config_request(config_);
    std::copy(request.begin(), request.end(), periph.request.begin() + kRs485RequestHeaderSize);
    periph.request_data_len = static_cast<int>(request.size());
    if (opt::d_nbm != 0) debug_printf(DLOG_TS "NBM: { %s }\n", log_time(), command_text(command).c_str());
    config_pending_ = false;
    if (opt::d_nbm != 0 && opt::d_dump != 0) log_nbm_config_block(config_, log_time());
  }
  if (serial_pending_) {
    tk_add_command(periph, NbmCommand{KV_CMD_SET_KV_SERIAL_NUMBER, static_cast<uint8_t>(serial_number_ & 0xFF),
                                      static_cast<uint8_t>((serial_number_ >> 8) & 0xFF),
                                      static_cast<uint8_t>((serial_number_ >> 16) & 0xFF), 0});
  }
}

bool Nbm::take_queued_commands(NbmRecord& record) {
  rs485_periph& periph = record.periph;
  bool sent = false;
  while (!tk_command_slots_full(periph) && !record.commands.empty()) {
    const NbmCommand command = record.commands.front();
    record.commands.pop_front();
    if (command[0] >= kNbmFirstUnknownCommand) {
      debug_printf(DLOG_TS "TK: WARNING, command from low_priority_command_queue out of range %i\n", log_time(),
                   command[0]);
      continue;
    }
    if (tk_add_command(periph, command) != 0) {
      record.commands.push_front(command);
      if (opt::d_downforce != 0) {
        debug_printf(DLOG_TS "failed to send low priority command, putting back in queue\n", log_time());
      }
      break;
    }
    sent = true;
    if (opt::d_nbm != 0) {
      debug_printf(DLOG_TS "%s: Low priority command %i sent\n", log_time(), periph.name.c_str(), command[0]);
    }
  }
  return sent;
}

void Nbm::on_response(rs485_periph& periph) {
  NbmRecord& record = record_of(periph);
  if (periph.response[kSpecialCodeByte] != 0) special_code(record, periph.response[kSpecialCodeByte]);
  record.error_resets = 0;
  const std::span<const uint8_t> data2 = rs485_data2(periph);
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    switch (periph.request[static_cast<std::size_t>(kRs485CommandOffset + slot * kRs485CommandSize)]) {
      case PERIPH_CMD_RESET: reset_answer(record, data2); break;
      case PERIPH_CMD_SEND_FIRMWARE: firmware_answer(record, data2); break;
      case KV_CMD_GET_KV_DATA: data_answer(record, data2); break;
      case KV_CMD_GET_KV_LOG_DATA: log_data_answer(data2); break;
      case KV_CMD_GET_KV_SERIAL_NUMBER: serial_answer(record, data2); break;
      case KV_CMD_SET_KV_SERIAL_NUMBER: serial_pending_ = false; break;
      default: break;
    }
  }
}

void Nbm::reset_answer(NbmRecord& record, std::span<const uint8_t> data) {
  if (data.size() < kNbmResetAnswerMin) {
    debug_printf(DLOG_TS "Did not receive enough data in data2 packet in response to PERIPH_CMD_RESET\n", log_time());
    return;
  }
  rs485_periph& periph = record.periph;
  std::copy_n(data.begin(), periph.firmware_version.size(), periph.firmware_version.begin());
  const auto& version = periph.firmware_version;
  debug_printf(DLOG_TS "Read response received, %s is now reset and ready\n", log_time(), periph.name.c_str());
  debug_printf(DLOG_TS "NBM %s detected firmware version = %i.%i.%i, crc = 0x%x\n", log_time(), periph.name.c_str(),
               version[0], version[1], version[2], static_cast<unsigned>(version[3] | (version[4] << 8)));
  record.reset_cycles = 0;
  record.expect_reset = false;
  if (update_needed(record)) {
    debug_printf(DLOG_TS "Updating firmware for %s ...\n", log_time(), periph.name.c_str());
    if (start_update(record)) {
      periph.frame_length_ms = opt::init_frame_len_ms;
      return;
    }
  }
  periph.frame_length_ms = opt::frame_len_ms;
  set_state(record, NBM_STATE_WAIT_FOR_FIRMWARE);
}

void Nbm::on_error(rs485_periph& periph, int reason) {
  if (reason != RS485_ERROR_TIMEOUT) return;
  NbmRecord& record = record_of(periph);
  ++record.error_resets;
  periph.active = true;
  if (record.error_resets < kNbmErrorResetLimit) return;
  if (periph.state == NBM_STATE_RESET) {
    if (opt::d_nbm != 0) {
      debug_printf(DLOG_TS "%s: reached max error count, resetting\n", log_time(), periph.name.c_str());
    }
    reset_record(record);
    return;
  }
  debug_printf(DLOG_TS "%s: reached max error count, resetting NBM on both channels\n", log_time(),
               periph.name.c_str());
  reset_all_records();
  ++record.unexpected_resets;
}

int Nbm::sim_read(rs485_periph& /*periph*/, std::span<uint8_t> buffer) {
  const int length = sim_.read(buffer, log_time());
  return length > 0 ? length : -1;
}

bool Nbm::update_needed(const NbmRecord& record) const {
  const ImageVersion& image = firmware_version();
  const std::array<uint8_t, 5> version{image.major, image.minor, image.patch, static_cast<uint8_t>(image.crc & 0xFF),
                                       static_cast<uint8_t>(image.crc >> 8)};
  return firmware_version_differs(version, record.periph) != 0;
}

bool Nbm::start_update(NbmRecord& record) {
  if (!read_firmware_image()) {
    debug_printf(DLOG_TS "Failed to load firmware file: %s\n", log_time(), gateway() ? "nbm.hex" : "kv.hex");
    return false;
  }
  record.update.start(now_us());
  record.progress = 0;
  progress_ = 0;
  set_state(record, NBM_STATE_UPDATE);
  return true;
}

bool Nbm::firmware_request(NbmRecord& record) {
  rs485_periph& periph = record.periph;
  std::array<uint8_t, 5> command{};
  const std::span<uint8_t, kNbmFirmwareDataSize> data(periph.request.data() + kRs485RequestHeaderSize,
                                                      kNbmFirmwareDataSize);
  if (!record.update.block_request(firmware_image(), command, data)) return false;
  tk_add_command(periph, command);
  periph.request_data_len = static_cast<int>(kNbmFirmwareDataSize);
  return true;
}

void Nbm::firmware_answer(NbmRecord& record, std::span<const uint8_t> data) {
  const NbmFirmwareUpdate::Result result = record.update.answer(data, record.periph.name);
  if (data.empty()) return;
  record.progress = record.update.progress();
  progress_ = record.progress;
  firmware_result(record, result);
}

void Nbm::firmware_result(NbmRecord& record, NbmFirmwareUpdate::Result result) {
  if (result == NbmFirmwareUpdate::Result::kFinished) {
    free_firmware_image();
    record.periph.frame_length_ms = opt::frame_len_ms;
    set_state(record, gateway() ? NBM_STATE_POWERUP : NBM_STATE_WAIT_FOR_FIRMWARE);
    return;
  }
  if (result != NbmFirmwareUpdate::Result::kGaveUp) return;
  ThreadComm::DcPeriphUpdateFailurePacket failure{};
  failure.header = {ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE, 0, now_us()};
  failure.code = kNbmFailureCode;
  failure.index = 0;
  s_.poster.post(packet_bytes(failure));
  debug_printf(DLOG_TS "Error updating firmware on KV: %s\n", log_time(), record.periph.name.c_str());
  free_firmware_image();
  set_state(record, NBM_STATE_WAIT_FOR_FIRMWARE);
}

}  // namespace Comm
