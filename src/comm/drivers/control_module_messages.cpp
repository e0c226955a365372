#include "comm/drivers/control_module_messages.h"

#include "FieldMapData.pb.h"
#include "comm/module_record.h"

using veltrin::protobuf::WeightManagementData_WeightManagementAppliedForceData;
using veltrin::protobuf::WeightManagementData_WheelForceData;

bool build_lift_force(uint64_t arrival_usec, std::span<const uint8_t> payload, veltrin::protobuf::LiftForceData& out) {
  const ModuleRecord message(payload);
  if (!message.held(kLiftCommandBytes)) return false;
  out.set_monotonic_time_usec(arrival_usec);
  const uint32_t word = message.word32(0);
  const uint32_t commanded = bit_field(word, 6, 13);
  const uint32_t applied = bit_field(word, 19, 13);
  const uint32_t pressure = message.word16(4);
  if (commanded != 0) out.set_commanded_lift_force(commanded);
  if (applied != 0) out.set_applied_down_force(applied);
  if (pressure != 0) out.set_supply_pressure(pressure);
  return true;
}

bool build_wheel_force(std::span<const uint8_t> payload, WeightManagementData_WheelForceData& out) {
  using Setter = void (WeightManagementData_WheelForceData::*)(int32_t);
  static constexpr Setter kSetters[kWheelWeightBytes] = {
      &WeightManagementData_WheelForceData::set_left_wing_weight_actual,
      &WeightManagementData_WheelForceData::set_left_wing_weight_target,
      &WeightManagementData_WheelForceData::set_right_wing_weight_actual,
      &WeightManagementData_WheelForceData::set_right_wing_weight_target,
      &WeightManagementData_WheelForceData::set_left_center_weight_actual,
      &WeightManagementData_WheelForceData::set_left_center_weight_target,
      &WeightManagementData_WheelForceData::set_right_center_weight_actual,
      &WeightManagementData_WheelForceData::set_right_center_weight_target,
  };
  const ModuleRecord message(payload);
  if (!message.held(kWheelWeightBytes)) return false;
  for (std::size_t i = 0; i < kWheelWeightBytes; ++i) {
    const int32_t weight = (int32_t{message.byte(i)} - 20) * 50;
    if (weight != 0) (out.*kSetters[i])(weight);
  }
  return true;
}

bool build_applied_force(std::span<const uint8_t> payload, WeightManagementData_WeightManagementAppliedForceData& out) {
  const ModuleRecord message(payload);
  if (!message.held(kAppliedForceBytes)) return false;
  const int32_t left = (int32_t{message.byte(0)} - 120) * 100;
  const int32_t right = (int32_t{message.byte(1)} - 120) * 100;
  const int32_t hitch = (int32_t{message.byte(2)} - 120) * 50;
  if (left != 0) out.set_left_wing_applied_force(left);
  if (right != 0) out.set_right_wing_applied_force(right);
  if (hitch != 0) out.set_hitch_cylinder_force(hitch);
  return true;
}
