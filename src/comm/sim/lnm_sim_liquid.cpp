// The simulated Lintrel module's ideal liquid pump and its flow meter.
#include "comm/sim/lnm_sim_liquid.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_blocks.h"
#include "comm/drivers/lnm_commands.h"
#include "comm/framing/incab_packet.h"
#include "comm/module_record.h"
#include "comm/periph/lnm_messages.h"
#include "comm/record_writer.h"
#include "config/drives/drive_sections.h"

namespace Comm {
namespace {

using SimDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int kLnmSimSearchedDrives = 6;
constexpr int kLnmSimDrivesPerModule = 3;
// 1/128 gallon a turn of the pump's shaft.
constexpr double kLnmSimGallonsPerPumpTurn = 1.0 / 128.0;
constexpr double kLnmSimMaxReading = 255.0;
constexpr double kLnmSimOrificeGpmAtOnePsi = 0.05;
constexpr double kLnmSimSecondsPerMinute = 60.0;
constexpr double kLnmSimPressureZero = 25.0;
constexpr double kLnmSimPressureSpan = 201.0;
// The drive block's pressure word: tenths of 3500 at the sensors' full scale.
constexpr double kLnmSimPumpPressureSpan = 3500.0;
constexpr double kLnmSimMaxWord = 65535.0;

uint16_t lnm_sim_word(double value) {
  return static_cast<uint16_t>(std::clamp(std::round(value), 0.0, kLnmSimMaxWord));
}

}  // namespace

double lnm_sim_pump_flow(const LnmSimPumpCalibration& calibration, uint16_t motor_distance, uint16_t ground_speed) {
  if (!(calibration.gear_ratio > 0.0f) || !(calibration.pump_liquid_ratio > 0.0f) || motor_distance == 0) return 0.0;
  const double turns_per_s = static_cast<double>(ground_speed) / static_cast<double>(motor_distance);
  return turns_per_s * kLnmSimGallonsPerPumpTurn / calibration.pump_liquid_ratio / calibration.gear_ratio;
}

uint8_t lnm_sim_flow_reading(const LnmSimPumpCalibration& calibration, double flow) {
  if (!(calibration.flow_cal_factor > 0.0f) || !(flow > 0.0)) return 0;
  const double reading = std::round(flow * calibration.flow_cal_factor / 2.0);
  return static_cast<uint8_t>(std::min(reading, kLnmSimMaxReading));
}

double lnm_sim_pump_pressure(const LnmSimPumpPlumbing& plumbing, double flow) {
  if (!(plumbing.pressure_max_psi > 0.0f) || !(flow > 0.0)) return 0.0;
  const double row_gpm = flow * kLnmSimSecondsPerMinute / std::max(plumbing.rows, 1);
  const double psi = (row_gpm / kLnmSimOrificeGpmAtOnePsi) * (row_gpm / kLnmSimOrificeGpmAtOnePsi);
  return std::min(psi, static_cast<double>(plumbing.pressure_max_psi));
}

uint8_t lnm_sim_pressure_reading(const LnmSimPumpPlumbing& plumbing, double psi) {
  if (!(plumbing.pressure_max_psi > 0.0f)) return 0;
  const double reading = std::round(psi * kLnmSimPressureSpan / plumbing.pressure_max_psi + kLnmSimPressureZero);
  return static_cast<uint8_t>(std::clamp(reading, 0.0, kLnmSimMaxReading));
}

void LnmSimLiquidPump::configure(const veltrin::config::PlanterConfig& config) {
  drive_ = -1;
  reading_.reset();
  flow_ = 0.0;
  const auto& sections = veltrin::config::active_drive_sections(config);
  encoder_pulses_ = sections.empty() ? 0 : sections.Get(0).encoder_pulses_per_rev();
  plumbing_ = {static_cast<int>(config.planter().num_rows()), config.sensors().liquid().pressure_max_psi()};
  for (int d = 0; d < std::min(sections.size(), kLnmSimSearchedDrives); ++d) {
    const SimDriveSection& section = sections.Get(d);
    if (section.state() != SimDriveSection::VR_DRIVE_STATE_FLUID) continue;
    drive_ = d;
    calibration_ = {section.gear_ratio(), section.pump_liquid_ratio(), config.sensors().liquid().flow_cal_factor()};
    return;
  }
}

void LnmSimLiquidPump::take_vr_command(int module_index, std::span<const uint8_t> data) {
  if (drive_ < 0 || module_index != drive_ / kLnmSimDrivesPerModule || data.size() < kLnmVrGpsBytes) return;
  const ModuleRecord message(data);
  const std::size_t entry = kLnmVrDriveEntryBytes * static_cast<std::size_t>(drive_ % kLnmSimDrivesPerModule);
  flow_ = lnm_sim_pump_flow(calibration_, message.word16(entry + kLnmVrCurrentMotorDistance),
                            message.word16(kLnmVrGpsVelocity));
  reading_ = lnm_sim_flow_reading(calibration_, flow_);
}

std::optional<uint8_t> LnmSimLiquidPump::pressure_reading() const {
  if (!reading_) return std::nullopt;
  return lnm_sim_pressure_reading(plumbing_, lnm_sim_pump_pressure(plumbing_, flow_));
}

void LnmSimLiquidPump::report_drive(int module_index, std::span<uint8_t> packet) const {
  if (!reading_ || module_index != drive_ / kLnmSimDrivesPerModule || !holds_incab_data(packet)) return;
  const int channel = drive_ % kLnmSimDrivesPerModule;
  const uint32_t key = can_key(incab_id(packet));
  const std::size_t bytes = incab_data(packet).size();
  std::size_t block = 0;
  if (channel == 0 && key == INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA && bytes >= kLnm50HzMessageBytes) {
    block = lnm_hz50::kDrive;
  } else if (channel > 0 && key == INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA && bytes >= kLnmControlMessageBytes) {
    block = channel == 1 ? lnm_control::kDrive1 : lnm_control::kDrive2;
  } else {
    return;
  }
  // The display's pump flow: rpm x pulses / 60 x 2 / flow_cal_factor gal/s.
  const double rpm = encoder_pulses_ > 0 ? flow_ * calibration_.flow_cal_factor / 2.0 * kLnmSimSecondsPerMinute /
                                               static_cast<double>(encoder_pulses_)
                                         : 0.0;
  const double psi = lnm_sim_pump_pressure(plumbing_, flow_);
  const double pressure =
      plumbing_.pressure_max_psi > 0.0f ? psi * kLnmSimPumpPressureSpan / plumbing_.pressure_max_psi : 0.0;
  RecordWriter(packet.subspan(kIncabHeaderLength + block, lnm_drive::kBytes))
      .u16(lnm_drive::kActualMotorSpeed, lnm_sim_word(rpm * 10.0))
      .u16(lnm_drive::kOilPressure, lnm_sim_word(pressure * 10.0));
}

}  // namespace Comm
