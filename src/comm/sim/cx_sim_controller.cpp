// The simulated test-stand controller's answers.
#include "comm/sim/cx_sim_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "comm/periph/command_table.h"
#include "util/crc16.h"

namespace Comm {
namespace {

constexpr uint8_t kCxSimAddress = 4;
constexpr uint8_t kCxSimResetNotice = 251;
constexpr std::size_t kCxSimData2LenByte = 22;
constexpr std::size_t kCxSimData3LenByte = 23;
constexpr std::size_t kCxSimHeaderCrcByte = 24;
// The status fields, by response byte.
constexpr std::size_t kStatusByte = 3;
constexpr std::size_t kVacuumByte = 8;
constexpr std::size_t kTorqueByte = 10;
constexpr std::size_t kSupplyVoltageByte = 12;
constexpr std::size_t kOutputVoltageByte = 13;
constexpr std::size_t kMeterSpeedByte = 14;
constexpr std::size_t kBlowerOutputByte = 15;
constexpr std::size_t kMeterOutputByte = 16;
constexpr std::size_t kFingerRevolutionsByte = 17;
constexpr std::size_t kMiddleSeedsByte = 18;
constexpr std::size_t kPulseLevelByte = 19;
constexpr std::size_t kBottomSeedsByte = 20;
constexpr std::size_t kClosingUseByte = 21;
// The closing bytes carry pulse data (use 2 in the top two bits).
constexpr uint8_t kPulseDataUse = 2 << 6;
constexpr uint8_t kPulseLevel = 200;
constexpr uint8_t kSupplyDeciVolts = 135;
constexpr uint8_t kOutputDeciVolts = 120;
constexpr uint16_t kRunningTorqueHundredths = 150;
constexpr uint8_t kBlowerOff = 255;
constexpr uint8_t kBlowerAutomaticOutput = 128;
constexpr uint8_t kMeterRunningOutput = 128;
// A manual blower output of 64 (full) gives 25.0 inches of water.
constexpr int kManualFullVacuumTenths = 250;
constexpr int kBlowerOutputSpan = 191;
// The stand's drive motors turn the meter through this gear ratio.
constexpr double kDriveTurnsPerMeterTurn = 82.8;
// A good seed: class 1, spacing ratio 1.00.
constexpr uint16_t kGoodSeedCode = (1u << 12) | 100u;
constexpr std::size_t kLiveSeedEntryBytes = 5;
constexpr int kLiveSeedListEntries = 15;
// Seeds a list holds back when the bus polls slower than the meter drops.
constexpr int kMostWaitingSeeds = 255;

uint8_t low(int value) { return static_cast<uint8_t>(value & 0xFF); }

void put_word(std::vector<uint8_t>& frame, std::size_t at, unsigned value) {
  frame[at] = static_cast<uint8_t>(value & 0xFF);
  frame[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Takes the whole part of a running total out, at most 255.
uint8_t take_whole(double& total) {
  const double whole = std::min(std::floor(total), 255.0);
  total -= whole;
  return static_cast<uint8_t>(whole);
}

}  // namespace

CxSimController::CxSimController(ClockSource& clock, std::function<double()> drive_rps, SimImageVersion& version)
    : clock_(clock), drive_rps_(std::move(drive_rps)), version_(version) {}

double CxSimController::meter_rpm() const {
  const double drive = drive_rps_ ? drive_rps_() : 0.0;
  if (drive > 0) return drive * 60.0 / kDriveTurnsPerMeterTurn;
  return meter_enabled_ ? static_cast<double>(meter_speed_rpm_) : 0.0;
}

void CxSimController::take_request(std::span<const uint8_t> frame) {
  response_.clear();
  if (frame.size() < static_cast<std::size_t>(kRs485RequestHeaderSize)) return;
  bool reset = false;
  bool status = false;
  for (int slot = 0; slot < kRs485CommandSlots; ++slot) {
    const auto command = frame.subspan(static_cast<std::size_t>(kRs485CommandOffset + slot * kRs485CommandSize),
                                       static_cast<std::size_t>(kRs485CommandSize));
    if (command[0] == PERIPH_CMD_RESET) reset = true;
    if (command[0] == CX_CMD_GET_CX_DATA) status = true;
    take_command(command);
  }
  if (!reset && !status) return;
  std::vector<uint8_t> answer(static_cast<std::size_t>(kRs485ResponseHeaderSize), 0);
  answer[0] = kRs485ResponseStart;
  answer[1] = kCxSimAddress;
  if (reset) {
    answer[2] = kCxSimResetNotice;
    last_status_us_ = -1;
    version_.load();
    const std::array<uint8_t, 5> version = version_.bytes();
    finish(answer, version, {});
  } else {
    status_reply(answer);
  }
  response_ = std::move(answer);
}

int CxSimController::take_response(std::span<uint8_t> buffer) {
  if (response_.empty() || buffer.size() < response_.size()) return 0;
  std::copy(response_.begin(), response_.end(), buffer.begin());
  const int length = static_cast<int>(response_.size());
  response_.clear();
  return length;
}

void CxSimController::take_command(std::span<const uint8_t> command) {
  switch (command[0]) {
    case CX_CMD_METER_MOTOR_COMMANDS:
      meter_enabled_ = (command[1] & 1) != 0;
      counter_clockwise_ = command[2] != 0;
      meter_speed_rpm_ = command[3];
      break;
    case CX_CMD_VACUUM_MOTOR_COMMANDS:
      blower_enabled_ = (command[1] & 1) != 0;
      blower_manual_ = (command[1] & 2) != 0;
      blower_value_ = static_cast<uint16_t>(command[2] | (command[3] << 8));
      break;
    case CX_CMD_TEST_COMMANDS:
      cells_per_revolution_ = command[2];
      seeds_per_drop_ = command[3];
      break;
    default:
      break;
  }
}

void CxSimController::status_reply(std::vector<uint8_t>& frame) {
  const int64_t now_us = clock_.monotonic_us();
  const double rpm = meter_rpm();
  const double seconds = last_status_us_ < 0 ? 0.0 : static_cast<double>(now_us - last_status_us_) / 1e6;
  last_status_us_ = now_us;
  const double revolutions = rpm / 60.0 * std::max(seconds, 0.0);
  const bool meter = meter_enabled_;
  const bool blower = blower_enabled_;
  frame[kStatusByte] =
      static_cast<uint8_t>((meter ? 0x0B : 0) | (meter && counter_clockwise_ ? 0x04 : 0) | (blower ? 0x70 : 0));
  int vacuum_tenths = 0;
  uint8_t blower_output = kBlowerOff;
  if (blower && blower_manual_) {
    blower_output = low(blower_value_);
    vacuum_tenths =
        std::clamp((255 - blower_output) * kManualFullVacuumTenths / kBlowerOutputSpan, 0, kManualFullVacuumTenths);
  } else if (blower) {
    blower_output = kBlowerAutomaticOutput;
    vacuum_tenths = blower_value_;
  }
  put_word(frame, kVacuumByte, static_cast<unsigned>(vacuum_tenths));
  put_word(frame, kTorqueByte, meter ? kRunningTorqueHundredths : 0u);
  frame[kSupplyVoltageByte] = kSupplyDeciVolts;
  frame[kOutputVoltageByte] = kOutputDeciVolts;
  frame[kMeterSpeedByte] = static_cast<uint8_t>(std::clamp(std::lround(rpm), 0L, 255L));
  frame[kBlowerOutputByte] = blower_output;
  frame[kMeterOutputByte] = meter ? kMeterRunningOutput : 0;
  revolutions_ += revolutions;
  const int seeds = drop_seeds(revolutions);
  frame[kFingerRevolutionsByte] = take_whole(revolutions_);
  frame[kMiddleSeedsByte] = low(seeds);
  frame[kPulseLevelByte] = kPulseLevel;
  frame[kBottomSeedsByte] = low(seeds);
  frame[kClosingUseByte] = kPulseDataUse;

  const double seeds_per_minute = rpm * cells_per_revolution_ * std::max<int>(seeds_per_drop_, 1);
  const double interval_ms = seeds_per_minute > 0 ? 60000.0 / seeds_per_minute : 0.0;
  std::vector<uint8_t> list_a;
  std::vector<uint8_t> list_b;
  const int cell = cell_;
  add_live_seeds(list_a, live_waiting_a_, interval_ms);
  cell_ = cell;
  add_live_seeds(list_b, live_waiting_b_, interval_ms);
  finish(frame, list_a, list_b);
}

int CxSimController::drop_seeds(double revolutions) {
  seeds_ += revolutions * cells_per_revolution_ * std::max<int>(seeds_per_drop_, 1);
  const int seeds = take_whole(seeds_);
  live_waiting_a_ = std::min(live_waiting_a_ + seeds, kMostWaitingSeeds);
  live_waiting_b_ = std::min(live_waiting_b_ + seeds, kMostWaitingSeeds);
  return seeds;
}

void CxSimController::add_live_seeds(std::vector<uint8_t>& block, int& waiting, double interval_ms) {
  const int count = std::min(waiting, kLiveSeedListEntries);
  waiting -= count;
  const auto interval = static_cast<unsigned>(std::clamp(std::lround(interval_ms), 0L, 65535L));
  for (int n = 0; n < count; ++n) {
    cell_ = cells_per_revolution_ > 0 ? cell_ % cells_per_revolution_ + 1 : 0;
    const std::size_t at = block.size();
    block.resize(at + kLiveSeedEntryBytes);
    put_word(block, at, interval);
    put_word(block, at + 2, kGoodSeedCode);
    block[at + 4] = static_cast<uint8_t>(cell_ & 0x7F);
  }
}

void CxSimController::finish(std::vector<uint8_t>& frame, std::span<const uint8_t> data2,
                             std::span<const uint8_t> data3) {
  frame[kCxSimData2LenByte] = low(static_cast<int>(data2.size()));
  frame[kCxSimData3LenByte] = low(static_cast<int>(data3.size()));
  put_word(frame, kCxSimHeaderCrcByte,
           crc16_ccitt(std::span<const uint8_t>(frame).subspan(1, kCxSimHeaderCrcByte - 1)));
  for (const std::span<const uint8_t> block : {data2, data3}) {
    if (block.empty()) continue;
    frame.insert(frame.end(), block.begin(), block.end());
    const uint16_t crc = crc16_ccitt(block);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
  }
}

}  // namespace Comm
