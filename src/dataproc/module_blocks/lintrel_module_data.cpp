#include "dataproc/module_blocks/lintrel_module_data.h"

#include <algorithm>

#include "comm/drivers/lnm_blocks.h"
#include "comm/module_record.h"
#include "packets/dc_cpm_packets.h"

namespace {

constexpr float kLnmTenths = 10.0f;
constexpr float kLnmHundredths = 100.0f;
constexpr float kLnmAmpsBias = 20.0f;
constexpr float kLnmAccelBias = 35.0f;
constexpr float kLnmPercentMax = 100.0f;
constexpr uint16_t kLnmLow15Bits = 0x7FFF;
constexpr uint8_t kLnmLiftedBit = 0x20;
constexpr uint8_t kLnmGpsStableBit = 0x01;
constexpr uint8_t kLnmRadarStableBit = 0x02;
constexpr uint8_t kLnmEarlyStartBit = 0x80;
constexpr std::size_t kLnmDriveBytes = 16;
constexpr std::size_t kLnmClutchBytes = 6;

// The CPM status bits the true-speed patch moves into the status byte.
constexpr uint8_t kCpmStatusKeptBits = 0xF0;
constexpr uint8_t kCpmStatusDataBit = 0x01;
constexpr uint8_t kCpmSpeedStableBit = 0x08;
constexpr uint8_t kCpmStatusSpeedStableBit = 0x02;
constexpr uint8_t kCpmSourceBits = 0x03;
constexpr unsigned kCpmRadarStateShift = 4;

void lnm_put_word(LintrelRawCopy& raw, std::size_t offset, uint16_t value) {
  raw[offset] = static_cast<uint8_t>(value & 0xFF);
  raw[offset + 1] = static_cast<uint8_t>(value >> 8);
}

float lnm_bytes_tenths(const ModuleRecord& part, std::size_t offset) {
  return static_cast<float>(part.byte(offset)) / kLnmTenths;
}

float lnm_word_hundredths(uint16_t word) { return static_cast<float>(word) / kLnmHundredths; }

int32_t lnm_bit_set(uint8_t byte, uint8_t bit) { return (byte & bit) != 0 ? 1 : 0; }

float lnm_height_percent(float height, LintrelLiftCalibration calibration, float previous) {
  const float lowered = calibration.lowered_percent;
  const float lifted = calibration.lifted_percent;
  const float percent = lowered != lifted ? (height - lowered) * kLnmPercentMax / (lifted - lowered) : previous;
  return std::clamp(percent, 0.0f, kLnmPercentMax);
}

}  // namespace

uint16_t lintrel_raw_word(const LintrelRawCopy& raw, std::size_t offset) {
  return static_cast<uint16_t>(raw[offset] | (raw[offset + 1] << 8));
}

void store_lintrel_control_part(std::span<const uint8_t, kLintrelPartBytes> bytes, LintrelLiftCalibration calibration,
                                GuiLintrelModule& module, LintrelRawCopy& raw) {
  using namespace Comm::lnm_control;
  const ModuleRecord part(bytes);
  set_lintrel_float(module, kLnmController12v, lnm_bytes_tenths(part, kController12v));
  set_lintrel_float(module, kLnmProtected12v, lnm_bytes_tenths(part, kProtected12v));
  set_lintrel_float(module, kLnmBatteryAVolts, lnm_bytes_tenths(part, kBatteryAVolts));
  set_lintrel_float(module, kLnmBatteryAVoltsCopy, lnm_bytes_tenths(part, kBatteryAVolts));
  set_lintrel_float(module, kLnmBatteryBVolts, lnm_bytes_tenths(part, kBatteryBVolts));
  set_lintrel_float(module, kLnmAuxHarnessGnd, lnm_bytes_tenths(part, kAuxHarnessGnd));
  set_lintrel_float(module, kLnmBatteryAAmps, lnm_word_hundredths(part.word16(kBatteryAAmps)) - kLnmAmpsBias);
  set_lintrel_float(module, kLnmBatteryBAmps, lnm_word_hundredths(part.word16(kBatteryBAmps)) - kLnmAmpsBias);
  set_lintrel_float(module, kLnmGyroX, lnm_word_hundredths(part.word16(kGyroX)));
  set_lintrel_float(module, kLnmGyroZ, lnm_word_hundredths(part.word16(kGyroZ)));
  const float height = std::clamp(lnm_word_hundredths(part.word16(kHeight)), 0.0f, kLnmPercentMax);
  set_lintrel_float(module, kLnmHeight, height);
  set_lintrel_float(module, kLnmHeightPercent,
                    lnm_height_percent(height, calibration, lintrel_float(module, kLnmHeightPercent)));

  raw[lintrel_raw::kVoltBytes] = part.byte(kController12v);
  raw[lintrel_raw::kVoltBytes + 1] = part.byte(kAuxHarnessGnd);
  raw[lintrel_raw::kVoltBytes + 2] = part.byte(kBatteryAVolts);
  raw[lintrel_raw::kVoltBytes + 3] = part.byte(kBatteryBVolts);
  lnm_put_word(raw, lintrel_raw::kBatteryAmps, part.word16(kBatteryAAmps));
  lnm_put_word(raw, lintrel_raw::kBatteryAmps + 2, part.word16(kBatteryBAmps));
  raw[lintrel_raw::kProtected12v] = part.byte(kProtected12v);
  lnm_put_word(raw, lintrel_raw::kGyros, part.word16(kGyroX));
  lnm_put_word(raw, lintrel_raw::kGyros + 2, part.word16(kGyroZ));
  std::copy_n(bytes.begin() + kDrive1, kLnmDriveBytes, raw.begin() + lintrel_raw::kControlDrives);
  std::copy_n(bytes.begin() + kDrive2, kLnmDriveBytes, raw.begin() + lintrel_raw::kControlDrives + kLnmDriveBytes);
  lnm_put_word(raw, lintrel_raw::kHeight, part.word16(kHeight) & kLnmLow15Bits);
}

void store_lintrel_hz50_part(std::span<const uint8_t, kLintrelPartBytes> bytes, GuiLintrelModule& module,
                             LintrelRawCopy& raw) {
  using namespace Comm::lnm_hz50;
  const ModuleRecord part(bytes);
  const auto accel = [](uint16_t word) { return lnm_word_hundredths(word) - kLnmAccelBias; };
  set_lintrel_float(module, kLnmLnmVelocity, lnm_word_hundredths(part.word16(kLnmVelocity)));
  set_lintrel_float(module, kLnmGpsVelocity, lnm_word_hundredths(part.word16(kGpsVelocity)));
  set_lintrel_float(module, kLnmRadarVelocity, lnm_word_hundredths(part.word16(kRadarVelocity)));
  set_lintrel_float(module, kLnmXAccel, accel(part.word16(kXAccel)));
  set_lintrel_float(module, kLnmYAccel, accel(part.word16(kYAccel)));
  set_lintrel_float(module, kLnmZAccel, accel(part.word16(kZAccel)));
  const uint16_t forward = part.word16(kForwardAccel);
  set_lintrel_float(module, kLnmForwardAccel, accel(forward & kLnmLow15Bits));
  set_lintrel_int(module, kLnmAccelerating, (forward & kAccelerating) != 0 ? 1 : 0);
  set_lintrel_float(module, kLnmBaselineAccel, accel(part.word16(kBaselineAccel)));
  const uint8_t status = part.byte(kFlags);
  set_lintrel_int(module, kLnmLifted, lnm_bit_set(status, kLnmLiftedBit));
  set_lintrel_int(module, kLnmGpsStable, lnm_bit_set(status, kLnmGpsStableBit));
  set_lintrel_int(module, kLnmRadarStable, lnm_bit_set(status, kLnmRadarStableBit));
  set_lintrel_int(module, kLnmAllowEarlyStart, lnm_bit_set(status, kLnmEarlyStartBit));
  set_lintrel_float(module, kLnmOilTemp, static_cast<float>(part.byte(kOilTemp)));
  module.values[kLnmHardwareIds] = static_cast<uint32_t>(part.byte(kHarnessId) | (part.byte(kHardwareId) << 8));

  lnm_put_word(raw, lintrel_raw::kVelocities, part.word16(kLnmVelocity));
  lnm_put_word(raw, lintrel_raw::kVelocities + 2, part.word16(kGpsVelocity));
  lnm_put_word(raw, lintrel_raw::kVelocities + 4, part.word16(kRadarVelocity));
  lnm_put_word(raw, lintrel_raw::kEventDistances, part.word16(kDistToVrEvent));
  lnm_put_word(raw, lintrel_raw::kEventDistances + 2, part.word16(kDistToSwathEvent));
  lnm_put_word(raw, lintrel_raw::kAccels, part.word16(kXAccel));
  lnm_put_word(raw, lintrel_raw::kAccels + 2, part.word16(kYAccel));
  lnm_put_word(raw, lintrel_raw::kAccels + 4, part.word16(kZAccel));
  lnm_put_word(raw, lintrel_raw::kForwardAccel, forward);
  lnm_put_word(raw, lintrel_raw::kBaselineAccel, part.word16(kBaselineAccel));
  lnm_put_word(raw, lintrel_raw::kStopSpeed, part.word16(kStopVrdAccelSpeed));
  std::copy_n(bytes.begin() + kClutchDesired, kLnmClutchBytes, raw.begin() + lintrel_raw::kClutch);
  raw[lintrel_raw::kStatus] = status;
  raw[lintrel_raw::kOilTemp] = part.byte(kOilTemp);
  std::copy_n(bytes.begin() + kDrive, kLnmDriveBytes, raw.begin() + lintrel_raw::kHz50Drive);
}

void mark_lintrel_raw_lifted(const GuiLintrelModule& module, LintrelRawCopy& raw) {
  const uint16_t height = lintrel_raw_word(raw, lintrel_raw::kHeight) & kLnmLow15Bits;
  const uint16_t lifted = lintrel_int(module, kLnmLifted) == 1 ? lintrel_raw::kHeightLifted : 0;
  lnm_put_word(raw, lintrel_raw::kHeight, static_cast<uint16_t>(height | lifted));
}

void patch_lintrel_raw_true_speed(const ThreadComm::DcCpmTrueSpeedPacket& packet, LintrelRawCopy& raw) {
  lnm_put_word(raw, lintrel_raw::kVelocities, packet.words[0]);
  lnm_put_word(raw, lintrel_raw::kVelocities + 2, 0);
  lnm_put_word(raw, lintrel_raw::kVelocities + 4, 0);
  uint8_t status = raw[lintrel_raw::kStatus] & kCpmStatusKeptBits;
  status |= kCpmStatusDataBit;
  if ((packet.status & kCpmSpeedStableBit) != 0) status |= kCpmStatusSpeedStableBit;
  status |= static_cast<uint8_t>((packet.status & kCpmSourceBits) << 2);
  raw[lintrel_raw::kStatus] = status;
  const unsigned radar_state = (packet.status >> kCpmRadarStateShift) & 0x03;
  uint16_t forward = lintrel_raw_word(raw, lintrel_raw::kForwardAccel) & kLnmLow15Bits;
  if (radar_state == 1 || radar_state == 2) forward |= Comm::lnm_hz50::kAccelerating;
  lnm_put_word(raw, lintrel_raw::kForwardAccel, forward);
}

void patch_lintrel_raw_accels(const ThreadComm::DcCpmAccelsPacket& packet, LintrelRawCopy& raw) {
  lnm_put_word(raw, lintrel_raw::kAccels, packet.words[0]);
  lnm_put_word(raw, lintrel_raw::kAccels + 2, packet.words[1]);
  lnm_put_word(raw, lintrel_raw::kAccels + 4, packet.words[2]);
  const uint16_t kept = lintrel_raw_word(raw, lintrel_raw::kForwardAccel) & Comm::lnm_hz50::kAccelerating;
  lnm_put_word(raw, lintrel_raw::kForwardAccel, static_cast<uint16_t>((packet.words[3] & kLnmLow15Bits) | kept));
  lnm_put_word(raw, lintrel_raw::kBaselineAccel, packet.words[4]);
  lnm_put_word(raw, lintrel_raw::kStopSpeed, 0);
}
