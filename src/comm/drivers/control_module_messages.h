// The control module driver's messages: LiftForceData from the lift-command
// message, and the weight-management wheel-weight and applied-force
// reports. Each value is written only when it is not 0.
#pragma once

#include <cstdint>
#include <span>

namespace veltrin::protobuf {
class LiftForceData;
class WeightManagementData_WeightManagementAppliedForceData;
class WeightManagementData_WheelForceData;
}  // namespace veltrin::protobuf

inline constexpr std::size_t kLiftCommandBytes = 6;
inline constexpr std::size_t kWheelWeightBytes = 8;
inline constexpr std::size_t kAppliedForceBytes = 3;

// False (nothing built) when the payload is too short.
bool build_lift_force(uint64_t arrival_usec, std::span<const uint8_t> payload, veltrin::protobuf::LiftForceData& out);
bool build_wheel_force(std::span<const uint8_t> payload, veltrin::protobuf::WeightManagementData_WheelForceData& out);
bool build_applied_force(std::span<const uint8_t> payload,
                         veltrin::protobuf::WeightManagementData_WeightManagementAppliedForceData& out);
