// The simulated head module's gyro: it reads the turn rate of the display's
// GPS time messages (ground speed over the turn radius), reports it as its
// yaw with each status record, not zeroed until the display's gyro offset
// request, which it answers with a successful zero offset, or until the
// display hands it a zero it keeps.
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

void SrmSimPeriph::take_gyro_config(std::span<const uint8_t> data) {
  if (!gyro_ || data.size() < kSrmSimGyroConfigBytes) return;
  if (data[0] == kSrmSimGyroStoredZero) {
    // The display hands over the zero it keeps: a gyro once zeroed stays so.
    gyro_zeroed_ = (data[2] | data[3]) != 0;
    return;
  }
  if (data[0] != kSrmSimGyroRequest) return;
  gyro_zeroed_ = true;
  queue_now(srm_sim_gyro_packet(kSrmSimGyroOffsetKey, {kSrmSimGyroZeroed, 0, static_cast<uint8_t>(kSrmSimGyroZeroOffset),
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
  const auto status = static_cast<uint8_t>((gyro_zeroed_ ? kSrmSimGyroGood : kSrmSimGyroNotZeroed)
                                           << kSrmSimGyroStatusShift);
  queue_at(time_us, srm_sim_gyro_packet(kSrmSimAuxDataKey, {static_cast<uint8_t>(yaw), static_cast<uint8_t>(yaw >> 8),
                                                            status, 0, 0, 0, 0, 0}));
}

}  // namespace Comm
