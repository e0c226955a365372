// The simulated Lintrel module's ideal liquid pump and its flow meter.
#include "comm/sim/lnm_sim_liquid.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"

namespace Comm {
namespace {

using SimDriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// Two modules of three drives: section index 4 is drive 1 of module 1.
constexpr int kLnmSimSearchedDrives = 6;
constexpr int kLnmSimDrivesPerModule = 3;
// 1/128 gallon a turn of the pump's shaft.
constexpr double kLnmSimGallonsPerPumpTurn = 1.0 / 128.0;
constexpr double kLnmSimMaxReading = 255.0;
constexpr double kLnmSimOrificeGpmAtOnePsi = 0.05;
constexpr double kLnmSimSecondsPerMinute = 60.0;
constexpr double kLnmSimPressureZero = 25.0;
constexpr double kLnmSimPressureSpan = 201.0;
// The side-dressing reading of the pressure word: tenths of 3500 at the
// sensors' full scale.
constexpr double kLnmSimPumpPressureSpan = 3500.0;
constexpr double kLnmSimTenths = 10.0;
constexpr double kLnmSimMaxWord = 65535.0;

uint16_t lnm_sim_word(double value) {
  // Clamped before the cast, because converting a double outside the target type's range is
  // undefined in C++.
  return static_cast<uint16_t>(std::clamp(std::round(value), 0.0, kLnmSimMaxWord));
}

}  // namespace

double lnm_sim_pump_flow(const LnmSimPumpCalibration& calibration, double motor_rps) {
  // Written as "not above 0" so that a NaN is turned away too; the ratios are divisors below.
  if (!(calibration.gear_ratio > 0.0f) || !(calibration.pump_liquid_ratio > 0.0f) || !(motor_rps > 0.0)) return 0.0;
  // With 2 turns a second, a pump ratio of 0.5 and a gear ratio of 1 this gives 2 / 128 / 0.5 =
  // 0.03125 gal/s.
  return motor_rps * kLnmSimGallonsPerPumpTurn / calibration.pump_liquid_ratio / calibration.gear_ratio;
}

uint8_t lnm_sim_flow_reading(const LnmSimPumpCalibration& calibration, double flow) {
  if (!(calibration.flow_cal_factor > 0.0f) || !(flow > 0.0)) return 0;
  // 0.03125 gal/s with a factor of 3200 reads 50.
  const double reading = std::round(flow * calibration.flow_cal_factor / 2.0);
  return static_cast<uint8_t>(std::min(reading, kLnmSimMaxReading));
}

double lnm_sim_pump_pressure(const LnmSimPumpPlumbing& plumbing, double flow) {
  if (!(plumbing.pressure_max_psi > 0.0f) || !(flow > 0.0)) return 0.0;
  // At least one row is assumed, so a configuration without rows doesn't divide by zero.
  const double row_gpm = flow * kLnmSimSecondsPerMinute / std::max(plumbing.rows, 1);
  // 0.02 gal/s is 1.2 gal/min; over 12 rows each gets 0.1, twice what passes at 1 psi, so the
  // pressure is 2 squared, 4 psi.
  const double psi = (row_gpm / kLnmSimOrificeGpmAtOnePsi) * (row_gpm / kLnmSimOrificeGpmAtOnePsi);
  return std::min(psi, static_cast<double>(plumbing.pressure_max_psi));
}

uint8_t lnm_sim_pressure_reading(const LnmSimPumpPlumbing& plumbing, double psi) {
  if (!(plumbing.pressure_max_psi > 0.0f)) return 0;
  // 50 psi of 100 gives 100.5 + 25 = 125.5, which rounds to 126.
  const double reading = std::round(psi * kLnmSimPressureSpan / plumbing.pressure_max_psi + kLnmSimPressureZero);
  return static_cast<uint8_t>(std::clamp(reading, 0.0, kLnmSimMaxReading));
}

void LnmSimLiquidPump::configure(const veltrin::config::PlanterConfig& config) {
  // Both are cleared: reading_ decides whether there is a reading at all, while pressure_psi works
  // from flow_ alone and would keep the old pressure.
  reading_.reset();
  flow_ = 0.0;
  const auto& liquid = config.sensors().liquid();
  plumbing_ = {static_cast<int>(config.planter().num_rows()), liquid.pressure_max_psi()};
  flow_cal_factor_ = liquid.flow_cal_factor();
  const auto fluid_drive = [&liquid](const auto& sections) {
    for (int d = 0; d < std::min(sections.size(), kLnmSimSearchedDrives); ++d) {
      const SimDriveSection& section = sections.Get(d);
      if (section.state() == SimDriveSection::VR_DRIVE_STATE_FLUID) {
        return Drive{d, {section.gear_ratio(), section.pump_liquid_ratio(), liquid.flow_cal_factor()}};
      }
    }
    // The default index of -1 marks a mode without a fluid drive; turned_by then matches no drive.
    return Drive{};
  };
  planting_ = fluid_drive(config.variable_rate().planting_drive_section());
  sidedress_ = fluid_drive(config.variable_rate().sidedress_drive_section());
}

bool LnmSimLiquidPump::turned_by(int module_index, int drive_index, bool sidedress) const {
  const int at = drive(sidedress).index;
  // The sign test comes first because -1 / 3 is 0 in C++, which would name module 0.
  return at >= 0 && module_index == at / kLnmSimDrivesPerModule && drive_index == at % kLnmSimDrivesPerModule;
}

void LnmSimLiquidPump::follow_drive(int module_index, int drive_index, bool sidedress, double motor_rps) {
  if (!turned_by(module_index, drive_index, sidedress)) return;
  const LnmSimPumpCalibration& calibration = drive(sidedress).calibration;
  flow_ = lnm_sim_pump_flow(calibration, motor_rps);
  // A stopped drive comes in as 0 turns a second and gives a reading of 0, which differs from the
  // empty reading before the first speed.
  reading_ = lnm_sim_flow_reading(calibration, flow_);
}

std::optional<uint8_t> LnmSimLiquidPump::pressure_reading() const {
  if (!reading_) return std::nullopt;
  return lnm_sim_pressure_reading(plumbing_, pressure_psi());
}

uint16_t LnmSimLiquidPump::pressure_x10() const { return lnm_sim_word(pressure_psi() * kLnmSimTenths); }

uint16_t LnmSimLiquidPump::pressure_span_x10() const {
  if (!(plumbing_.pressure_max_psi > 0.0f)) return 0;
  // The share of full scale is what counts: 25 psi of 100 becomes 875.0, sent as 8750. Full scale
  // gives 35000, which still fits the word.
  return lnm_sim_word(pressure_psi() * kLnmSimPumpPressureSpan / plumbing_.pressure_max_psi * kLnmSimTenths);
}

uint16_t LnmSimLiquidPump::flow_meter_rpm_x10(uint32_t pulses_per_rev) const {
  if (pulses_per_rev == 0 || !(flow_cal_factor_ > 0.0f)) return 0;
  // 0.03125 gal/s with a factor of 3200 makes 50 pulses a second; at 30 pulses a turn that is 100
  // rpm, sent as 1000.
  const double pulses_per_s = flow_ * flow_cal_factor_ / 2.0;
  return lnm_sim_word(pulses_per_s * kLnmSimSecondsPerMinute / pulses_per_rev * kLnmSimTenths);
}

}  // namespace Comm
