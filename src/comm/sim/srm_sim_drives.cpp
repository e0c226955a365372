// The simulated SRM's drives when no drive records are recorded: each
// fitted drive turns as its last motor command asks, the travel per
// revolution at the display's GPS ground speed while planting (mode 0) or
// at the load speed it broadcasts for loading and tests (other modes), the
// insecticide drive in manual mode at the meter speed commanded through its
// gear, on a steady 13.5 V supply with a light load whose current and duty
// cycle rise with the speed, and reports its status and diagnostics with
// each status record, as a recorded drive would, their speed, state and
// load as they are when each report goes out.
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
constexpr uint32_t kSrmSimDriveStatusKey = 0xA7;
constexpr uint32_t kSrmSimDriveDiagnosticsKey = 0xAC;
constexpr std::size_t kSrmSimDriveStatusBytes = 6;
constexpr std::size_t kSrmSimDriveDiagnosticsBytes = 8;
// Both reports name their drive in bits 6-7 of their first byte.
constexpr int kSrmSimDriveKindShift = 6;
constexpr uint32_t kSrmSimDriveStateBits = 0xF;
constexpr uint32_t kSrmSimTenBits = 0x3FF;
constexpr int kSrmSimCurrentShift = 22;
constexpr std::size_t kSrmSimDutyAt = 5;
// The diagnostics hold the duty in half percent.
constexpr uint32_t kSrmSimDutyHalvesPerX1024 = 200;
constexpr uint32_t kSrmSimDutyX1024 = 1024;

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

uint32_t SrmSimPeriph::own_drive_state(uint32_t rps_x100) const {
  return drive_state_.value_or(rps_x100 > 0 ? kSrmSimDriveTurning : kSrmSimDriveStopped);
}

void SrmSimPeriph::queue_own_drive_reports(uint64_t time_us, uint32_t seq) {
  // Filled in again as they go out (report_drive): the replay queues ahead of
  // time; what they hold now stays for those that go out after a drive record.
  for (std::size_t drive = 0; drive < drives_.size(); ++drive) {
    if (!drive_flags_[drive]) continue;
    const uint32_t rps_x100 = drive_rps_x100(drive);
    veltrin::protobuf::kRotorData_kRotorDataDetails report;
    report.set_krotor_state(own_drive_state(rps_x100));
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

void SrmSimPeriph::report_drive(std::span<uint8_t> packet) const {
  if (drives_recorded_) return;
  const uint32_t key = can_key(incab_id(packet));
  const std::size_t held = incab_data(packet).size();
  const std::span<uint8_t> data = packet.subspan(kIncabHeaderLength, held);
  if (key == kSrmSimDriveStatusKey && held >= kSrmSimDriveStatusBytes) {
    const uint32_t rps_x100 = drive_rps_x100(data[0] >> kSrmSimDriveKindShift);
    data[1] = static_cast<uint8_t>(own_drive_state(rps_x100) & kSrmSimDriveStateBits);
    for (const std::size_t at : {std::size_t{2}, std::size_t{4}}) {
      data[at] = static_cast<uint8_t>(rps_x100);
      data[at + 1] = static_cast<uint8_t>(rps_x100 >> 8);
    }
  } else if (key == kSrmSimDriveDiagnosticsKey && held >= kSrmSimDriveDiagnosticsBytes) {
    const SrmSimDriveLoad load = srm_sim_drive_load(drive_rps_x100(data[0] >> kSrmSimDriveKindShift));
    uint32_t word = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
    word = (word & ~(kSrmSimTenBits << kSrmSimCurrentShift)) | (load.current_x100 & kSrmSimTenBits)
                                                                   << kSrmSimCurrentShift;
    for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(word >> (8 * i));
    data[kSrmSimDutyAt] = static_cast<uint8_t>(load.duty_x1024 * kSrmSimDutyHalvesPerX1024 / kSrmSimDutyX1024);
  }
}

}  // namespace Comm
