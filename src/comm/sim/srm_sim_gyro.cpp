// The simulated head module's gyro and forward accelerometer: it reads the
// turn rate of the display's GPS time messages (ground speed over the turn
// radius) and the acceleration between their fixes, and reports both with
// each status record (aux data kind 4: yaw A the turn rate, yaw B the
// acceleration). The gyro is not zeroed until the display's gyro offset
// request, which it answers with a successful zero offset, or until the
// display hands it a zero it keeps. The accelerometer, mounted a little
// nose up as a real one is, reads a small share of gravity at rest.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr uint32_t kSrmSimAuxDataKey = 0xF2A8;
constexpr uint32_t kSrmSimGyroOffsetKey = 210;
constexpr uint8_t kSrmSimGyroStoredZero = 0;
constexpr uint8_t kSrmSimGyroRequest = 1;
constexpr std::size_t kSrmSimGyroConfigBytes = 4;
constexpr std::size_t kSrmSimGpsRadiusAt = 4;
constexpr std::size_t kSrmSimGpsTurnBytes = 6;
constexpr std::size_t kSrmSimGpsDelayAt = 6;
constexpr std::size_t kSrmSimGpsDelayBytes = 8;
// The delay since the fix, in 2 ms steps above the status bits.
constexpr int kSrmSimGpsDelayShift = 4;
constexpr uint64_t kSrmSimGpsDelayStepUs = 2'000;
// Above 655 ft/s the speed field holds no speed.
constexpr uint16_t kSrmSimGpsNoSpeed = 0xFFFF;
// Fixes further apart tell no acceleration.
constexpr uint64_t kSrmSimLongestFixGapUs = 1'000'000;
constexpr double kSrmSimFtS2PerG = 32.174;
constexpr double kSrmSimAccelPerG = 30'000.0;
// The accelerometer's mounting: 0.2 degrees nose up.
constexpr double kSrmSimAccelTiltDeg = 0.2;
constexpr uint8_t kSrmSimAuxYawAB = 4;
// A radius held at its largest is a straight line.
constexpr int16_t kSrmSimStraightRadius = 0x7FFF;
constexpr int16_t kSrmSimStraightRadiusLeft = -32767;
// The yaw report: kind 0 (yaw) with its status in bits 4-5.
constexpr uint8_t kSrmSimGyroNotZeroed = 1;
constexpr uint8_t kSrmSimGyroGood = 2;
constexpr int kSrmSimGyroStatusShift = 4;
// The zero a healthy gyro at rest finds: 50.00 % of its span, in hundredths.
constexpr uint16_t kSrmSimGyroZeroOffset = 5000;
constexpr uint8_t kSrmSimGyroZeroed = 0;

SimPacket srm_sim_gyro_packet(uint32_t key, const std::array<uint8_t, 8>& data) {
  SimPacket packet{};
  packet[1] = static_cast<uint8_t>(data.size());
  set_j1939_pgn(packet, key);
  std::copy(data.begin(), data.end(), packet.begin() + kIncabHeaderLength);
  return packet;
}

}  // namespace

void SrmSimPeriph::take_gps_motion(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimGpsTurnBytes) return;
  turn_radius_ft_x100_ = static_cast<int16_t>(data[kSrmSimGpsRadiusAt] | data[kSrmSimGpsRadiusAt + 1] << 8);
  if (data.size() < kSrmSimGpsDelayBytes) return;
  const auto speed = static_cast<uint16_t>(data[0] | data[1] << 8);
  const auto word = static_cast<uint16_t>(data[kSrmSimGpsDelayAt] | data[kSrmSimGpsDelayAt + 1] << 8);
  const uint64_t delay_us = (word >> kSrmSimGpsDelayShift) * kSrmSimGpsDelayStepUs;
  const uint64_t fix_us = last_poll_us_ > delay_us ? last_poll_us_ - delay_us : 0;
  if (speed == kSrmSimGpsNoSpeed) {
    last_fix_.reset();
    forward_ft_s2_ = 0.0;
    return;
  }
  forward_ft_s2_ = 0.0;
  if (last_fix_ && fix_us > last_fix_->time_us && fix_us - last_fix_->time_us <= kSrmSimLongestFixGapUs) {
    const double seconds = static_cast<double>(fix_us - last_fix_->time_us) / 1e6;
    forward_ft_s2_ = (speed - last_fix_->fps_x100) / 100.0 / seconds;
  }
  // A fix no later than the last keeps the last one's time.
  if (!last_fix_ || fix_us > last_fix_->time_us) last_fix_ = SimFix{speed, fix_us};
}

int16_t SrmSimPeriph::forward_accel_x30000(uint64_t now_us) const {
  // Without a recent fix the tractor is taken to hold its speed.
  const bool recent = last_fix_ && now_us <= last_fix_->time_us + kSrmSimLongestFixGapUs;
  const double ft_s2 = recent ? forward_ft_s2_ : 0.0;
  const double g = ft_s2 / kSrmSimFtS2PerG + std::sin(kSrmSimAccelTiltDeg * std::numbers::pi / 180.0);
  return static_cast<int16_t>(std::lround(std::clamp(g * kSrmSimAccelPerG, -32767.0, 32767.0)));
}

void SrmSimPeriph::take_gyro_config(std::span<const uint8_t> data) {
  if (!gyro_ || data.size() < kSrmSimGyroConfigBytes) return;
  if (data[0] == kSrmSimGyroStoredZero) {
    // The display hands over the zero it keeps: a gyro once zeroed stays so.
    gyro_zeroed_ = (data[2] | data[3]) != 0;
    return;
  }
  if (data[0] != kSrmSimGyroRequest) return;
  gyro_zeroed_ = true;
  queue_now(
      srm_sim_gyro_packet(kSrmSimGyroOffsetKey, {kSrmSimGyroZeroed, 0, static_cast<uint8_t>(kSrmSimGyroZeroOffset),
                                                 static_cast<uint8_t>(kSrmSimGyroZeroOffset >> 8), 0, 0, 0, 0}));
}

int16_t SrmSimPeriph::yaw_x100() const {
  if (turn_radius_ft_x100_ == 0 || turn_radius_ft_x100_ == kSrmSimStraightRadius ||
      turn_radius_ft_x100_ <= kSrmSimStraightRadiusLeft) {
    return 0;
  }
  const double radians_per_second = static_cast<double>(ground_fps_x100_) / turn_radius_ft_x100_;
  const double degrees_x100 = radians_per_second * 180.0 / std::numbers::pi * 100.0;
  return static_cast<int16_t>(std::lround(std::clamp(degrees_x100, -32767.0, 32767.0)));
}

void SrmSimPeriph::queue_gyro_report(uint64_t time_us) {
  if (!gyro_) return;
  const auto yaw = static_cast<uint16_t>(yaw_x100());
  const auto accel = static_cast<uint16_t>(forward_accel_x30000(time_us));
  const auto kind = static_cast<uint8_t>(kSrmSimAuxYawAB | (gyro_zeroed_ ? kSrmSimGyroGood : kSrmSimGyroNotZeroed)
                                                               << kSrmSimGyroStatusShift);
  queue_at(time_us, srm_sim_gyro_packet(kSrmSimAuxDataKey,
                                        {static_cast<uint8_t>(yaw), static_cast<uint8_t>(yaw >> 8), kind,
                                         static_cast<uint8_t>(accel), static_cast<uint8_t>(accel >> 8), 0, 0, 0}));
}

}  // namespace Comm
