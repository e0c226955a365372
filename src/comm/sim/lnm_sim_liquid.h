// The simulated Lintrel module's liquid pump: an ideal pump with the
// configured calibration. It takes the variable-rate message the display
// sends the module that runs the planter's fluid drive and turns the drive's
// motor distance and the message's ground speed into the flow it pumps, the
// pressure that flow builds through the rows' orifices, and the readings
// they give: the simulated connectors report them in place of recorded flow
// (type 13) and pressure (type 12) sensor readings, and the module reports
// the pump's speed and pressure on the fluid drive's block of its data
// messages in place of recorded ones.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

// What the pump's flow depends on: the fluid drive section's gear and pump
// ratios and the flow meter's calibration.
struct LnmSimPumpCalibration {
  float gear_ratio = 0.0f;
  float pump_liquid_ratio = 0.0f;
  float flow_cal_factor = 0.0f;
};

// What the pump's pressure depends on: the rows the flow goes out of and
// the pressure sensors' full scale.
struct LnmSimPumpPlumbing {
  int rows = 1;
  float pressure_max_psi = 0.0f;
};

// Gallons per second: the motor turns once every motor_distance (0.01 ft of
// travel) at ground_speed (0.01 ft/s) and each turn pumps
// 1 / (128 x pump ratio x gear ratio) gallons; 0 when a figure is not above 0.
double lnm_sim_pump_flow(const LnmSimPumpCalibration& calibration, uint16_t motor_distance, uint16_t ground_speed);

// The flow meter's reading of a flow (gallons per second): the value the
// display turns back into flow x flow_cal_factor / 2, rounded and held to
// 0..255; 0 when the factor is not above 0.
uint8_t lnm_sim_flow_reading(const LnmSimPumpCalibration& calibration, double flow);

// PSI: each row's share of the flow through an orifice that passes 0.05
// gal/min at 1 psi (the flow rises with the root of the pressure), held to
// the sensors' full scale; 0 without flow or a full scale above 0.
double lnm_sim_pump_pressure(const LnmSimPumpPlumbing& plumbing, double flow);
// A row pressure sensor's reading of a pressure: 25 at 0 psi, 226 at full
// scale, rounded; 0 when the full scale is not above 0.
uint8_t lnm_sim_pressure_reading(const LnmSimPumpPlumbing& plumbing, double psi);

class LnmSimLiquidPump {
 public:
  // The first fluid drive section of the first six, and the calibration;
  // without one the pump reports nothing. Forgets the last command.
  void configure(const veltrin::config::PlanterConfig& config);
  // The variable-rate message (INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA) sent to
  // module index; taken when that module runs the fluid drive and the message
  // holds its 36 bytes.
  void take_vr_command(int module_index, std::span<const uint8_t> data);
  // The flow meter and pressure sensor readings of the last command; none
  // before one.
  std::optional<uint8_t> flow_reading() const { return reading_; }
  std::optional<uint8_t> pressure_reading() const;
  // After a command, writes the pump's motor speed and pressure into the
  // fluid drive's block when the packet is the data message of module index
  // that holds it: the speed the display turns back into the pump's flow
  // (with the first drive section's encoder pulses and the flow meter's
  // calibration) and the pressure in tenths of the 3500 span of the sensors'
  // full scale. Other packets stay as they are.
  void report_drive(int module_index, std::span<uint8_t> packet) const;

 private:
  int drive_ = -1;
  LnmSimPumpCalibration calibration_;
  LnmSimPumpPlumbing plumbing_;
  uint32_t encoder_pulses_ = 0;  // per revolution, of the first drive section
  std::optional<uint8_t> reading_;
  double flow_ = 0.0;  // gal/s, of the last command
};

}  // namespace Comm
