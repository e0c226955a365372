// The simulated head module's gyro and forward accelerometer: it reads the
// turn rate of the display's GPS time messages (ground speed over the turn
// radius) and the acceleration of the replayed drive, the speed change over
// the GPS fixes of the last second, each at its own due time, so that
// however late the display's messages come the reading is the drive's. It
// reports both, as they are when the report goes out, with each status
// record (aux data kind 4: yaw A the turn rate, yaw B the acceleration). Its
// yaw is of its mounting, which the display's kRotor configuration tells:
// below the bar positive to the right, above it (the default) to the left.
// The gyro is not zeroed until the display's gyro offset request, which it
// answers with a successful zero offset, or until the display hands it a
// zero it keeps. The accelerometer, mounted a little nose up as a real one
// is, reads a small share of gravity at rest.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "FieldMapData.pb.h"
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
// A location's GPS speed is in thousandths of a mile an hour.
constexpr double kSrmSimFpsPerMphX1000 = 5280.0 / 3600.0 / 1000.0;
// The acceleration is the speed change over the fixes of this span.
constexpr uint64_t kSrmSimAccelWindowUs = 1'000'000;
constexpr double kSrmSimFtS2PerG = 32.174;
constexpr double kSrmSimAccelPerG = 30'000.0;
// The accelerometer's mounting: 0.2 degrees nose up.
constexpr double kSrmSimAccelTiltDeg = 0.2;
constexpr uint8_t kSrmSimAuxYawAB = 4;
// The kRotor configuration's flags word (bytes 20-21): bit 2, the module below the bar.
constexpr std::size_t kSrmSimKRotorFlagsAt = 20;
constexpr uint8_t kSrmSimBelowBarBit = 0x04;
constexpr std::size_t kSrmSimAuxYawABBytes = 5;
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

void SrmSimPeriph::take_gps_turn(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimGpsTurnBytes) return;
  turn_radius_ft_x100_ = static_cast<int16_t>(data[kSrmSimGpsRadiusAt] | data[kSrmSimGpsRadiusAt + 1] << 8);
}

void SrmSimPeriph::queue_motion(uint64_t time_us, const veltrin::protobuf::SystemLocationData& location) {
  // A speed below 0 is not known: no fix.
  if (!gyro_ || location.gps().speed_x1000() < 0) return;
  // A replay opened again plays from its start: what the last queued ahead is gone.
  while (!motion_.empty() && motion_.back().time_us >= time_us) motion_.pop_back();
  motion_.push_back(SimFix{location.gps().speed_x1000() * kSrmSimFpsPerMphX1000, time_us});
}

std::size_t SrmSimPeriph::due_motion(uint64_t now_us) const {
  return static_cast<std::size_t>(
      std::upper_bound(motion_.begin(), motion_.end(), now_us,
                       [](uint64_t at, const SimFix& fix) { return at < fix.time_us; }) -
      motion_.begin());
}

void SrmSimPeriph::forget_old_motion(uint64_t now_us) {
  const std::size_t due = due_motion(now_us);
  if (due == 0) return;
  const uint64_t last_us = motion_[due - 1].time_us;
  while (motion_.front().time_us + kSrmSimAccelWindowUs < last_us) motion_.pop_front();
}

int16_t SrmSimPeriph::forward_accel_x30000(uint64_t now_us) const {
  // The speed change over the fixes due in the last second before the last
  // one; without a fix due in the last second the tractor holds its speed.
  double ft_s2 = 0.0;
  const std::size_t due = due_motion(now_us);
  if (due > 0 && now_us <= motion_[due - 1].time_us + kSrmSimAccelWindowUs) {
    const SimFix& last = motion_[due - 1];
    const SimFix& first = *std::find_if(motion_.begin(), motion_.end(), [&](const SimFix& fix) {
      return fix.time_us + kSrmSimAccelWindowUs >= last.time_us;
    });
    if (last.time_us > first.time_us) {
      ft_s2 = (last.fps - first.fps) / (static_cast<double>(last.time_us - first.time_us) / 1e6);
    }
  }
  const double g = ft_s2 / kSrmSimFtS2PerG + std::sin(kSrmSimAccelTiltDeg * std::numbers::pi / 180.0);
  return static_cast<int16_t>(std::lround(std::clamp(g * kSrmSimAccelPerG, -32767.0, 32767.0)));
}

void SrmSimPeriph::take_mounting(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimKRotorFlagsAt + 2) return;
  gyro_below_bar_ = (data[kSrmSimKRotorFlagsAt] & kSrmSimBelowBarBit) != 0;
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
  // The display's radius is negative while its heading grows (a right turn);
  // the yaw of a gyro below the bar is positive to the right, above it (upside down) to the left.
  const double right_radians_per_second = -static_cast<double>(ground_fps_x100_) / turn_radius_ft_x100_;
  const double radians_per_second = gyro_below_bar_ ? right_radians_per_second : -right_radians_per_second;
  const double degrees_x100 = radians_per_second * 180.0 / std::numbers::pi * 100.0;
  return static_cast<int16_t>(std::lround(std::clamp(degrees_x100, -32767.0, 32767.0)));
}

void SrmSimPeriph::queue_gyro_report(uint64_t time_us) {
  if (!gyro_) return;
  // Filled in as it goes out (report_gyro): the replay queues ahead of time.
  queue_at(time_us, srm_sim_gyro_packet(kSrmSimAuxDataKey, {0, 0, kSrmSimAuxYawAB, 0, 0, 0, 0, 0}));
}

void SrmSimPeriph::report_gyro(std::span<uint8_t> packet, uint64_t now_us) const {
  if (!gyro_ || can_key(incab_id(packet)) != kSrmSimAuxDataKey) return;
  if (incab_data(packet).size() < kSrmSimAuxYawABBytes) return;
  const std::span<uint8_t> data = packet.subspan(kIncabHeaderLength, kSrmSimAuxYawABBytes);
  const auto yaw = static_cast<uint16_t>(yaw_x100());
  const auto accel = static_cast<uint16_t>(forward_accel_x30000(now_us));
  data[0] = static_cast<uint8_t>(yaw);
  data[1] = static_cast<uint8_t>(yaw >> 8);
  data[2] = static_cast<uint8_t>(kSrmSimAuxYawAB | (gyro_zeroed_ ? kSrmSimGyroGood : kSrmSimGyroNotZeroed)
                                                       << kSrmSimGyroStatusShift);
  data[3] = static_cast<uint8_t>(accel);
  data[4] = static_cast<uint8_t>(accel >> 8);
}

}  // namespace Comm
