#include "comm/drivers/lintrel_messages.h"

#include "FieldMapData.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/module_record.h"

using veltrin::protobuf::LintrelModuleData_VRStatus;

namespace {

using namespace Comm;

// Sets the field to value - offset unless value equals the offset.
template <typename Setter>
void set_offset(uint32_t value, int32_t offset, Setter setter) {
  if (static_cast<int32_t>(value) != offset) setter(static_cast<int32_t>(value) - offset);
}

template <typename Setter>
void set_nonzero(uint32_t value, Setter setter) {
  if (value != 0) setter(value);
}

void fill_drive(const ModuleRecord& message, std::size_t at, int index, LintrelModuleData_VRStatus& drive) {
  using namespace lnm_drive;
  drive.set_vr_drive_index(index);
  const uint8_t flags = message.byte(at + kFlags);
  if ((flags & kFound) != 0) drive.set_device_found(true);
  set_nonzero(bit_field(flags, 1, 3), [&](uint32_t v) { drive.set_device_type(v); });
  if ((flags & kPresent) != 0) drive.set_device_present(true);
  set_nonzero(message.byte(at + kMotorStability), [&](uint32_t v) { drive.set_motor_stability_x100(v); });
  set_offset(message.byte(at + kAvgFollowError), kLnmFollowErrorOffset,
             [&](int32_t v) { drive.set_avg_motor_follow_error(v); });
  set_nonzero(message.byte(at + kAbsFollowError), [&](uint32_t v) { drive.set_abs_motor_follow_error_d10(v); });
  set_nonzero(message.word16(at + kPwmControlPercent), [&](uint32_t v) { drive.set_pwm_control_percent_x10(v); });
  set_nonzero(message.word16(at + kActualMotorSpeed), [&](uint32_t v) { drive.set_actual_motor_speed_x10(v); });
  set_nonzero(message.word16(at + kSetMotorSpeed), [&](uint32_t v) { drive.set_set_motor_speed_x10(v); });
  set_nonzero(message.word16(at + kOilPressure), [&](uint32_t v) { drive.set_oil_pressure_x10(v); });
  set_offset(message.word16(at + kRpsError), kLnmRpsErrorOffset, [&](int32_t v) { drive.set_rps_error_x100(v); });
  set_nonzero(message.word16(at + kMotorRevCount), [&](uint32_t v) { drive.set_motor_rev_count(v); });
}

}  // namespace

bool build_lintrel_data1(int lnm_index, uint64_t now_usec, std::span<const uint8_t> payload,
                         veltrin::protobuf::LintrelModuleData& out) {
  using namespace lnm_hz50;
  const ModuleRecord message(payload);
  if (!message.held(kLintrelDataBytes)) return false;
  out.set_lnm_index(lnm_index);
  auto& data = *out.mutable_data1();
  data.set_monotonic_time_usec(now_usec);
  fill_drive(message, kDrive, 0, *data.add_vr_status());
  auto& flags = *data.mutable_flags();
  const uint8_t status = message.byte(kFlags);
  if ((status & kGpsStable) != 0) flags.set_gps_stable(true);
  if ((status & kRadarStable) != 0) flags.set_radar_stable(true);
  set_nonzero(bit_field(status, 2, 2), [&](uint32_t v) { flags.set_lnm_speed_source(v); });
  if ((status & kCreepActive) != 0) flags.set_creep_active_flag(true);
  if ((status & kLifted) != 0) flags.set_lifted(true);
  if ((status & kDisableEarlyStart) != 0) flags.set_disable_early_start(true);
  if ((status & kAllowEarlyStart) != 0) flags.set_allow_early_start(true);
  const uint16_t forward = message.word16(kForwardAccel);
  if ((forward & kAccelerating) != 0) flags.set_accel_decel(true);

  set_nonzero(message.word16(kLnmVelocity), [&](uint32_t v) { data.set_lnm_velocity_x100(v); });
  set_nonzero(message.word16(kGpsVelocity), [&](uint32_t v) { data.set_gps_velocity_x100(v); });
  set_nonzero(message.word16(kRadarVelocity), [&](uint32_t v) { data.set_radar_velocity_x100(v); });
  set_nonzero(message.word16(kDistToVrEvent), [&](uint32_t v) { data.set_dist_to_vr_event_x100(v); });
  set_nonzero(message.word16(kDistToSwathEvent), [&](uint32_t v) { data.set_dist_to_swath_event_x100(v); });
  set_offset(message.word16(kXAccel), kLnmAccelOffset, [&](int32_t v) { data.set_x_acceleration_x100(v); });
  set_offset(message.word16(kYAccel), kLnmAccelOffset, [&](int32_t v) { data.set_y_acceleration_x100(v); });
  set_offset(message.word16(kZAccel), kLnmAccelOffset, [&](int32_t v) { data.set_z_acceleration_x100(v); });
  set_offset(forward & 0x7FFFu, kLnmAccelOffset, [&](int32_t v) { data.set_forward_accel_x100(v); });
  set_offset(message.word16(kBaselineAccel), kLnmAccelOffset, [&](int32_t v) { data.set_baseline_accel_x100(v); });
  set_nonzero(message.word16(kStopVrdAccelSpeed), [&](uint32_t v) { data.set_stop_vrd_accel_speed_x100(v); });
  set_nonzero(message.word32(kClutchDesired) & 0xFFFFFFu, [&](uint32_t v) { data.set_clutch_desired_state(v); });
  set_nonzero(message.word32(kClutchActual) & 0xFFFFFFu, [&](uint32_t v) { data.set_clutch_actual_state(v); });
  set_nonzero(message.byte(kOilTemp), [&](uint32_t v) { data.set_oil_temp(v); });
  return true;
}

bool build_lintrel_data2(int lnm_index, uint64_t now_usec, std::span<const uint8_t> payload,
                         veltrin::protobuf::LintrelModuleData& out) {
  using namespace lnm_control;
  const ModuleRecord message(payload);
  if (!message.held(kLintrelDataBytes)) return false;
  out.set_lnm_index(lnm_index);
  auto& data = *out.mutable_data2();
  data.set_monotonic_time_usec(now_usec);
  fill_drive(message, kDrive1, 1, *data.add_vr_status());
  fill_drive(message, kDrive2, 2, *data.add_vr_status());
  set_nonzero(message.byte(kController12v), [&](uint32_t v) { data.set_controller_12v_x10(v); });
  set_nonzero(message.byte(kAuxHarnessGnd), [&](uint32_t v) { data.set_aux_harness_gnd_x10(v); });
  set_nonzero(message.byte(kBatteryAVolts), [&](uint32_t v) { data.set_battery_a_volts_x10(v); });
  set_nonzero(message.byte(kBatteryBVolts), [&](uint32_t v) { data.set_battery_b_volts_x10(v); });
  set_offset(message.word16(kBatteryAAmps), kLnmCurrentOffset, [&](int32_t v) { data.set_battery_a_amps_x100(v); });
  set_offset(message.word16(kBatteryBAmps), kLnmCurrentOffset, [&](int32_t v) { data.set_battery_b_amps_x100(v); });
  set_offset(message.word16(kGyroX), kLnmGyroOffset, [&](int32_t v) { data.set_gyro_x_x100(v); });
  set_offset(message.word16(kGyroZ), kLnmGyroOffset, [&](int32_t v) { data.set_gyro_z_x100(v); });
  set_nonzero(message.word16(kHeight), [&](uint32_t v) { data.set_height_value_x100(v); });
  set_nonzero(message.byte(kProtected12v), [&](uint32_t v) { data.set_protected_12v_x10(v); });
  return true;
}

bool build_lintrel_accel_gyro(int lnm_index, uint64_t now_usec, std::span<const uint8_t> payload,
                              veltrin::protobuf::AccelAndGyroData& out) {
  using namespace lnm_accel_gyro;
  const ModuleRecord message(payload);
  if (lnm_index != 0 || !message.held(kLintrelAccelGyroBytes)) return false;
  out.set_monotonic_time_usec(now_usec);
  set_offset(message.word16(kXAccel), kLnmAccelOffset, [&](int32_t v) { out.set_acceleration_x_x100(v); });
  set_offset(message.word16(kYAccel), kLnmAccelOffset, [&](int32_t v) { out.set_acceleration_y_x100(v); });
  set_offset(message.word16(kZAccel), kLnmAccelOffset, [&](int32_t v) { out.set_acceleration_z_x100(v); });
  set_offset(message.word16(kGyroX), kLnmGyroOffset, [&](int32_t v) { out.set_gyro_x_x100(v); });
  set_offset(message.word16(kGyroZ), kLnmGyroOffset, [&](int32_t v) { out.set_gyro_z_x100(v); });
  return true;
}
