/*
 * Decodes three kinds of control module payload into their messages. The builders are independent
 * and share one pattern: check that the payload holds enough bytes, convert the fixed fields, and
 * set those that are not zero. On a short payload they return false with out untouched. None of
 * them clears out, so a field skipped for being zero keeps whatever the caller left in it.
 */
#include "comm/drivers/control_module_messages.h"

#include "FieldMapData.pb.h"
#include "comm/module_record.h"

using veltrin::protobuf::WeightManagementData_WeightManagementAppliedForceData;
using veltrin::protobuf::WeightManagementData_WheelForceData;

bool build_lift_force(uint64_t arrival_usec, std::span<const uint8_t> payload, veltrin::protobuf::LiftForceData& out) {
  const ModuleRecord message(payload);
  // Has to precede the reads below, which use fixed offsets.
  if (!message.held(kLiftCommandBytes)) return false;
  out.set_monotonic_time_usec(arrival_usec);
  const uint32_t word = message.word32(0);
  // Two 13-bit fields share the word, at bits 6 to 18 and 19 to 31; the low 6 bits are not used.
  // For example, 0x06401900 gives 100 commanded and 200 applied.
  const uint32_t commanded = bit_field(word, 6, 13);
  const uint32_t applied = bit_field(word, 19, 13);
  const uint32_t pressure = message.word16(4);
  if (commanded != 0) out.set_commanded_lift_force(commanded);
  if (applied != 0) out.set_applied_down_force(applied);
  if (pressure != 0) out.set_supply_pressure(pressure);
  return true;
}

bool build_wheel_force(std::span<const uint8_t> payload, WeightManagementData_WheelForceData& out) {
  const ModuleRecord message(payload);
  if (!message.held(kWheelWeightBytes)) return false;
  // Byte i gives the field of number i + 1.
  const auto weight = [&](std::size_t i) { return (int32_t{message.byte(i)} - 20) * 50; };
  // Zero weight is byte 20, in steps of 50: 0 gives -1000, 20 leaves the field unset and 255 gives
  // 11750. Even bytes hold actual weights and odd bytes the targets.
  if (weight(0) != 0) out.set_left_wing_weight_actual(weight(0));
  if (weight(1) != 0) out.set_left_wing_weight_target(weight(1));
  if (weight(2) != 0) out.set_right_wing_weight_actual(weight(2));
  if (weight(3) != 0) out.set_right_wing_weight_target(weight(3));
  if (weight(4) != 0) out.set_left_center_weight_actual(weight(4));
  if (weight(5) != 0) out.set_left_center_weight_target(weight(5));
  if (weight(6) != 0) out.set_right_center_weight_actual(weight(6));
  if (weight(7) != 0) out.set_right_center_weight_target(weight(7));
  return true;
}

bool build_applied_force(std::span<const uint8_t> payload, WeightManagementData_WeightManagementAppliedForceData& out) {
  const ModuleRecord message(payload);
  if (!message.held(kAppliedForceBytes)) return false;
  // Offset 120 allows forces of both signs, so the byte is widened to a signed type before
  // subtracting: 0 gives -12000 and 255 gives 13500.
  const int32_t left = (int32_t{message.byte(0)} - 120) * 100;
  const int32_t right = (int32_t{message.byte(1)} - 120) * 100;
  // Same offset but half the step, giving a range of -6000 to 6750.
  const int32_t hitch = (int32_t{message.byte(2)} - 120) * 50;
  if (left != 0) out.set_left_wing_applied_force(left);
  if (right != 0) out.set_right_wing_applied_force(right);
  if (hitch != 0) out.set_hitch_cylinder_force(hitch);
  return true;
}
