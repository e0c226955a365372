// The simulated Nimbrel module's answers, data block and hour counters.
#include "comm/sim/nbm_sim_periph.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "FieldMapData.pb.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/nbm_messages.h"
#include "comm/periph/tk_messages.h"
#include "comm/record_writer.h"
#include "comm/sim/nbm_sim_serial_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr uint8_t kNbmSimSub = 1;
constexpr uint64_t kNbmSimDataPeriodUs = 1'000'000;
constexpr std::size_t kNbmSimPartOneBytes = kIncabMaxDataLength;
constexpr std::size_t kNbmSimSerialBytes = 3;
// A log answer: log number, entry count, page, total entries, two spare
// bytes and room for five 10-byte entries; log 5 holds the hour counters from byte 2.
constexpr std::size_t kNbmSimLogAnswerBytes = 58;
constexpr std::size_t kNbmSimLogPage = 2;
constexpr std::size_t kNbmSimHourCounters = 2;
constexpr uint8_t kNbmSimHourCounterLog = 5;
constexpr uint8_t kNbmSimWaterSeparatorTimer = 1;
constexpr uint8_t kNbmSimCompressorServiceTimer = 2;
// The water separator is due every 4 hours (tenths).
constexpr uint16_t kNbmSimWaterDueX10 = 40;
// Event bit k of the block's bytes 51 to 59 stands for event 503 + k.
constexpr std::size_t kNbmSimEventBits = 51;
constexpr int kNbmSimFirstEvent = 503;
constexpr int kNbmSimDrainWaterEvent = 553;
// Hour-counter words filled from the record: planting, tank limited, standard stable and standard total hours.
constexpr std::size_t kNbmSimPlantingWord = 0;
constexpr std::size_t kNbmSimTankLimitedWord = 5;
constexpr std::size_t kNbmSimStableControlWord = 8;
constexpr std::size_t kNbmSimAutoControlWord = 13;

// The planter setup block's health-check step (0: none), and the data
// block's health-check state and the step's figures.
constexpr std::size_t kNbmSimHealthStepByte = 35;
constexpr std::size_t kNbmSimHealthStateByte = 60;
constexpr std::size_t kNbmSimHealthValues = 61;
constexpr std::size_t kNbmSimHealthBytes = 67;
constexpr uint8_t kNbmSimHealthSteps = 8;
constexpr uint8_t kNbmSimHealthActive = 1;

// What a healthy module measures in each step of a check: the compressor
// builds in 48 s from 72.0 F to 101.0 F at 13.6 V to 13.1 V; each circuit
// holds 30 s and loses 3.0 psi; draining the manifold changes it 0.5 psi.
struct NbmSimHealthFigures {
  std::array<uint16_t, 3> values;
  std::array<uint8_t, 2> bytes;
};
constexpr std::array<NbmSimHealthFigures, kNbmSimHealthSteps> kNbmSimHealthFigures = {{
    {{48, 720, 1'010}, {136, 131}},
    {{0, 0, 0}, {0, 0}},
    {{0, 0, 0}, {0, 0}},
    {{30, 0, 0}, {0, 0}},
    {{30, 0, 0}, {0, 0}},
    {{30, 0, 0}, {0, 0}},
    {{0, 0, 0}, {0, 0}},
    {{30, 5, 0}, {0, 0}},
}};

SimPacket nbm_sim_packet(uint16_t message, std::span<const uint8_t> data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(std::min<std::size_t>(data.size(), kIncabMaxDataLength));
  set_incab_id(packet, message);
  std::copy_n(data.begin(), packet[1], packet.begin() + kIncabHeaderLength);
  return packet;
}

// Recorded values are held to the width the module sends them in.
uint8_t nbm_sim_u8(uint32_t value) { return static_cast<uint8_t>(std::min<uint32_t>(value, 0xFF)); }
uint16_t nbm_sim_u16(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFFF)); }
uint16_t nbm_sim_i16(int64_t value) {
  return static_cast<uint16_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

}  // namespace

NbmSimBlock nbm_sim_block(const veltrin::protobuf::NimbrelData& record) {
  NbmSimBlock block{};
  // Pressures, duty cycles, voltages and the temperature in tenths; the down
  // and lift duty cycles are recorded as sums, sent here as increase cycles.
  RecordWriter(block)
      .u8(0, record.compressor_running() ? 1 : 0)
      .u8(2, nbm_sim_u8(record.voltage_x10()))
      .u8(3, nbm_sim_u8(record.compressor_voltage_x10()))
      .u16(4, nbm_sim_i16(record.tank_pressure_x10()))
      .u16(6, nbm_sim_i16(record.down_pressure_x10()))
      .u16(8, nbm_sim_i16(record.lift_pressure_x10()))
      .u16(10, nbm_sim_u16(record.compressor_temperature_x10()))
      .u8(12, nbm_sim_u8(record.solenoid_states()))
      .u16(22, nbm_sim_u16(record.compressor_duty_cycle_x10()))
      .u16(24, nbm_sim_u16(record.down_force_duty_cycle_x10()))
      .u16(28, nbm_sim_u16(record.lift_force_duty_cycle_x10()))
      .u16(44, nbm_sim_i16(record.force_target()))
      .u8(46, nbm_sim_u8(record.down_pressure_target()))
      .u8(47, nbm_sim_u8(record.lift_pressure_target()))
      .u8(49, nbm_sim_u8(record.parameter2()))
      .u8(50, nbm_sim_u8(record.parameter3()));
  return block;
}

NbmSimPeriph::NbmSimPeriph(SimImageVersion& version, std::string serial_path)
    : SimPeriph(kIdGroupRs485, kNbmSimSub, 0), version_(version), serial_path_(std::move(serial_path)) {
  version_.load();
  if (!serial_path_.empty()) serial_ = read_nbm_sim_serial(serial_path_, kNbmSimSerialNumber);
}

void NbmSimPeriph::handle_packet(std::span<const uint8_t> packet) {
  if (!holds_incab_data(packet)) return;
  const uint32_t id = incab_id(packet);
  if (incab_group(id) != kIdGroupRs485 || incab_sub(id) != kNbmSimSub) return;
  const auto message = static_cast<uint16_t>(incab_pgn(id));
  const std::span<const uint8_t> data = incab_data(packet);
  if (message == INCAB_PGN_485_PERIPH_CMD_RESET) {
    queue_now(nbm_sim_packet(INCAB_PGN_485_PERIPH_CMD_RESET, version_.bytes()));
    running_ = true;
    last_data_us_ = 0;
    return;
  }
  if (!running_) return;
  switch (message) {
    case INCAB_PGN_485_NBM_GET_SERIAL_NUMBER: {
      const std::array<uint8_t, kNbmSimSerialBytes> serial{
          static_cast<uint8_t>(serial_), static_cast<uint8_t>(serial_ >> 8), static_cast<uint8_t>(serial_ >> 16)};
      queue_now(nbm_sim_packet(INCAB_PGN_485_NBM_GET_SERIAL_NUMBER, serial));
      return;
    }
    case INCAB_PGN_485_NBM_SET_SERIAL_NUMBER:
      set_serial(data);
      return;
    case INCAB_PGN_485_NBM_GET_LOG_DATA:
      answer_log_request(data);
      return;
    case INCAB_PGN_485_NBM_SEND_CLEAR_TIMER:
      clear_timer(data);
      return;
    case INCAB_PGN_485_NBM_SET_PLANTER_SETUP:
      if (data.size() > kNbmSimHealthStepByte) health_step_ = data[kNbmSimHealthStepByte];
      return;
    default:
      break;
  }
  debug_printf(DLOG_TS "NbmSimPeriph received message 0x%x\n", get_current_time_us(), static_cast<unsigned>(message));
}

void NbmSimPeriph::set_serial(std::span<const uint8_t> data) {
  if (data.size() < kNbmSimSerialBytes) return;
  const uint32_t serial = data[0] | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16;
  if (serial == serial_) return;
  serial_ = serial;
  if (!serial_path_.empty() && !write_nbm_sim_serial(serial_path_, serial_)) {
    debug_printf(DLOG_TS "NbmSimPeriph could not write its serial number to %s\n", get_current_time_us(),
                 serial_path_.c_str());
  }
}

void NbmSimPeriph::answer_log_request(std::span<const uint8_t> request) {
  if (request.size() < 2 || request[0] > kNbmSimHourCounterLog) return;
  std::array<uint8_t, kNbmSimLogAnswerBytes> answer{};
  answer[0] = request[0];
  RecordWriter writer(answer);
  if (request[0] == kNbmSimHourCounterLog) {
    const auto words = hour_words();
    for (std::size_t i = 0; i < words.size(); ++i) writer.u16(kNbmSimHourCounters + 2 * i, words[i]);
  } else {
    // Logs 0 to 4 hold no entries: the page asked for is the last of its log.
    writer.u16(kNbmSimLogPage, request[1]);
  }
  queue_now(nbm_sim_packet(INCAB_PGN_485_NBM_GET_LOG_DATA, answer));
}

void NbmSimPeriph::clear_timer(std::span<const uint8_t> request) {
  if (request.empty()) return;
  if (request[0] == kNbmSimWaterSeparatorTimer) water_cleared_at_x10_ = current_.planting_x10;
  if (request[0] == kNbmSimCompressorServiceTimer) compressor_cleared_at_x10_ = current_.planting_x10;
}

uint16_t NbmSimPeriph::service_x10(uint16_t cleared_at_x10) const {
  // A replay that starts over takes the planting hours back below the clear.
  return current_.planting_x10 > cleared_at_x10 ? static_cast<uint16_t>(current_.planting_x10 - cleared_at_x10) : 0;
}

std::array<uint16_t, kNbmSimHourWords> NbmSimPeriph::hour_words() const {
  std::array<uint16_t, kNbmSimHourWords> words{};
  words[kNbmSimPlantingWord] = current_.planting_x10;
  words[kNbmSimWaterSeparatorWord] = service_x10(water_cleared_at_x10_);
  words[kNbmSimCompressorServiceWord] = service_x10(compressor_cleared_at_x10_);
  // The display reads the stable tank hours as the automatic-control hours less the tank-limited ones.
  words[kNbmSimTankLimitedWord] = current_.auto_control_x10 > current_.stable_tank_x10
                                      ? static_cast<uint16_t>(current_.auto_control_x10 - current_.stable_tank_x10)
                                      : 0;
  words[kNbmSimStableControlWord] = current_.stable_control_x10;
  words[kNbmSimAutoControlWord] = current_.auto_control_x10;
  return words;
}

NbmSimBlock NbmSimPeriph::block() const {
  NbmSimBlock block = current_.block;
  if (health_step_ >= 1 && health_step_ <= kNbmSimHealthSteps) {
    const NbmSimHealthFigures& figures = kNbmSimHealthFigures[health_step_ - 1u];
    RecordWriter writer(block);
    writer.u8(kNbmSimHealthStateByte, kNbmSimHealthActive);
    for (std::size_t i = 0; i < figures.values.size(); ++i) writer.u16(kNbmSimHealthValues + 2 * i, figures.values[i]);
    for (std::size_t i = 0; i < figures.bytes.size(); ++i) writer.u8(kNbmSimHealthBytes + i, figures.bytes[i]);
  }
  if (service_x10(water_cleared_at_x10_) >= kNbmSimWaterDueX10) {
    constexpr int kBit = kNbmSimDrainWaterEvent - kNbmSimFirstEvent;
    block[kNbmSimEventBits + kBit / 8] |= static_cast<uint8_t>(1u << (kBit % 8));
  }
  return block;
}

void NbmSimPeriph::queue_record(uint64_t time_us, const veltrin::protobuf::NimbrelData& record) {
  Values values;
  values.block = nbm_sim_block(record);
  values.planting_x10 = nbm_sim_u16(record.planting_hours_x10());
  values.auto_control_x10 = nbm_sim_u16(record.auto_control_hours_x10());
  values.stable_tank_x10 = nbm_sim_u16(record.stable_tank_hours_x10());
  values.stable_control_x10 = nbm_sim_u16(record.stable_control_hours_x10());
  pending_.emplace(time_us, values);
}

bool NbmSimPeriph::next_packet(uint64_t now_us, std::span<uint8_t> out) {
  if (out.size() < kIncabMaxPacketLength) return false;
  while (!pending_.empty() && pending_.begin()->first <= now_us) {
    current_ = pending_.begin()->second;
    pending_.erase(pending_.begin());
    record_due_ = true;
  }
  if (SimPeriph::next_packet(now_us, out)) return true;
  if (!running_ || (!record_due_ && now_us - last_data_us_ < kNbmSimDataPeriodUs)) return false;
  record_due_ = false;
  last_data_us_ = now_us;
  const NbmSimBlock data = block();
  const std::span<const uint8_t> bytes(data);
  const SimPacket first = nbm_sim_packet(INCAB_PGN_485_NBM_SEND_CTRL_DATA_1, bytes.first(kNbmSimPartOneBytes));
  queue_now(nbm_sim_packet(INCAB_PGN_485_NBM_SEND_CTRL_DATA_2, bytes.subspan(kNbmSimPartOneBytes)));
  std::copy(first.begin(), first.end(), out.begin());
  stamp(out);
  return true;
}

}  // namespace Comm
