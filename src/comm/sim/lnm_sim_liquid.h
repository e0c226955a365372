// The simulated Lintrel module's liquid pump: an ideal pump with the
// configured calibration. It takes the variable-rate message the display
// sends the module that runs the planter's fluid drive and turns the drive's
// motor distance and the message's ground speed into the flow it pumps and
// the flow meter reading that flow gives; the simulated connectors report
// that reading in place of a recorded flow sensor reading (type 13).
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

// Gallons per second: the motor turns once every motor_distance (0.01 ft of
// travel) at ground_speed (0.01 ft/s) and each turn pumps
// 1 / (128 x pump ratio x gear ratio) gallons; 0 when a figure is not above 0.
double lnm_sim_pump_flow(const LnmSimPumpCalibration& calibration, uint16_t motor_distance, uint16_t ground_speed);

// The flow meter's reading of a flow (gallons per second): the value the
// display turns back into flow x flow_cal_factor / 2, rounded and held to
// 0..255; 0 when the factor is not above 0.
uint8_t lnm_sim_flow_reading(const LnmSimPumpCalibration& calibration, double flow);

class LnmSimLiquidPump {
 public:
  // The first fluid drive section of the first six, and the calibration;
  // without one the pump reports nothing. Forgets the last command.
  void configure(const veltrin::config::PlanterConfig& config);
  // The variable-rate message (INCAB_PGN_CAN_LNM_SET_VR_N_GPS_DATA) sent to
  // module index; taken when that module runs the fluid drive and the message
  // holds its 36 bytes.
  void take_vr_command(int module_index, std::span<const uint8_t> data);
  // The flow meter reading of the last command; none before one.
  std::optional<uint8_t> flow_reading() const { return reading_; }

 private:
  int drive_ = -1;
  LnmSimPumpCalibration calibration_;
  std::optional<uint8_t> reading_;
};

}  // namespace Comm
