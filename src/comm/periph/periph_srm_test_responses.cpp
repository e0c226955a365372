// A row module's answers to the health-check tests: the Kalvorn test
// responses, the high-speed data the voltage/current tests sample and the
// gyro offset, each posted to the data processing thread. Bytes the message
// does not hold read as 0.
#include <algorithm>
#include <array>
#include <cstdint>

#include "comm/link/dc_post.h"
#include "comm/periph/periph_srm.h"
#include "comm/periph/srm_device_host.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_srm_packets.h"
#include "packets/packet_bytes.h"
#include "platform/clock.h"

namespace Comm {
namespace {

// Turns a row module's test answers into packets for the data processing thread. on_test_response
// pads the data to eight bytes, so the handlers can read fixed offsets without length checks, and
// picks the handler by key. Each handler builds one packet with the receive time and the module
// index and posts it; some then log it when their option is set. The high-speed handler also gets
// the received length, because padding hides how many fields arrived.
constexpr uint32_t kSrmVoltageCurrentResponse = 196;
constexpr uint32_t kSrmAirPurgeResponse = 197;
constexpr uint32_t kSrmAppliedForceResponse = 203;
constexpr uint32_t kSrmAdvancedForceResponse = 204;
constexpr uint32_t kSrmHighSpeedData = 205;
constexpr uint32_t kSrmGyroOffset = 210;

// The high-speed data record: device, two field types, two values per field.
struct SrmHighSpeedRecord {
  // srm_high_speed_record fills these by position, so a change of order here must be made there
  // too.
  unsigned device;
  unsigned field1_type;
  unsigned field2_type;
  unsigned field1_a;
  unsigned field1_b;
  unsigned field2_a;
  unsigned field2_b;
};

SrmHighSpeedRecord srm_high_speed_record(std::span<const uint8_t, 8> data) {
  uint64_t bits = 0;
  // Byte i lands at bit 8 * i, so field positions count from the low bit of byte 0 on any host.
  for (std::size_t i = 0; i < data.size(); ++i) bits |= uint64_t{data[i]} << (8 * i);
  const auto field = [bits](int at, int width) { return static_cast<unsigned>((bits >> at) & ((1u << width) - 1)); };
  // Two 12-bit values share three bytes: 34 12 56 in bytes 2-4 give 0x234 for field1_a and 0x561
  // for field1_b.
  return {field(0, 8), field(8, 4), field(12, 4), field(16, 12), field(28, 12), field(40, 12), field(52, 12)};
}

// How many fields hold data: none below 4 bytes, the first below 8, one when
// both name the same type.
uint16_t srm_high_speed_fields(std::size_t length, const SrmHighSpeedRecord& record) {
  // This needs the received length: the padded data is always eight bytes long, and its zeros
  // would pass for a second field. A message of 6 bytes gives 1.
  if (length < 4) return 0;
  if (length < 8 || record.field1_type == record.field2_type) return 1;
  return 2;
}

uint16_t srm_response_u16(std::span<const uint8_t, 8> data, std::size_t at) {
  // The low byte comes first, so 2C 01 reads as 300.
  return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

}  // namespace

void PeriphSrm::on_test_response(uint32_t key, std::span<const uint8_t> data, int64_t now_us) {
  std::array<uint8_t, 8> padded{};
  // Copies at most eight bytes: longer data is cut, and empty data leaves all zeros, for which a
  // packet is still posted.
  std::copy_n(data.begin(), std::min(data.size(), padded.size()), padded.begin());
  // process_packet lists the same keys in its own switch, so a new test response must be added in
  // both places to reach a handler.
  switch (key) {
    case kSrmVoltageCurrentResponse:
      on_voltage_current_response(padded, now_us);
      break;
    case kSrmAirPurgeResponse:
      on_air_purge_response(padded, now_us);
      break;
    case kSrmAppliedForceResponse:
      on_force_response(ThreadComm::DC_PACKET_TYPE_SRM_APPLIED_FORCE_TEST_RESPONSE, padded, now_us);
      break;
    case kSrmAdvancedForceResponse:
      on_force_response(ThreadComm::DC_PACKET_TYPE_SRM_ADVANCED_APPLIED_FORCE_TEST_RESPONSE, padded, now_us);
      break;
    case kSrmHighSpeedData:
      on_high_speed_data(padded, data.size(), now_us);
      break;
    case kSrmGyroOffset:
      on_gyro_offset(padded, now_us);
      break;
    default:
      break;
  }
}

void PeriphSrm::on_voltage_current_response(std::span<const uint8_t, 8> data, int64_t now_us) {
  // The 16-bit values are posted as received. Only the log line divides them by 100, so 300 is
  // printed as 3.00.
  const ThreadComm::DcSrmVoltageCurrentTestResponsePacket packet{
      {ThreadComm::DC_PACKET_TYPE_SRM_VOLTAGE_CURRENT_TEST_RESPONSE, 0, now_us},
      static_cast<uint8_t>(index),
      data[0],
      data[1],
      srm_response_u16(data, 2),
      srm_response_u16(data, 4),
      data[6]};
  host_.poster().post(packet_bytes(packet));
  if (opt::d_kv_voltage_current_test || opt::d_detailed_log) {
    debug_printf(DLOG_TS
                 "KalvornVoltageCurrentTest PeriphSrm received SRM=%d PGN_SRM_DU_KvVoltageCurrentTestResponse id=%d "
                 "stat=%d off=%.2f on=%.2f perc=%d\n",
                 get_current_time_us(), index, data[0], data[1], srm_response_u16(data, 2) / 100.0, srm_response_u16(data, 4) / 100.0,
                 data[6]);
  }
}

void PeriphSrm::on_air_purge_response(std::span<const uint8_t, 8> data, int64_t now_us) {
  const ThreadComm::DcSrmAirPurgeTestResponsePacket packet{
      {ThreadComm::DC_PACKET_TYPE_SRM_AIR_PURGE_TEST_RESPONSE, 0, now_us}, static_cast<uint8_t>(index), data[0], data[1],
      data[2]};
  host_.poster().post(packet_bytes(packet));
  if (opt::d_kv_air_purge_test || opt::d_detailed_log) {
    debug_printf(DLOG_TS
                 "KalvornAirPurgeTest PeriphSrm SRM=%d received PGN_SRM_DU_KvAirPurgeTestResponse id=%d status=%d "
                 "percent=%d\n",
                 get_current_time_us(), index, data[0], data[1], data[2]);
  }
}

void PeriphSrm::on_force_response(int32_t dc_type, std::span<const uint8_t, 8> data, int64_t now_us) {
  // The applied force and advanced force answers share this layout, and dc_type alone tells the
  // receiver which of the two it got.
  const ThreadComm::DcSrmForceTestResponsePacket packet{
      {dc_type, 0, now_us}, static_cast<uint8_t>(index), {data[0], data[1], data[2]}};
  host_.poster().post(packet_bytes(packet));
}

void PeriphSrm::on_high_speed_data(std::span<const uint8_t, 8> data, std::size_t length, int64_t now_us) {
  const SrmHighSpeedRecord record = srm_high_speed_record(data);
  ThreadComm::DcSrmHighSpeedDataPacket packet{{ThreadComm::DC_PACKET_TYPE_SRM_HIGH_SPEED_DATA, 0, now_us},
                                              srm_high_speed_fields(length, record),
                                              static_cast<uint16_t>(index),
                                              {}};
  // The packet carries the eight padded bytes undecoded; the decoded record serves only for the
  // field count and the log line.
  std::copy(data.begin(), data.end(), packet.record);
  host_.poster().post(packet_bytes(packet));
  if (opt::d_krotor_health_check || opt::d_detailed_log) {
    // Each 12-bit value is passed twice because the format prints it in hex and again in decimal,
    // so format and arguments must change together.
    debug_printf(DLOG_TS
                 "PeriphSrm received SRM=%d PGN_SRM_DU_HighSpeedData data_len=%u dev=%2xh f1t=%u. f1va=%3xh=%u. "
                 "f1vb=%3xh=%u. f2t=%u f2va=%3xh=%u. f2vb=%3xh=%u.\n",
                 get_current_time_us(), index, static_cast<unsigned>(length), record.device, record.field1_type,
                 record.field1_a, record.field1_a, record.field1_b, record.field1_b, record.field2_type, record.field2_a,
                 record.field2_a, record.field2_b, record.field2_b);
  }
}

void PeriphSrm::on_gyro_offset(std::span<const uint8_t, 8> data, int64_t now_us) {
  // Byte 1 is not passed on; the offset is read from bytes 2-3 as an unsigned value.
  const ThreadComm::DcSrmGyroOffsetPacket packet{
      {ThreadComm::DC_PACKET_TYPE_SRM_DU_GYRO_OFFSET, 0, now_us}, static_cast<uint8_t>(index), data[0], srm_response_u16(data, 2)};
  host_.poster().post(packet_bytes(packet));
}

}  // namespace Comm
