// The meter test-stand controller's answers: the special response codes,
// then each command of the request: the reset reply with the update
// decision, the firmware reply, and the status reply with the live seed
// lists.
#include <algorithm>

#include "comm/buses/rs485_response.h"
#include "comm/drivers/cx_link.h"
#include "comm/drivers/cx_stand.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_slots.h"
#include "comm/periph/command_table.h"
#include "comm/periph/periph_notification.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_cx_packets.h"
#include "packets/dc_gateway_packets.h"
#include "packets/packet_bytes.h"

namespace Comm {
namespace {

constexpr std::size_t kCxSpecialCodeByte = 2;
// Response bytes 3 to 21: the reset reply's zeros, the status reply's fields.
constexpr std::size_t kCxReplyFirst = 3;
constexpr std::size_t kCxReplyEnd = 22;
constexpr std::size_t kCxResetReplyLength = 5;

constexpr int kCxOverTemperature = 243;
constexpr int kCxOverCurrent = 245;
constexpr int kCxResetNotify = 251;
constexpr int kCxOverTemperatureNotification = 10;
constexpr int kCxOverCurrentNotification = 11;
constexpr int32_t kCxUpdateFailureCode = 4;

constexpr int kCxMarkerCode = 15;

bool status_dump_on() { return (opt::d_cxultra != 0 && opt::d_dump != 0) || opt::d_detailed_log != 0; }

uint16_t word_at(std::span<const uint8_t> bytes, std::size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// A field of the status reply: a bit of byte 3 (bit >= 0), else a byte or
// a 16-bit word at its response byte.
struct CxStatusField {
  const char* name;
  std::size_t byte;
  int bit;
  bool word;
};

constexpr CxStatusField kCxStatusFields[] = {
    {"meter_motor_enabled", 3, 0, false},
    {"meter_motor_status", 3, 1, false},
    {"meter_motor_reverse_status", 3, 2, false},
    {"meter_motor_stable", 3, 3, false},
    {"vacuum_motor_enabled", 3, 4, false},
    {"vacuum_motor_status", 3, 5, false},
    {"vacuum_motor_stable", 3, 6, false},
    {"meter_motor_encoder_up_pulses", 4, -1, false},
    {"meter_motor_encoder_down_pulses", 5, -1, false},
    {"vacuum_motor_encoder_up_pulses", 6, -1, false},
    {"vacuum_motor_encoder_down_pulses", 7, -1, false},
    {"rotational_speed", 14, -1, false},
    {"vacuum_output_level", 15, -1, false},
    {"meter_output_level", 16, -1, false},
    {"vacuum_level", 8, -1, true},
    {"motor_current", 10, -1, true},
    {"supply_voltage", 12, -1, false},
    {"output_voltage", 13, -1, false},
};

int field_value(std::span<const uint8_t> response, const CxStatusField& field) {
  if (field.bit >= 0) return (response[field.byte] >> field.bit) & 1;
  return field.word ? word_at(response, field.byte) : response[field.byte];
}

// Copies at most the room of one list; returns the entries copied.
int32_t copy_entries(std::span<const uint8_t> block,
                     uint8_t (&list)[ThreadComm::kCxLiveSeedListEntries][ThreadComm::kCxLiveSeedEntryBytes]) {
  const std::size_t count =
      std::min<std::size_t>(block.size() / ThreadComm::kCxLiveSeedEntryBytes, ThreadComm::kCxLiveSeedListEntries);
  std::copy_n(block.begin(), count * ThreadComm::kCxLiveSeedEntryBytes, &list[0][0]);
  return static_cast<int32_t>(count);
}

void log_entries(const char* list, std::span<const uint8_t> block, int64_t time) {
  const std::size_t count = block.size() / ThreadComm::kCxLiveSeedEntryBytes;
  for (std::size_t n = 0; n < count; ++n) {
    const std::span<const uint8_t> entry = block.subspan(n * ThreadComm::kCxLiveSeedEntryBytes);
    const uint16_t coded = word_at(entry, 2);
    const int code = coded >> 12;
    if (code == kCxMarkerCode) {
      debug_printf(DLOG_TS "%s: live[*]: %i, %i\n", time, list, code, entry[0]);
    } else {
      debug_printf(DLOG_TS "%s: live[%i]: %d, %d, %d, %d, %d\n", time, list, static_cast<int>(n), code,
                   word_at(entry, 0), coded & 0x0FFF, entry[4] & 0x7F, entry[4] >> 7);
    }
  }
}

}  // namespace

void CxLink::on_response(rs485_periph& /*periph*/) {
  error_run_ = 0;
  if (const int code = periph_.response[kCxSpecialCodeByte]; code != 0) special_code(code);
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    switch (periph_.request[static_cast<std::size_t>(kRs485CommandOffset + slot * kRs485CommandSize)]) {
      case PERIPH_CMD_RESET:
        reset_reply();
        break;
      case PERIPH_CMD_SEND_FIRMWARE:
        firmware_reply();
        break;
      case CX_CMD_GET_CX_DATA:
        status_reply();
        live_seed();
        break;
      default:
        break;
    }
  }
}

void CxLink::special_code(int code) {
  const char* name = periph_.name.c_str();
  switch (code) {
    case kCxOverTemperature:
      debug_printf(DLOG_TS "WARNING, CX %s over temperature\n", log_time(), name);
      post_periph_notification(s_.poster, s_.clock, 0, kCxOverTemperatureNotification, 0);
      break;
    case kCxOverCurrent:
      debug_printf(DLOG_TS "WARNING, CX %s over current\n", log_time(), name);
      post_periph_notification(s_.poster, s_.clock, 0, kCxOverCurrentNotification, 0);
      break;
    case kCxResetNotify:
      debug_printf(DLOG_TS "RESET: %s: RESET_NOTIFY\n", log_time(), name);
      if (reset_expected_) {
        reset_expected_ = false;
      } else {
        debug_printf(DLOG_TS "WARNING: CX %s unexpected reset, resetting \n", log_time(), name);
        ++unexpected_resets_;
        cx_reset();
      }
      break;
    default:
      debug_printf(DLOG_TS "WARNING: received unknown response code %i from %s!!!\n", log_time(), code, name);
      break;
  }
}

void CxLink::reset_reply() {
  const std::span<const uint8_t> response(periph_.response);
  const std::span<const uint8_t> data2 = rs485_data2(periph_);
  const bool zeros = std::all_of(response.begin() + kCxReplyFirst, response.begin() + kCxReplyEnd,
                                 [](uint8_t byte) { return byte == 0; });
  if (!zeros || data2.size() != kCxResetReplyLength || !rs485_data3(periph_).empty()) {
    debug_printf(DLOG_TS "Did not receive enough data in data2 packet in response to PERIPH_CMD_RESET\n", log_time());
    return;
  }
  std::copy_n(data2.begin(), kCxResetReplyLength, periph_.firmware_version.begin());
  const auto& version = periph_.firmware_version;
  const char* name = periph_.name.c_str();
  debug_printf(DLOG_TS "Read response received, %s is now reset and ready\n", log_time(), name);
  debug_printf(DLOG_TS "%s detected firmware version = %i.%i.%i, crc = 0x%x\n", log_time(), name, version[0],
               version[1], version[2], static_cast<unsigned>(version[3] | (version[4] << 8)));
  if (firmware_version_differs(update_.image_version(), periph_) == 0) {
    cx_set_state(CX_STATE_RUNNING);
    return;
  }
  debug_printf(DLOG_TS "Updating firmware for %s ...\n", log_time(), name);
  update_.start();
  cx_set_state(CX_STATE_UPDATE);
  periph_.frame_length_ms = opt::init_frame_len_ms;
}

void CxLink::firmware_reply() {
  // A reset earlier in the same response has ended the update.
  if (periph_.state != CX_STATE_UPDATE) return;
  switch (update_.answer(rs485_data2(periph_), periph_.name)) {
    case CxFirmwareUpdate::Result::kFinished:
      cx_set_state(CX_STATE_RUNNING);
      periph_.frame_length_ms = opt::frame_len_ms;
      break;
    case CxFirmwareUpdate::Result::kGaveUp: {
      ThreadComm::DcPeriphUpdateFailurePacket failure{};
      failure.header = {ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE, 0, s_.clock.monotonic_us()};
      failure.code = kCxUpdateFailureCode;
      failure.index = 0;
      s_.poster.post(packet_bytes(failure));
      cx_set_state(CX_STATE_RUNNING);
      break;
    }
    default:
      break;
  }
}

void CxLink::status_reply() {
  const std::span<const uint8_t> response(periph_.response);
  if (status_dump_on()) {
    for (const CxStatusField& field : kCxStatusFields) {
      debug_printf(DLOG_TS "%s = %i\n", log_time(), field.name, field_value(response, field));
    }
  }
  ThreadComm::DcCxDataPacket data{};
  data.header = {ThreadComm::DC_PACKET_TYPE_CX_DATA, 0, periph_.receive_time_us};
  std::copy_n(response.begin() + kCxReplyFirst, ThreadComm::kCxStatusBytes, data.status);
  data.carried_word = word_at(response, 19);
  data.carried_byte = response[21];
  s_.poster.post(packet_bytes(data));
  if (stand_ != nullptr) stand_->set_motor_on((response[kCxReplyFirst] >> 1) & 1);
}

void CxLink::live_seed() {
  const std::span<const uint8_t> list_a = rs485_data2(periph_);
  const std::span<const uint8_t> list_b = rs485_data3(periph_);
  if (list_a.empty() && list_b.empty()) return;
  ThreadComm::DcCxLiveSeedPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED, 0, periph_.receive_time_us};
  packet.count_a = copy_entries(list_a, packet.entries_a);
  packet.count_b = copy_entries(list_b, packet.entries_b);
  if (status_dump_on()) {
    log_entries("live seed A", list_a, log_time());
    log_entries("live seed B", list_b, log_time());
  }
  if (live_seed_on_) s_.poster.post(packet_bytes(packet));
}

}  // namespace Comm
