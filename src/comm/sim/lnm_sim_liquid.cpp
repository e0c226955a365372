// The simulated Lintrel module's ideal liquid pump and its flow meter.
#include "comm/sim/lnm_sim_liquid.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lnm_commands.h"
#include "comm/module_record.h"
#include "config/drives/drive_sections.h"

namespace Comm {
namespace {

using SimDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

constexpr int kLnmSimSearchedDrives = 6;
constexpr int kLnmSimDrivesPerModule = 3;
// 1/128 gallon a turn of the pump's shaft.
constexpr double kLnmSimGallonsPerPumpTurn = 1.0 / 128.0;
constexpr double kLnmSimMaxReading = 255.0;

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

void LnmSimLiquidPump::configure(const veltrin::config::PlanterConfig& config) {
  drive_ = -1;
  reading_.reset();
  const auto& sections = veltrin::config::active_drive_sections(config);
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
  const double flow = lnm_sim_pump_flow(calibration_, message.word16(entry + kLnmVrCurrentMotorDistance),
                                        message.word16(kLnmVrGpsVelocity));
  reading_ = lnm_sim_flow_reading(calibration_, flow);
}

}  // namespace Comm
