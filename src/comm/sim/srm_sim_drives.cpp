// The simulated SRM's drives when no drive records are recorded: each
// fitted drive turns as its last motor command asks, the travel per
// revolution at the display's GPS ground speed while planting (mode 0) or
// at the load speed it broadcasts for loading and tests (other modes), the
// insecticide drive in manual mode at the meter speed commanded through its
// gear, on a steady 13.5 V supply with a light load whose current and duty
// cycle rise with the speed, and reports its status and diagnostics with
// each status record, as a recorded drive would.
#include <algorithm>

#include "FieldMapData.pb.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/srm_sim_periph.h"

namespace Comm {
namespace {

constexpr std::size_t kSrmSimGpsTimeBytes = 2;
constexpr uint32_t kSrmSimMotorModeBits = 0x7;
constexpr int kSrmSimMotorModeShift = 3;
constexpr int kSrmSimTravelShift = 14;
constexpr uint32_t kSrmSimTravelBits = 0x3FFFF;
// Electric drives are commanded in ten-thousandths of a foot a revolution.
constexpr double kSrmSimTravelPerFoot = 10000.0;
constexpr uint8_t kSrmSimPlantingMode = 0;
// The insecticide drive's manual mode commands the meter in rev/min x 100;
// its motor turns 38.28 times a meter revolution (15 rev/min is 9.57 RPS).
constexpr uint8_t kSrmSimManualMode = 7;
constexpr std::size_t kSrmSimInsecticideDrive = 2;
constexpr double kSrmSimInsecticideGearRatio = 38.28;
constexpr double kSrmSimRpmX100PerRps = 6000.0;
constexpr uint32_t kSrmSimMostRpsX100 = 0xFFFF;
// Drive states: stopped and turning.
constexpr uint32_t kSrmSimDriveStopped = 0;
constexpr uint32_t kSrmSimDriveTurning = 1;
// The light load: 13.5 V (the diagnostics byte holds tenths of a volt),
// stability x 1000; standing, 0.05 A and no duty; turning, 0.10 A and a
// duty of 0.05 and each a further 0.005 A and 0.005 of duty per RPS.
constexpr uint32_t kSrmSimDriveVoltsX10 = 135;
constexpr uint32_t kSrmSimStoppedCurrentX100 = 5;
constexpr uint32_t kSrmSimTurningCurrentX100 = 10;
constexpr uint32_t kSrmSimRpsX100PerCurrentX100 = 200;
constexpr uint32_t kSrmSimTurningDutyX1024 = 51;
constexpr uint32_t kSrmSimDutyX1024PerRpsX100Num = 1024;
constexpr uint32_t kSrmSimDutyX1024PerRpsX100Den = 20000;
constexpr uint32_t kSrmSimMostDutyX1024 = 1023;
constexpr uint32_t kSrmSimSteadyX1000 = 1000;
// Diagnostics go with every fifth status record, once a second.
constexpr uint32_t kSrmSimDiagnosticsEvery = 5;

}  // namespace

SrmSimDriveLoad srm_sim_drive_load(uint32_t rps_x100) {
  if (rps_x100 == 0) return {kSrmSimStoppedCurrentX100, 0};
  const uint32_t duty =
      kSrmSimTurningDutyX1024 + rps_x100 * kSrmSimDutyX1024PerRpsX100Num / kSrmSimDutyX1024PerRpsX100Den;
  return {kSrmSimTurningCurrentX100 + rps_x100 / kSrmSimRpsX100PerCurrentX100, std::min(duty, kSrmSimMostDutyX1024)};
}

void SrmSimPeriph::take_drive_command(uint32_t motor, uint32_t word0) {
  if (motor >= drives_.size()) return;
  drives_[motor].mode = static_cast<uint8_t>((word0 >> kSrmSimMotorModeShift) & kSrmSimMotorModeBits);
  drives_[motor].travel = (word0 >> kSrmSimTravelShift) & kSrmSimTravelBits;
}

void SrmSimPeriph::take_gps_time(std::span<const uint8_t> data) {
  if (data.size() < kSrmSimGpsTimeBytes) return;
  ground_fps_x100_ = static_cast<uint16_t>(data[0] | data[1] << 8);
}

uint32_t SrmSimPeriph::drive_rps_x100(std::size_t drive) const {
  if (drive >= drives_.size()) return 0;
  const SimDrive& d = drives_[drive];
  if (d.travel == 0 || drives_faulted_[drive]) return 0;
  if (drive == kSrmSimInsecticideDrive && d.mode == kSrmSimManualMode) {
    const double rps = d.travel * kSrmSimInsecticideGearRatio / kSrmSimRpmX100PerRps;
    return std::min(static_cast<uint32_t>(rps * 100.0 + 0.5), kSrmSimMostRpsX100);
  }
  const double feet_per_second = d.mode == kSrmSimPlantingMode ? ground_fps_x100_ / 100.0 : load_speed_ / 10.0;
  const double rps = feet_per_second * kSrmSimTravelPerFoot / static_cast<double>(d.travel);
  return std::min(static_cast<uint32_t>(rps * 100.0 + 0.5), kSrmSimMostRpsX100);
}

void SrmSimPeriph::queue_own_drive_reports(uint64_t time_us, uint32_t seq) {
  for (std::size_t drive = 0; drive < drives_.size(); ++drive) {
    if (!drive_flags_[drive]) continue;
    const uint32_t rps_x100 = drive_rps_x100(drive);
    veltrin::protobuf::kRotorData_kRotorDataDetails report;
    report.set_krotor_state(drive_state_.value_or(rps_x100 > 0 ? kSrmSimDriveTurning : kSrmSimDriveStopped));
    report.set_motor_commanded_rps_x100(rps_x100);
    report.set_motor_actual_rps_x100(rps_x100);
    if (seq % kSrmSimDiagnosticsEvery == 0) {
      const SrmSimDriveLoad load = srm_sim_drive_load(rps_x100);
      report.set_voltage_supply_x40(kSrmSimDriveVoltsX10);
      report.set_motor_current_x100(load.current_x100);
      report.set_duty_cycle_x1024(load.duty_x1024);
      report.set_motor_stability_x1000(kSrmSimSteadyX1000);
    }
    queue_drive_messages(time_us, seq, static_cast<SrmSimDrive>(drive), report);
  }
}

}  // namespace Comm
