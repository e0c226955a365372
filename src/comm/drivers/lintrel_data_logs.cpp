#include "comm/drivers/lintrel_data_logs.h"

#include "comm/drivers/lintrel_control_data.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/module_record.h"
#include "debuglog/debug_log.h"
#include "platform/log_format.h"
#include "util/string_printf.h"

namespace Comm {

namespace {

constexpr double kTenths = 0.1;
constexpr double kHundredths = 0.01;

void log_drive_found(int64_t now_us, unsigned index, const ModuleRecord& block, std::size_t at) {
  const uint8_t flags = block.byte(at + lnm_drive::kFlags);
  debug_printf(DLOG_TS "VR[%u], found:%i, type:%i, present:%i\n", now_us, index, flags & lnm_drive::kFound,
               static_cast<int>(bit_field(flags, 1, 3)), (flags & lnm_drive::kPresent) != 0 ? 1 : 0);
}

void log_drive_speeds(int64_t now_us, const ModuleRecord& block, std::size_t at) {
  debug_printf(DLOG_TS "   actual_motor_speed = %i, set_motor_speed = %i, pulses=%i\n", now_us,
               block.word16(at + lnm_drive::kActualMotorSpeed), block.word16(at + lnm_drive::kSetMotorSpeed),
               block.word16(at + lnm_drive::kMotorRevCount));
}

void log_drive_tail(int64_t now_us, const ModuleRecord& block, std::size_t at) {
  debug_printf(DLOG_TS "   oil_pressure = %i\n", now_us, block.word16(at + lnm_drive::kOilPressure));
  debug_printf(DLOG_TS "   rps_error = %.2f\n", now_us, block.word16(at + lnm_drive::kRpsError) / 100.0 - 50.0);
}

int follow_error(const ModuleRecord& block, std::size_t at) {
  return block.byte(at + lnm_drive::kAvgFollowError) - kLnmFollowErrorOffset;
}

}  // namespace

void log_lintrel_control(int64_t now_us, const std::string& name, std::span<const uint8_t> data) {
  using namespace lnm_control;
  const ModuleRecord block(data);
  debug_printf(DLOG_TS "%s: Received control data:\n", now_us, name.c_str());
  debug_printf(DLOG_TS "  controller_12v = %0.1f\n", now_us, block.byte(kController12v) * kTenths);
  debug_printf(DLOG_TS "  protected_12v = %0.1f\n", now_us, block.byte(kProtected12v) * kTenths);
  debug_printf(DLOG_TS "  aux_harness_gnd = %0.1f\n", now_us, block.byte(kAuxHarnessGnd) * kTenths);
  debug_printf(DLOG_TS "  battery_a_volts = %0.1f\n", now_us, block.byte(kBatteryAVolts) * kTenths);
  debug_printf(DLOG_TS "  battery_b_volts = %0.1f\n", now_us, block.byte(kBatteryBVolts) * kTenths);
  debug_printf(DLOG_TS "  battery_a_amps = %0.2f\n", now_us, block.word16(kBatteryAAmps) * kHundredths);
  debug_printf(DLOG_TS "  battery_b_amps = %0.2f\n", now_us, block.word16(kBatteryBAmps) * kHundredths);
  debug_printf(DLOG_TS "  gyro_x = %0.2f\n", now_us, block.word16(kGyroX) * kHundredths);
  debug_printf(DLOG_TS "  gyro_z = %0.2f\n", now_us, block.word16(kGyroZ) * kHundredths);
}

void log_lintrel_control_vr(int64_t now_us, const std::string& name, std::span<const uint8_t> data) {
  using namespace lnm_control;
  const ModuleRecord block(data);
  debug_printf(DLOG_TS "%s: Received VR data\n", now_us, name.c_str());
  const std::size_t drives[] = {kDrive1, kDrive2};
  for (unsigned n = 1; n <= 2; ++n) {
    const std::size_t at = drives[n - 1];
    log_drive_found(now_us, n, block, at);
    debug_printf(DLOG_TS "   pwm_control_percent = %f\n", now_us,
                 block.word16(at + lnm_drive::kPwmControlPercent) / 10.0);
    log_drive_speeds(now_us, block, at);
    debug_printf(DLOG_TS "   avg_motor_follow_error = %.0f, abs_motor_follow_error = %.0f\n", now_us,
                 static_cast<double>(follow_error(block, at)),
                 static_cast<double>(block.byte(at + lnm_drive::kAbsFollowError)));
    log_drive_tail(now_us, block, at);
  }
  const uint8_t status = block.byte(kStatus);
  const float height = record_zero_filled<LNM_DU_ControlAndVrData>(data).height_value();
  debug_printf(DLOG_TS " height_value: %.2f\n", now_us, static_cast<double>(height));
  debug_printf(DLOG_TS " serial_drive_0_present:  %d\n", now_us, status & 0x01);
  debug_printf(DLOG_TS " serial_drive_1_present:  %d\n", now_us, (status >> 1) & 0x01);
  debug_printf(DLOG_TS " sensor_power_status:  %d\n", now_us, static_cast<int>(bit_field(status, 5, 3)));
}

void log_lintrel_hz50_vr(int64_t now_us, const std::string& name, std::span<const uint8_t> data) {
  using namespace lnm_hz50;
  const ModuleRecord block(data);
  const uint8_t flags = block.byte(kFlags);
  debug_printf(DLOG_TS "%s: Received VR data\n", now_us, name.c_str());
  log_drive_found(now_us, 0, block, kDrive);
  debug_printf(DLOG_TS "   lnm_speed_source = %d\n", now_us, static_cast<int>(bit_field(flags, 2, 2)));
  debug_printf(DLOG_TS "   lifted_state = %d\n", now_us, (flags & kLifted) != 0 ? 1 : 0);
  debug_printf(DLOG_TS "   radar_stable = %d\n", now_us, (flags & kRadarStable) != 0 ? 1 : 0);
  debug_printf(DLOG_TS "   gps_stable = %d\n", now_us, flags & kGpsStable);
  debug_printf(DLOG_TS "   fwd_accel = %d\n", now_us, block.word16(kForwardAccel) & 0x7FFF);
  debug_printf(DLOG_TS "   baseline_accel = %d\n", now_us, block.word16(kBaselineAccel));
  debug_printf(DLOG_TS "   pwm_control_percent = %i\n", now_us, block.word16(kDrive + lnm_drive::kPwmControlPercent));
  log_drive_speeds(now_us, block, kDrive);
  debug_printf(DLOG_TS "   avg_motor_follow_error = %i, abs_motor_follow_error = %.1f\n", now_us,
               follow_error(block, kDrive), static_cast<double>(block.byte(kDrive + lnm_drive::kAbsFollowError)));
  log_drive_tail(now_us, block, kDrive);
  debug_printf(DLOG_TS " harness_id = %d\n", now_us, block.byte(kHarnessId));
  debug_printf(DLOG_TS " hardware_id = %d\n", now_us, block.byte(kHardwareId));
}

void log_lintrel_swath(int64_t now_us, const std::string& name, std::span<const uint8_t> data) {
  std::string text = name + ": Rcvd swath state (f,p,s): ";
  for (const uint8_t row : data) string_appendf(&text, " %d%d%d", row & 1, (row >> 1) & 1, (row >> 2) & 1);
  debug_printf(DLOG_TS "%s\n", now_us, text.c_str());
}

}  // namespace Comm
