// Where the fields of the Lintrel modules' data blocks sit (little-endian),
// and the offsets some values travel with. The 16-byte drive status block
// appears twice in the control block and once in the 50 Hz block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Comm {

namespace lnm_drive {
inline constexpr std::size_t kBytes = 16;
inline constexpr std::size_t kFlags = 0;  // bit 0 found, bits 1-3 device type, bit 4 present
inline constexpr std::size_t kMotorStability = 1;
inline constexpr std::size_t kAvgFollowError = 2;  // + kFollowErrorOffset
inline constexpr std::size_t kAbsFollowError = 3;
inline constexpr std::size_t kPwmControlPercent = 4;
inline constexpr std::size_t kActualMotorSpeed = 6;
inline constexpr std::size_t kSetMotorSpeed = 8;
inline constexpr std::size_t kOilPressure = 10;
inline constexpr std::size_t kRpsError = 12;  // + kRpsErrorOffset
inline constexpr std::size_t kMotorRevCount = 14;
inline constexpr uint8_t kFound = 0x01;
inline constexpr uint8_t kTypeMask = 0x0E;
inline constexpr uint8_t kPresent = 0x10;
}  // namespace lnm_drive

// INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA.
namespace lnm_control {
inline constexpr std::size_t kController12v = 0;
inline constexpr std::size_t kAuxHarnessGnd = 1;
inline constexpr std::size_t kBatteryAVolts = 2;
inline constexpr std::size_t kBatteryBVolts = 3;
inline constexpr std::size_t kBatteryAAmps = 4;  // + kCurrentOffset
inline constexpr std::size_t kBatteryBAmps = 6;  // + kCurrentOffset
inline constexpr std::size_t kGyroX = 8;         // + kGyroOffset
inline constexpr std::size_t kGyroZ = 10;        // + kGyroOffset
inline constexpr std::size_t kDrive1 = 12;
inline constexpr std::size_t kDrive2 = 28;
inline constexpr std::size_t kHeight = 44;
inline constexpr std::size_t kStatus = 46;  // bit 0/1 serial drive 0/1 present, bits 5-7 sensor power
inline constexpr std::size_t kProtected12v = 47;
}  // namespace lnm_control

// INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA (the 50 Hz data).
namespace lnm_hz50 {
inline constexpr std::size_t kLnmVelocity = 0;
inline constexpr std::size_t kGpsVelocity = 2;
inline constexpr std::size_t kRadarVelocity = 4;
inline constexpr std::size_t kFlags = 6;
inline constexpr std::size_t kDistToVrEvent = 7;
inline constexpr std::size_t kDistToSwathEvent = 9;
inline constexpr std::size_t kXAccel = 11;  // + kAccelOffset
inline constexpr std::size_t kYAccel = 13;
inline constexpr std::size_t kZAccel = 15;
inline constexpr std::size_t kForwardAccel = 17;  // bits 0-14 + kAccelOffset, bit 15 accelerating
inline constexpr std::size_t kBaselineAccel = 19;
inline constexpr std::size_t kStopVrdAccelSpeed = 21;
inline constexpr std::size_t kClutchDesired = 23;  // 24 bits
inline constexpr std::size_t kClutchActual = 26;   // 24 bits
inline constexpr std::size_t kOilTemp = 29;
inline constexpr std::size_t kDrive = 30;
inline constexpr std::size_t kHarnessId = 46;
inline constexpr std::size_t kHardwareId = 47;
inline constexpr uint8_t kGpsStable = 0x01;
inline constexpr uint8_t kRadarStable = 0x02;
inline constexpr uint8_t kSpeedSourceMask = 0x0C;
inline constexpr uint8_t kCreepActive = 0x10;
inline constexpr uint8_t kLifted = 0x20;
inline constexpr uint8_t kDisableEarlyStart = 0x40;
inline constexpr uint8_t kAllowEarlyStart = 0x80;
inline constexpr uint16_t kAccelerating = 0x8000;
}  // namespace lnm_hz50

// INCAB_PGN_CAN_LNM_SEND_ACCEL_AND_GYRO.
namespace lnm_accel_gyro {
inline constexpr std::size_t kXAccel = 0;  // + kAccelOffset
inline constexpr std::size_t kYAccel = 2;
inline constexpr std::size_t kZAccel = 4;
inline constexpr std::size_t kGyroX = 6;  // + kGyroOffset
inline constexpr std::size_t kGyroZ = 8;
}  // namespace lnm_accel_gyro

inline constexpr int32_t kLnmAccelOffset = 3500;
inline constexpr int32_t kLnmGyroOffset = 10000;
inline constexpr int32_t kLnmFollowErrorOffset = 127;
inline constexpr int32_t kLnmRpsErrorOffset = 5000;
inline constexpr int32_t kLnmCurrentOffset = 2000;

}  // namespace Comm
