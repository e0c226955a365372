// The down-force module's answers on both paths: its data block (whole on
// the row bus, in two parts through the gateway), its log data, its serial
// number, and the special response codes.
#include <algorithm>
#include <cstring>

#include "comm/drivers/nbm.h"
#include "comm/link/dc_post.h"
#include "comm/module_record.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/packet_bytes.h"

namespace Comm {
namespace {

using ThreadComm::DcKvDataPacket;
using ThreadComm::kNbmDataBlockSize;
using ThreadComm::kNbmLogDataSize;

constexpr std::size_t kNbmDataMin = 20;
constexpr std::size_t kNbmPart2Offset = 64;
constexpr std::size_t kNbmRs485LogMin = kNbmLogDataSize;
constexpr std::size_t kNbmSerialMin = 4;
constexpr std::size_t kNbmGatewaySerialMin = 3;
constexpr int kNbmResetNotify = 251;

// A named field of the data block: a byte or a 16-bit value, or a run of
// count bytes logged as "<name>_<n>".
struct NbmDataField {
  const char* name;
  std::size_t offset;
  std::size_t width;
  int count = 0;
};

constexpr std::array<NbmDataField, 31> kNbmDataFields = {{
    {"compressor status", 0, 1},
    {"controller 5V", 1, 1},
    {"controller 12V", 2, 1},
    {"compressor voltage", 3, 1},
    {"tank pressure", 4, 2},
    {"down pressure", 6, 2},
    {"lift pressure", 8, 2},
    {"solenoid_states", 12, 1},
    {"compressor_inflate_rate", 13, 1},
    {"down_force_inc_rate", 14, 2},
    {"down_force_vent_rate", 16, 2},
    {"lift_force_inc_rate", 18, 2},
    {"lift_force_vent_rate", 20, 2},
    {"compressor_duty_cycle", 22, 2},
    {"kv_increase_duty_cycle", 24, 2},
    {"kv_vent_duty_cycle", 26, 2},
    {"lift_increase_duty_cycle", 28, 2},
    {"lift_vent_duty_cycle", 30, 2},
    {"compressor_water_timer", 32, 2},
    {"compressor_fill_rate", 34, 2},
    {"tank_use_rate", 36, 2},
    {"tank_leak_rate", 38, 2},
    {"down_leak_rate", 40, 2},
    {"lift_leak_rate", 42, 2},
    {"force_target", 44, 2},
    {"down_pressure_target", 46, 1},
    {"lift_pressure_target", 47, 1},
    {"control_parameter", 48, 1, 3},
    {"event_code", 51, 1, 9},
    {"health_check_state", 60, 1},
    {"health_check_data", 61, 1, 8},
}};

constexpr std::array<const char*, 5> kNbmNotices = {
    "NOTICE: KV special resp DUP_GET_COMMANDS", "NOTICE: KV special resp KV_RESP_GET_KV_SERIAL_NUMBER",
    "NOTICE: kv special resp KV_RESP_GET_KV_LOG_DATA", "NOTICE: kv special resp KV_RESP_GET_KV_DATA",
    "NOTICE: kv special resp KV_RESP_RSP_VERSION"};

bool data_dump_on() { return (opt::d_nbm != 0 && opt::d_dump != 0) || opt::d_detailed_log != 0; }

void log_data_block(std::span<const uint8_t> block, int64_t log_time) {
  const ModuleRecord bytes(block);
  debug_printf(DLOG_TS "Downforce controller GET_KV_DATA response:\n", log_time);
  for (const NbmDataField& field : kNbmDataFields) {
    if (field.count == 0) {
      const int value = field.width == 2 ? bytes.word16(field.offset) : bytes.byte(field.offset);
      debug_printf(DLOG_TS "%s = %i\n", log_time, field.name, value);
      continue;
    }
    for (int n = 0; n < field.count; ++n) {
      debug_printf(DLOG_TS "%s_%d = %i\n", log_time, field.name, n,
                   static_cast<int>(bytes.byte(field.offset + static_cast<std::size_t>(n))));
    }
  }
}

}  // namespace

void Nbm::data_answer(NbmRecord& record, std::span<const uint8_t> data) {
  if (data.size() < kNbmDataMin) return;
  if (record.periph.state == NBM_STATE_WAIT_FOR_FIRMWARE) set_state(record, NBM_STATE_GET_SERIAL_NUMBER);
  DcKvDataPacket& packet = open_data_.emplace();
  packet.header = {ThreadComm::DC_PACKET_TYPE_KV_DATA, 0, record.periph.receive_time_us};
  std::copy_n(data.begin(), std::min(data.size(), kNbmDataBlockSize), packet.block);
  post_data();
}

void Nbm::gateway_data_part(NbmRecord& record, int part, std::span<const uint8_t> data) {
  if (part == 1) {
    if (data.size() < kNbmDataMin) return;
    if (record.periph.state == NBM_STATE_WAIT_FOR_FIRMWARE) set_state(record, NBM_STATE_GET_SERIAL_NUMBER);
    if (!open_data_) {
      open_data_.emplace();
      open_data_->header = {ThreadComm::DC_PACKET_TYPE_KV_DATA, 0, record.periph.receive_time_us};
    }
    std::copy_n(data.begin(), std::min(data.size(), kNbmDataBlockSize), open_data_->block);
    return;
  }
  if (data.empty()) return;
  if (!open_data_) {
    if (opt::d_nbm != 0) debug_printf(DLOG_TS "NBM: control data part 2 without part 1, dropped\n", log_time());
    return;
  }
  if (record.periph.state == NBM_STATE_WAIT_FOR_FIRMWARE) set_state(record, NBM_STATE_GET_SERIAL_NUMBER);
  std::copy_n(data.begin(), std::min(data.size(), kNbmDataBlockSize - kNbmPart2Offset),
              open_data_->block + kNbmPart2Offset);
  post_data();
}

void Nbm::post_data() {
  if (data_dump_on()) log_data_block(open_data_->block, log_time());
  s_.poster.post(packet_bytes(*open_data_));
  open_data_.reset();
}

void Nbm::log_data_answer(std::span<const uint8_t> data) {
  if (data.size() < kNbmRs485LogMin) {
    debug_printf(DLOG_TS "KV: warning, did not receive enough data in response to GET_KV_LOG_DATA\n", log_time());
    return;
  }
  post_log_data(data.first(kNbmLogDataSize));
}

void Nbm::post_log_data(std::span<const uint8_t> data) {
  ThreadComm::DcKvLogDataPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_KV_LOG_DATA, 0, now_us()};
  std::copy_n(data.begin(), std::min(data.size(), kNbmLogDataSize), packet.data);
  s_.poster.post(packet_bytes(packet));
}

void Nbm::serial_answer(NbmRecord& record, std::span<const uint8_t> data) {
  if (data.size() < kNbmSerialMin) {
    debug_printf(DLOG_TS "KV: warning, did not receive enough data in response to GET_KV_SERIAL_NUMBER\n", log_time());
    return;
  }
  post_serial(ModuleRecord(data).word32(0));
  set_state(record, NBM_STATE_RUNNING);
}

void Nbm::gateway_serial_answer(NbmRecord& record, std::span<const uint8_t> data) {
  if (data.size() < kNbmGatewaySerialMin) {
    debug_printf(DLOG_TS "NBM: did not receive enough data in response to INCAB_PGN_485_NBM_GET_SERIAL_NUMBER\n",
                 log_time());
    return;
  }
  const uint32_t serial =
      static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) | (static_cast<uint32_t>(data[2]) << 16);
  if (record.periph.state == NBM_STATE_GET_SERIAL_NUMBER) {
    post_serial(serial);
    set_state(record, NBM_STATE_RUNNING);
  }
  if (serial_pending_ && serial == (serial_number_ & 0xFFFFFF)) {
    debug_printf(DLOG_TS "NBM serial number updated\n", log_time());
    serial_pending_ = false;
  }
}

void Nbm::post_serial(uint32_t serial) {
  ThreadComm::DcKvReadyPacket packet{};
  packet.header = {ThreadComm::DC_PACKET_TYPE_KV_READY, 0, now_us()};
  packet.value = 1;
  packet.serial_number = serial;
  s_.poster.post(packet_bytes(packet));
}

void Nbm::special_code(NbmRecord& record, int code) {
  if (code >= 1 && code <= static_cast<int>(kNbmNotices.size())) {
    debug_printf(DLOG_TS "%s\n", log_time(), kNbmNotices[static_cast<std::size_t>(code - 1)]);
    return;
  }
  const char* module = record.periph.name.c_str();
  if (code != kNbmResetNotify) {
    debug_printf(DLOG_TS "WARNING: received unknown response code %i from %s!!!\n", log_time(), code, module);
    return;
  }
  debug_printf(DLOG_TS "RESET: %s: RESET_NOTIFY\n", log_time(), module);
  if (record.expect_reset) {
    record.expect_reset = false;
    return;
  }
  debug_printf(DLOG_TS "RESET: WARNING: KV %s unexpected reset, resetting \n", log_time(), module);
  ++record.unexpected_resets;
  if (gateway()) ++unexpected_resets_;
  debug_printf(DLOG_TS "RESET: resetting NBM due to unexpected resets\n", log_time());
  reset_all_records();
  if (gateway()) enable(1);
}

}  // namespace Comm
